/*
 * Two reads of the hemodialysis records on the caller's connection: a patient's type from the
 * master and the next request number from the nurse slips. Neither writes, so two callers can be
 * given the same number.
 */
#include "datasheet/rules/HemoSlipReads.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/NumberText.h"

namespace datasheet {

QString GetHemoPatientType(db::Connection& connection, const QString& idNum)
{
    const db::Recordset rs =
        connection.openRecordset(QStringLiteral("select PatientType  from HEMODIALYSIS..tbHemoMaster where IDnum = ?"), {idNum});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("PatientType"));
}

QString NextRequestNum(db::Connection& connection)
{
    const db::Recordset rs =
        connection.openRecordset(QStringLiteral("select RequestNum  as RequestNum from HemoDialysis..tbNurseHemoSlip "));
    // With no slip row the answer is empty rather than 1.
    if (rs.isEmpty())
        return QString();
    // The first row's RequestNum goes through text::leadingValue, has 1 added, and is written back
    // as text by text::plainNumber.
    return text::plainNumber(text::leadingValue(rs.text(QStringLiteral("RequestNum"))) + 1);
}

} // namespace datasheet
