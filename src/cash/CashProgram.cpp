#include "cash/CashProgram.h"
#include "platform/program/CashState.h"
#include "cash/rules/CashPatients.h"
#include "cash/rules/OlderAssessmentSave.h"
#include "cash/rules/PaidRequests.h"
#include "cash/rules/PendingRequests.h"
#include "charges/rules/ChargeState.h"
#include "platform/components/Components.h"
#include "platform/components/HemoMainComponent.h"
#include "platform/components/UserComponent.h"
#include "platform/db/Transaction.h"
#include "platform/reports/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Twips.h"
#include "reporting/ReportRoutines.h"
#include "reporting/rules/Reprint.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include <QApplication>
#include <QLabel>
#include <QPalette>

namespace cash {

StoredProcs ProcsOf(Program& program)
{
    return StoredProcs(program::session(program).CurrentUser ? program::session(program).CurrentUser->EmployeeCode() : QString(),
                       program::state<program::CashSession>(program).OwnDepartmentCode);
}

QString SaveCashExams(Program& program, const CashSaveHeader& header, const QList<CashExamLine>& lines)
{
    const QString number = SaveCashExams(program::connection(program), ProcsOf(program), header, lines);
    program::components(program).hemoMain->strHnumber = number;
    return number;
}

void CancelPaidRequest(Program& program, const Cancellation& request)
{
    CancelPaidRequest(program::connection(program), ProcsOf(program), request);
}

QString SaveHemoAssessment(Program& program, const OlderAssessment& a)
{
    const QString number = SaveHemoAssessment(program::connection(program), ProcsOf(program), a);
    program::state<charges::ChargeSlipState>(program).CurrentSlip = number;
    return number;
}

void PrintHemoAssessmentSlip(Program& program, const OlderAssessment& a, const QString& number)
{
    // The assessment is saved: a slip that cannot be staged or printed is told with its number,
    // rather than ending the program.
    reporting::printAfterSave(
        program, {QStringLiteral("Assessment ") + number + QStringLiteral(" was saved"), QStringLiteral("its slip"), QString(),
                  QStringLiteral("Assessment")},
        [&] {
            {
                ui::WaitCursor hourglass;
                db::Connection& c = program::connection(program);
                db::Transaction staging(c);
                FillHemoAssessmentPrint(c, ProcsOf(program).EmployeeCode(), a);
                staging.commit();
                reporting::OpenReport(program, reporting::reportPath(program, QStringLiteral("Chargeslip.RPT")),
                                      {QStringLiteral("Hemodialysis Slip No.: ") + number, number, a.IdNum});
            }
            reporting::ShowReportViewer(program, false, QStringLiteral("Print ChargeSlip"), false);
        });
}

void PrintChargeSlipReport(Program& program, const QString& slipNumber, const QString& patientName)
{
    ChargeSlipByName(program, slipNumber, patientName)->PrintOut(false);
    reporting::CurrentReport(program).reset();
}

std::shared_ptr<reports::Report> ChargeSlipByName(Program& program, const QString& slipNumber, const QString& patientName)
{
    const auto& user = program::session(program).CurrentUser;
    const QString employeeCode = user ? user->EmployeeCode() : QString();
    // Whatever the employee left staged is taken out and the slip reads the staging (nothing)
    // under the employee's hold: a slip another station of the employee stages meanwhile waits,
    // and keeps its lines.
    const std::unique_ptr<reporting::StagingHold> hold = reporting::holdStagedSlip(program, employeeCode);
    reporting::TakeOutStagedChargeSlip(hold->connection(), employeeCode);
    reports::Application application(reporting::reportEnvironment(program));
    auto& current = reporting::CurrentReport(program);
    current = application.OpenReport(reporting::reportPath(program, QStringLiteral("ChargeSlip.rpt")), 1);
    for (reports::DatabaseTable* table : current->tables())
        reporting::SetTableLogon(program, *table, QStringLiteral("STATION"));
    reporting::setParametersByName(
        *current, {{QStringLiteral("TITLE"), program::codes(program).ModuleWord.toUpper() + QStringLiteral(" ASSESSMENT NO. ") + slipNumber},
                   {QStringLiteral("PATIENT"), patientName},
                   {QStringLiteral("COMPANY"), QString()},
                   {QStringLiteral("ADMNO"), QString()},
                   {QStringLiteral("REMARKS"), QString()},
                   {QStringLiteral("ISSUER"), user ? user->EmployeeName() : QString()},
                   {QStringLiteral("USERID"), user ? user->EmployeeCode() : QString()},
                   {QStringLiteral("CHARGEDATE"), program::session(program).ServerDateTime.toString(QStringLiteral("MM/dd/yyyy"))}});
    hold->read(*current);
    return current;
}

PendingOutcome ProcessPendingRequest(Program& program, const QStringList& row)
{
    PendingContext context;
    context.EmployeeCode = ProcsOf(program).EmployeeCode();
    context.SlipSuffix = program::codes(program).SlipSuffix;
    context.ServerDateTime = program::session(program).ServerDateTime;
    context.HemoRequestNumber = program::components(program).hemoMain->strHnumber;
    const PendingOutcome outcome = ProcessPendingRequest(program::connection(program), context, row);
    if (outcome.kind == PendingOutcome::Printed)
        program::state<charges::ChargeSlipState>(program).SlipTaken = true;
    return outcome;
}

void ShadowHeader(QLabel* header, QLabel* copies[3])
{
    QWidget* parent = header->parentWidget();
    const QRect at = header->geometry();
    const int ten = ui::px(10);
    struct Look { int dx, dy; QColor colour; };
    const QPalette system = QApplication::palette();
    const Look looks[3] = {{-ten, -ten, system.color(QPalette::Window)},
                           {ten, ten, QColor(0xC0, 0xC0, 0xC0)},
                           {2 * ten, 2 * ten, system.color(QPalette::ButtonText)}};
    for (int i = 0; i < 3; ++i) {
        auto* copy = new QLabel(header->text(), parent);
        copy->setObjectName(header->objectName() + QStringLiteral("(%1)").arg(i + 1));
        copy->setFont(header->font());
        copy->setAlignment(header->alignment());
        copy->setGeometry(at.translated(looks[i].dx, looks[i].dy));
        QPalette p = copy->palette();
        p.setColor(QPalette::WindowText, looks[i].colour);
        copy->setPalette(p);
        copy->setVisible(true);
        copies[i] = copy;
    }
    header->raise();
}

} // namespace cash
