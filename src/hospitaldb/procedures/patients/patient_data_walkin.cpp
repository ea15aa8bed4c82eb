// PATIENT_DATA: walk-in (cash) patients: registration, list, load and update.
#include "hospitaldb/PatientAddress.h"
#include "hospitaldb/PatientMatching.h"
#include "hospitaldb/Registry.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/text/Dates.h"
#include <QDate>

namespace hospitaldb {
namespace {

// The numbers the stand-in hands out: hospital numbers and walk-in registration numbers.
const RegisterSchema numbers([] { return SchemaPart{
    QStringLiteral("PATIENT_DATA.tbPatientNumbers"),
    {QStringLiteral("CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbPatientNumbers (Name varchar(20) PRIMARY KEY, LastNumber int)"),
     QStringLiteral("insert into PATIENT_DATA.tbPatientNumbers (Name, LastNumber)"
                    " select 'HospNum', 5000 where not exists (select 1 from PATIENT_DATA.tbPatientNumbers where Name = 'HospNum')"),
     QStringLiteral("insert into PATIENT_DATA.tbPatientNumbers (Name, LastNumber)"
                    " select 'WalkIn', 0 where not exists (select 1 from PATIENT_DATA.tbPatientNumbers where Name = 'WalkIn')")},
    {}}; });

// A birth date as the windows bind it (a date-time), or as text a clerk types; null or empty is
// no date. A date that does not exist is refused as the server refuses it.
QVariant birthDate(const QVariant& sent)
{
    QDate day;
    if (sent.typeId() == QMetaType::QDateTime || sent.typeId() == QMetaType::QDate) {
        day = db::Recordset::toDateTime(sent).date();
    } else {
        const text::TypedDate d = text::readDate(db::Recordset::toText(sent));
        if (d.status == text::TypedDate::Invalid)
            throw db::DbError(QStringLiteral("The conversion of a varchar data type to a datetime data type resulted in an out-of-range value."));
        day = d.date;
    }
    return day.isValid() ? QVariant(db::Recordset::storedText(day.startOfDay())) : QVariant();
}

QString nextNumber(db::Connection& c, const QString& name, const QString& table, const QString& prefix, int width)
{
    for (;;) {
        const qint64 n = c.advanceCounter(QStringLiteral("PATIENT_DATA.tbPatientNumbers"), QStringLiteral("LastNumber"),
                                          QStringLiteral("Name = ?"), {name});
        const QString number = prefix + QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
        const QString key = table.endsWith(QLatin1String("tbMaster")) ? QStringLiteral("HospNum") : QStringLiteral("IdNum");
        if (c.openRecordset(QStringLiteral("select 1 from %1 where %2 = ?").arg(table, key), {number}).isEmpty())
            return number;
    }
}

// spAddCashPatient last, first, middle, civil status, sex, birth date, age, house and street,
// barangay, zip code: a new patient and the walk-in registration of the day.
db::Result addCashPatient(ProcedureCall& call)
{
    db::Connection& c = call.connection;
    db::Transaction transaction(c);
    const QString hospNum = nextNumber(c, QStringLiteral("HospNum"), QStringLiteral("PATIENT_DATA..tbMaster"), QString(), 6);
    const QString idNum = nextNumber(c, QStringLiteral("WalkIn"), QStringLiteral("PATIENT_DATA..tbOutPatient"), QStringLiteral("WI"), 6);
    c.execute(QStringLiteral(
                  "insert into PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, CivilStatus, Sex, BirthDate,"
                  " Age, HouseStreet, Barangay, ZipCode, Address, PatientType, SeniorCitizen) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'W', 0)"),
              {hospNum, call.arg("@LastName"), call.arg("@FirstName"), call.arg("@MiddleName"), call.arg("@CivilStatus"), call.arg("@Sex"),
               birthDate(call.value("@BirthDate")), call.arg("@Age"), call.arg("@HouseStreet"), call.arg("@Barangay"), call.arg("@ZipCode"),
               townAndProvince(c, call.arg("@ZipCode"))});
    c.execute(QStringLiteral("insert into PATIENT_DATA..tbOutPatient (IdNum, HospNum, AdmDate, AccountNum, PatientType, Latecharges)"
                             " values (?, ?, getdate(), ?, 'W', 0)"),
              {idNum, hospNum, hospNum});
    transaction.commit();
    db::Result r;
    r.fields = QStringList{QStringLiteral("HospNum"), QStringLiteral("IdNum")};
    r.rows << QVariantList{hospNum, idNum};
    return r;
}

// spGlobal_ListWalkIn kind, text: walk-in patients; kind "0" by last name (first letters),
// "1" by hospital number. An empty text lists them all.
db::Result listWalkIn(ProcedureCall& call)
{
    PatientFilter filter;
    filter.add(QStringLiteral("PatientType = 'W'"));
    if (call.arg("@Kind").trimmed() == QLatin1String("1"))
        filter.equals(QStringLiteral("HospNum"), call.arg("@Text"));
    else
        filter.startsWith(QStringLiteral("LastName"), call.arg("@Text"));
    return toResult(call.connection.openRecordset(
        QStringLiteral("select HospNum, LastName, FirstName, MiddleName from PATIENT_DATA..tbMaster%1"
                       " order by LastName, FirstName, MiddleName")
            .arg(filter.whereClause()),
        filter.params()));
}

// spGlobal_LoadWalkIn hospital number: the patient's record for editing.
db::Result loadWalkIn(ProcedureCall& call)
{
    return toResult(call.connection.openRecordset(
        QStringLiteral("select M.HospNum, M.LastName, M.FirstName, M.MiddleName, M.BirthDate, M.Age, M.Sex,"
                       " M.CivilStatus as CivilStatusid, M.HouseStreet as Address1, M.Barangay as Address2,"
                       " case when Z.ZipCode is null then null else concat(Z.Town, ', ', Z.Province) end as Address3,"
                       " M.ZipCode from PATIENT_DATA..tbMaster M"
                       " left outer join BUILD_FILE..tbCoZipCode Z on Z.ZipCode = M.ZipCode where M.HospNum = ?"),
        {call.arg("@HospNum").trimmed()}));
}

// spGlobal_UpdateWalkIn hospital number, last, first, middle, birth date (mm/dd/yyyy or empty),
// age, sex, civil status, house and street, barangay, zip code.
db::Result updateWalkIn(ProcedureCall& call)
{
    const int n = call.connection.execute(
        QStringLiteral("update PATIENT_DATA..tbMaster set LastName = ?, FirstName = ?, MiddleName = ?, BirthDate = ?, Age = ?,"
                       " Sex = ?, CivilStatus = ?, HouseStreet = ?, Barangay = ?, ZipCode = ?, Address = ? where HospNum = ?"),
        {call.arg("@LastName"), call.arg("@FirstName"), call.arg("@MiddleName"), birthDate(call.value("@BirthDate")), call.arg("@Age"),
         call.arg("@Sex"), call.arg("@CivilStatus"), call.arg("@HouseStreet"), call.arg("@Barangay"), call.arg("@ZipCode"),
         townAndProvince(call.connection, call.arg("@ZipCode")), call.arg("@HospNum").trimmed()});
    db::Result r;
    r.rowsAffected = n;
    return r;
}

const RegisterProcedure addCashPatientProc(u"PATIENT_DATA.spAddCashPatient",
    {"@LastName", "@FirstName", "@MiddleName", "@CivilStatus", "@Sex", "@BirthDate", "@Age", "@HouseStreet", "@Barangay",
     "@ZipCode"},
    addCashPatient);
// sp_Add_PTCashPatient last, first, middle, house and street, barangay, zip code, birth date,
// age, sex, civil status: the same registration and numbers as spAddCashPatient, its values in
// the cash registration window's order.
const QList<Param>& addCashPatientParams()
{
    static const QList<Param> params{"@LastName", "@FirstName", "@MiddleName", "@CivilStatus", "@Sex",
                                     "@BirthDate", "@Age", "@HouseStreet", "@Barangay", "@ZipCode"};
    return params;
}
const RegisterProcedure addPtCashPatientProc(u"CLINICAL_AREA..sp_Add_PTCashPatient",
    {"@LastName", "@FirstName", "@MiddleName", "@HouseStreet", "@Barangay", "@ZipCode", "@BirthDate", "@Age", "@Sex",
     "@CivilStatus"},
    [](ProcedureCall& call) {
        ProcedureCall same(call.connection, addCashPatientParams(),
                           {call.value("@LastName"), call.value("@FirstName"), call.value("@MiddleName"), call.value("@CivilStatus"),
                            call.value("@Sex"), call.value("@BirthDate"), call.value("@Age"), call.value("@HouseStreet"),
                            call.value("@Barangay"), call.value("@ZipCode")});
        return addCashPatient(same);
    });
const RegisterProcedure listWalkInProc(u"PATIENT_DATA.spGlobal_ListWalkIn", {"@Kind", "@Text"}, listWalkIn);
const RegisterProcedure loadWalkInProc(u"PATIENT_DATA.spGlobal_LoadWalkIn", {"@HospNum"}, loadWalkIn);
const RegisterProcedure updateWalkInProc(u"PATIENT_DATA.spGlobal_UpdateWalkIn",
    {"@HospNum", "@LastName", "@FirstName", "@MiddleName", "@BirthDate", "@Age", "@Sex", "@CivilStatus", "@HouseStreet",
     "@Barangay", "@ZipCode"},
    updateWalkIn);

} // namespace
} // namespace hospitaldb
