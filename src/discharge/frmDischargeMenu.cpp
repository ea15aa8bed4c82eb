// Discharge and room transfer of the charted patient.
#include "discharge/frmDischargeMenu.h"
#include "discharge/rules/DischargeRules.h"
#include "platform/components/Components.h"
#include "platform/components/KeyPress.h"
#include "platform/components/PatientSearch.h"
#include "platform/components/UserComponent.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DisplayText.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Save.h"
#include "platform/ui/Handlers.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include <QApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace discharge {

namespace {

// Both texts are shown when the patient component answers false without raising an error.
const QString kNotDischarged =
    QStringLiteral("The patient was not discharged: the admission is not found or the patient is already discharged.");
const QString kNotTransferred =
    QStringLiteral("The patient was not transferred: the admission or the room is not found, or the patient is already discharged.");

} // namespace

// The chart is taken by value and kept, so later changes to the datasheet's banner do not reach
// this window; build must run before Form_Load, which fills the controls that build creates.
frmDischargeMenu::frmDischargeMenu(Program& program, ChartPatient chart, QWidget* owner)
    : ui::FixedDialog(owner), m_program(program), m_chart(std::move(chart))
{
    build();
    Form_Load();
}

frmDischargeMenu::~frmDischargeMenu() = default;

void frmDischargeMenu::build()
{
    setWindowTitle(QStringLiteral("Discharges /Room Transfer"));
    // No control box, not movable.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSizeTw(7215, 5295);
    SSTab1 = ui::make<QTabWidget>(this, "SSTab1", {120, 120, 6975, 5055});
    auto* discharge = new QWidget;
    discharge->setObjectName(QStringLiteral("tabDischarge"));
    auto* transfer = new QWidget;
    transfer->setObjectName(QStringLiteral("tabTransfer"));
    SSTab1->addTab(discharge, QStringLiteral("Discharge Patient"));
    SSTab1->addTab(transfer, QStringLiteral("Room Transfer"));
    const auto label = [](QWidget* parent, ui::Tw at, const char* text) {
        ui::make<QLabel>(parent, "", at, QString::fromLatin1(text));
    };

    auto* fraInfo = ui::make<QGroupBox>(discharge, "fraInfo", {120, 420, 6615, 1275}, QStringLiteral("Discharge Information"));
    label(fraInfo, {120, 330, 1335, 255}, "Admission Date");
    txtADMDate = ui::displayBox(fraInfo, "txtADMDate", {1500, 300, 1695, 315});
    label(fraInfo, {3360, 330, 1335, 255}, "Admission Time");
    txtADMTime = ui::displayBox(fraInfo, "txtADMTime", {4740, 300, 1695, 315});
    label(fraInfo, {120, 810, 1335, 255}, "Discharge Date");
    // The two pickers together give the discharge moment: the date comes from dtpDCR(0) and the
    // time from dtpDCR(1).
    auto* date = ui::make<QDateEdit>(fraInfo, "dtpDCR(0)", {1500, 780, 1695, 315});
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpDCR[0] = date;
    label(fraInfo, {3360, 810, 1335, 255}, "Discharge Time");
    auto* time = ui::make<QTimeEdit>(fraInfo, "dtpDCR(1)", {4740, 780, 1695, 315});
    time->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    dtpDCR[1] = time;

    auto* fraDisposition = ui::make<QGroupBox>(discharge, "fraDisposition", {120, 1800, 3255, 2415}, QStringLiteral("Disposition"));
    // Each option's array index is what optDisposition_Click and the save use, so Discharged must
    // stay at index 0 and Autopsied at index 3.
    static const char* const dispositions[6] = {"Discharged", "Transferred", "Absconded", "Autopsied", "DAMA/HAMA", "HPR"};
    for (int i = 0; i < 6; ++i) {
        optDisposition[i] = ui::make<QRadioButton>(fraDisposition, QStringLiteral("optDisposition(%1)").arg(i),
                                                   {240, 300 + 345 * i, 2775, 315}, QString::fromLatin1(dispositions[i]));
        // Auto-exclusion is off, so the click handlers alone decide which options are checked; a
        // result click can leave none checked.
        optDisposition[i]->setAutoExclusive(false);
        ui::connect(optDisposition[i], &QRadioButton::clicked, this, [this, i] { optDisposition_Click(i); });
    }
    auto* fraResult = ui::make<QGroupBox>(discharge, "fraResult", {3480, 1800, 3255, 2415}, QStringLiteral("Result"));
    // Died sits at index 3, which the Autopsied disposition checks on its own.
    static const char* const results[5] = {"Recovered", "Improved", "Unimproved", "Died", "Diagnosis Only"};
    for (int i = 0; i < 5; ++i) {
        optResults[i] = ui::make<QRadioButton>(fraResult, QStringLiteral("optResults(%1)").arg(i), {240, 300 + 345 * i, 2775, 315},
                                               QString::fromLatin1(results[i]));
        optResults[i]->setAutoExclusive(false);
        ui::connect(optResults[i], &QRadioButton::clicked, this, [this, i] { optResults_Click(i); });
    }
    cmdOptions[0] = ui::make<QPushButton>(discharge, "cmdOptions(0)", {3480, 4380, 1575, 495}, QStringLiteral("Save Discharge"));
    cmdOptions[1] = ui::make<QPushButton>(discharge, "cmdOptions(1)", {5160, 4380, 1575, 495}, QStringLiteral("Cancel"));

    label(transfer, {240, 750, 1695, 255}, "Old Room Number  ");
    txtOldRoom = ui::displayBox(transfer, "txtOldRoom", {1980, 720, 1695, 315});
    label(transfer, {240, 1230, 1695, 255}, "Old Station            ");
    txtOldStation = ui::displayBox(transfer, "txtOldStation", {1980, 1200, 4695, 315});
    label(transfer, {240, 1710, 1695, 255}, "New Room Number ");
    txtNewRoom = ui::columnBox(transfer, "txtNewRoom", {1980, 1680, 1695, 315}, 10, program::box(m_program),
                               QStringLiteral("New Room Number"));
    // What is pasted or dropped is upper-cased as typed keys are.
    ui::keepKeyRule(txtNewRoom, ui::keys::upper, nullptr, {});
    label(transfer, {240, 2190, 1695, 255}, "New Station           ");
    txtNewStation = ui::displayBox(transfer, "txtNewStation", {1980, 2160, 4695, 315});
    label(transfer, {240, 2670, 1695, 255}, "Time Transferrred  ");
    txtTimeTransfer = ui::displayBox(transfer, "txtTimeTransfer", {1980, 2640, 1695, 315});
    cmdTransfer[0] = ui::make<QPushButton>(transfer, "cmdTransfer(0)", {3480, 4380, 1575, 495}, QStringLiteral("Save New Room"));
    cmdTransfer[1] = ui::make<QPushButton>(transfer, "cmdTransfer(1)", {5160, 4380, 1575, 495}, QStringLiteral("Cancel"));
    for (QWidget* page : {discharge, transfer})
        ui::placeTabPage(SSTab1, page);
    // Auto-default is off so that Enter in the new-room box presses no button; the event filter
    // handles Enter there.
    for (int i = 0; i < 2; ++i) {
        cmdOptions[i]->setAutoDefault(false);
        cmdTransfer[i]->setAutoDefault(false);
        ui::connect(cmdOptions[i], &QPushButton::clicked, this, [this, i] { cmdOptions_Click(i); });
        ui::connect(cmdTransfer[i], &QPushButton::clicked, this, [this, i] { cmdTransfer_Click(i); });
    }
    // The filter upper-cases typed characters through the key-press component and validates the
    // room on Enter.
    txtNewRoom->installEventFilter(this);
    ui::onFocusOut(txtNewRoom, [this] {
        QWidget* next = QApplication::focusWidget();
        // Focus that leaves for another window, or for no widget, triggers no check.
        if (!next || next->window() != window())
            return;
        // The Cancels, Save Discharge, the tabs and the date pickers leave the box unchecked.
        const QList<QWidget*> quiet{cmdOptions[0], cmdOptions[1], cmdTransfer[1], SSTab1, SSTab1->tabBar(), dtpDCR[0], dtpDCR[1]};
        for (QWidget* q : quiet)
            if (next == q || (q != SSTab1 && q->isAncestorOf(next)))
                return;
        // Focus is pulled back while the room does not validate, so moving to Save New Room with
        // an unknown room lands back in the box.
        if (!ValidateNewRoom())
            txtNewRoom->setFocus();
    });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer ticks once a second to keep the transfer time showing the current clock.
    Timer1->setInterval(1000);
    ui::connect(Timer1, &QTimer::timeout, this, &frmDischargeMenu::Timer1_Timer);
}

