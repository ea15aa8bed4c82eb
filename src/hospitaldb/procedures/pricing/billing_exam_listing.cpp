// BILLING: the examination price listing (fixed or typed prices, out-patient first rates), and
// PATIENT_DATA's look-up of an item's out-patient first rate.
#include "hospitaldb/Registry.h"
#include "platform/db/Recordset.h"

namespace hospitaldb {
namespace {

const RegisterSchema examListing([] { return SchemaPart{
    QStringLiteral("BILLING.tbBillExamListing"),
    {QStringLiteral(
         "CREATE TABLE IF NOT EXISTS BILLING.tbBillExamListing ("
         " RevenueID varchar(5), ItemID varchar(20), Description varchar(100), FixRate varchar(1),"
         " OPDFirstRate numeric, OPDRateG numeric, PRIMARY KEY (RevenueID, ItemID))")},
    [](db::Connection& c) {
        // FixRate "N": the price is typed at the counter.
        struct E { const char *rev, *item, *description, *fix; double first, rateG; };
        const E rows[] = {
            {"LB", "CBC", "Complete Blood Count", "Y", 350, 320},
            {"LB", "CREA", "Creatinine", "Y", 280, 250},
            {"LB", "MISC", "Laboratory Send-out Test", "N", 0, 0},
            {"XR", "CXRPA", "Chest X-ray PA", "Y", 520, 480},
            {"US", "WABD", "Whole Abdomen Ultrasound", "Y", 2100, 1900},
            {"CT", "CTCHEST", "CT Scan Chest with Contrast", "Y", 9800, 9000},
            {"HS", "ECG", "12-Lead ECG", "Y", 450, 400},
            {"HS", "2DECHO", "2D Echo with Doppler", "N", 0, 0},
        };
        for (const E& e : rows)
            c.execute(QStringLiteral("insert into BILLING..tbBillExamListing (RevenueID, ItemID, Description, FixRate,"
                                     " OPDFirstRate, OPDRateG) values (?, ?, ?, ?, ?, ?)"),
                      {e.rev, e.item, e.description, e.fix, e.first, e.rateG});
    },
    {QStringLiteral("BUILD_FILE.tbCoRevenueCode")}}; });

// Every item the demo department assesses has its out-patient first rate, which a stat line
// takes on a holiday or a weekend evening: the examinations and services at their first-class
// rate, the medicines and supplies at their out-patient selling price, a package's items at the
// package's unit price. An item already listed keeps its row.
const RegisterSchema demoFirstRates([] { return SchemaPart{
    QStringLiteral("BILLING.demoFirstRates"),
    {},
    [](db::Connection& c) {
        struct Source { const char *revenue, *table, *code, *name, *rate; };
        const Source sources[] = {
            {"'LB'", "BUILD_FILE..tbcoLabExam", "LabExamID", "LabExamName", "RateA"},
            {"'XR'", "BUILD_FILE..tbcoXrayExam", "XrayExamID", "XrayExam", "RateA"},
            {"'CT'", "BUILD_FILE..tbcoCTExam", "CTExamID", "CTExam", "RateA"},
            {"'HS'", "BUILD_FILE..tbcoHSExam", "HSExamID", "HSExam", "RateA"},
            {"'AU'", "BUILD_FILE..tbcoAudioExam", "AudioExamID", "AudioExam", "RateA"},
            {"'NU'", "BUILD_FILE..tbcoNuclearExam", "NuclearExamID", "NuclearExam", "RateA"},
            {"'PT'", "BUILD_FILE..tbcoPTExam", "PTExamID", "PTExam", "RateA"},
            {"'PA'", "BUILD_FILE..tbcoRTSExam", "RTSExamID", "RTSExam", "RateA"},
            {"'US'", "BUILD_FILE..tbcoultraexam", "ultraexamid", "ultraexam", "RateA"},
            {"S.OtherSectionID", "BUILD_FILE..TbCoOtherRevenue", "OtherRevenueID", "OtherRevenue", "RateA"},
            {"S.RevenueID", "INVENTORY..tbInvMaster", "ItemID", "ItemName", "SellingPriceOut"},
            {"S.RevenueID", "HEMODIALYSIS..tbhemopackage", "ItemID", "ItemDescription",
             "case when isnull(S.Quantity, 0) = 0 then S.Amount else S.Amount / S.Quantity end"},
        };
        for (const Source& s : sources) {
            const QString rate = QString::fromLatin1(s.rate).contains(QLatin1Char(' '))
                ? QString::fromLatin1(s.rate) : QStringLiteral("S.") + QLatin1String(s.rate);
            c.execute(QStringLiteral("insert into BILLING..tbBillExamListing (RevenueID, ItemID, Description, FixRate,"
                                     " OPDFirstRate, OPDRateG)"
                                     " select %1, S.%2, max(S.%3), 'Y', max(%4), max(%4) from %5 S"
                                     " where not exists (select 1 from BILLING..tbBillExamListing L"
                                     " where L.RevenueID = %1 and L.ItemID = S.%2) group by %1, S.%2")
                          .arg(QLatin1String(s.revenue), QLatin1String(s.code), QLatin1String(s.name), rate,
                               QLatin1String(s.table)));
        }
    },
    {QStringLiteral("BILLING.tbBillExamListing"), QStringLiteral("BUILD_FILE.catalogues"), QStringLiteral("BUILD_FILE.tbcoLabExam"),
     QStringLiteral("BUILD_FILE.examCatalogues"), QStringLiteral("BUILD_FILE.tbcoultraexam"),
     QStringLiteral("BUILD_FILE.TbCoOtherRevenue"), QStringLiteral("INVENTORY.stock"), QStringLiteral("HEMODIALYSIS.packages")}}; });

// Department, item, rate mode ("1" the first rate, "2" the G rate): the item's rate as NewRate.
const RegisterProcedure firstRate(u"Patient_data..OPD_GetFirstRate", {"@RevenueID", "@ItemID", "@RateMode"},
                                  [](ProcedureCall& call) {
    const QString column = call.arg("@RateMode").trimmed() == QLatin1String("2") ? QStringLiteral("OPDRateG") : QStringLiteral("OPDFirstRate");
    const db::Recordset rs = call.connection.openRecordset(
        QStringLiteral("select %1 as NewRate from BILLING..tbBillExamListing where RevenueID = ? and ItemID = ?").arg(column),
        {call.arg("@RevenueID"), call.arg("@ItemID")});
    return toResult(rs);
});

} // namespace
} // namespace hospitaldb
