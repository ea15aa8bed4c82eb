/*
 * Checks, saves and prints the older hemodialysis assessment. The window runs DoctorRefusal and
 * SaveRefusal first. SaveHemoAssessment then writes each line that has a department under a new
 * number in one transaction. PrintHemoAssessmentSlip dumps the same lines to the print table and
 * opens the slip report for that number. PrintChargeSlipReport opens, fills and prints the charge
 * slip by parameter name, then releases the shared current report.
 */
#include "cash/OlderAssessmentSave.h"
#include "assessment/AssessmentSave.h"
#include "cash/StoredProcs.h"
#include "platform/program/ChargeState.h"
#include "platform/components/UserComponent.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/numbering/Numbering.h"
#include "platform/reports/Report.h"
#include "platform/ui/Controls.h"
#include "platform/text/NumberText.h"
#include "reporting/ReportRoutines.h"
#include "platform/program/Program.h"

namespace cash {

Refusal DoctorRefusal(const OlderAssessment& a)
{
    // Filling either doctor box is enough to let the save go on.
    if (a.DoctorName.isEmpty() && a.DoctorCode.isEmpty())
        return {QStringLiteral("Cannot save charges with no requesting doctor."), QStringLiteral("MEssage")};
    return {};
}

Refusal SaveRefusal(const OlderAssessment& a)
{
    const QString name = a.PatientName.trimmed();
    // No last and no first name: only the comma between them, or nothing at all.
    if (name == QLatin1String(",") || name.isEmpty())
        return {QStringLiteral("Please enter the patient's lastname."), QStringLiteral("Assessment")};
    bool anyLine = false;
    for (const OlderAssessmentLine& line : a.Lines) {
        // A line without a department is blank: it does not count as a line and needs no amount.
        if (line.Department.isEmpty())
            continue;
        anyLine = true;
        // The first department line whose amount reads 0 stops the save, and the message names its
        // particular.
        if (text::leadingValue(line.Amount) == 0)
            return {QStringLiteral("Please enter the quantity for the exam ") + line.Particular + QStringLiteral("."),
                    QStringLiteral("Assessment")};
    }
    if (!anyLine)
        return {QStringLiteral("There are no charges to save."), QStringLiteral("Assessment")};
    return {};
}

QString SaveHemoAssessment(Program& program, const OlderAssessment& a)
{
    db::Connection& c = program.connection();
    const StoredProcs procs(program);
    const QString name = a.PatientName.trimmed();
    db::Transaction transaction(c);
    // The number is formatted with no decimals, so a counter of 157 gives "KS-157".
    const QString number = QStringLiteral("KS-") + text::formatNumber(double(numbering::takeAssessmentNumber(c)), QStringLiteral("0"));
    for (const OlderAssessmentLine& line : a.Lines) {
        if (line.Department.isEmpty())
            continue;
        // Quantity, amount and package amount are passed as numbers read from the start of each
        // cell's text; the other fields are passed as typed.
        procs.SqlAssessment(number, name, line.Code, line.Department, text::leadingValue(line.Quantity),
                            text::leadingValue(line.Amount), a.HospNum, a.IdNum, line.PackageCode,
                            text::leadingValue(line.PackageAmount), a.DoctorCode, a.DoctorName)
            .run(c);
    }
    transaction.commit();
    // This line is reached only after the commit, so a failed save leaves the current slip as it
    // was.
    program.state<charges::ChargeSlipState>().CurrentSlip = number;
    return number;
}

void PrintHemoAssessmentSlip(Program& program, const OlderAssessment& a, const QString& number)
{
    db::Connection& c = program.connection();
    const StoredProcs procs(program);
    {
        ui::WaitCursor hourglass;
        db::Transaction transaction(c);
        // The whole print table is emptied, so the slip holds only this assessment's lines.
        c.execute(QStringLiteral("delete from hemodialysis..tbdorvanchargeprint"));
        for (const OlderAssessmentLine& line : a.Lines) {
            if (line.Department.isEmpty())
                continue;
            // Each line makes two procedure calls, and the department and code are joined into one
            // key; for example, "LAB" and "001" give "LAB001".
            c.callProcedure(QStringLiteral("Hemodialysis..spDorvan_GlobalDumpChargeSlip"),
                            {line.Department + line.Code, line.Particular, line.Quantity, line.Price, line.Amount,
                             procs.EmployeeCode()});
            c.callProcedure(QStringLiteral("Hemodialysis..spdorvan_DumpChargeSlip"),
                            {line.Department + line.Code, line.Particular, line.Quantity, line.Amount, line.PackageCode,
                             line.PackageName, text::plainNumber(text::leadingValue(line.PackageAmount))});
        }
        transaction.commit();
        // The report receives its title with the number, then the number itself and the admission
        // number.
        reporting::OpenReport(program, reporting::reportPath(program, QStringLiteral("Chargeslip.RPT")),
                              {QStringLiteral("Hemodialysis Slip No.: ") + number, number, a.IdNum});
    }
    reporting::ShowReportViewer(program, false, QStringLiteral("Print ChargeSlip"), false);
}

void PrintChargeSlipReport(Program& program, const QString& slipNumber, const QString& patientName)
{
    reports::Application application(reporting::reportEnvironment(program));
    auto& current = reporting::CurrentReport(program);
    current = application.OpenReport(reporting::reportPath(program, QStringLiteral("ChargeSlip.rpt")), 1);
    for (reports::DatabaseTable* table : current->tables())
        reporting::SetTableLogon(program, *table, QStringLiteral("STATION"));
    const auto& user = program.session.CurrentUser;
    // ISSUER and USERID stay empty when no user is signed in; COMPANY, ADMNO and REMARKS are
    // always empty.
    reporting::setParametersByName(
        *current, {{QStringLiteral("TITLE"), program.codes.ModuleWord.toUpper() + QStringLiteral(" ASSESSMENT NO. ") + slipNumber},
                   {QStringLiteral("PATIENT"), patientName},
                   {QStringLiteral("COMPANY"), QString()},
                   {QStringLiteral("ADMNO"), QString()},
                   {QStringLiteral("REMARKS"), QString()},
                   {QStringLiteral("ISSUER"), user ? user->EmployeeName() : QString()},
                   {QStringLiteral("USERID"), user ? user->EmployeeCode() : QString()},
                   {QStringLiteral("CHARGEDATE"), program.session.ServerDateTime.toString(QStringLiteral("MM/dd/yyyy"))}});
    // The report prints at once, then the shared current report is reset so that it no longer
    // holds the finished report.
    current->PrintOut(false);
    current.reset();
}

} // namespace cash