void frmDischargeMenu::Form_Load()
{
    // An in-patient's admission is the one the patient-search component holds; an out-patient's
    // is the registration the datasheet charted.
    m_admission = m_chart.isInPatient() ? program::components(m_program).patientSearch->Admission().AdmissionDate
                                        : m_chart.registrationAdmission;
    if (m_admission.isValid()) {
        txtADMDate->setText(m_admission.toString(QStringLiteral("MM/dd/yyyy")));
        txtADMTime->setText(ui::usLocale().toString(m_admission, QStringLiteral("hh:mm:ss AP")));
    }
    const QDateTime server = program::session(m_program).ServerDateTime;
    dtpDCR[0]->setDate(server.date());
    // The date range starts at admission only when admission is not after the server date;
    // otherwise only the maximum is set, because a minimum above the maximum would make no valid
    // range.
    if (m_admission.isValid() && m_admission.date() <= server.date())
        dtpDCR[0]->setDateRange(m_admission.date(), server.date());
    else
        dtpDCR[0]->setMaximumDate(server.date());
    // The time starts at the server's time.
    dtpDCR[1]->setTime(server.time());
    txtOldRoom->setText(m_chart.txtRoom);
    txtOldStation->setText(program::codes(m_program).ServiceTitle);
    // Calling the tick once fills the transfer time at once instead of after the first second.
    Timer1_Timer();
    Timer1->start();
}

