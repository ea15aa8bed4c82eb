#pragma once
#include "platform/db/Forward.h"
#include <QDateTime>
#include <QString>
#include <optional>

namespace program {

// The installation's row of the hospital table, as start-up keeps it.
struct HospitalRow {
    QString company;
    QString clientName;
    QString address1;
    bool seniorGetsIpdPrice = false;
    bool byGeneric = false;
};
// Reads the hospital row. The row must hold every column start-up names (a missing column, or
// no row at all, is a DbError).
HospitalRow readHospitalRow(db::Connection& connection);

// What the main window's load reads from the hospital row next to the server's date.
struct HospitalExtras {
    QString allowZeroOnHand;   // "0" when the row holds none
    QString phoneNum;          // "" when the row holds none
};
// Reads them; nothing when the hospital table has no row.
std::optional<HospitalExtras> readHospitalExtras(db::Connection& connection);

// The department's switches (the hemodialysis settings row).
struct DepartmentSwitches {
    QString hemoPackageId;         // "0" when null
    QString showPackagedetail;     // "0" when null
    bool enableAssessment = false;
    bool allowEditAmount = false;
    bool isAllowAssessmentRateG = false;
    bool allowRegisterPatient = false;
    bool allowPrintRequestForm = false;
};
// Reads them; nothing when the settings table has no row.
std::optional<DepartmentSwitches> readDepartmentSwitches(db::Connection& connection);

// The password that opens the supervisor's settings: the client code followed by the hospital
// row's own password part; "" (nothing opens) when there is no row or the row has no password
// of its own, since the client code alone is no secret.
QString supervisorPassword(db::Connection& connection);

// The server's clock, read through the hospital table; nothing when the table has no row.
std::optional<QDateTime> readServerDate(db::Connection& connection);

} // namespace program
