#pragma once
#include <QString>
#include <QVariantList>

namespace db {
class Connection;
}

// The patient ledger's statement row and the values both printed ledgers take.
namespace reporting {

// The statement row of HEMODIALYSIS..sp_Hemo_PatientInfoForSOA; every value empty when no
// row comes back.
struct StatementRow {
    QString AccountNum, PatientName, Address, Company, HospNum, AdmDate, DcrDate, RoomID, RoomRate, AdmTime, DcrTime,
        BillDate, billTime;
};
StatementRow readStatementRow(db::Connection& connection, const QString& hospNum, const QString& idNum);

// The sixteen values of both printed ledgers, in the reports' order.
QVariantList ledgerParameters(const QString& patientNumber, const QString& accountValue, const StatementRow& row,
                              const QString& hospitalAddress, const QString& employeeName);

} // namespace reporting
