#pragma once
#include "platform/db/Forward.h"
#include <QString>
#include <optional>

// The ten right flags of one employee.
struct UserRights {
    bool isCashAssessment = false;
    bool isNurseActivity = false;
    bool isPostCharge = false;
    bool isCSRReqeust = false;
    bool isPHRequest = false;
    bool isMaintenance = false;
    bool isReports = false;
    bool isReceivableEntry = false;
    bool isPatientLedger = false;
    bool isCancelCharges = false;
    bool rowFound = false;
};

namespace program {

// Reads an employee's rights row (no row: nothing granted, rowFound false).
UserRights readUserRights(db::Connection& connection, const QString& employeeId);

// Stores an employee's ten rights through Clinical_Area..sp_Velmor_SaveUserSetting: the ID, then
// each flag as "1" or "0" in the table's column order.
void saveUserRights(db::Connection& connection, const QString& employeeId, const UserRights& rights);

// The employee search of the rights editor: EmployeeID and EmployeeName ("LAST , FIRST").
db::Recordset employeesById(db::Connection& connection, const QString& employeeId);
db::Recordset employeesByLastName(db::Connection& connection, const QString& lastNamePrefix);

// The server's check of a second user for the nurse station: the trimmed ID and the trimmed
// access code scrambled with `scrambleKey` go to Clinical_Area..sp_Check_User_Department_Access
// with the station code "ON". Answers the user's name ("LAST, FIRST MIDDLE"), or nothing when
// the server refuses.
std::optional<QString> stationUserName(db::Connection& connection, const QString& userId, const QString& accessCode,
                                       const QString& scrambleKey);

} // namespace program
