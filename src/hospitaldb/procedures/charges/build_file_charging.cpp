// BUILD_FILE: what charge posting prices and looks up: the other-revenue items of each section
// with their class, ICU, ER, HMO and socialized rates, the doctors, the dosages, and which
// accounts are HMOs.
#include "hospitaldb/Registry.h"
#include <cmath>

namespace hospitaldb {
namespace {

// Registers the BUILD_FILE pricing tables and their seed data: the other-revenue items keyed by
// section and item code, the doctors, the dosages, and an IsHMO flag added to tbCoCompany. The
// seed derives every rate of an item from a single base price with fixed multipliers, rounded to
// cents. That way each item carries 9 class rates, an ICU rate, 10 HMO rates and an HMO ICU rate,
// in the same order as the insert's column list.
const RegisterSchema otherRevenue([] { return SchemaPart{
    QStringLiteral("BUILD_FILE.TbCoOtherRevenue"),
    {QStringLiteral(
         "CREATE TABLE IF NOT EXISTS BUILD_FILE.TbCoOtherRevenue ("
         " OtherSectionID varchar(6) NOT NULL, OtherRevenueID varchar(8) NOT NULL, OtherRevenue varchar(35),"
         " RateA numeric, RateB numeric, RateC numeric, RateD numeric, RateE numeric, RateF numeric, RateG numeric,"
         " RateH numeric, RateI numeric, IcuRate numeric,"
         " HMORateA numeric, HMORateB numeric, HMORateC numeric, HMORateD numeric, HMORateE numeric,"
         " HMORateF numeric, HMORateG numeric, HMORateH numeric, HMORateI numeric, HMORateJ numeric,"
         " HMOICURATE numeric, PRIMARY KEY (OtherSectionID, OtherRevenueID))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS BUILD_FILE.ixOtherRevenueName ON TbCoOtherRevenue (OtherSectionID, OtherRevenue)"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoDoctor ("
         " DoctorID varchar(8) PRIMARY KEY, LastName varchar(35), FirstName varchar(35), MiddleName varchar(35),"
         " Specialization varchar(50))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS BUILD_FILE.ixDoctorName ON tbCoDoctor (LastName, FirstName)"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoDosage ("
         " DosageID varchar(8) PRIMARY KEY, Dosage varchar(50), Frequency numeric)"),
     QStringLiteral("ALTER TABLE BUILD_FILE.tbCoCompany ADD COLUMN IsHMO bit")},
    [](db::Connection& c) {
        // Section, code, name, class rates A..I, ICU rate, HMO rates A..J and the HMO ICU rate.
        struct S { const char *section, *id, *name; double base; };
        const S services[] = {
            {"OC", "OC001", "Chemotherapy Administration", 3500}, {"OC", "OC002", "IV Insertion", 450},
            {"OC", "OC003", "Chemo Port Flushing", 800},          {"OC", "OC004", "Bone Marrow Aspiration", 4200},
            {"LB", "LB0001", "Complete Blood Count", 350},        {"LB", "LB0045", "Creatinine", 280},
            {"LB", "LB0102", "SGPT/ALT", 300},                    {"XR", "XR0010", "Chest PA", 450},
            {"XR", "XR0022", "Abdomen Supine", 520},              {"US", "US0005", "Whole Abdomen Ultrasound", 2200},
            {"CT", "CT0003", "CT Scan Chest w/ Contrast", 9500},  {"HS", "HS0001", "ECG 12 Leads", 400},
            {"HS", "HS0010", "2D Echo", 3800},                    {"PA", "PA0001", "Spirometry", 1500},
            {"PA", "PA0004", "Nebulization", 250},                {"NU", "NU0002", "Bone Scan", 8500},
            {"PT", "PT0001", "Physical Therapy Session", 600},
            // Section "ON": the station's own rates that the ICU and ER prices read.
            {"ON", "OC001", "Chemotherapy Administration", 3500}, {"ON", "OC002", "IV Insertion", 450},
            {"ON", "LB0001", "Complete Blood Count", 350},
        };
        for (const S& s : services) {
            QVariantList v{QString::fromLatin1(s.section), QString::fromLatin1(s.id), QString::fromLatin1(s.name)};
            // The multiplier for class i is 1 + 0.1·i, rounded to cents. For a base of 450, RateA
            // is 450, RateB is 495 and RateI is 810.
            for (int i = 0; i < 9; ++i)          // RateA..RateI: each class a tenth dearer
                v << std::round(s.base * (1.0 + 0.1 * i) * 100) / 100;
            // The ICU rate is one and a half times the base, for example 3500 becomes 5250.
            v << std::round(s.base * 1.5 * 100) / 100;   // IcuRate
            // The HMO rates start 5% above the base and rise by a tenth per class. For a base of
            // 3500, HMORateA is 3675 and HMORateJ is 6825. The HMO ICU rate that follows is 1.6
            // times the base, 5600.
            for (int i = 0; i < 10; ++i)         // HMORateA..HMORateJ
                v << std::round(s.base * (1.05 + 0.1 * i) * 100) / 100;
            v << std::round(s.base * 1.6 * 100) / 100;   // HMOICURATE
            // Each row binds 24 values: 3 key and name values, 9 class rates, the ICU rate, 10 HMO
            // rates and the HMO ICU rate. The primary key is (section, item), so the same item
            // code can appear under both OC and ON.
            c.execute(QStringLiteral(
                "insert into BUILD_FILE..TbCoOtherRevenue (OtherSectionID, OtherRevenueID, OtherRevenue, RateA, RateB, RateC,"
                " RateD, RateE, RateF, RateG, RateH, RateI, IcuRate, HMORateA, HMORateB, HMORateC, HMORateD, HMORateE,"
                " HMORateF, HMORateG, HMORateH, HMORateI, HMORateJ, HMOICURATE)"
                " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), v);
        }
        const QList<QStringList> doctors{
            {"D0107", "MARASIGAN", "LUIS", "REYES", "Medical Oncology"},
            {"D0112", "VILLAREAL", "CRISTINA", "TAN", "Hematology"},
            {"D0120", "O'HARA", "KEVIN", "DIAZ", "Radiation Oncology"},
            {"D0131", "BAUTISTA", "ANGELA", "CRUZ", "Internal Medicine"},
        };
        for (const QStringList& d : doctors)
            c.execute(QStringLiteral("insert into BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization)"
                                     " values (?, ?, ?, ?, ?)"), {d[0], d[1], d[2], d[3], d[4]});
        // Frequency stores the number given with each dosage, for example 2 for BID and 4 for both
        // QID and Q6H.
        const QList<QVariantList> dosages{{"OD", "Once a day", 1}, {"BID", "Twice a day", 2}, {"TID", "Three times a day", 3},
                                          {"QID", "Four times a day", 4}, {"Q6H", "Every 6 hours", 4}};
        for (const QVariantList& d : dosages)
            c.execute(QStringLiteral("insert into BUILD_FILE..tbCoDosage (DosageID, Dosage, Frequency) values (?, ?, ?)"), d);
        // Every company row is rewritten. Only the account equal to the literal gets IsHMO 1, and
        // all others get 0, including rows whose AccountNum is null.
        c.execute(QStringLiteral("update BUILD_FILE..tbCoCompany set IsHMO = case when AccountNum = 'MAXI' then 1 else 0 end"));
    },
    {QStringLiteral("BUILD_FILE.rooms")}}; });

} // namespace
} // namespace hospitaldb
