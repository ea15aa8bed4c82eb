#include "cash/rules/CashPatients.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/program/rules/NumberArgument.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/numbering/Numbering.h"
#include "platform/text/Dates.h"
#include "platform/text/NumberText.h"

namespace cash {

QString CashPatientName(const QString& last, const QString& first, const QString& middle)
{
    return last + QStringLiteral(" ,") + first + QLatin1Char(' ') + middle;
}

std::optional<QString> CashCivilStatus(const QString& civilStatusId)
{
    static const char* const names[] = {"CHILD", "SINGLE", "MARRIED", "WIDOW", "SEPARATED", "DIVORCED"};
    for (int i = 0; i < 6; ++i)
        if (civilStatusId == QString::number(i))
            return QString::fromLatin1(names[i]);
    return std::nullopt;
}

QString CashAccountName(const QString& accountNumber, const QString& hospNum, const QString& company)
{
    return accountNumber.trimmed() == hospNum.trimmed() ? QStringLiteral("PERSONAL") : company;
}

WalkInSearch WalkInKind(const QString& patientType)
{
    if (patientType == QLatin1String("I"))
        return {true, QStringLiteral("1"), false};
    if (patientType == QLatin1String("O"))
        return {true, QStringLiteral("2"), false};
    if (patientType == QLatin1String("W"))
        return {true, QStringLiteral("3"), true};
    return {};
}

QString WalkInRoomClass(const QString& idNum, const QString& selectedHospNum, const QString& current,
                        const std::function<std::optional<QString>(const QString& idNum)>& admissionClass)
{
    const QString trimmed = idNum.trimmed();
    if (trimmed.isEmpty() || trimmed.endsWith(QLatin1Char('B')) || !text::isNumeric(selectedHospNum))
        return QStringLiteral("A");
    const std::optional<QString> found = admissionClass ? admissionClass(idNum) : std::nullopt;
    return found ? *found : current;
}

bool NotUnderCashBasis(db::Connection& connection, const QString& idNum)
{
    const db::Recordset rs =
        connection.openRecordset(QStringLiteral("Select top 1 * from patient_data..tbPatient2 where Idnum = ?"), {idNum});
    if (rs.eof())
        return false;
    const QVariant v = rs.value(QStringLiteral("OkeyDI"));
    if (v.isNull())
        return false;
    const QString text = db::Recordset::toText(v).trimmed();
    return text == QLatin1String("0") || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
}

ProcCall RegistrationCall(const CashRegistration& r)
{
    return {QStringLiteral("CLINICAL_AREA..sp_Add_PTCashPatient"),
            {r.LastName, r.FirstName, r.MiddleName, r.HouseStreet, r.Barangay, r.AddressCode, text::boundDate(r.BirthDate), r.Age, r.Sex,
             r.CivilStatus}};
}

QString RegistrationSex(const QString& listText)
{
    return listText.trimmed() == QLatin1String("Male") ? QStringLiteral("M") : QStringLiteral("F");
}

QString SaveCashExams(db::Connection& connection, const StoredProcs& procs, const CashSaveHeader& header,
                      const QList<CashExamLine>& lines)
{
    // Every line's numbers are read whole before anything is written.
    QList<QList<double>> numbers;
    for (int i = 0; i < lines.size(); ++i)
        numbers << program::rowNumberArguments(i + 1, {{lines.at(i).Amount, program::moneyField(QStringLiteral("amount"))},
                                                       {lines.at(i).Quantity, program::quantityField()}});
    db::Transaction transaction(connection);
    // A payment is recorded once: an O.R. already recorded (this window saved twice, or another
    // station) is refused, and nothing is written. Asked inside the transaction, under a lock
    // held to its end, so that two stations never both record it.
    const db::Recordset recorded = connection.openRecordset(
        QStringLiteral("select top 1 RequestNum from HEMODIALYSIS..tbHemoCashPatient with (updlock, holdlock) where ORNum = ?"),
        {header.ORNum.trimmed()});
    if (!recorded.eof())
        throw db::DbError(db::errors::UserDefined,
                          QStringLiteral("O.R. %1 is already recorded (request %2); it was not recorded again.")
                              .arg(header.ORNum.trimmed(), recorded.text(QStringLiteral("RequestNum")).trimmed()));
    const QString number = numbering::takeRequestNumber(connection);
    for (int i = 0; i < lines.size(); ++i)
        ProcCall{QStringLiteral("Hemodialysis..spDorvan_SaveHemoCashPatient"),
                 {header.HospNum, header.IdNum, lines.at(i).Code, numbers.at(i).at(0), numbers.at(i).at(1),
                  procs.EmployeeCode(), QStringLiteral("C"),
                  header.Room, header.DoctorID, header.ORNum, QStringLiteral("KS"), number}}
            .run(connection);
    transaction.commit();
    return number;
}

void RegisterCashPatient(db::Connection& connection, const CashRegistration& r)
{
    RegistrationCall(r).run(connection);
}

bool CheckSeniorCitizen(db::Connection& connection, const QString& hospNum)
{
    const db::Recordset rs = connection.openRecordset(
        QStringLiteral("SELECT SeniorCitizen FROM PATIENT_DATA..tbMaster Where HospNum = ?"), {hospNum});
    if (rs.eof())
        return false;
    const QVariant v = rs.value(QStringLiteral("SeniorCitizen"));
    const QString t = db::Recordset::toText(v).trimmed();
    return t == QLatin1String("1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

db::Recordset HemoCashList(db::Connection& connection)
{
    return connection.callProcedure(QStringLiteral("hemodialysis..spDorvan_HemoCashList"));
}

db::Recordset SearchHemoCashList(db::Connection& connection, const QString& name)
{
    return connection.callProcedure(QStringLiteral("Hemodialysis..spDorvan_HemoSearchCashList"), {name});
}

db::Recordset CashPatientList(db::Connection& connection, const QString& name, const QString& kind)
{
    return connection.callProcedure(QStringLiteral("CLINICAL_AREA..sp_Get_PTCashPatient"), {name, kind});
}

db::Recordset CashExamsOfReference(db::Connection& connection, const QString& reference)
{
    return connection.callProcedure(QStringLiteral("Hemodialysis..spDorvan_GetHemodCashExams"), {reference.trimmed()});
}

std::optional<CashPatientInfo> LoadCashPatientInfo(db::Connection& connection, const QString& hospNum)
{
    const db::Recordset rs = connection.callProcedure(QStringLiteral("CLINICAL_AREA..sp_GetPTCashInfo"), {hospNum.trimmed()});
    if (rs.eof())
        return std::nullopt;
    return CashPatientInfo{rs.text(QStringLiteral("LastName")).trimmed(), rs.text(QStringLiteral("FirstName")).trimmed(),
                           rs.text(QStringLiteral("MiddleName")).trimmed(), rs.text(QStringLiteral("Age")),
                           rs.text(QStringLiteral("Sex")), rs.text(QStringLiteral("CivilStatusid"))};
}

} // namespace cash
