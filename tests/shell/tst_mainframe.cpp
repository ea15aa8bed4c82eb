// The windows below the shell reach the main window as the program's MainFrame: the banner that
// shows the current patient, the commands that rights and receivable entry switch, the caption
// of Post Charge. The main window answers each by the control of that name; and the routines
// below the shell need no more than the frame (a stand-in frame serves them).
#include "platform/program/CurrentPatient.h"
#include "platform/program/MainFrame.h"
#include "platform/program/PatientGates.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/UserRights.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QMap>
#include <QTest>
#include <QToolButton>

using namespace testing;
using program::CurrentPatient;
using program::MainCommand;

// MainCommand must be a registered metatype to serve as a QTest data column read by QFETCH.
Q_DECLARE_METATYPE(program::MainCommand)

namespace {

// A frame that only keeps what it is told.
class StandInFrame : public program::MainFrame {
public:
    QWidget* widget() override { return nullptr; }
    // Keeps the hospital number of each patient shown, in order, so a test can count the showings.
    void showPatient(const CurrentPatient& patient) override { shown << patient.HospNum; }
    void setBannerVisible(bool visible) override { bannerShown = visible; }
    // A command that was never set answers enabled. So after ApplyUserRights, any command the
    // rights leave alone still reads as on.
    bool isCommandEnabled(MainCommand command) const override { return enabled.value(command, true); }
    // Each set is recorded as a map entry. Tests that compare the whole map fail on any extra
    // command that was touched.
    void setCommandEnabled(MainCommand command, bool on) override { enabled[command] = on; }
    void setPostChargeCaption(const QString& text) override { caption = text; }
    void quietDischargeNotice() override { quiet = true; }
    void resumeDischargeNoticeCheck() override { quiet = false; }

    QStringList shown;
    QMap<MainCommand, bool> enabled;
    bool bannerShown = false;
    QString caption;
    bool quiet = false;
};

} // namespace

