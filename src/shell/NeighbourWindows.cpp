/*
 * Gates and opens the windows that the main window's commands reach. Each command builds a
 * WorkGate, and PassWorkGate runs the shared checks on it: the user's right, a selected patient
 * and an open account. The commands then copy the banner's patient into the shared SelectedPatient
 * and ChargeContext state before the window opens. The request windows add a cash-basis check, and
 * Post Charges adds a personal-account check.
 */
#include "shell/NeighbourWindows.h"
#include "assessment/AssessmentWindows.h"
#include "cash/CashState.h"
#include "charges/frmCharge.h"
#include "charges/frmChargeSlipVerification.h"
#include "datasheet/frmFinal.h"
#include "discharge/DischargeWindows.h"
#include "datasheet/orders/ExamOrders.h"
#include "packages/frmBuild_Package.h"
#include "platform/ui/Controls.h"
#include "platform/text/NumberText.h"
#include "requests/frmRequestEntry.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowHost.h"
#include "shell/PatientGates.h"
#include "shell/Program.h"
#include "shell/SharedState.h"
#include "shell/frmMain.h"
#include "patients/frmSearchPatient.h"
#include <QAction>
#include <QLineEdit>
#include <QToolButton>

namespace shell {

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

// Answers the billing date the gate tests: any non-empty text means the account is closed, and an
// empty answer lets the gate pass.
QString billingDate(Program& program, const frmMain& main, BillingDateSource source)
{
    switch (source) {
    case BillingDateSource::None:
        return QString();
    case BillingDateSource::MainWindow:
        // In receivable entry the date is ignored, so a closed account still reaches Post Charges.
        return program.state<ChargeContext>().ReceivableMode ? QString() : main.txtBillingDate->text();
    case BillingDateSource::PatientSearch:
        // isLoaded is asked first, so an unloaded patient list counts as an open account.
        return program.isLoaded<patients::frmSearchPatient>() ? program.window<patients::frmSearchPatient>().selectedBillingDate()
                                                              : QString();
    }
    // Reached only for a value outside the enumeration, which is treated as no date.
    return QString();
}

} // namespace

bool PassWorkGate(Program& program, const WorkGate& gate)
{
    frmMain* main = program.mainWindow();
    // Without a main window the gate fails without any message.
    if (!main)
        return false;
    ui::MessageBox& box = program.box();
    // Each check shows its own message only when it fails, so only the first failing check is
    // heard.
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
    // The short-circuit order decides which message appears: with no patient and no right,
    // patientFirst gives "Select a patient.", and otherwise the rights message appears.
    if (gate.patientFirst ? !hasPatient() || !hasRight() : !hasRight() || !hasPatient())
        return false;
    // The account is checked last, only after the patient and the right pass, and closedText is
    // shown only here.
    if (!billingDate(program, *main, gate.billingDate).isEmpty()) {
        box.show(gate.closedText, ui::Icon::Exclamation, ui::Buttons::Ok, QStringLiteral("Message"));
        return false;
    }
    return true;
}

// The patient first, then the right as the File menu's entry holds it.
void ShowCashAssessment(Program& program)
{
    frmMain* main = program.mainWindow();
    if (!main)
        return;
    // The fields follow WorkGate's order: the right comes from the menu entry, there is no closed
    // text and no billing date, and the patient is asked for first. A closed account is never
    // checked here.
    if (!PassWorkGate(program, {main->mnuCashAssessment->isEnabled(), QString(), BillingDateSource::None, true}))
        return;
    ChargeContext& context = program.state<ChargeContext>();
    context.ChargeHospNum = main->txtHospNum->text();
    context.ChargeIdNum = main->txtIDNum->text();
    assessment::ShowAssessmentEntry(program);
}

void ShowAssessmentStatus(Program& program)
{
    assessment::ShowAssessStatus(program);
}

// The datasheet of the patient the main window set, modally.
void ShowNurseDatasheet(Program& program)
{
    program.host().showModal(&program.window<datasheet::frmFinal>());
}
void ShowNurseDatasheetModeless(Program& program)
{
    program.host().showModeless(&program.window<datasheet::frmFinal>());
}

// The package builder, modally (Maintenance > Build Package, which is never shown).
void ShowBuildPackage(Program& program)
{
    program.host().showModal(&program.window<packages::frmBuild_Package>());
}

// None of these windows is part of the program yet.
void ShowDischargeNotice(Program& program)
{
    discharge::ShowDischargeNotice(program, program.mainWindow());
}

void TakeUserDepartment(Program& program)
{
    // Its own rates are section "ON" of the other-revenue items.
    program.state<cash::CashSession>().OwnDepartmentCode = program.codes.StationCode;
}

void ShowChargeSlipSequence(Program& program)
{
    // Each opening loads the dialog afresh.
    charges::frmChargeSlipVerification dialog(program, program.mainWindow());
    ui::named(dialog);
    program.host().showModal(&dialog);
}

