/*
 * Two read-only look-ups on the program's connection, both about the selected admission or
 * registration.
 */
#include "shell/PatientGates.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shell/Program.h"
#include "shell/SharedState.h"

namespace shell {

bool CheckPatientAccount(Program& program, const QString& idNum)
{
    // The table follows SelectedPatient.PatientType, so callers must set it first; any type other
    // than "I" reads the out-patient table.
    const QString sql = program.state<SelectedPatient>().PatientType == QLatin1String("I")
        ? QStringLiteral("Select isnull(AccountNum,'') AccountNum, Hospnum from Patient_data..tbpatient where  idnum  = ?")
        : QStringLiteral("Select isnull(AccountNum,'') AccountNum, Hospnum from Patient_data..tboutpatient where  idnum  = ?");
    // Only whether a row exists counts; the account number itself is never looked at.
    return !program.connection().openRecordset(sql, {idNum}).isEmpty();
}

QString GetRoomClass(Program& program, const QString& idNum)
{
    const db::Recordset rs = program.connection().openRecordset(QStringLiteral(
        "Select B.RoomClassID from Patient_data..tbPatient A left outer join build_file..tbcoroom B on A.Roomid = B.roomid "
        "left outer join  Build_File..tbCoRoomClass C on B.roomclassid = c.roomclassid  where A.Idnum = ?"), {idNum});
    // The room class is read from the in-patient table whatever the patient type, and no row gives
    // "A".
    return rs.isEmpty() ? QStringLiteral("A") : rs.text(QStringLiteral("RoomClassID"));
}

} // namespace shell
