#pragma once
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace db {
class Connection;
class Recordset;
}

// The registered out-patients: the list's statement and one registration's fields.
namespace patients {

// The statement the list opens: BILLING..spGlobal_RegisteredOPD with its three arguments.
struct OutpatientStatement {
    QString procedure;
    QVariantList args;
};
// current-only flag ("1"/"0"), search kind ("0" last name, "1" number), criteria.
OutpatientStatement spOutpatient(QString& current, QString& kind, QString& criteria);

// The registrations the statement lists, for a grid to show or a caller to count.
db::Recordset RegisteredOutpatients(db::Connection& connection, const OutpatientStatement& statement);

// The current row's registration: texts as stored (a null as ""), dates as "mm/dd/yyyy" and
// times as "hh:mmAM/PM" (empty when null), the civil status "1" when empty, the birth date as
// stored. Reading with no current row is the recordset's error.
struct OutpatientRegistration {
    QString IdNum, HospNum, LastName, FirstName, MiddleName, AccountNum, Company, AdmDate, AdmTime, DcrDate, DcrTime,
        BillingDate, CivilStatus, Sex, Age, HouseStreet, Barangay, Town, Province;
    QVariant BirthDate;
};
OutpatientRegistration ReadRegistration(const db::Recordset& rs);

} // namespace patients
