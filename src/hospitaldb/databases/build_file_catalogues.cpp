// BUILD_FILE and INVENTORY: the catalogues the code search and the drug component look up
// besides doctors, dosages and services: diets, laboratory examinations with their rates by
// room class, X-ray examinations, and the generic names of the items.
#include "hospitaldb/Registry.h"
#include <cmath>

namespace hospitaldb {
namespace {

// The five class rates of a base price, in centavos.
QVariantList classRates(double base)
{
    // Example: a base of 350 gives 350, 385, 420, 455 and 490. Rounding to two decimals removes
    // any floating-point residue, as from 350 × 1.1.
    QVariantList rates;
    for (double factor : {1.0, 1.1, 1.2, 1.3, 1.4})
        rates << std::round(base * factor * 100) / 100;
    return rates;
}

// This part alters tbcoLabExam and tbInvMaster without creating them, so both tables must exist
// before its statements run. The same holds for the updates below.
const RegisterSchema catalogues([] { return SchemaPart{
    QStringLiteral("BUILD_FILE.catalogues"),
    {QStringLiteral("CREATE TABLE IF NOT EXISTS BUILD_FILE.tbcoDiet (DietID varchar(10) PRIMARY KEY, Diet varchar(50),"
                    " Remarks varchar(100))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS BUILD_FILE.ixDietName ON tbcoDiet (Diet)"),
     QStringLiteral("CREATE TABLE IF NOT EXISTS BUILD_FILE.tbcoXrayExam (XrayExamID varchar(10) PRIMARY KEY,"
                    " XrayExam varchar(100), RateA numeric, RateB numeric, RateC numeric, RateD numeric, RateE numeric)"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS BUILD_FILE.ixXrayExamName ON tbcoXrayExam (XrayExam)"),
     QStringLiteral("ALTER TABLE BUILD_FILE.tbcoLabExam ADD COLUMN RateA numeric"),
     QStringLiteral("ALTER TABLE BUILD_FILE.tbcoLabExam ADD COLUMN RateB numeric"),
     QStringLiteral("ALTER TABLE BUILD_FILE.tbcoLabExam ADD COLUMN RateC numeric"),
     QStringLiteral("ALTER TABLE BUILD_FILE.tbcoLabExam ADD COLUMN RateD numeric"),
     QStringLiteral("ALTER TABLE BUILD_FILE.tbcoLabExam ADD COLUMN RateE numeric"),
     QStringLiteral("CREATE TABLE IF NOT EXISTS INVENTORY.tbInvGeneric (GenericID varchar(8) PRIMARY KEY,"
                    " GenericName varchar(60), ClassificationName varchar(50))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS INVENTORY.ixGenericName ON tbInvGeneric (GenericName)"),
     QStringLiteral("ALTER TABLE INVENTORY.tbInvMaster ADD COLUMN GenericID varchar(8)"),
     QStringLiteral("ALTER TABLE INVENTORY.tbInvMaster ADD COLUMN Inactive bit")},
    [](db::Connection& c) {
        // A null pointer in the third column means a diet without remarks. It is bound as a null
        // value, not as empty text.
        const char* diets[][3] = {{"REG", "REGULAR DIET", nullptr},
                                  {"SOFT", "SOFT DIET", "Easy to chew and swallow"},
                                  {"NPO", "NOTHING PER ORAL", "Before procedures"},
                                  {"DM1800", "DIABETIC DIET 1800 KCAL", "Low sugar"},
                                  {"LSLF", "LOW SALT, LOW FAT DIET", nullptr},
                                  {"CLR", "CLEAR LIQUID DIET", "Post-chemotherapy nausea"}};
        for (const auto& d : diets)
            c.execute(QStringLiteral("insert into BUILD_FILE..tbcoDiet (DietID, Diet, Remarks) values (?, ?, ?)"),
                      {d[0], d[1], d[2] ? QVariant(d[2]) : QVariant()});
        // MISC is priced 0: its price is typed (FixRate "N").
        const struct { const char* id; double rate; } labRates[] = {{"CBC", 350}, {"CREA", 280}, {"MISC", 0}};
        // The ID is appended after the five rates from classRates, which matches the five rate
        // markers followed by the LabExamID marker. An ID with no row in tbcoLabExam simply
        // updates nothing.
        for (const auto& l : labRates)
            c.execute(QStringLiteral("update BUILD_FILE..tbcoLabExam set RateA = ?, RateB = ?, RateC = ?, RateD = ?, RateE = ?"
                                     " where LabExamID = ?"),
                      classRates(l.rate) << l.id);
        const struct { const char *id, *name; double rate; } xrays[] = {
            {"XR001", "CHEST PA", 520}, {"XR002", "CHEST PA AND LATERAL", 780}, {"XR003", "SKULL APL", 650},
            {"XR004", "ABDOMEN, SUPINE AND UPRIGHT", 900}, {"XR005", "PELVIS AP", 600}};
        // ID and name come first, then the five class rates, in the order of the column list.
        for (const auto& x : xrays)
            c.execute(QStringLiteral("insert into BUILD_FILE..tbcoXrayExam (XrayExamID, XrayExam, RateA, RateB, RateC, RateD, RateE)"
                                     " values (?, ?, ?, ?, ?, ?, ?)"),
                      QVariantList{x.id, x.name} + classRates(x.rate));
        // G006, CISPLATIN, is the generic of PH5120, the item set inactive at the end.
        const char* generics[][3] = {{"G001", "ONDANSETRON", "ANTIEMETIC"}, {"G002", "PACLITAXEL", "ANTINEOPLASTIC"},
                                     {"G003", "DEXAMETHASONE", "CORTICOSTEROID"}, {"G004", "SODIUM CHLORIDE", "IV FLUID"},
                                     {"G005", "FILGRASTIM", "COLONY STIMULATING FACTOR"}, {"G006", "CISPLATIN", "ANTINEOPLASTIC"}};
        for (const auto& g : generics)
            c.execute(QStringLiteral("insert into INVENTORY..tbInvGeneric (GenericID, GenericName, ClassificationName) values (?, ?, ?)"),
                      {g[0], g[1], g[2]});
        const char* items[][2] = {{"PH1021", "G001"}, {"PH2210", "G002"}, {"PH1150", "G003"},
                                  {"PH3001", "G004"}, {"PH4410", "G005"}, {"PH5120", "G006"}};
        // Each pair is item then generic, so they are bound swapped to match GenericID = ? then
        // ItemID = ?.
        for (const auto& i : items)
            c.execute(QStringLiteral("update INVENTORY..tbInvMaster set GenericID = ? where ItemID = ?"), {i[1], i[0]});
        // One item the pharmacy no longer carries.
        c.execute(QStringLiteral("update INVENTORY..tbInvMaster set Inactive = 1 where ItemID = 'PH5120'"));
    },
    {QStringLiteral("BUILD_FILE.tbcoLabExam"), QStringLiteral("INVENTORY.stock")}}; });

} // namespace
} // namespace hospitaldb
