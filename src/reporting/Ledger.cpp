/*
 * Finds the patient a ledger is printed for and prints the ledger in two layouts.
 * lookUpLedgerPatient fills a LedgerPatient from the admission search component (in-patients) or
 * the out-patient handoff, then copies its admission and discharge times into ReportingState. Both
 * print routines read the statement row by the trimmed hospital number and the ID number, open a
 * BILLING report through OpenReportDb, and show it in the modal viewer. The complete ledger also
 * fills two subreports, which must come after OpenReportDb because FillSubreport works on
 * CurrentReport.
 */
#include "reporting/Ledger.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DisplayText.h"
#include "platform/components/Components.h"
#include "platform/components/PatientSearch.h"
#include "platform/components/UserComponent.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/program/Handoffs.h"
#include "reporting/ReportRoutines.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include <QLocale>

namespace reporting {

namespace {

QString timeOfDay(const QDateTime& dt)
{
    // The US locale keeps the AM/PM marker in English whatever the machine's settings; "hh" with
    // "AP" is a 12-hour clock, so 14:05 gives "02:05PM".
    return ui::usLocale().toString(dt, QStringLiteral("hh:mmAP"));
}

} // namespace

LedgerPatient lookUpLedgerPatient(Program& program, bool inpatient, QString& idNumber)
{
    // Starts with found false: every failed lookup returns this empty patient and leaves the
    // state's times from the last successful lookup.
    LedgerPatient p;
    ReportingState& s = state(program);
    if (inpatient) {
        auto search = program::components(program).patientSearch;
        // A missing search component throws instead of answering "not found", so the caller sees
        // the error.
        if (!search)
            throw db::DbError(QStringLiteral("Object variable or With block variable not set"));
        if (!search->ValidateAdmission(idNumber))
            return p;
        const auto& a = search->Admission();
        p.found = true;
        p.LastName = a.Patient.LastName;
        p.FirstName = a.Patient.FirstName;
        p.MiddleName = a.Patient.MiddleName;
        p.IDNumber = a.IDNumber;
        p.HospitalNumber = a.HospitalNumber;
        p.AccountValue = a.Account;
        p.AdmTime = timeOfDay(a.AdmissionDate);
        // An admission with no discharge yet gives an empty discharge time, and that empty value
        // is also stored in the state below.
        p.DcrTime = a.dischargeDate.isValid() ? timeOfDay(a.dischargeDate) : QString();
    } else {
        program::FoundOutpatient outpatients;
        // Out-patient times come from the handoff as text and are stored without reformatting.
        if (!program::handoffs().findOutpatient(program, idNumber, outpatients))
            return p;
        p.found = true;
        p.LastName = outpatients.LastName;
        p.FirstName = outpatients.FirstName;
        p.MiddleName = outpatients.MiddleName;
        p.IDNumber = outpatients.IDNumber;
        p.HospitalNumber = outpatients.HospitalNumber;
        // For an out-patient the account slot holds the company, so the by-department ledger
        // prints the company there.
        p.AccountValue = outpatients.Company;
        p.AdmTime = outpatients.AdmTime;
        p.DcrTime = outpatients.DcrTime;
    }
    // Reached only on a successful lookup from either branch.
    s.LedgerAdmTime = p.AdmTime;
    s.LedgerDcrTime = p.DcrTime;
    return p;
}

namespace {

QString employeeName(Program& program)
{
    // Gives an empty name when no user is signed in, so the report still opens.
    return program::session(program).CurrentUser ? program::session(program).CurrentUser->EmployeeName() : QString();
}

} // namespace

void PrintLedgerByDepartment(Program& program, const LedgerPatient& kept, const QString& hospNum, const QString& idNum)
{
    // Only the hospital number is trimmed; the ID number is used as passed.
    const StatementRow row = readStatementRow(program::connection(program), hospNum.trimmed(), idNum);
    // This layout's account parameter is the looked-up patient's AccountValue, while the complete
    // ledger uses the statement row's AccountNum.
    OpenReportDb(program, reportPath(program, QStringLiteral("StatementOfAccountPatientsLedgerByDepartment.rpt")),
                 QStringLiteral("BILLING"),
                 ledgerParameters(kept.IDNumber, kept.AccountValue, row, program::hospital(program).Address1, employeeName(program)));
    ShowReportViewer(program, false, QStringLiteral("Patient Ledger"), false);
}

void PrintCompleteLedger(Program& program, const LedgerPatient& kept, const QString& hospNum, const QString& idNum)
{
    const StatementRow row = readStatementRow(program::connection(program), hospNum.trimmed(), idNum);
    OpenReportDb(program, reportPath(program, QStringLiteral("SOACompleteDetailed.rpt")), QStringLiteral("BILLING"),
                 ledgerParameters(kept.IDNumber, row.AccountNum, row, program::hospital(program).Address1, employeeName(program)));
    // Both subreports take the trimmed ID and the statement row's account number as their two
    // positional parameters.
    const QVariantList sub{kept.IDNumber.trimmed(), row.AccountNum};
    FillSubreport(program, QStringLiteral("HospitalBill"), sub);
    FillSubreport(program, QStringLiteral("MedicalFee"), sub);
    ShowReportViewer(program, false, QStringLiteral("Patient Ledger"), false);
}

} // namespace reporting
