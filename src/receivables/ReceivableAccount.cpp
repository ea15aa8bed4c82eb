#include "receivables/ReceivableAccount.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Save.h"

namespace receivables {

AccountCheck IsAccountClosed(db::Connection& connection, const QString& idNum)
{
    const QString sql = text::isNumeric(idNum)
        ? QStringLiteral("Select Latecharges from Patient_data..tbPatient where idnum = ?")
        : QStringLiteral("Select Latecharges from Patient_data..tboutPatient where idnum = ?");
    try {
        const db::Recordset rs = connection.openRecordset(sql, {idNum});
        if (rs.eof())
            return {AccountCheck::Unreadable,
                    QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested operation"
                                   " requires a current record.")};
        if (rs.isNull(QStringLiteral("latecharges")))
            return {};
        return {rs.number(QStringLiteral("latecharges")) == 0 ? AccountCheck::Closed : AccountCheck::Open, QString()};
    } catch (const db::DbError& e) {
        return {AccountCheck::Unreadable, ui::errorText(e)};
    }
}

std::optional<PatientHeader> LoadPatientHeader(db::Connection& connection, bool outPatient, const QString& idNum)
{
    const db::Recordset rs = connection.callProcedure(
        outPatient ? QStringLiteral("RADIOLOGY..spGlobal_RegisteredOPD") : QStringLiteral("RADIOLOGY..spGlobal_ConfinedPatients"),
        {QStringLiteral("0"), QStringLiteral("1"), idNum});
    if (rs.eof())
        return std::nullopt;
    PatientHeader h;
    h.FirstName = rs.text(QStringLiteral("FirstName"));
    h.LastName = rs.text(QStringLiteral("LastName"));
    h.MiddleName = rs.text(QStringLiteral("MiddleName"));
    h.IdNum = rs.text(QStringLiteral("IdNum"));
    h.HospNum = rs.text(QStringLiteral("HospNum"));
    if (outPatient) {
        h.RoomClassID = QStringLiteral("A");
        h.RoomID = QStringLiteral("OPD");
    } else {
        h.RoomClassID = rs.text(QStringLiteral("RoomClassID"));
        h.RoomID = rs.text(QStringLiteral("RoomID"));
    }
    return h;
}

} // namespace receivables
