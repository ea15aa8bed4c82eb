/*
 * Reads an employee's rights on the user's connection and turns them into the enabled state of the
 * main window's commands. Most rights drive a tool button and its menu entry together;
 * maintenance, reports and the ledger each drive only a menu entry.
 */
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/UserRights.h"
#include "platform/program/MainFrame.h"

namespace program {

UserRights LoadUserRights(Program& program, const QString& employeeId)
{
    // The read goes through connection(), so it throws db::DbError when no user is signed in.
    return readUserRights(program::connection(program), employeeId);
}

void ApplyUserRights(Program& program, const QString& employeeId)
{
    program::MainFrame* main = program::mainFrame(program);
    // Before the main window exists, nothing is read and nothing changes.
    if (!main)
        return;
    const UserRights r = LoadUserRights(program, employeeId);
    // With no row every flag is false, which disables all of them.
    main->setCommandEnabled(program::MainCommand::cmdCash, r.isCashAssessment);
    main->setCommandEnabled(program::MainCommand::mnuCashAssessment, r.isCashAssessment);
    main->setCommandEnabled(program::MainCommand::cmdResultEntry, r.isNurseActivity);
    main->setCommandEnabled(program::MainCommand::mnuNurseActivity, r.isNurseActivity);
    main->setCommandEnabled(program::MainCommand::cmdPostCharge, r.isPostCharge);
    main->setCommandEnabled(program::MainCommand::mnuPostCharge, r.isPostCharge);
    main->setCommandEnabled(program::MainCommand::cmdCSRRequest, r.isCSRReqeust);
    main->setCommandEnabled(program::MainCommand::mnuCsr, r.isCSRReqeust);
    main->setCommandEnabled(program::MainCommand::cmdPharmacy, r.isPHRequest);
    main->setCommandEnabled(program::MainCommand::mnuPhRequest, r.isPHRequest);
    // These three rights have no tool-bar button to match.
    main->setCommandEnabled(program::MainCommand::mnuMaintenance, r.isMaintenance);
    main->setCommandEnabled(program::MainCommand::mnuReport, r.isReports);
    main->setCommandEnabled(program::MainCommand::mnuLedger, r.isPatientLedger);
}

} // namespace program
