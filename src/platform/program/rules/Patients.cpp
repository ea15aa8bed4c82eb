/*
 * Two lookups against the patient tables by ID number, each with a default for the no-row case.
 */
#include "platform/program/rules/Patients.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace program {

bool patientAccountExists(db::Connection& connection, bool admission, const QString& idNum)
{
    // An admission is looked up among inpatients, otherwise among outpatients; any row means the
    // account exists.
    const QString sql = admission
        ? QStringLiteral("Select isnull(AccountNum,'') AccountNum, Hospnum from Patient_data..tbpatient where  idnum  = ?")
        : QStringLiteral("Select isnull(AccountNum,'') AccountNum, Hospnum from Patient_data..tboutpatient where  idnum  = ?");
    return !connection.openRecordset(sql, {idNum}).isEmpty();
}

QString GetRoomClass(db::Connection& connection, const QString& idNum)
{
    // Left joins keep the patient's row even when the room lookup finds nothing.
    const db::Recordset rs = connection.openRecordset(QStringLiteral(
        "Select B.RoomClassID from Patient_data..tbPatient A left outer join build_file..tbcoroom B on A.Roomid = B.roomid "
        "left outer join  Build_File..tbCoRoomClass C on B.roomclassid = c.roomclassid  where A.Idnum = ?"), {idNum});
    // A patient with no row at all is given class "A".
    return rs.isEmpty() ? QStringLiteral("A") : rs.text(QStringLiteral("RoomClassID"));
}

} // namespace program
