/*
 * Gates the work windows on the current patient: whether an account exists, the closed-account
 * texts, leaving receivable entry and the check a window runs before it opens. PassWorkGate first
 * asks for a right and a selected patient, in the order the gate names. It then refuses when the
 * chosen billing date is set and shows the gate's closed text. The billing date is the current
 * patient's, except that in receivable mode an account the receivable list offers counts as open.
 * EndReceivableEntry clears that mode and restores the main window's commands.
 */
#include "platform/program/PatientGates.h"
#include "platform/components/UserComponent.h"
#include "platform/program/CurrentPatient.h"
#include "platform/program/Handoffs.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/UserRights.h"
#include "platform/ui/MessageBox.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/SharedState.h"
#include "platform/program/MainFrame.h"
#include "platform/program/rules/Patients.h"

namespace program {

bool CheckPatientAccount(Program& program, const QString& idNum)
{
    // The account is looked up as an in-patient's when the selected patient's type is "I", and
    // otherwise as an out-patient's.
    return patientAccountExists(program::connection(program), program::state<SelectedPatient>(program).PatientType == QLatin1String("I"), idNum);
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

QString billingDate(Program& program, BillingDateSource source)
{
    const CurrentPatient& patient = currentPatient(program);
    switch (source) {
    case BillingDateSource::None:
        return QString();
    case BillingDateSource::Banner:
        return patient.BillingDate;
    case BillingDateSource::BannerUnlessReceivable:
        // Receivable entry takes late charges only on the accounts billing opened to them, those
        // its list offers; any other closed account (one picked in the patient search meanwhile)
        // stays closed.
        if (program::state<ChargeContext>(program).ReceivableMode && !patient.BillingDate.isEmpty()
            && program::handoffs().receivableListOffers(program, patient.IdNum))
            return QString();
        return patient.BillingDate;
    }
    return QString();
}

} // namespace

void EndReceivableEntry(Program& program)
{
    program::state<ChargeContext>(program).ReceivableMode = false;
    program::MainFrame* main = program::mainFrame(program);
    if (!main)
        return;
    // The two hidden buttons come back on; the others as the employee's rights say.
    main->setCommandEnabled(MainCommand::cmdPatientList, true);
    main->setCommandEnabled(MainCommand::cmdRegister, true);
    const auto& user = program::session(program).CurrentUser;
    // Re-applies rights for the signed-in employee, or with an empty code when nobody is signed
    // in, so the commands receivable entry disabled come back only as rights allow.
    ApplyUserRights(program, user ? user->EmployeeCode() : QString());
    main->setPostChargeCaption(QStringLiteral("Post Charge"));
}

bool PassWorkGate(Program& program, const WorkGate& gate)
{
    program::MainFrame* main = program::mainFrame(program);
    // Without a main window the gate refuses without showing any message.
    if (!main)
        return false;
    ui::MessageBox& box = program::box(program);
    const auto hasRight = [&] {
        if (gate.hasRight)
            return true;
        box.show(QStringLiteral("You don't have enough rights to perform this operation."), ui::Icon::Information, ui::Buttons::Ok,
                 QStringLiteral("Information"));
        return false;
    };
    const auto hasPatient = [&] {
        if (!currentPatient(program).HospNum.isEmpty())
            return true;
        box.show(QStringLiteral("Select a patient."));
        return false;
    };
    // patientFirst chooses which refusal the user sees first. Short-circuiting means at most one
    // of these two messages is shown.
    if (gate.patientFirst ? !hasPatient() || !hasRight() : !hasRight() || !hasPatient())
        return false;
    if (!billingDate(program, gate.billingDate).isEmpty()) {
        box.show(gate.closedText, ui::Icon::Exclamation, ui::Buttons::Ok, QStringLiteral("Message"));
        return false;
    }
    return true;
}

} // namespace program
