#include "datasheet/chart/Banner.h"
#include "datasheet/rules/BannerReads.h"
#include "platform/components/Components.h"
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/SharedState.h"

namespace datasheet::chart {

namespace {

QString rtrim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

QString dateText(const QDateTime& when) { return when.isValid() ? when.toString(QStringLiteral("MM/dd/yyyy")) : QString(); }

// The system's text of a date: "MM/dd/yyyy", with the time when it has one.
QString systemDateText(const QDateTime& when)
{
    if (!when.isValid())
        return QString();
    if (when.time() == QTime(0, 0))
        return when.toString(QStringLiteral("MM/dd/yyyy"));
    return when.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

} // namespace

void ResetChartValues(Program& program) { program::state<program::ChartValues>(program) = program::ChartValues(); }

QString BannerName(const QString& last, const QString& first, const QString& middle)
{
    return rtrim(last) + QStringLiteral(" ,") + rtrim(first) + QLatin1Char(' ') + rtrim(middle);
}

BoxTexts LoadPatientBanner(Program& program, const BannerInput& in)
{
    BoxTexts boxes;
    program::ChartValues& values = program::state<program::ChartValues>(program);
    SelectedPatient& selected = program::state<SelectedPatient>(program);
    db::Connection& connection = program::connection(program);

    // The registration row of the same number, for every kind of patient.
    if (const std::optional<QString> doctor = RegistrationDoctor(connection, in.txtId))
        values.DoctorCode1 = *doctor;

    components::clsPatientSearch& search = *program::components(program).patientSearch;
    if (in.patInOut == QLatin1String("I")) {
        QString id = in.txtId;
        if (!search.ValidateAdmission(id))
            return boxes;
        const auto& a = search.Admission();
        const auto& p = a.Patient;
        boxes[QStringLiteral("txtPatient")] = BannerName(p.LastName, p.FirstName, p.MiddleName);
        values.PatientFullName = rtrim(p.FirstName) + QLatin1Char(' ') + rtrim(p.MiddleName) + QLatin1Char(' ') + rtrim(p.LastName);
        boxes[QStringLiteral("txtSex")] = p.Sex;
        boxes[QStringLiteral("txtStatus")] = p.CivilStatus;
        boxes[QStringLiteral("txtDob")] = p.BirthDate;
        boxes[QStringLiteral("txtBT")] = p.bloodtype;
        boxes[QStringLiteral("txtDiagnosis")] = a.History.AdmittingDiagnosis;
        boxes[QStringLiteral("txtADMDiagnosis")] = a.History.AdmittingDiagnosis;
        boxes[QStringLiteral("txtChiefComplaints")] = a.History.ChiefComplaint;
        boxes[QStringLiteral("txtImpression")] = a.History.AdmittingImpression;
        values.ChartAccountNumber = p.AccountNumber;
        values.AccountCompany = a.Account.Company;
        boxes[QStringLiteral("txtAge")] = a.Age;
        boxes[QStringLiteral("txtPno")] = a.HospitalNumber;
        boxes[QStringLiteral("txtId")] = a.IDNumber;
        boxes[QStringLiteral("txtRoom")] = a.RoomID;
        selected.RoomClassID = a.RoomClassID;
        boxes[QStringLiteral("txtDateAdmitted")] = dateText(a.AdmissionDate);
        boxes[QStringLiteral("txtMannerOfAdmission")] = a.History.HowAdmitted;
        values.DoctorCode1 = a.AttendingDoctor1.Code;
        boxes[QStringLiteral("txtDoctor1")] = a.AttendingDoctor1.completename;
        boxes[QStringLiteral("txtDoctor2")] = a.AttendingDoctor2.completename;
        // The admission's own dates and room, so that no print shows those of an earlier patient.
        values.AdmissionDate = systemDateText(a.AdmissionDate);
        values.DischargeDate = systemDateText(a.dischargeDate);
        values.RoomID = a.RoomID;
        if (search.LoadPatientMaster(a.HospitalNumber)) {
            values.CompleteAddress = search.PatientMaster().CompleteAddress;
            values.ChartAccountNumber = search.PatientMaster().AccountNumber;
        }
        boxes[QStringLiteral("txtAdiet")] = AdmissionDiet(connection, in.txtId);
        return boxes;
    }

    return OpenChartOutPatient(program, in.txtId, in.txtPno, OutPatientOpening::Banner);
}

BoxTexts OpenChartOutPatient(Program& program, const QString& txtId, const QString& txtPno, OutPatientOpening opening)
{
    BoxTexts boxes;
    components::clsPatientSearch& search = *program::components(program).patientSearch;
    if (!search.PatientClass().clsOutPatient.OpenOutPatient(txtId, txtPno))
        return boxes;
    program::ChartValues& values = program::state<program::ChartValues>(program);
    const auto& o = search.PatientClass().clsOutPatient;
    program::state<SelectedPatient>(program).RoomClassID = QStringLiteral("A");
    values.AdmissionDate = systemDateText(o.AdmissionDate);
    values.DischargeDate = systemDateText(o.dischargeDate);
    values.RoomID = QStringLiteral("OPD");
    const bool banner = opening == OutPatientOpening::Banner;
    if (search.PatientClass().clsOutPatient.LoadPatient(txtPno)) {
        const auto& p = search.PatientClass().clsOutPatient.Patient;
        boxes[QStringLiteral("txtPatient")] = BannerName(p.LastName, p.FirstName, p.MiddleName);
        boxes[QStringLiteral("txtSex")] = p.Sex;
        boxes[QStringLiteral("txtStatus")] = p.CivilStatus;
        boxes[QStringLiteral("txtDob")] = p.BirthDate;
        boxes[QStringLiteral("txtAge")] = p.Age;
        boxes[QStringLiteral("txtRoom")] = banner ? QStringLiteral("OPD") : QStringLiteral("ER/OPD");
        if (banner) {
            values.ChartAccountNumber = p.AccountNumber;
            boxes[QStringLiteral("txtDoctor1")] = o.doctor1.completename;
            boxes[QStringLiteral("txtDoctor2")] = o.doctor2.completename;
        }
    }
    boxes[QStringLiteral("txtChiefComplaints")] = o.OPDHistory.ChiefComplaint;
    boxes[QStringLiteral("txtMannerOfAdmission")] = o.OPDHistory.HowAdmitted;
    boxes[QStringLiteral("txtBp")] = o.OPDHistory.BloodPressure;
    boxes[QStringLiteral("txtATemp")] = o.OPDHistory.Temperature;
    boxes[QStringLiteral("txtAWt")] = o.OPDHistory.Weight;
    boxes[QStringLiteral("txtDateAdmitted")] = dateText(o.AdmissionDate);
    return boxes;
}

BoxTexts LoadAccountName(Program& program, const QString& txtId)
{
    BoxTexts boxes;
    const std::optional<AccountName> account = GetAccountName(program::sharedConnection(program), txtId);
    if (!account)
        return boxes;
    program::ChartValues& values = program::state<program::ChartValues>(program);
    boxes[QStringLiteral("txtAccountNum")] = account->AccountNum;
    values.ChartAccountNumber = account->AccountNum;
    boxes[QStringLiteral("txtAccountName")] = account->AccountName;
    values.AccountCompany = account->AccountName;
    return boxes;
}

} // namespace datasheet::chart
