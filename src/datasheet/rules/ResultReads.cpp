/*
 * Maps each radiology and station result list to the procedure it runs and reads those lists. It
 * also serves the heart station's grid: View picks a report by the row's form code and runs its
 * procedure, and a double-click searches a result by type code and copies it through a second
 * procedure. HeartViewFor, HeartSearchFor and HeartCopyFor only build procedure names and
 * arguments. RunHeartView and CopyHeartResult run them on the caller's connection.
 */
#include "datasheet/rules/ResultReads.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace datasheet::results {

QString RadiologyProcedure(Radiology kind)
{
    switch (kind) {
    case Radiology::Xray: return QStringLiteral("Clinical_Area..spVelmor_getxray");
    case Radiology::Ultrasound: return QStringLiteral("Clinical_Area..spVelmor_getultra");
    // CT, the one remaining kind, takes the default.
    default: return QStringLiteral("Clinical_Area..spVelmor_GetCT");
    }
}

QString StationProcedure(Station kind)
{
    switch (kind) {
    case Station::Heart: return QStringLiteral("STATION..Nurse_GetHrt");
    case Station::Rehab: return QStringLiteral("STATION..Nurse_GetPT");
    case Station::Nuclear: return QStringLiteral("STATION..Nurse_GetNuclear");
    // Pulmonary, the one remaining kind, takes the default.
    default: return QStringLiteral("STATION..Nurse_GetPulmo");
    }
}

db::Recordset ReadRadiologyResults(const QString& connectionString, Radiology kind, const QString& txtPno)
{
    // Radiology reads open a connection of their own from the string on every call, unlike station
    // reads, which use the caller's.
    const db::ConnectionPtr own = db::Connection::open(connectionString);
    return own->callProcedure(RadiologyProcedure(kind), {txtPno});
}

db::Recordset ReadStationResults(db::Connection& connection, Station kind, const QString& txtId)
{
    return connection.callProcedure(StationProcedure(kind), {txtId});
}

// ---- Heart-station reports and copies -----------------------------------------------------------

std::optional<HeartView> HeartViewFor(const HeartRow& row, const ChartFields& p, const QString& employeeName)
{
    const QString& req = row.requestNo;
    const QString& cardio = row.cardiologist;
    const QString none;
    // Form codes are compared exactly, so "a" or "A " gives no view, unlike the type code, which
    // is trimmed.
    if (row.form == QLatin1String("A"))
        return HeartView{QStringLiteral("STATION..sp_Nurse_Get_2dechoResults"),
                         {req, cardio, p.txtPatient, p.txtAge, p.txtSex, p.txtStatus, p.txtRoom, p.CompleteAddress},
                         QStringLiteral("2decho1.RPT"), QStringLiteral("View 2decho Result"),
                         {none, req, employeeName, p.txtPatient, p.txtAge, p.txtSex, p.txtStatus, p.txtRoom, p.txtDoctor2, cardio,
                          p.CompleteAddress, p.txtPno}};
    // Only form A's procedure gets the chart fields; forms B to D send the request number alone.
    if (row.form == QLatin1String("B"))
        return HeartView{QStringLiteral("STATION..sp_Nurse_GetVenousDuplexResult"), {req}, QStringLiteral("rptVenousLower.RPT"),
                         QStringLiteral("View Venous Duplex Lower Result"),
                         {req, none, employeeName, p.txtPatient, p.txtAge, p.txtSex, none, p.txtDoctor2, p.txtRoom, cardio,
                          p.CompleteAddress}};
    if (row.form == QLatin1String("C"))
        return HeartView{QStringLiteral("STATION..sp_Nurse_GetCerebroResult"), {req}, QStringLiteral("rptcerebro.RPT"),
                         QStringLiteral("View Cerebro Result"),
                         {none, req, employeeName, p.txtPatient, p.txtAge, p.txtSex, none, p.txtDoctor2, p.txtRoom, cardio,
                          p.CompleteAddress, p.txtPno}};
    if (row.form == QLatin1String("D"))
        return HeartView{QStringLiteral("STATION..sp_Nurse_GetECGResult"), {req}, QStringLiteral("rptECG.RPT"),
                         QStringLiteral("View ECG Result"),
                         {none, req, employeeName, p.txtPno, p.txtPatient, p.txtAge, p.txtSex, p.txtRoom, none, cardio,
                          p.CompleteAddress}};
    return std::nullopt;
}

std::optional<StatementCall> HeartSearchFor(const HeartRow& row)
{
    // The trimmed type is used both for the check and as the search argument, so " E" passes and
    // is sent as "E".
    const QString type = row.typeCode.trimmed();
    if (type != QLatin1String("E") && type != QLatin1String("R"))
        return std::nullopt;
    return StatementCall{QStringLiteral("CLINICAL_AREA..sp_hrtsearchresult"), {type, row.requestNo.trimmed()}};
}

StatementCall HeartCopyFor(const HeartRow& row, const db::Recordset& found, const ChartFields& p, const QString& attendingShown,
                           const QString& cardiologistShown)
{
    // A value of the search keeps a trailing blank; a null arrives as the blank alone.
    auto s = [&found](const char* name) { return found.text(QString::fromLatin1(name)) + QLatin1Char(' '); };
    // Only "E" gets the ECG copy. When reached through CopyHeartResult, the only other code that
    // arrives is "R", which gets the pulmonary copy.
    if (row.typeCode.trimmed() == QLatin1String("E"))
        return {QStringLiteral("CLINICAL_AREA..Nurse_addecg_rep"),
                {s("rhythm"), s("atrial"), s("ventric"), s("pwave"), s("pr_inter"), s("qrs"), s("st_seg"), s("twave"),
                 s("qt_inter"), s("interpret"), p.txtPatient, p.txtId, p.txtAge, row.resultDate, s("ExamTime"), p.txtRoom,
                 attendingShown, cardiologistShown, s("ResidentID"), s("bp"), s("WT")}};
    return {QStringLiteral("CLINICAL_AREA..Nurse_addpulmo_rep"),
            {p.txtPatient, p.txtAge, row.column10, p.txtRoom, p.txtSex, attendingShown, s("Transtime"), s("Height"),
             row.resultDate, s("result"), cardiologistShown, p.txtId}};
}

std::optional<HeartView> RunHeartView(db::Connection& connection, const HeartRow& row, const ChartFields& chart,
                                      const QString& employeeName)
{
    std::optional<HeartView> view = HeartViewFor(row, chart, employeeName);
    // The procedure's result is not read; the caller opens the report from the view that is
    // returned.
    if (view)
        connection.callProcedure(view->procedure, view->arguments);
    return view;
}

bool CopyHeartResult(db::Connection& connection, const HeartRow& row, const ChartFields& chart, const QString& attendingShown,
                     const QString& cardiologistShown)
{
    const std::optional<StatementCall> search = HeartSearchFor(row);
    if (!search)
        return false;
    const db::Recordset found = connection.callProcedure(search->procedure, search->arguments);
    // A search without a record returns false, and no copy procedure is called.
    if (found.isEmpty())
        return false;
    // HeartCopyFor takes its values from the search's current record.
    const StatementCall copy = HeartCopyFor(row, found, chart, attendingShown, cardiologistShown);
    connection.callProcedure(copy.procedure, copy.arguments);
    return true;
}

} // namespace datasheet::results