void frmDischargeMenu::Timer1_Timer()
{
    // The computer's own clock, not the server's.
    txtTimeTransfer->setText(ui::usLocale().toString(QTime::currentTime(), QStringLiteral("h:mm:ss AP")));
}

bool frmDischargeMenu::Check_Dcr(const QDateTime& discharge) const
{
    // Forwards to the rule with the admission found at load and the session's server time.
    return discharge::Check_Dcr(discharge, m_admission, program::session(m_program).ServerDateTime);
}

// Returns the index of the first checked option, or -1 when none is checked; OptionCode receives
// that -1 unchanged.
int frmDischargeMenu::selected(QRadioButton* const* options, int count)
{
    for (int i = 0; i < count; ++i)
        if (options[i]->isChecked())
            return i;
    return -1;
}

void frmDischargeMenu::optDisposition_Click(int index)
{
    for (int i = 0; i < 6; ++i)
        optDisposition[i]->setChecked(i == index);
    // Index 3 is Autopsied, which forces Died (result index 3) and clears every other result; any
    // other disposition only clears Died and leaves another chosen result.
    if (index == 3) {
        // Autopsied: the patient died.
        for (int i = 0; i < 5; ++i)
            optResults[i]->setChecked(i == 3);
    } else {
        optResults[3]->setChecked(false);
    }
}

void frmDischargeMenu::optResults_Click(int index)
{
    for (int i = 0; i < 5; ++i)
        optResults[i]->setChecked(i == index);
    // A patient discharged ("Discharged") takes no result.
    if (optDisposition[0]->isChecked())
        optResults[index]->setChecked(false);
}

QString frmDischargeMenu::employeeCode() const
{
    // Empty when no user is signed in.
    return program::session(m_program).CurrentUser ? program::session(m_program).CurrentUser->EmployeeCode() : QString();
}

void frmDischargeMenu::cmdOptions_Click(int index)
{
    if (index == 0)
        SaveDischarge();
    else
        finish();
}

void frmDischargeMenu::SaveDischarge()
{
    db::Connection& connection = program::connection(m_program);
    const ui::SaveFailure failure{QStringLiteral("Error While Discharging Patient  ")};
    DischargeRefusal refusal = DischargeRefusal::None;
    // When runChecked returns false, the save stops before any refusal is looked at.
    if (!ui::runChecked(program::box(m_program), [&] {
            // The discharge date is checked at the start of its day, so the time picker plays no
            // part in the refusal check.
            refusal = CheckDischarge(connection, m_chart.txtId, dtpDCR[0]->date().startOfDay(), m_admission,
                                     program::session(m_program).ServerDateTime);
        }, failure))
        return;
    if (refusal != DischargeRefusal::None) {
        program::box(m_program).show(RefusalText(refusal), ui::Icon::Exclamation, ui::Buttons::Ok, QStringLiteral("Message"));
        return;
    }
    // Either code may come from -1 when no option is checked; the save still goes on.
    const QString result = OptionCode(selected(optResults, 5));
    const QString disposition = OptionCode(selected(optDisposition, 6));
    // The date and the time come from separate pickers and are joined into one text here.
    const QString when = DischargeDateText(dtpDCR[0]->date(), dtpDCR[1]->time());
    // Any answer but Yes leaves the window open with nothing written.
    if (program::box(m_program).show(QStringLiteral("The Patient is about to be discharged. Do you want to proceed?"), ui::Icon::Critical,
                             ui::Buttons::YesNo, QStringLiteral("WARNING"))
        != ui::Answer::Yes)
        return;
    // The discharge is written on the patient component's connection.
    components::clsPatientSearch& search = *program::components(m_program).patientSearch;
    bool discharged = false;
    // Without a component connection, the program's connection is given to runSave instead.
    if (!ui::runSave(program::box(m_program), search.connection() ? *search.connection() : connection, [&] {
            discharged = search.DischargePatient(
                m_chart.txtId, when, result, disposition, employeeCode(), m_chart.txtRoom, m_chart.DoctorCode1);
        }, failure))
        return;
    // False without an error means the component did not discharge; the window stays open.
    if (!discharged) {
        program::box(m_program).show(kNotDischarged, ui::Icon::Exclamation, ui::Buttons::Ok, QStringLiteral("Message"));
        return;
    }
    program::box(m_program).show(QStringLiteral("Patient Successfully Discharged !"), ui::Icon::None, ui::Buttons::Ok);
    // The window closes only after a successful discharge.
    finish();
}

