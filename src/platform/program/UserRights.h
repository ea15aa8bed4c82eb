#pragma once
#include <QString>

class Program;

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

namespace shell {

// Reads an employee's rights row (no row: nothing granted).
UserRights LoadUserRights(Program& program, const QString& employeeId);

// Enables or disables the main window's work buttons and menus by the employee's rights.
void ApplyUserRights(Program& program, const QString& employeeId);

} // namespace shell
