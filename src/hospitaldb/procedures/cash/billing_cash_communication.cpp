// BILLING: the cash communications (one paid cash procedure per row, under the cashier's
// reference) and their cancellation by the hemodialysis service.
#include "hospitaldb/Registry.h"

namespace hospitaldb {
namespace {

// The cancellation of a cash communication, 2 values: the reference and the patient class ("B"
// or "I"). Every entry under the reference is marked cancelled.
const RegisterProcedure saveCashCancel(u"hemodialysis..spDorvan_SaveCashCancel", {"@RefNum", "@PatientClass"},
                                       [](ProcedureCall& call) {
    call.connection.execute(QStringLiteral("update BILLING..tbCashCommunication set Cancelled = 1, CancelClass = ?,"
                                           " CancelDate = getdate() where RefNum = ?"),
                            {call.arg("@PatientClass"), call.arg("@RefNum")});
    return db::Result{};
});

const RegisterSchema cashCommunication([] { return SchemaPart{
    QStringLiteral("BILLING.tbCashCommunication"),
    {QStringLiteral(
         "CREATE TABLE IF NOT EXISTS BILLING.tbCashCommunication ("
         " CommunicationID integer PRIMARY KEY AUTOINCREMENT, RefNum varchar(20), TransDate datetime, IdNum varchar(20),"
         " HospNum varchar(20), PatientName varchar(150), ItemID varchar(20), Description varchar(100), Amount numeric(15,2),"
         " Cancelled bit DEFAULT 0, CancelClass varchar(1), CancelDate datetime)"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS BILLING.ixCashCommunicationRefNum ON tbCashCommunication (RefNum)"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS BILLING.ixCashCommunicationName ON tbCashCommunication (PatientName)")},
    [](db::Connection& c) {
        struct Entry { const char *ref, *id, *hosp, *name, *item, *description; double amount; };
        const Entry entries[] = {
            {"OR-100021", "CS24-0001", "001819", "AQUINO, TERESITA RAMOS", "LB0001", "Complete Blood Count", 350},
            {"OR-100021", "CS24-0001", "001819", "AQUINO, TERESITA RAMOS", "LB0045", "Creatinine", 280},
            {"OR-100022", "WI000001", "004041", "MANALANG, LORNA DAVID", "XR0010", "Chest PA", 450},
            {"OR-100023", "WI000002", "004243", "BAUTISTA, RENATO SALAS", "HD001", "Hemodialysis Session", 2500},
        };
        for (const Entry& e : entries)
            c.execute(QStringLiteral("insert into BILLING..tbCashCommunication (RefNum, TransDate, IdNum, HospNum, PatientName,"
                                     " ItemID, Description, Amount) values (?, getdate(), ?, ?, ?, ?, ?, ?)"),
                      {e.ref, e.id, e.hosp, e.name, e.item, e.description, e.amount});
    },
    {QStringLiteral("PATIENT_DATA.patients")}}; });

} // namespace
} // namespace hospitaldb