class TestMainFrame : public QObject {
    Q_OBJECT
private slots:
    // The banner shows the one current patient: each change at once, in the box of its name, and
    // a patient made current before the banner was built once it is. What the banner's boxes hold
    // is not what the windows read.
    void theBannerShowsTheCurrentPatient_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // One row per banner box. The admission number keeps its surrounding spaces, so the banner
        // shows the text untrimmed.
        QTest::newRow("patient name") << "txtPatName" << "DELA CRUZ, JUAN";
        QTest::newRow("hospital number") << "txtHospNum" << "000123";
        QTest::newRow("admission number") << "txtIDNum" << "  OC24-0008 ";
        QTest::newRow("in or out") << "txtPatInOut" << "O";
        QTest::newRow("billing date") << "txtBillingDate" << "3/1/2026";
    }
    void theBannerShowsTheCurrentPatient()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        Fixture f;
        // This patient is made current before frmMain exists; the banner must pick it up when it
        // is built.
        const CurrentPatient first{QStringLiteral("H1"), QStringLiteral("1"), QStringLiteral("FIRST"), QStringLiteral("I"), QString()};
        program::setCurrentPatient(*f.program, first);
        shell::frmMain* w = f.startAsNurse();
        QVERIFY(w);
        program::MainFrame* frame = program::mainFrame(*f.program);
        // The program's main frame and main widget are both the main window itself.
        QCOMPARE(frame, static_cast<program::MainFrame*>(w));
        QCOMPARE(program::mainWidget(*f.program), static_cast<QWidget*>(w));
        auto* line = w->findChild<QLineEdit*>(name);
        QVERIFY(line);
        // The values of the first patient as the boxes show them once the window is built; its
        // billing date is empty.
        const QMap<QString, QString> before{{"txtPatName", "FIRST"}, {"txtHospNum", "H1"}, {"txtIDNum", "1"}, {"txtPatInOut", "I"}, {"txtBillingDate", ""}};
        QCOMPARE(line->text(), before.value(name));
        const CurrentPatient second{QStringLiteral("000123"), QStringLiteral("  OC24-0008 "), QStringLiteral("DELA CRUZ, JUAN"), QStringLiteral("O"),
                                    QStringLiteral("3/1/2026")};
        program::setCurrentPatient(*f.program, second);
        QCOMPARE(line->text(), expected);
        // Typing into a banner box does not change the program's current patient.
        line->setText(QStringLiteral("typed over"));
        QCOMPARE(program::currentPatient(*f.program).HospNum, QStringLiteral("000123"));
        QCOMPARE(program::currentPatient(*f.program).Kind, QStringLiteral("O"));
        program::clearCurrentPatient(*f.program);
        QCOMPARE(line->text(), QString());
        auto* banner = w->findChild<QFrame*>(QStringLiteral("fraPat"));
        QVERIFY(banner);
        // isHidden reads the widget's own hidden flag; isVisible would also depend on whether the
        // main window is on screen.
        frame->setBannerVisible(true);
        QVERIFY(!banner->isHidden());
        frame->setBannerVisible(false);
        QVERIFY(banner->isHidden());
    }

    // Close Patient empties the patient's name and numbers; the kind and the billing date stay.
    void closePatientKeepsTheKindAndBillingDate()
    {
        Fixture f;
        shell::frmMain* w = f.startAsNurse();
        QVERIFY(w);
        program::setCurrentPatient(*f.program, {QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("REYES, ANA"),
                                                QStringLiteral("I"), QStringLiteral("3/1/2026")});
        // The slot is called directly, without clicking a control.
        w->cmdClosePatient_Click();
        const CurrentPatient& closed = program::currentPatient(*f.program);
        QCOMPARE(QStringList({closed.HospNum, closed.IdNum, closed.Name, closed.Kind, closed.BillingDate}),
                 QStringList({QString(), QString(), QString(), QStringLiteral("I"), QStringLiteral("3/1/2026")}));
        QCOMPARE(w->txtHospNum->text(), QString());
        QCOMPARE(w->txtPatInOut->text(), QStringLiteral("I"));
    }

    // One row per command, with the object name of the tool button or menu action that answers for
    // it.
    void theCommandsAreTheMainWindowsButtonsAndEntries_data()
    {
        QTest::addColumn<MainCommand>("command");
        QTest::addColumn<QString>("name");
        const QList<QPair<MainCommand, const char*>> all{
            {MainCommand::cmdCash, "cmdCash"},
            {MainCommand::cmdResultEntry, "cmdResultEntry"},
            {MainCommand::cmdPostCharge, "cmdPostCharge"},
            {MainCommand::cmdCSRRequest, "cmdCSRRequest"},
            {MainCommand::cmdPharmacy, "cmdPharmacy"},
            {MainCommand::cmdRegister, "cmdRegister"},
            {MainCommand::cmdPatientList, "cmdPatientList"},
            {MainCommand::mnuCashAssessment, "mnuCashAssessment"},
            {MainCommand::mnuNurseActivity, "mnuNurseActivity"},
            {MainCommand::mnuPostCharge, "mnuPostCharge"},
            {MainCommand::mnuCsr, "mnuCsr"},
            {MainCommand::mnuPhRequest, "mnuPhRequest"},
            {MainCommand::mnuMaintenance, "mnuMaintenance"},
            {MainCommand::mnuReport, "mnuReport"},
            {MainCommand::mnuLedger, "mnuLedger"},
            {MainCommand::mnuMLedger, "mnuMLedger"},
            {MainCommand::mnuViewResults, "mnuViewResults"}};
        for (const auto& [command, name] : all)
            QTest::newRow(name) << command << QString::fromLatin1(name);
    }
    void theCommandsAreTheMainWindowsButtonsAndEntries()
    {
        QFETCH(MainCommand, command);
        QFETCH(QString, name);
        Fixture f;
        shell::frmMain* w = f.startAsNurse();
        QVERIFY(w);
        program::MainFrame* frame = program::mainFrame(*f.program);
        // Buttons are looked up first; only when no tool button has the name is an action looked
        // up.
        QToolButton* button = w->findChild<QToolButton*>(name);
        QAction* action = button ? nullptr : w->findChild<QAction*>(name);
        QVERIFY2(button || action, qPrintable(name));
        // A hidden entry (the patient's ledger, View Results) answers disabled whatever it is set to.
        if (action)
            action->setVisible(true);
        const auto isOn = [&] { return button ? button->isEnabled() : action->isEnabled(); };
        // Going false, true, false reaches each state from the other, so a setter that only works
        // one way fails.
        for (bool on : {false, true, false}) {
            frame->setCommandEnabled(command, on);
            QCOMPARE(isOn(), on);
            // isCommandEnabled reads the control back rather than a stored copy.
            QCOMPARE(frame->isCommandEnabled(command), on);
        }
    }

    void postChargeCaption()
    {
        Fixture f;
        shell::frmMain* w = f.startAsNurse();
        QVERIFY(w);
        program::mainFrame(*f.program)->setPostChargeCaption(QStringLiteral("Receivable Entry"));
        QCOMPARE(w->cmdPostCharge->text(), QStringLiteral("Receivable Entry"));
    }

    // Receivable entry switches off five commands and leaves the others as they were.
    void receivableEntrySwitchesOffItsFive()
    {
        StandInFrame frame;
        // switchOffForReceivableEntry is not overridden here, so it acts only through
        // setCommandEnabled. The map holding exactly these five, all false, shows that no other
        // command was set.
        frame.switchOffForReceivableEntry();
        const QMap<MainCommand, bool> off{{MainCommand::cmdPatientList, false}, {MainCommand::cmdRegister, false},
                                          {MainCommand::cmdPharmacy, false},    {MainCommand::cmdCSRRequest, false},
                                          {MainCommand::cmdResultEntry, false}};
        QCOMPARE(frame.enabled, off);
    }

    // The gates and the rights below the shell work on whatever frame the program holds.
    void theGateReadsTheCurrentPatient()
    {
        Fixture f;
        StandInFrame frame;
        // The frame lives on the stack and is not owned by the program, so it is unset before it
        // goes out of scope.
        program::setMainFrame(*f.program, &frame);
        f.box.expect(QStringLiteral("Select a patient."));
        // With no current patient the gate shows "Select a patient." and refuses.
        QVERIFY(!program::PassWorkGate(*f.program, {true, QStringLiteral("closed"), program::BillingDateSource::Banner}));
        CurrentPatient patient{QStringLiteral("000123"), QStringLiteral("240101"), QString(), QStringLiteral("I"), QStringLiteral("3/1/2026")};
        program::setCurrentPatient(*f.program, patient);
        // A non-empty billing date marks the account closed, so the gate shows the message it was
        // given and refuses.
        f.box.expect(QStringLiteral("closed"));
        QVERIFY(!program::PassWorkGate(*f.program, {true, QStringLiteral("closed"), program::BillingDateSource::Banner}));
        patient.BillingDate.clear();
        program::setCurrentPatient(*f.program, patient);
        // An empty billing date lets the gate pass.
        QVERIFY(program::PassWorkGate(*f.program, {true, QStringLiteral("closed"), program::BillingDateSource::Banner}));
        // Exactly two showings of 000123 reached the StandInFrame, so banner updates go through
        // whatever frame the program holds.
        QCOMPARE(frame.shown, QStringList({QStringLiteral("000123"), QStringLiteral("000123")}));
        f.verifyDoubles();
        program::setMainFrame(*f.program, nullptr);
        // With no frame set, the program has no main widget.
        QVERIFY(!program::mainWidget(*f.program));
    }

    void theRightsSwitchTheFramesCommands()
    {
        Fixture f;
        QVERIFY(f.startAsNurse());
        StandInFrame frame;
        program::setMainFrame(*f.program, &frame);
        // An employee without a rights row: every command the rights hold goes off.
        program::ApplyUserRights(*f.program, QStringLiteral("NOBODY"));
        // Thirteen commands the rights govern; each must read off for an employee without a rights
        // row.
        for (MainCommand c : {MainCommand::cmdCash, MainCommand::mnuCashAssessment, MainCommand::cmdResultEntry,
                              MainCommand::mnuNurseActivity, MainCommand::cmdPostCharge, MainCommand::mnuPostCharge,
                              MainCommand::cmdCSRRequest, MainCommand::mnuCsr, MainCommand::cmdPharmacy, MainCommand::mnuPhRequest,
                              MainCommand::mnuMaintenance, MainCommand::mnuReport, MainCommand::mnuLedger})
            QVERIFY2(!frame.isCommandEnabled(c), qPrintable(QString::number(int(c))));
        // Register and the MLedger entry are not among those the rights switch, so they keep the
        // StandInFrame's default of on.
        QVERIFY(frame.isCommandEnabled(MainCommand::cmdRegister));
        QVERIFY(frame.isCommandEnabled(MainCommand::mnuMLedger));
        program::setMainFrame(*f.program, nullptr);
    }
};

QTEST_MAIN(TestMainFrame)
#include "tst_mainframe.moc"
