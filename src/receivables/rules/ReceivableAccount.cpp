#include "receivables/rules/ReceivableAccount.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/text/NumberText.h"
#include <QDebug>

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
        qWarning().noquote() << e.logText();
        return {AccountCheck::Unreadable, e.userText()};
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

QList<QPair<QString, QString>> DepartmentList(db::Connection& connection)
{
    const db::Recordset rs = connection.openRecordset(QStringLiteral(
        "SELECT REVENUEID, ItemName as RevenueName FROM Build_File..tbCoRevenueCode where DorvanActive =  'Y'"));
    QList<QPair<QString, QString>> departments;
    for (const QVariantList& record : rs.rows())
        departments << qMakePair(db::Recordset::toText(record.value(0)), db::Recordset::toText(record.value(1)));
    return departments;
}

QStringList DepartmentLabels(db::Connection& connection)
{
    const db::Recordset rs = connection.openRecordset(QStringLiteral(
        "Select concat(RevenueID, ' - ', ItemName) as Department From BUILD_FILE..tbCoRevenueCode where dorvanActive = 'Y'"));
    QStringList labels;
    for (const QVariantList& record : rs.rows())
        labels << db::Recordset::toText(record.value(0));
    return labels;
}

db::Recordset SearchReceivablePatients(db::Connection& connection, const QString& patientType, const QString& text)
{
    return connection.callProcedure(QStringLiteral("STATION..spDorvan_SearchPatient"), {patientType.trimmed(), text});
}

db::Recordset ReceivablePatients(db::Connection& connection)
{
    return connection.callProcedure(QStringLiteral("Clinical_Area..spVelmor_LoadReceivable_Patient"));
}

db::Recordset ReceivablePatientsByName(db::Connection& connection, const QString& text)
{
    return connection.callProcedure(QStringLiteral("Clinical_Area..spVelmor_LoadReceivable_Patient_Seach"), {text});
}

db::Recordset ReceivablePatientsByIdNum(db::Connection& connection, const QString& text)
{
    return connection.callProcedure(QStringLiteral("Clinical_Area..spVelmor_LoadReceivable_Patient_SeachbyIdnum"), {text});
}

bool ReceivableListOffers(db::Connection& connection, const QString& idNum)
{
    const QString wanted = idNum.trimmed();
    if (wanted.isEmpty())
        return false;
    db::Recordset rs = ReceivablePatientsByIdNum(connection, wanted);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (rs.text(QStringLiteral("IdNum")).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

db::Recordset ReceivableCharges(db::Connection& connection, const QString& idNum)
{
    return connection.callProcedure(QStringLiteral("CLINICAL_AREA..spHemo_ShowRecievable"), {idNum});
}

} // namespace receivables
