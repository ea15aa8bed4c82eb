/*
 * Looks up a patient by hospital number through two procedures. The master search gives the first
 * row's names, birth date and age as text, or none when there is no row. The consultation list is
 * handed back as the procedure's record set.
 */
#include "datasheet/rules/ClinicalInfo.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace datasheet::chart {

std::optional<MasterSearchRow> MasterPatientSearch(db::Connection& connection, const QString& hospNum)
{
    // The hospital number is the fifth of eight positional arguments; the other seven are sent as
    // empty strings.
    const db::Recordset rs = connection.callProcedure(
        QStringLiteral("Patient_Data..sp_Adm_MasterPatientSearch"),
        {QString(), QString(), QString(), QString(), hospNum, QString(), QString(), QString()});
    if (rs.eof())
        return std::nullopt;
    return MasterSearchRow{rs.text(QStringLiteral("Last Name")), rs.text(QStringLiteral("First Name")),
                           rs.text(QStringLiteral("Middle Name")), rs.text(QStringLiteral("birth Date")),
                           rs.text(QStringLiteral("Age"))};
}

db::Recordset LoadConsultations(db::Connection& connection, const QString& hospNum)
{
    return connection.callProcedure(QStringLiteral("Patient_data..sp_AOPD_LoadConsultation"), {hospNum});
}

} // namespace datasheet::chart
