/*
 * Gathers the discharge-order report's formula values into the run-long DischargeOrderReportValues
 * state and prints them. LoadReportValues fills them when the order window loads: first from the
 * patient-search component's admission, then, for a registered out-patient, from the registration.
 * Get_DischargeOrderValues refills them at Final Printing from the order window's boxes.
 * Print_DischargeOrder then opens hbps.rpt and copies each value into the formula field whose name
 * matches, ignoring case. A field that a pass does not set keeps whatever an earlier pass left.
 */
#include "discharge/DischargeOrderReport.h"
#include "platform/program/ChartValues.h"
#include "discharge/rules/DischargeOrder.h"
#include "patients/frmSearchPatient.h"
#include "platform/components/Components.h"
#include "platform/components/PatientSearch.h"
#include "platform/components/UserComponent.h"
#include "platform/reports/Report.h"
#include "platform/ui/DisplayText.h"
#include "reporting/ReportRoutines.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include <QRadioButton>

namespace discharge {

const QStringList& DischargeOrderReportValues::names()
{
    // Print_DischargeOrder matches the report's fields only against these names, so a field whose
    // name is missing here gets no gathered value.
    static const QStringList n{QStringLiteral("RoomNum"),       QStringLiteral("Lastname"),      QStringLiteral("Firstname"),
                               QStringLiteral("Middlename"),    QStringLiteral("Hospnum"),       QStringLiteral("Sex"),
                               QStringLiteral("Status"),        QStringLiteral("Age"),           QStringLiteral("Idnum"),
                               QStringLiteral("Billupto"),      QStringLiteral("AdmissionDate"), QStringLiteral("AdmissionTime"),
                               QStringLiteral("NoticeDate"),    QStringLiteral("NoticeTime"),    QStringLiteral("DischargeDate"),
                               QStringLiteral("DischargeTime"), QStringLiteral("Doctor1"),       QStringLiteral("Diagnosis"),
                               QStringLiteral("Operation")};
    return n;
}

bool ChartPatient::isInPatient() const
{
    bool numeric = false;
    // An id that parses as a whole number after trimming, such as " 12345 ", is an in-patient
    // admission; an empty id or a mixed one like "OP123" is not.
    txtId.trimmed().toLongLong(&numeric);
    return numeric;
}

namespace {

QString dateText(const QDateTime& when) { return when.isValid() ? when.toString(QStringLiteral("MM/dd/yyyy")) : QString(); }
QString shortTimeText(const QDateTime& when)
{
    // An invalid date-time, such as an unset notice date, gives an empty text rather than a
    // formatted default.
    return when.isValid() ? ui::usLocale().toString(when, QStringLiteral("hh:mm AP")) : QString();
}

// A date-time as the datasheet keeps its stay dates among the chart's values.
QString chartDateText(const QDateTime& when)
{
    if (!when.isValid())
        return QString();
    // A date-time at exactly midnight is written as a date alone ("MM/dd/yyyy"); any other time
    // adds "hh:mm:ss AP".
    if (when.time() == QTime(0, 0))
        return when.toString(QStringLiteral("MM/dd/yyyy"));
    return ui::usLocale().toString(when, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

// Only the exact code "M" gives "male"; anything else, including an empty or lower-case code,
// gives "Female".
QString sexWord(const QString& code) { return code == QLatin1String("M") ? QStringLiteral("male") : QStringLiteral("Female"); }

QString rightTrimmed(QString text)
{
    // Only trailing whitespace goes and leading whitespace stays, so "  AB  " becomes "  AB".
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// The in-patient column that both the load and Final Printing set from the admission.
void setFromAdmission(DischargeOrderReportValues& rv, const components::clsPatientSearch::AdmissionRecord& a,
                      const QDateTime& serverTime)
{
    rv.set(QStringLiteral("RoomNum"), a.RoomID);
    rv.set(QStringLiteral("Lastname"), a.Patient.LastName);
    rv.set(QStringLiteral("Firstname"), a.Patient.FirstName);
    rv.set(QStringLiteral("Middlename"), a.Patient.MiddleName);
    rv.set(QStringLiteral("Hospnum"), a.HospitalNumber);
    rv.set(QStringLiteral("Sex"), sexWord(a.Patient.Sex));
    rv.set(QStringLiteral("Status"), a.Patient.CivilStatus);
    rv.set(QStringLiteral("Age"), a.Patient.Age);
    rv.set(QStringLiteral("Idnum"), a.IDNumber);
    rv.set(QStringLiteral("AdmissionDate"), ui::displayDateTime(a.AdmissionDate));
    rv.set(QStringLiteral("AdmissionTime"), shortTimeText(a.AdmissionDate));
    // The discharge date and time shown are the server's current time, not a stored discharge.
    rv.set(QStringLiteral("DischargeDate"), dateText(serverTime));
    rv.set(QStringLiteral("DischargeTime"), shortTimeText(serverTime));
    rv.set(QStringLiteral("Doctor1"), a.AttendingDoctor1.FirstName + QLatin1Char(' ') + a.AttendingDoctor1.LastName);
    rv.set(QStringLiteral("Diagnosis"), a.History.FinalDiagnosis);
}

} // namespace

void LoadReportValues(Program& program, const ChartPatient& chart, const NoticeRow& notice)
{
    DischargeOrderReportValues& rv = program::state<DischargeOrderReportValues>(program);
    components::clsPatientSearch& search = *program::components(program).patientSearch;
    const QDateTime server = program::session(program).ServerDateTime;
    QString id = chart.txtId;
    // Only when the component finds the admission are the in-patient fields and the notice's bill
    // and notice dates set; otherwise those fields keep their earlier values.
    if (search.ValidateAdmission(id)) {
        setFromAdmission(rv, search.Admission(), server);
        rv.set(QStringLiteral("Billupto"), dateText(notice.billupto));
        rv.set(QStringLiteral("NoticeDate"), dateText(notice.noticedate));
        rv.set(QStringLiteral("NoticeTime"), shortTimeText(notice.noticedate));
    }
    // The out-patient lookup runs whatever the admission check gave, so for an id found by both,
    // the registration's name, sex, civil status and age overwrite the admission's.
    auto& outPatient = search.PatientClass().clsOutPatient;
    if (outPatient.OpenOutPatient(chart.txtId, chart.txtPno)) {
        // An out-patient is filed under room class "A" and room "OPD" in the shared chart values,
        // and its stay dates are written in the chart's text form.
        program::state<SelectedPatient>(program).RoomClassID = QStringLiteral("A");
        auto& values = program::state<program::ChartValues>(program);
        values.AdmissionDate = chartDateText(outPatient.AdmissionDate);
        values.DischargeDate = chartDateText(outPatient.dischargeDate);
        values.RoomID = QStringLiteral("OPD");
        if (outPatient.LoadPatient(chart.txtPno)) {
            const auto& p = outPatient.Patient;
            // The registration's names are right-trimmed, but sex is taken as given, so it stays a
            // code here rather than sexWord's word.
            rv.set(QStringLiteral("Lastname"), rightTrimmed(p.LastName));
            rv.set(QStringLiteral("Firstname"), rightTrimmed(p.FirstName));
            rv.set(QStringLiteral("Middlename"), rightTrimmed(p.MiddleName));
            rv.set(QStringLiteral("Sex"), p.Sex);
            rv.set(QStringLiteral("Status"), p.CivilStatus);
            rv.set(QStringLiteral("Age"), p.Age);
        }
    }
}

void Get_DischargeOrderValues(Program& program, const ChartPatient& chart, const OrderBoxes& boxes, bool outPatient)
{
    DischargeOrderReportValues& rv = program::state<DischargeOrderReportValues>(program);
    components::clsPatientSearch& search = *program::components(program).patientSearch;
    const QDateTime server = program::session(program).ServerDateTime;
    // An out-patient never goes through ValidateAdmission; the caller picks this branch from the
    // kind of patient the search shows.
    if (outPatient) {
        const std::optional<OutPatientRegistration> registration = GetOPDPatient(program::connection(program), chart.txtPno);
        program::state<SelectedPatient>(program).RoomClassID = QStringLiteral("A");
        program::state<program::ChartValues>(program).RoomID = QStringLiteral("OPD");
        // Without a registration row the fields it gives keep their earlier values.
        if (registration) {
            rv.set(QStringLiteral("Lastname"), registration->LastName);
            rv.set(QStringLiteral("Firstname"), registration->FirstName);
            rv.set(QStringLiteral("Middlename"), registration->MiddleName);
            rv.set(QStringLiteral("AdmissionDate"), dateText(registration->admitted));
            rv.set(QStringLiteral("AdmissionTime"), shortTimeText(registration->admitted));
        }
        // For an out-patient, the doctor, operation and diagnosis come from what the nurse typed
        // in the order window's boxes.
        rv.set(QStringLiteral("Doctor1"), boxes.txtMedicalFees);
        rv.set(QStringLiteral("Operation"), boxes.txtOperation);
        rv.set(QStringLiteral("Diagnosis"), boxes.txtMedDiagnosis);
        rv.set(QStringLiteral("DischargeDate"), dateText(server));
        rv.set(QStringLiteral("DischargeTime"), shortTimeText(server));
        auto& record = search.PatientClass().clsOutPatient;
        // Without a loaded patient record, sex, age, civil status, id and the bill and notice
        // texts keep their earlier values, while the names and dates above may already be new.
        if (record.LoadPatient(chart.txtPno)) {
            rv.set(QStringLiteral("Sex"), record.Patient.Sex);
            rv.set(QStringLiteral("Age"), record.Patient.Age);
            rv.set(QStringLiteral("Status"), chart.txtStatus);
            rv.set(QStringLiteral("Idnum"), chart.txtId);
            rv.set(QStringLiteral("Billupto"), boxes.dtpBill);
            rv.set(QStringLiteral("NoticeDate"), boxes.dtpOrder);
            rv.set(QStringLiteral("NoticeTime"), boxes.dtpOrderTime);
        }
        return;
    }
    QString id = chart.txtId;
    // An in-patient whose admission is not found changes nothing at all.
    if (!search.ValidateAdmission(id))
        return;
    setFromAdmission(rv, search.Admission(), server);
    // The in-patient's bill and notice texts also come from the window's boxes, replacing any that
    // the load set from the notice row.
    rv.set(QStringLiteral("Billupto"), boxes.dtpBill);
    rv.set(QStringLiteral("NoticeDate"), boxes.dtpOrder);
    rv.set(QStringLiteral("NoticeTime"), boxes.dtpOrderTime);
    rv.set(QStringLiteral("Operation"), search.Admission().History.Procedures);
}

bool PatientSearchShowsOutPatients(Program& program)
{
    // The search window stays loaded for the whole run; before it loads its design holds.
    if (!program::isLoaded<patients::frmSearchPatient>(program))
        return true;
    // Index 1 of optPatientType is read as the out-patient option.
    return program::window<patients::frmSearchPatient>(program).optPatientType[1]->isChecked();
}

void Print_DischargeOrder(Program& program)
{
    reports::Application engine(reporting::reportEnvironment(program));
    reports::ReportPtr& current = reporting::CurrentReport(program);
    // The opened report is kept as the program's current report, which the report window shows at
    // the end.
    current = engine.OpenReport(reporting::reportPath(program, QStringLiteral("hbps.rpt")), 1);
    for (reports::DatabaseTable* table : current->tables())
        reporting::SetTableLogon(program, *table, QStringLiteral("Station"));
    const DischargeOrderReportValues& rv = program::state<DischargeOrderReportValues>(program);
    const QString nurse = program::session(program).CurrentUser ? program::session(program).CurrentUser->EmployeeCode() : QString();
    for (reports::FormulaField* field : current->formulaFields()) {
        const QString name = field->Name();
        // Names compare ignoring case, so a field "roomnum" takes the RoomNum value; a field not
        // in names() keeps its design text unless one of the cases below sets it.
        for (const QString& known : DischargeOrderReportValues::names())
            if (name.compare(known, Qt::CaseInsensitive) == 0)
                field->SetText(rv.value(known));
        // Remarks and HospAdd are always cleared, and Nurse gets the signed-in user's employee
        // code, or an empty text without a user.
        if (name.compare(QLatin1String("Remarks"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("HospAdd"), Qt::CaseInsensitive) == 0)
            field->SetText(QString());
        else if (name.compare(QLatin1String("Nurse"), Qt::CaseInsensitive) == 0)
            field->SetText(nurse);
    }
    reporting::ShowInReportWindow(program, QStringLiteral("PATIENT'S LEDGER"));
}

} // namespace discharge