// Post Charge: the right, a selected patient, an open account (unless receivable entry), the
// patient's context, the personal-account check; then the Post Charges window, modally.
void ShowPostCharges(Program& program)
{
    frmMain* main = program.mainWindow();
    if (!main)
        return;
    // Without patientFirst, the right is checked before the patient, and the closed date is read
    // from the main window's box.
    if (!PassWorkGate(program, {main->cmdPostCharge->isEnabled(), PostChargesClosedText(), BillingDateSource::MainWindow}))
        return;
    ui::MessageBox& box = program.box();
    ChargeContext& context = program.state<ChargeContext>();
    context.FromMainWindow = true;
    SelectedPatient& selected = program.state<SelectedPatient>();
    // In-patients take the room class of their admission. Every other banner value, not only "O",
    // becomes type "O" with class "A".
    if (main->txtPatInOut->text() == QLatin1String("I")) {
        selected.PatientType = QStringLiteral("I");
        selected.RoomClassID = GetRoomClass(program, main->txtIDNum->text());
    } else {
        selected.RoomClassID = QStringLiteral("A");
        selected.PatientType = QStringLiteral("O");
    }
    context.ChargeHospNum = main->txtHospNum->text();
    context.ChargeIdNum = main->txtIDNum->text();
    // CheckPatientAccount picks its table from the PatientType just set, so this call must follow
    // the branch above. When no record is found, the message is shown and the window is not
    // opened.
    if (!CheckPatientAccount(program, context.ChargeIdNum)) {
        box.show(QStringLiteral("This patient is under personal account. Please update account if necessary."), ui::Icon::Information,
                 ui::Buttons::Ok, QStringLiteral("Information"));
        return;
    }
    // The first write loads the window: its opening steps run before the other boxes are written.
    charges::frmCharge& charge = program.window<charges::frmCharge>();
    charge.txtPxName->setText(main->txtPatName->text());
    charge.txtHospNum->setText(context.ChargeHospNum);
    charge.txtIdnum->setText(context.ChargeIdNum);
    // Only an "O" banner fills the room box; for other types the box is not touched here.
    if (main->txtPatInOut->text() == QLatin1String("O"))
        charge.txtRoomid->setText(QStringLiteral("OPD"));
    program.host().showModal(&charge);
}

namespace {

// CSR Request and Pharmacy: the right, a selected patient, an open account, the department's
// cash-basis flag read afresh (no tbpatient2 row: no cash basis); then the request window.
template <class W> void ShowRequestWindow(Program& program, QToolButton* button, const QString& cashBasisColumn, bool setRoomClass)
{
    frmMain* main = program.mainWindow();
    if (!main)
        return;
    if (!PassWorkGate(program, {button->isEnabled(), WorkWindowClosedText(), BillingDateSource::PatientSearch}))
        return;
    ui::MessageBox& box = program.box();
    const QString idNum = main->txtIDNum->text();
    // The flag is read before the state is written, but the refusal comes later, so a cash-basis
    // patient still leaves SelectedPatient and ChargeContext updated.
    const bool onAccount = datasheet::orders::PatientRecordAllowsAccount(program.connection(), idNum, cashBasisColumn);
    SelectedPatient& selected = program.state<SelectedPatient>();
    ChargeContext& context = program.state<ChargeContext>();
    selected.PatientType = main->txtPatInOut->text();
    context.ChargeHospNum = main->txtHospNum->text();
    context.ChargeIdNum = idNum;
    // Only the pharmacy window asks for the room class; the supply window keeps whatever class was
    // already selected.
    if (setRoomClass)
        selected.RoomClassID = GetRoomClass(program, idNum);
    // Only numeric IDs are refused: "10234" without the flag stops here, while a non-numeric ID
    // opens the window whatever the flag says.
    if (text::isNumeric(idNum) && !onAccount) {
        box.show(QStringLiteral("The patient's account has been placed under cash basis ") + QStringLiteral("by the Billing Officer. ") +
                     QStringLiteral("Please refer to Billing Department for further instructions."),
                 ui::Icon::Exclamation, ui::Buttons::Ok, QStringLiteral("Message"));
        return;
    }
    // A fresh window is built on each opening and destroyed when this function returns.
    W window(program);
    program.host().showModal(&window);
}

} // namespace

void ShowCsrRequest(Program& program)
{
    if (frmMain* main = program.mainWindow())
        ShowRequestWindow<requests::frmCSREntry>(program, main->cmdCSRRequest, QStringLiteral("OkeyCS"), false);
}

void ShowPharmacyRequest(Program& program)
{
    if (frmMain* main = program.mainWindow())
        ShowRequestWindow<requests::frmPHEntry>(program, main->cmdPharmacy, QStringLiteral("OkeyPH"), true);
}

} // namespace shell
