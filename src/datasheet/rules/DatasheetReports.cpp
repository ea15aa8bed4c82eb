/*
 * Prepares server-side data for the datasheet's printouts, calling one stored procedure each with
 * the station, the admission or the server's day. It also supplies the lock name and the busy
 * message for the request-status list. Only the stat laboratory form reads a result: it takes the
 * user's stat requests and copies each one into the laboratory request form.
 */
#include "datasheet/rules/DatasheetReports.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/Dates.h"

namespace datasheet {

void PrepareDietList(db::Connection& connection) { connection.callProcedure(QStringLiteral("Clinical_Area..spVelmor_DietList")); }

void PrepareCensusByStation(db::Connection& connection, const QDateTime& serverTime, const QString& station)
{
    // startOfDay drops the clock part of the server time, so 14:30 on a day is sent as 00:00 of
    // that day.
    connection.callProcedure(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation"),
                             {serverTime.date().startOfDay(), station});
}

void PrepareDischargeList(db::Connection& connection, const QString& station, const QDateTime& serverTime)
{
    connection.callProcedure(QStringLiteral("STATION..Nurse_dischargeList"), {station, serverTime.date().startOfDay()});
}

void PrepareRequestStatus(db::Connection& connection, const QString& idNum)
{
    connection.callProcedure(QStringLiteral("Clinical_Area..spVelmor_RequestStatus"), {idNum.trimmed()});
}

QString requestStatusLock()
{
    return QStringLiteral("VelmorStaging:tbNurseRequestStatus");
}

QString requestStatusBusyText()
{
    return QStringLiteral("The list of requests was not printed: another station is printing its list of requests. "
                          "Print it again once that station's list has printed.");
}

void PrepareStatLabRequestForm(db::Connection& connection, const StatLabForm& form)
{
    db::Recordset rs = connection.callProcedure(QStringLiteral("STATION..sp_Nurse__GetLabStatRequest_RequestNumber"),
                                                {form.idNum.trimmed(), form.user, form.referenceNum.trimmed()});
    // The cleanup runs once, before the first line is saved. It does not run when there are no
    // stat requests, so the earlier form lines then stay.
    if (!rs.isEmpty())
        connection.callProcedure(QStringLiteral("LABORATORY..Lab_CleanUp_tbLabRequestForm"), {form.user});
    // Each request is saved with the fixed source "NS" and the user in three positions. A Stat of
    // "Y" maps to STAT and anything else to ROUTINE, and the date is sent as null when no stat
    // request date is set.
    for (; !rs.eof(); rs.moveNext())
        connection.callProcedure(
            QStringLiteral("LABORATORY..Lab_SaveRequestForm"),
            {QStringLiteral("NS"), rs.text(QStringLiteral("ExamID")), rs.text(QStringLiteral("SpecimenID")), form.user,
             rs.text(QStringLiteral("SectionID")), form.user,
             rs.text(QStringLiteral("Stat")) == QLatin1String("Y") ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"),
             form.account, rs.text(QStringLiteral("RequestNum")), form.doctorCode,
             form.statRequestDate.isValid() ? QVariant(text::boundDateTime(form.statRequestDate)) : QVariant(), form.user});
}

} // namespace datasheet
