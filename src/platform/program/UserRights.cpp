#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/UserRights.h"
#include "platform/program/frmMain.h"
#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace program {

UserRights LoadUserRights(Program& program, const QString& employeeId)
{
    return readUserRights(program::connection(program), employeeId);
}

void ApplyUserRights(Program& program, const QString& employeeId)
{
    shell::frmMain* main = program::mainWindow(program);
    if (!main)
        return;
    const UserRights r = LoadUserRights(program, employeeId);
    // With no row every flag is false, which disables all of them.
    main->cmdCash->setEnabled(r.isCashAssessment);
    main->mnuCashAssessment->setEnabled(r.isCashAssessment);
    main->cmdResultEntry->setEnabled(r.isNurseActivity);
    main->mnuNurseActivity->setEnabled(r.isNurseActivity);
    main->cmdPostCharge->setEnabled(r.isPostCharge);
    main->mnuPostCharge->setEnabled(r.isPostCharge);
    main->cmdCSRRequest->setEnabled(r.isCSRReqeust);
    main->mnuCsr->setEnabled(r.isCSRReqeust);
    main->cmdPharmacy->setEnabled(r.isPHRequest);
    main->mnuPhRequest->setEnabled(r.isPHRequest);
    main->mnuMaintenance->setEnabled(r.isMaintenance);
    main->mnuReport->setEnabled(r.isReports);
    main->mnuLedger->setEnabled(r.isPatientLedger);
}

} // namespace program
