// PATIENT_DATA: the in-patient census and the log of registrations allowed with an unpaid bill.
#include "platform/hospitaldb/ReportData.h"
#include "platform/hospitaldb/Registry.h"

namespace hospitaldb {
namespace {

using namespace reportdata;

const RegisterSchema balanceLogs({
    QStringLiteral("PATIENT_DATA.tbAdmitWithBalanceLogs"),
    {QStringLiteral(
        "CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbAdmitWithBalanceLogs ("
        " LogID integer PRIMARY KEY AUTOINCREMENT, HospNum varchar(20), EmployeeID varchar(20), LogDate datetime)")},
    {}});

// Records that an employee let a patient with an unpaid bill register.
const RegisterProcedure saveAdmitWithBalance(QStringLiteral("Patient_data..sp_Adm_SaveAdmitWithBalanceLogs"),
                                             {"@HospNum", "@EmployeeID"}, [](ProcedureCall& call) {
    call.connection.execute(QStringLiteral(
        "insert into PATIENT_DATA..tbAdmitWithBalanceLogs (HospNum, EmployeeID, LogDate) values (?, ?, getdate())"),
        {call.arg("@HospNum").trimmed(), call.arg("@EmployeeID").trimmed()});
    return db::Result{};
});

// The in-patients not yet discharged, with room, station and account; by name, or by station
// and name when the argument is "STATION".
const RegisterProcedure census(QStringLiteral("PATIENT_DATA..spVelmor_InpatientCensus"), {"@SortBy"}, [](ProcedureCall& call) {
    const bool byStation = call.arg("@SortBy").trimmed().compare(QLatin1String("STATION"), Qt::CaseInsensitive) == 0;
    db::Result r = select(call, QStringLiteral(
        "select P.IdNum, P.HospNum, %1 as PatientName, M.Sex, P.AdmDate, P.RoomID,"
        " isnull(RM.StationID, '') as StationID, isnull(RC.Description, '') as RoomClass, isnull(K.Company, '') as Company"
        " from PATIENT_DATA..tbPatient P"
        " left outer join PATIENT_DATA..tbMaster M on M.HospNum = P.HospNum"
        " left outer join BUILD_FILE..tbCoRoom RM on RM.RoomID = P.RoomID"
        " left outer join BUILD_FILE..tbCoRoomClass RC on RC.RoomClassID = RM.RoomClassID"
        " left outer join BUILD_FILE..tbCoCompany K on K.AccountNum = P.AccountNum"
        " where P.DcrDate is null order by %2 M.LastName, M.FirstName")
        .arg(patientNameSql(QStringLiteral("M")), byStation ? QStringLiteral("7,") : QString()), {});
    // Days in the hospital so far, counted from the server's clock.
    const db::Recordset now = call.connection.openRecordset(QStringLiteral("select getdate() as Now"));
    const QDate today = now.dateTime(QStringLiteral("Now")).date();
    r.fields << QStringLiteral("Days");
    for (QVariantList& row : r.rows) {
        const QDateTime adm = db::Recordset::toDateTime(row.value(4));
        row << (adm.isValid() ? QVariant(qMax<qint64>(0, adm.date().daysTo(today))) : QVariant());
    }
    // How many patients the row's station has, as the census heads the station: "1 patient", "3 patients".
    QHash<QString, int> perStation;
    for (const QVariantList& row : r.rows)
        ++perStation[row.value(6).toString()];
    r.fields << QStringLiteral("StationPatients");
    for (QVariantList& row : r.rows) {
        const int n = perStation.value(row.value(6).toString());
        row << (n == 1 ? QStringLiteral("1 patient") : QStringLiteral("%1 patients").arg(n));
    }
    return r;
});

} // namespace
} // namespace hospitaldb
