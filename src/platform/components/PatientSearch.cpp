#include "platform/components/PatientSearch.h"
#include "platform/db/DbError.h"

namespace components {

bool clsPatientSearch::InitConnection(db::ConnectionPtr connection, const QString&)
{
    if (!connection || !connectionWorks(*connection))
        return false;
    m_connection = std::move(connection);
    return true;
}

bool clsPatientSearch::ValidateAdmission(QString& idNumber)
{
    // A number that is not found leaves no admission behind to read.
    m_admission = AdmissionRecord();
    if (!m_connection)
        return false;
    const db::Recordset rs = m_connection->openRecordset(QStringLiteral(
        "select A.IdNum, A.HospNum, A.AccountNum, A.AdmDate, A.DcrDate, A.BillingDate, A.Okeylab, A.Okeyxray, A.Okeyultra, "
        "A.OkeyPT, A.OkeyCT, A.OkeyRTS, A.OkeyAU, A.OkeyNU, A.OkeyHS, "
        "A.RoomID, R.RoomClassID, RC.Description as Accommodation, M.LastName, M.FirstName, M.MiddleName, "
        "C.Company from PATIENT_DATA..tbPatient A "
        "left outer join PATIENT_DATA..tbMaster M on A.HospNum = M.HospNum "
        "left outer join BUILD_FILE..tbCoRoom R on R.RoomID = A.RoomID "
        "left outer join BUILD_FILE..tbCoRoomClass RC on RC.RoomClassID = R.RoomClassID "
        "left outer join BUILD_FILE..tbCoCompany C on A.AccountNum = C.AccountNum "
        "where A.IdNum = ?"), {idNumber});
    if (rs.eof())
        return false;
    AdmissionRecord a;
    a.IDNumber = rs.text(QStringLiteral("IdNum"));
    a.HospitalNumber = rs.text(QStringLiteral("HospNum"));
    a.Account.value = rs.text(QStringLiteral("AccountNum"));
    a.Account.Company = rs.text(QStringLiteral("Company"));
    a.AdmissionDate = rs.dateTime(QStringLiteral("AdmDate"));
    a.dischargeDate = rs.dateTime(QStringLiteral("DcrDate"));
    a.BillingDate = rs.dateTime(QStringLiteral("BillingDate"));
    a.Okeylab = rs.value(QStringLiteral("Okeylab"));
    a.Okeyxray = rs.value(QStringLiteral("Okeyxray"));
    a.Okeyultra = rs.value(QStringLiteral("Okeyultra"));
    a.OkeyPT = rs.value(QStringLiteral("OkeyPT"));
    a.OkeyCT = rs.value(QStringLiteral("OkeyCT"));
    a.OkeyRTS = rs.value(QStringLiteral("OkeyRTS"));
    a.OkeyAU = rs.value(QStringLiteral("OkeyAU"));
    a.OkeyNU = rs.value(QStringLiteral("OkeyNU"));
    a.OkeyHS = rs.value(QStringLiteral("OkeyHS"));
    a.RoomID = rs.text(QStringLiteral("RoomID"));
    a.RoomClassID = rs.text(QStringLiteral("RoomClassID"));
    a.RoomAccommodation = rs.text(QStringLiteral("Accommodation"));
    a.Patient.LastName = rs.text(QStringLiteral("LastName"));
    a.Patient.FirstName = rs.text(QStringLiteral("FirstName"));
    a.Patient.MiddleName = rs.text(QStringLiteral("MiddleName"));
    m_admission = a;
    return true;
}

QVariant clsPatientSearch::AdmissionRecord::flag(const QString& column) const
{
    const std::pair<const char*, const QVariant*> members[] = {
        {"Okeylab", &Okeylab}, {"Okeyxray", &Okeyxray}, {"Okeyultra", &Okeyultra}, {"OkeyPT", &OkeyPT}, {"OkeyCT", &OkeyCT},
        {"OkeyRTS", &OkeyRTS}, {"OkeyAU", &OkeyAU}, {"OkeyNU", &OkeyNU}, {"OkeyHS", &OkeyHS}};
    for (const auto& [name, value] : members)
        if (column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return *value;
    return {};
}

void clsPatientSearch::RefreshAdmission()
{
    if (m_admission.IDNumber.isEmpty())
        return;
    QString id = m_admission.IDNumber;
    ValidateAdmission(id);
}

bool clsPatientSearch::OutPatientRecord::OpenOutPatient(const QString& idNum, const QString& hospNum)
{
    m_openedId = idNum;
    m_openedHosp = hospNum;
    Refresh();
    return !IDNumber.isEmpty();
}

void clsPatientSearch::OutPatientRecord::Refresh()
{
    IDNumber.clear();
    HospitalNumber.clear();
    AdmissionDate = BillingDate = QDateTime();
    DoctorID1.clear();
    AccountNum.clear();
    if (!m_connection || m_openedId.isEmpty())
        return;
    const db::Recordset rs = m_connection->openRecordset(
        QStringLiteral("select IdNum, HospNum, AdmDate, BillingDate, DoctorID1, AccountNum from PATIENT_DATA..tbOutPatient"
                       " where IdNum = ? and HospNum = ?"),
        {m_openedId, m_openedHosp});
    if (rs.eof())
        return;
    IDNumber = rs.text(QStringLiteral("IdNum"));
    HospitalNumber = rs.text(QStringLiteral("HospNum"));
    AdmissionDate = rs.dateTime(QStringLiteral("AdmDate"));
    BillingDate = rs.dateTime(QStringLiteral("BillingDate"));
    DoctorID1 = rs.text(QStringLiteral("DoctorID1"));
    AccountNum = rs.text(QStringLiteral("AccountNum"));
}

} // namespace components
