// BILLING: the examination price listing (fixed or typed prices, out-patient first rates), and
// PATIENT_DATA's look-up of an item's out-patient first rate.
#include "platform/db/Recordset.h"
#include "platform/hospitaldb/Registry.h"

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
