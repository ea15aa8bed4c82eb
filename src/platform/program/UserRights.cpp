#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/program/Program.h"
#include "platform/program/UserRights.h"
#include "platform/program/frmMain.h"
#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace shell {

UserRights LoadUserRights(Program& program, const QString& employeeId)
{
    UserRights r;
    const db::Recordset rs = program.connection().openRecordset(
        QStringLiteral("Select * from CLINICAL_AREA..tbVelmorUserSetting where EmpID = ?"), {employeeId});
    if (rs.eof())
        return r;
    r.rowFound = true;
    r.isCashAssessment = rs.flag(QStringLiteral("isCashAssessment"));
    r.isNurseActivity = rs.flag(QStringLiteral("isNurseActivity"));
    r.isPostCharge = rs.flag(QStringLiteral("isPostCharge"));
    r.isCSRReqeust = rs.flag(QStringLiteral("isCSRReqeust"));
    r.isPHRequest = rs.flag(QStringLiteral("isPHRequest"));
    r.isMaintenance = rs.flag(QStringLiteral("isMaintenance"));
    r.isReports = rs.flag(QStringLiteral("isReports"));
    r.isReceivableEntry = rs.flag(QStringLiteral("isReceivableEntry"));
    r.isPatientLedger = rs.flag(QStringLiteral("isPatientLedger"));
    r.isCancelCharges = rs.flag(QStringLiteral("isCancelCharges"));
    return r;
}

void ApplyUserRights(Program& program, const QString& employeeId)
{
    frmMain* main = program.mainWindow();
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

} // namespace shell
