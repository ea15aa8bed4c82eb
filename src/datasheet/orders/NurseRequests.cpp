#include "datasheet/orders/NurseRequests.h"
#include "platform/db/Recordset.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/DisplayText.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Save.h"
#include "platform/program/Program.h"
#include "platform/program/SharedState.h"
#include "platform/program/frmUserValidation.h"

namespace datasheet::orders {

namespace {
// The request date as the lists show it, as the date-time the log book is searched by.
QVariant requestDateTime(const QString& shown)
{
    const QDateTime when = ui::usLocale().toDateTime(shown.trimmed(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    return when.isValid() ? QVariant(when) : QVariant();
}
} // namespace

bool CancelNurseRequest(Program& program, const BannerPatient& patient, const PendingRequest& request,
                        const std::function<void()>& refreshLists)
{
    ui::MessageBox& box = program.box();
    if (program.hospital.ClientName == QLatin1String("ZELTA") && request.department == QLatin1String("LB")) {
        box.show(QStringLiteral("Unable to Cancel Request, please call Laboratory department to cancel Request"),
                 ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("Message"));
        return false;
    }
    if (box.show(QStringLiteral("Are you sure you want to Cancel this request?"), ui::Icon::Question, ui::Buttons::YesNo) !=
        ui::Answer::Yes) {
        if (refreshLists)
            refreshLists();
        return false;
    }
    if (!shell::frmUserValidation::Ask(program))
        return false;
    db::Connection& connection = program.connection();
    const QString user = program.state<UserValidation>().ValidatedUserId;
    const bool committed = ui::runSave(
        box, connection,
        [&] {
            connection.callProcedure(
                QStringLiteral("STATION..Nurse_UpdateNurseLogBook"),
                {patient.hospNum, patient.idNum, request.code, request.department, request.requestDate, QStringLiteral(" "),
                 ui::usLocale().toString(program.session.ServerDateTime, QStringLiteral("MM/dd/yyyy hh:mm:ss AP")), user});
        },
        {QStringLiteral("Error While Canceling Request  ")});
    if (!committed)
        return false;
    // The cancel stands; a failing refresh is its own error, not a failed cancel.
    try {
        if (refreshLists)
            refreshLists();
    } catch (const db::DbError& e) {
        box.show(ui::errorText(e));
    }
    return true;
}

QString RequestStatFlag(db::Connection& connection, const QString& idNum, const PendingRequest& request)
{
    const db::Recordset rs = connection.openRecordset(
        QStringLiteral("select StatFlag from CLINICAL_AREA..tbVelmorlogbook where IdNum = ? and ItemID = ? and RevenueID = ?"
                       " and RequestDate = ?"),
        {idNum.trimmed(), request.code.trimmed(), request.department.trimmed(), requestDateTime(request.requestDate)});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("StatFlag")).trimmed();
}

QVariantList LabRequestFormParameters(Program& program, const BannerPatient& patient, const QString& requester,
                                      const QString& statFlag, const QString& accommodation)
{
    const HospitalInfo& h = program.hospital;
    return {h.Company,
            h.Address1,
            h.PhoneNum,
            patient.hospNum,
            patient.idNum,
            patient.name,
            patient.age,
            patient.sex,
            patient.room,
            accommodation,
            QString(),      // the stat-laboratory reference number: only the stat-laboratory save sets it
            QString(),
            statFlag.trimmed() == QLatin1String("Y") ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"),
            QString(),      // transplant type
            QString(),      // dialysis timing
            patient.doctor,
            program.state<SelectedPatient>().PatientType == QLatin1String("I") ? QStringLiteral("IN-PATIENT")
                                                                                 : QStringLiteral("OUT-PATIENT"),
            requester,
            QStringLiteral("ON")};
}

} // namespace datasheet::orders
