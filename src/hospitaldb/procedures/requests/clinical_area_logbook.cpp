// CLINICAL_AREA: the department log book, the queue of requests the performing departments work
// from. A row is one requested or charged item: who asked for it and when (request columns), when
// and by whom the department processed it, entered its result or cancelled it, the charge slip it
// went out under (Refnum) and its status (Recordstatus: "R" once a result is entered).
#include "hospitaldb/Registry.h"

namespace hospitaldb {
namespace {

const RegisterSchema logBook([] { return SchemaPart{
    QStringLiteral("CLINICAL_AREA.tbVelmorlogbook"),
    {QStringLiteral(
         "CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbVelmorlogbook ("
         " LogID integer PRIMARY KEY AUTOINCREMENT, HospNum varchar(20), IdNum varchar(20), PatientType varchar(1),"
         " ItemID varchar(20), Amount numeric(15,2), Quantity numeric(12,2), Dosage varchar(50), SectionID varchar(20),"
         " RequestDate datetime, RevenueID varchar(2), DoctorCode varchar(20), Reserved varchar(20), RequestBy varchar(20),"
         " Remarks varchar(200), Description varchar(100), StationID varchar(10), StatFlag varchar(1), RequestFlag varchar(1),"
         " ChargeType varchar(1), RoomID varchar(10), HemoNumber varchar(20), DoctorName varchar(100), PackageID varchar(20),"
         " Refnum varchar(20), Recordstatus varchar(1),"
         " ProcessDate datetime, ProcessBy varchar(20), ResultDate datetime, ResultBy varchar(20),"
         " CancelDate datetime, CancelBy varchar(20))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS CLINICAL_AREA.ixVelmorLogbookIdNum ON tbVelmorlogbook (IdNum, Refnum)")},
    [](db::Connection& c) {
        // Requests behind demo charge slips: laboratory results entered for the first patient,
        // one pending and one resulted request for the second, one pending for the third.
        struct Row { const char *hosp, *id, *item, *description, *dept, *slip, *status; double amount; };
        const Row rows[] = {
            {"000123", "240101", "LB0001", "Complete Blood Count", "LB", "G1502C", "R", 350},
            {"000123", "240101", "LB0045", "Creatinine", "LB", "G1502C", "R", 280},
            {"000456", "240102", "LB0001", "Complete Blood Count", "LB", "G1506C", nullptr, 350},
            {"000456", "240102", "XR0010", "Chest PA", "XR", "G1506C", "R", 450},
            {"000789", "240103", "LB0001", "Complete Blood Count", "LB", "G1509C", nullptr, 350},
        };
        for (const Row& r : rows) {
            const bool resulted = r.status != nullptr;
            const QVariant by = resulted ? QVariant(QStringLiteral("MT001")) : QVariant();
            c.execute(QStringLiteral(
                          "insert into CLINICAL_AREA..tbVelmorlogbook (HospNum, IdNum, PatientType, ItemID, Amount, Quantity,"
                          " RequestDate, RevenueID, RequestBy, Description, StationID, StatFlag, RequestFlag, ChargeType, Refnum,"
                          " Recordstatus, ProcessDate, ProcessBy, ResultDate, ResultBy)"
                          " values (?, ?, 'I', ?, ?, 1, getdate(), ?, 'N0001', ?, 'ON', 'N', '0', 'D', ?, ?,"
                          " case when ? = 1 then getdate() end, ?, case when ? = 1 then getdate() end, ?)"),
                      {r.hosp, r.id, r.item, r.amount, r.dept, r.description, r.slip,
                       resulted ? QVariant(QString::fromLatin1(r.status)) : QVariant(), resulted ? 1 : 0, by,
                       resulted ? 1 : 0, by});
        }
    },
    {QStringLiteral("BILLING.reports")}}; });

} // namespace
} // namespace hospitaldb