bool frmDischargeMenu::eventFilter(QObject* watched, QEvent* event)
try {
    if (watched == txtNewRoom && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (ui::isEnter(key)) {
            ValidateNewRoom();
            // Enter is consumed whether or not the room validated, so it never reaches the dialog.
            return true;
        }
        const QString typed = key->text();
        const auto& keys = program::components(m_program).keyPress;
        // Only single printable characters (code 32 and up) are mapped, and only when the
        // key-press component exists; control keys and multi-character input pass on.
        if (typed.size() == 1 && typed[0].unicode() >= 32 && keys) {
            const int upper = keys->AllUppers(typed[0].unicode());
            // When the component maps the character to a different one, the mapped character is
            // inserted and the original key is swallowed; an unchanged character is typed
            // normally.
            if (upper != typed[0].unicode()) {
                txtNewRoom->insert(QString(QChar(upper)));
                return true;
            }
        }
    }
    return ui::FixedDialog::eventFilter(watched, event);
} catch (...) {
    return ui::handlerFailed();
}

bool frmDischargeMenu::ValidateNewRoom()
{
    components::clsPatientSearch& search = *program::components(m_program).patientSearch;
    // On success, the box and the station show the component's spelling of the room, replacing
    // what was typed.
    if (!search.ValidateRoom(txtNewRoom->text()))
        return false;
    txtNewRoom->setText(search.Room().RoomID);
    txtNewStation->setText(search.Room().Station.Description);
    return true;
}

void frmDischargeMenu::cmdTransfer_Click(int index)
{
    if (index == 0)
        SaveNewRoom();
    else
        finish();
}

void frmDischargeMenu::SaveNewRoom()
{
    // An empty box is refused before the room lookup.
    if (txtNewRoom->text().isEmpty()) {
        program::box(m_program).show(QStringLiteral("Can't Save a Blank New Room"), ui::Icon::None, ui::Buttons::Ok);
        return;
    }
    // The room is looked at before the question: a room that does not exist is said at once, and
    // the nurse corrects it in the box.
    if (!ValidateNewRoom()) {
        program::box(m_program).show(kNotTransferred, ui::Icon::Exclamation, ui::Buttons::Ok, QStringLiteral("Message"));
        txtNewRoom->setFocus();
        return;
    }
    const QString room = txtNewRoom->text();
    // Answering No closes the whole window, unlike the discharge question, which leaves the window
    // open.
    if (program::box(m_program).show(QStringLiteral("Are you sure you want to Transfer this patient ") + QStringLiteral(" to Room ") + room,
                             ui::Icon::Question, ui::Buttons::YesNo)
        != ui::Answer::Yes) {
        finish();
        return;
    }
    // The transfer is written on the patient component's connection; a failure (another
    // station's lock past the time-out) is told and the window keeps the room typed.
    components::clsPatientSearch& search = *program::components(m_program).patientSearch;
    bool moved = false;
    if (!ui::runSave(program::box(m_program), search.connection() ? *search.connection() : program::connection(m_program), [&] {
            // The transfer time is the server's time, not the local clock shown in
            // txtTimeTransfer; the last two arguments are passed as an empty text and "0".
            moved = search.RoomTransfer(m_chart.txtId, room, TransferDateText(program::session(m_program).ServerDateTime), employeeCode(),
                                        QString(), QStringLiteral("0"));
        }, {QStringLiteral("The patient was not transferred: "), ui::Icon::Critical}))
        return;
    if (!moved) {
        program::box(m_program).show(kNotTransferred, ui::Icon::Exclamation, ui::Buttons::Ok, QStringLiteral("Message"));
        return;
    }
    program::box(m_program).show(QStringLiteral("Patient Successfully Transfered to ") + room, ui::Icon::None, ui::Buttons::Ok);
    finish();
    // The banner timer restarts only after a successful transfer, once the window has been
    // unloaded.
    if (m_chart.restartBannerTimer)
        m_chart.restartBannerTimer();
}

void frmDischargeMenu::finish()
{
    // Stopping the timer first keeps Timer1_Timer from writing into the controls after unloading.
    Timer1->stop();
    // m_unloaded records that the window closed through finish.
    m_unloaded = true;
    unload();
}

} // namespace discharge
