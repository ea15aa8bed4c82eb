/*
 * Looks up admissions, out-patient registrations, rooms, patient master records and doctors, and
 * writes discharges and room transfers, all on the connection that InitConnection accepted. Until
 * InitConnection has succeeded, the member lookups and writes return false. ValidateAdmission
 * reads the admission row together with its joined rows, then fills in the patient and doctors
 * through readPatient and doctor. RefreshAdmission, DischargePatient and RoomTransfer reload the
 * current admission through ValidateAdmission. OutPatientRecord uses its own copy of the
 * connection, which is set each time PatientClass() is called. It also remembers the numbers it
 * last opened, so Refresh can read them again.
 */
#include "platform/components/PatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/text/Dates.h"
#include <QDate>

namespace components {

// A null connection, or one that connectionWorks refuses, leaves the previously held connection in
// place. The second argument is ignored.
bool clsPatientSearch::InitConnection(db::ConnectionPtr connection, const QString&)
{
    if (!connection || !connectionWorks(*connection))
        return false;
    m_connection = std::move(connection);
    return true;
}

// The current admission is cleared before anything else, so every false return (no connection, or
// an unknown number) leaves Admission() empty. idNumber is taken by reference but is not changed.
bool clsPatientSearch::ValidateAdmission(QString& idNumber)
{
    // A number that is not found leaves no admission behind to read.
    m_admission = AdmissionRecord();
    if (!m_connection)
        return false;
    // Outer joins keep the admission row even when its history, master, room, room class or
    // company row is missing; those columns then come back null.
    const db::Recordset rs = m_connection->openRecordset(QStringLiteral(
        "select A.IdNum, A.HospNum, A.AccountNum, A.AdmDate, A.DcrDate, A.BillingDate, A.Okeylab, A.Okeyxray, A.Okeyultra, "
        "A.OkeyPT, A.OkeyCT, A.OkeyRTS, A.OkeyAU, A.OkeyNU, A.OkeyHS, "
        "A.RoomID, R.RoomClassID, RC.Description as Accommodation, M.LastName, M.FirstName, M.MiddleName, "
        "C.Company, A.AttendingDr, A.AttendingDr2, A.AdmittingDr, H.HowAdmitted, H.AdmittingDiagnosis, H.ChiefComplaint, "
        "H.AdmittingImpression, H.FinalDiagnosis, H.Procedures from PATIENT_DATA..tbPatient A "
        "left outer join PATIENT_DATA..tbPatientHistory H on H.IdNum = A.IdNum "
        "left outer join PATIENT_DATA..tbMaster M on A.HospNum = M.HospNum "
        "left outer join BUILD_FILE..tbCoRoom R on R.RoomID = A.RoomID "
        "left outer join BUILD_FILE..tbCoRoomClass RC on RC.RoomClassID = R.RoomClassID "
        "left outer join BUILD_FILE..tbCoCompany C on A.AccountNum = C.AccountNum "
        "where A.IdNum = ?"), {idNumber});
    if (rs.eof())
        return false;
    // The admission is built in a local and assigned only at the end, so Admission() stays empty
    // if any read in between throws.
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
    // When the master row exists, readPatient replaces the whole Patient record, including the
    // names just copied from the join. When it does not, those names stay and Age stays empty.
    readPatient(*m_connection, a.HospitalNumber, a.Patient);
    a.Age = a.Patient.Age;
    a.History.HowAdmitted = rs.text(QStringLiteral("HowAdmitted"));
    a.History.AdmittingDiagnosis = rs.text(QStringLiteral("AdmittingDiagnosis"));
    a.History.ChiefComplaint = rs.text(QStringLiteral("ChiefComplaint"));
    a.History.AdmittingImpression = rs.text(QStringLiteral("AdmittingImpression"));
    a.History.FinalDiagnosis = rs.text(QStringLiteral("FinalDiagnosis"));
    a.History.Procedures = rs.text(QStringLiteral("Procedures"));
    a.AttendingDoctor1 = doctor(m_connection.get(), rs.text(QStringLiteral("AttendingDr")));
    a.AttendingDoctor2 = doctor(m_connection.get(), rs.text(QStringLiteral("AttendingDr2")));
    a.AdmittingDoctor = doctor(m_connection.get(), rs.text(QStringLiteral("AdmittingDr")));
    m_admission = a;
    return true;
}

namespace {

// An id is an admission number when its trimmed text parses as a 64-bit integer. For example,
// "12345" is an admission number, while "OP123" and "" are not.
bool isAdmissionNumber(const QString& idNum)
{
    bool numeric = false;
    idNum.trimmed().toLongLong(&numeric);
    return numeric;
}

// A month-first date-time text read as the server would read it, bound as a date-time (never as
// text, which the server reads by the login's date format); a text it cannot read fails as there.
QDateTime serverDateTime(const QString& text)
{
    // The text is upper-cased so that "am" and "pm" match the AP forms. Forms are tried in order
    // and the first valid one wins. For example, "3/14/2026 10:30:00 am" matches the first form.
    // Years before 1753 are refused. "14/3/2026" matches no form, so the call throws the server's
    // conversion error.
    const QString t = text.trimmed().toUpper();
    for (const char* form : {"M/d/yyyy h:mm:ss AP", "MM/dd/yyyy hh:mm:ss AP", "M/d/yyyy h:mm AP", "MM/dd/yyyy hh:mm AP",
                             "M/d/yyyy H:mm:ss", "M/d/yyyy H:mm", "M/d/yyyy"}) {
        const QDateTime when = QDateTime::fromString(t, QString::fromLatin1(form));
        if (when.isValid() && when.date().year() >= 1753)
            return when;
    }
    throw db::DbError(241, QStringLiteral("Conversion failed when converting date and/or time from character string."));
}

} // namespace

bool clsPatientSearch::DischargePatient(const QString& idNum, const QString& dischargeDate, const QString& result,
                                        const QString& disposition, const QString& employee, const QString&, const QString&)
{
    if (!m_connection)
        return false;
    // The date is parsed before the transaction starts, so an unreadable date throws before
    // anything is written.
    const QDateTime when = serverDateTime(dischargeDate);
    // Each stay table is named right after its update, where the rights the program needs are read.
    const QString update = isAdmissionNumber(idNum) ? QStringLiteral("update PATIENT_DATA..tbPatient set %1")
                                                    : QStringLiteral("update PATIENT_DATA..tbOutPatient set %1");
    db::Transaction transaction(*m_connection);
    // Only a stay not yet discharged: of two stations discharging one patient, the first stands.
    const int changed = m_connection->execute(
        update.arg(QStringLiteral("DcrDate = ?, DcrResult = ?, DcrDisposition = ?, DischargedBy = ? where IdNum = ? and DcrDate is null")),
        {when, result, disposition, employee, idNum});
    // No changed row means the number is unknown or the stay is already discharged. The
    // transaction is then left uncommitted.
    if (changed < 1)
        return false;
    transaction.commit();
    // The current admission is reloaded only when it is the stay just discharged. The comparison
    // trims idNum and ignores case.
    if (m_admission.IDNumber.compare(idNum.trimmed(), Qt::CaseInsensitive) == 0)
        RefreshAdmission();
    return true;
}

bool clsPatientSearch::RoomTransfer(const QString& idNum, const QString& newRoom, const QString& transferDate,
                                    const QString& employee, const QString& remarks, const QString& flag)
{
    // Out-patient numbers are refused before any read, because only the admission table is updated
    // here.
    if (!m_connection || !isAdmissionNumber(idNum))
        return false;
    const QDateTime when = serverDateTime(transferDate);
    const db::Recordset room = m_connection->openRecordset(
        QStringLiteral("select RoomID from BUILD_FILE..tbCoRoom where RoomID = ?"), {newRoom.trimmed()});
    // The room must exist in the room file, and a blank room name is refused as well.
    if (room.eof() || newRoom.trimmed().isEmpty())
        return false;
    db::Transaction transaction(*m_connection);
    // The old room is read inside the transaction and only from a stay that is not yet discharged;
    // a discharged stay returns false before anything is written.
    const db::Recordset stay = m_connection->openRecordset(
        QStringLiteral("select RoomID from PATIENT_DATA..tbPatient where IdNum = ? and DcrDate is null"), {idNum});
    if (stay.eof())
        return false;
    const QString oldRoom = stay.text(QStringLiteral("RoomID"));
    // The room file's own RoomID is what gets stored, both in the admission and in the transfer
    // log.
    const QString roomId = room.text(QStringLiteral("RoomID"));
    m_connection->execute(QStringLiteral("update PATIENT_DATA..tbPatient set RoomID = ? where IdNum = ? and DcrDate is null"),
                          {roomId, idNum});
    // The log row stores the trimmed idNum, the room read before the update, and the parsed
    // date-time.
    m_connection->execute(QStringLiteral("insert into PATIENT_DATA..tbPatientRoomTransfer (IdNum, OldRoomID, NewRoomID,"
                                         " TransferDate, UserID, Remarks, TransferFlag) values (?, ?, ?, ?, ?, ?, ?)"),
                          {idNum.trimmed(), oldRoom, roomId, when, employee, remarks, flag});
    transaction.commit();
    if (m_admission.IDNumber.compare(idNum.trimmed(), Qt::CaseInsensitive) == 0)
        RefreshAdmission();
    return true;
}

bool clsPatientSearch::ValidateRoom(const QString& roomNumber)
{
    // Cleared first, so a blank, unknown or unreadable room leaves Room() empty. The outer join
    // still finds a room that has no nurse station; its station fields are then null.
    m_room = RoomRecord();
    if (!m_connection || roomNumber.trimmed().isEmpty())
        return false;
    const db::Recordset rs = m_connection->openRecordset(
        QStringLiteral("select R.RoomID, R.RoomClassID, R.StationID, S.Description from BUILD_FILE..tbCoRoom R"
                       " left outer join STATION..tbNurseStation S on S.StationID = R.StationID where R.RoomID = ?"),
        {roomNumber.trimmed()});
    if (rs.eof())
        return false;
    m_room.RoomID = rs.text(QStringLiteral("RoomID"));
    m_room.RoomClassID = rs.text(QStringLiteral("RoomClassID"));
    m_room.Station.StationID = rs.text(QStringLiteral("StationID"));
    m_room.Station.Description = rs.text(QStringLiteral("Description"));
    return true;
}

// Looks the name up among the nine department flags, ignoring case. For example, "okeylab" returns
// Okeylab, and any other name returns a null QVariant.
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

// The id is copied first because ValidateAdmission clears m_admission before it reads the number
// it was given by reference.
void clsPatientSearch::RefreshAdmission()
{
    if (m_admission.IDNumber.isEmpty())
        return;
    QString id = m_admission.IDNumber;
    ValidateAdmission(id);
}

// Codes 0 to 5 index the names, so "2" gives "MARRIED". Text that is not a number, or a number
// outside 0 to 5 such as "7", is returned unchanged.
QString clsPatientSearch::civilStatusText(const QString& code)
{
    static const char* const names[] = {"CHILD", "SINGLE", "MARRIED", "WIDOW/ER", "SEPARATED", "DIVORCED"};
    bool ok = false;
    const int i = code.trimmed().toInt(&ok);
    return ok && i >= 0 && i < 6 ? QString::fromLatin1(names[i]) : code;
}

// Columns read through optional are taken only when the recordset has them, so a master table
// without them gives empty strings. Age is computed from the birth date against today; without a
// birth date, the stored Age column is used. Town and Province come from a second query, run only
// for a non-blank zip code, and stay empty when the zip code is unknown. The allergies are read
// from Allergy1 to Allergy5. into is assigned only on success, so a missing patient leaves it
// untouched.
bool clsPatientSearch::readPatient(db::Connection& connection, const QString& hospNum, PatientRecord& into)
{
    const db::Recordset rs = connection.openRecordset(
        QStringLiteral("select M.*, M.HospNum as AccountNumber from PATIENT_DATA..tbMaster M where M.HospNum = ?"), {hospNum});
    if (rs.eof())
        return false;
    PatientRecord p;
    p.LastName = rs.text(QStringLiteral("LastName"));
    p.FirstName = rs.text(QStringLiteral("FirstName"));
    p.MiddleName = rs.text(QStringLiteral("MiddleName"));
    p.Sex = rs.text(QStringLiteral("Sex"));
    p.CivilStatus = civilStatusText(rs.text(QStringLiteral("CivilStatus")));
    const QDateTime birth = rs.dateTime(QStringLiteral("BirthDate"));
    p.BirthDate = birth.isValid() ? birth.toString(QStringLiteral("MM/dd/yyyy")) : QString();
    p.Age = birth.isValid() ? QString::number(text::ageInYears(birth.date(), QDate::currentDate()))
                            : rs.text(QStringLiteral("Age"));
    const auto optional = [&rs](const char* column) {
        return rs.hasField(QLatin1String(column)) ? rs.text(QLatin1String(column)) : QString();
    };
    p.bloodtype = optional("BloodType");
    p.BirthPlace = optional("BirthPlace");
    p.Nationality = optional("Nationality");
    p.Religion = optional("Religion");
    p.SpouseName = optional("SpouseName");
    p.FatherName = optional("FatherName");
    p.MotherName = optional("MotherName");
    p.CompleteAddress = rs.text(QStringLiteral("Address"));
    p.AccountNumber = rs.text(QStringLiteral("AccountNumber"));
    p.CivilStatusCode = rs.text(QStringLiteral("CivilStatus"));
    p.HouseStreet = optional("HouseStreet");
    p.Barangay = optional("Barangay");
    const QString zip = optional("ZipCode");
    if (!zip.trimmed().isEmpty()) {
        const db::Recordset z = connection.openRecordset(
            QStringLiteral("select Town, Province from BUILD_FILE..tbCoZipCode where ZipCode = ?"), {zip.trimmed()});
        if (!z.eof()) {
            p.Town = z.text(QStringLiteral("Town"));
            p.Province = z.text(QStringLiteral("Province"));
        }
    }
    for (int i = 0; i < 5; ++i)
        p.AllergyCode[i] = optional(QStringLiteral("Allergy%1").arg(i + 1).toLatin1().constData());
    into = p;
    return true;
}

// The code is returned as given when it is empty, when there is no connection, or when no doctor
// matches. A middle name adds its initial: First, Middle and Last give "DR. First M. Last".
// Without a middle name the result is "DR. First Last".
clsPatientSearch::DoctorRecord clsPatientSearch::doctor(db::Connection* connection, const QString& code)
{
    DoctorRecord d;
    d.Code = code;
    if (code.isEmpty() || !connection)
        return d;
    const db::Recordset rs = connection->openRecordset(
        QStringLiteral("select DoctorID, LastName, FirstName, MiddleName from BUILD_FILE..tbCoDoctor where DoctorID = ?"), {code});
    if (!rs.eof()) {
        // The doctor found is named by the doctor file's own code, whatever case it was given in.
        d.Code = rs.text(QStringLiteral("DoctorID"));
        d.FirstName = rs.text(QStringLiteral("FirstName"));
        d.LastName = rs.text(QStringLiteral("LastName"));
        d.MiddleName = rs.text(QStringLiteral("MiddleName"));
        QString name = rs.text(QStringLiteral("FirstName")).trimmed();
        const QString middle = rs.text(QStringLiteral("MiddleName")).trimmed();
        if (!middle.isEmpty())
            name += QLatin1Char(' ') + middle.left(1) + QLatin1Char('.');
        d.completename = QStringLiteral("DR. ") + name + QLatin1Char(' ') + rs.text(QStringLiteral("LastName")).trimmed();
    }
    return d;
}

// The record is cleared first, so a false return leaves PatientMaster() empty.
bool clsPatientSearch::LoadPatientMaster(const QString& hospNum)
{
    m_master = PatientRecord();
    return m_connection && readPatient(*m_connection, hospNum, m_master);
}

// The numbers are stored before Refresh runs. The result is true only when Refresh found the row.
bool clsPatientSearch::OutPatientRecord::OpenOutPatient(const QString& idNum, const QString& hospNum)
{
    m_openedId = idNum;
    m_openedHosp = hospNum;
    Refresh();
    return !IDNumber.isEmpty();
}

// Keeps the connection and the opened numbers, resets every other member (Patient included) to its
// default, and then restores the kept values. A failed lookup therefore leaves an empty record
// that a later Refresh can still retry. The row must match both IdNum and HospNum.
void clsPatientSearch::OutPatientRecord::Refresh()
{
    const db::ConnectionPtr connection = m_connection;
    const QString id = m_openedId, hosp = m_openedHosp;
    *this = OutPatientRecord();
    m_connection = connection;
    m_openedId = id;
    m_openedHosp = hosp;
    if (!m_connection || m_openedId.isEmpty())
        return;
    const db::Recordset rs = m_connection->openRecordset(
        QStringLiteral("select O.IdNum, O.HospNum, O.AdmDate, O.BillingDate, O.DcrDate, O.DoctorID1, O.DoctorID2, O.AccountNum,"
                       " H.HowAdmitted, H.ChiefComplaint, H.AdmittingDiagnosis, H.FinalDiagnosis, H.BloodPressure,"
                       " H.Temperature, H.Weight from PATIENT_DATA..tbOutPatient O"
                       " left outer join PATIENT_DATA..tbPatientHistory H on H.IdNum = O.IdNum"
                       " where O.IdNum = ? and O.HospNum = ?"),
        {m_openedId, m_openedHosp});
    if (rs.eof())
        return;
    IDNumber = rs.text(QStringLiteral("IdNum"));
    HospitalNumber = rs.text(QStringLiteral("HospNum"));
    AdmissionDate = rs.dateTime(QStringLiteral("AdmDate"));
    BillingDate = rs.dateTime(QStringLiteral("BillingDate"));
    dischargeDate = rs.dateTime(QStringLiteral("DcrDate"));
    DoctorID1 = rs.text(QStringLiteral("DoctorID1"));
    AccountNum = rs.text(QStringLiteral("AccountNum"));
    doctor1 = doctor(m_connection.get(), DoctorID1);
    doctor2 = doctor(m_connection.get(), rs.text(QStringLiteral("DoctorID2")));
    OPDHistory.HowAdmitted = rs.text(QStringLiteral("HowAdmitted"));
    OPDHistory.ChiefComplaint = rs.text(QStringLiteral("ChiefComplaint"));
    OPDHistory.AdmittingDiagnosis = rs.text(QStringLiteral("AdmittingDiagnosis"));
    OPDHistory.FinalDiagnosis = rs.text(QStringLiteral("FinalDiagnosis"));
    OPDHistory.BloodPressure = rs.text(QStringLiteral("BloodPressure"));
    OPDHistory.Temperature = rs.text(QStringLiteral("Temperature"));
    OPDHistory.Weight = rs.text(QStringLiteral("Weight"));
}

// Clears Patient first. The connection used is the one set by the last call to PatientClass().
bool clsPatientSearch::OutPatientRecord::LoadPatient(const QString& hospNum)
{
    Patient = PatientRecord();
    return m_connection && readPatient(*m_connection, hospNum, Patient);
}

} // namespace components
