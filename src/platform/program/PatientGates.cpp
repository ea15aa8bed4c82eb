#include "platform/program/PatientGates.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/program/Handoffs.h"
#include "platform/ui/MessageBox.h"
#include "platform/program/Program.h"
#include "platform/program/SharedState.h"
#include "platform/program/frmMain.h"
#include <QLineEdit>

namespace shell {

bool CheckPatientAccount(Program& program, const QString& idNum)
{
    const QString sql = program.state<SelectedPatient>().PatientType == QLatin1String("I")
        ? QStringLiteral("Select isnull(AccountNum,'') AccountNum, Hospnum from Patient_data..tbpatient where  idnum  = ?")
        : QStringLiteral("Select isnull(AccountNum,'') AccountNum, Hospnum from Patient_data..tboutpatient where  idnum  = ?");
    return !program.connection().openRecordset(sql, {idNum}).isEmpty();
}

QString GetRoomClass(Program& program, const QString& idNum)
{
    const db::Recordset rs = program.connection().openRecordset(QStringLiteral(
        "Select B.RoomClassID from Patient_data..tbPatient A left outer join build_file..tbcoroom B on A.Roomid = B.roomid "
        "left outer join  Build_File..tbCoRoomClass C on B.roomclassid = c.roomclassid  where A.Idnum = ?"), {idNum});
    return rs.isEmpty() ? QStringLiteral("A") : rs.text(QStringLiteral("RoomClassID"));
}

QString PostChargesClosedText()
{
    return QStringLiteral("The patient's account has already been closed . If you have charges to make, notify the Billing staff"
                          " immediateley for further instructions.");
}

QString WorkWindowClosedText()
{
    return QStringLiteral("The patient's account has already been closed . ") +
           QStringLiteral("If you have charges to make, notify the Billing staff") +
           QStringLiteral(" immediately for further instructions.");
}

namespace {

QString billingDate(Program& program, const frmMain& main, BillingDateSource source)
{
    switch (source) {
    case BillingDateSource::None:
        return QString();
    case BillingDateSource::MainWindow:
        return program.state<ChargeContext>().ReceivableMode ? QString() : main.txtBillingDate->text();
    case BillingDateSource::PatientSearch:
        return handoffs().patientListBillingDate(program);
    }
    return QString();
}

} // namespace

bool PassWorkGate(Program& program, const WorkGate& gate)
{
    frmMain* main = program.mainWindow();
    if (!main)
        return false;
    ui::MessageBox& box = program.box();
    const auto hasRight = [&] {
        if (gate.hasRight)
            return true;
        box.show(QStringLiteral("You don't have enough rights to perform this operation."), ui::Icon::Information, ui::Buttons::Ok,
                 QStringLiteral("Information"));
        return false;
    };
    const auto hasPatient = [&] {
        if (!main->txtHospNum->text().isEmpty())
            return true;
        box.show(QStringLiteral("Select a patient."));
        return false;
    };
    if (gate.patientFirst ? !hasPatient() || !hasRight() : !hasRight() || !hasPatient())
        return false;
    if (!billingDate(program, *main, gate.billingDate).isEmpty()) {
        box.show(gate.closedText, ui::Icon::Exclamation, ui::Buttons::Ok, QStringLiteral("Message"));
        return false;
    }
    return true;
}

} // namespace shell
