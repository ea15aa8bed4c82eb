// CLINICAL_AREA: requests written into (and cancelled in) the department log book by the nurse datasheet and the
// central supply and pharmacy request windows.
#include "platform/db/DbError.h"
#include "platform/hospitaldb/Registry.h"
#include <QDateTime>

namespace hospitaldb {
namespace {

// An amount or quantity as text: empty is no value; anything else must be a number.
QVariant numberArg(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        throw db::DbError(8114, QStringLiteral("Error converting data type varchar to numeric."));
    return v;
}

QVariant dateTimeArg(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    QDateTime when = QDateTime::fromString(t, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    if (!when.isValid())
        when = QDateTime::fromString(t, QStringLiteral("M/d/yyyy h:mm:ss AP"));
    if (!when.isValid())
        throw db::DbError(241, QStringLiteral("Conversion failed when converting date and/or time from character string."));
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// 18 values (a 19th, sent by the stat-laboratory form of the save, is ignored): hospital number,
// admission, patient kind, code, amount, quantity, dosage, section, request date-time, department,
// doctor, a reserved blank, requesting user, remarks, name, station, stat flag, request flag.
const RegisterProcedure appendLogBook(QStringLiteral("Clinical_Area..spVelmor_AppendVelmorLogBook"), [](ProcedureCall& call) {
    if (call.args.size() < 18)
        throw db::DbError(db::errors::MissingParameter,
                          QStringLiteral("Procedure or function 'spVelmor_AppendVelmorLogBook' expects parameter"
                                         " '@RequestFlag', which was not supplied."));
    call.connection.execute(
        QStringLiteral("insert into CLINICAL_AREA..tbVelmorlogbook (HospNum, IdNum, PatientType, ItemID, Amount, Quantity,"
                       " Dosage, SectionID, RequestDate, RevenueID, DoctorCode, Reserved, RequestBy, Remarks, Description,"
                       " StationID, StatFlag, RequestFlag) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {call.arg(0), call.arg(1), call.arg(2), call.arg(3), numberArg(call.arg(4)), numberArg(call.arg(5)), call.arg(6),
         call.arg(7), dateTimeArg(call.arg(8)), call.arg(9), call.arg(10), call.arg(11), call.arg(12), call.arg(13),
         call.arg(14), call.arg(15), call.arg(16), call.arg(17)});
    return db::Result{};
});

// STATION's cancel of a pending request, 8 values: hospital number, admission, code, department,
// request date-time as the request list shows it, a blank, the cancel date-time, the user who
// vouched for it.
const RegisterProcedure cancelRequest(QStringLiteral("STATION..Nurse_UpdateNurseLogBook"), [](ProcedureCall& call) {
    call.connection.execute(
        QStringLiteral("update CLINICAL_AREA..tbVelmorlogbook set CancelDate = ?, CancelBy = ?"
                       " where HospNum = ? and IdNum = ? and ItemID = ? and RevenueID = ? and RequestDate = ?"
                       " and ProcessDate is null and CancelDate is null"),
        {dateTimeArg(call.arg(6)), call.arg(7).trimmed(), call.arg(0).trimmed(), call.arg(1).trimmed(),
         call.arg(2).trimmed(), call.arg(3).trimmed(), dateTimeArg(call.arg(4))});
    return db::Result{};
});

} // namespace
} // namespace hospitaldb
