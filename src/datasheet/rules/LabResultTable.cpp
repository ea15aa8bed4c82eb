/*
 * Runs the two station procedures behind an admission's cumulative laboratory table, the day span
 * first and then the records. Both get the admission number, trimmed once.
 */
#include "datasheet/rules/LabResultTable.h"
#include "platform/db/Connection.h"

namespace datasheet::results {

LabResultTableData LoadLabResultTable(db::Connection& connection, const QString& admission)
{
    const QString trimmed = admission.trimmed();
    LabResultTableData data;
    data.span = connection.callProcedure(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_MaxCol"), {trimmed});
    data.records = connection.callProcedure(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_NormalValues"), {trimmed});
    return data;
}

} // namespace datasheet::results
