#pragma once
#include <QString>

namespace db {
class Connection;
}

// The unpaid-bill override's statements.
namespace patients {

// The patient's name and complete address by the hospital's own functions; `found` false (and
// both empty) when the statement answers no row.
struct NameAndAddress {
    bool found = false;
    QString name;
    QString address;
};
NameAndAddress ReadNameAndAddress(db::Connection& connection, const QString& hospNum);

// Logs that the employee let the patient with an unpaid bill register
// (Patient_data..sp_Adm_SaveAdmitWithBalanceLogs).
void LogAdmitWithBalance(db::Connection& connection, const QString& hospNum, const QString& employeeCode);

} // namespace patients
