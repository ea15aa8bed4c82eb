// The windows below the shell reach the main window as the program's MainFrame: its banner, the
// commands that rights and receivable entry switch, the caption of Post Charge. The main window
// answers each by the control of that name; and the routines below the shell need no more than
// the frame (a stand-in frame serves them).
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
using program::BannerBox;
using program::MainCommand;

Q_DECLARE_METATYPE(program::BannerBox)
Q_DECLARE_METATYPE(program::MainCommand)

namespace {

// A frame that only keeps what it is told.
class StandInFrame : public program::MainFrame {
public:
    QWidget* widget() override { return nullptr; }
    QString bannerText(BannerBox box) const override { return banner.value(box); }
    void setBannerText(BannerBox box, const QString& text) override { banner[box] = text; }
    void setBannerVisible(bool visible) override { bannerShown = visible; }
    bool isCommandEnabled(MainCommand command) const override { return enabled.value(command, true); }
    void setCommandEnabled(MainCommand command, bool on) override { enabled[command] = on; }
    void setPostChargeCaption(const QString& text) override { caption = text; }
    void quietDischargeNotice() override { quiet = true; }
    void resumeDischargeNoticeCheck() override { quiet = false; }

    QMap<BannerBox, QString> banner;
    QMap<MainCommand, bool> enabled;
    bool bannerShown = false;
    QString caption;
    bool quiet = false;
};

} // namespace

class TestMainFrame : public QObject {
    Q_OBJECT
private slots:
    void theBannerIsTheMainWindowsBoxes_data()
    {
        QTest::addColumn<BannerBox>("box");
        QTest::addColumn<QString>("name");
        QTest::newRow("patient name") << BannerBox::txtPatName << "txtPatName";
        QTest::newRow("hospital number") << BannerBox::txtHospNum << "txtHospNum";
        QTest::newRow("admission number") << BannerBox::txtIDNum << "txtIDNum";
        QTest::newRow("in or out") << BannerBox::txtPatInOut << "txtPatInOut";
        QTest::newRow("billing date") << BannerBox::txtBillingDate << "txtBillingDate";
    }
    void theBannerIsTheMainWindowsBoxes()
    {
        QFETCH(BannerBox, box);
        QFETCH(QString, name);
        Fixture f;
        shell::frmMain* w = f.startAsNurse();
        QVERIFY(w);
        program::MainFrame* frame = program::mainFrame(*f.program);
        QCOMPARE(frame, static_cast<program::MainFrame*>(w));
        QCOMPARE(program::mainWidget(*f.program), static_cast<QWidget*>(w));
        auto* line = w->findChild<QLineEdit*>(name);
        QVERIFY(line);
        frame->setBannerText(box, QStringLiteral("240117"));
        QCOMPARE(line->text(), QStringLiteral("240117"));
        line->setText(QStringLiteral("  OC24-0008 "));
        QCOMPARE(frame->bannerText(box), QStringLiteral("  OC24-0008 "));
        QCOMPARE(program::bannerText(*f.program, box), QStringLiteral("  OC24-0008 "));
        auto* banner = w->findChild<QFrame*>(QStringLiteral("fraPat"));
        QVERIFY(banner);
        frame->setBannerVisible(true);
        QVERIFY(!banner->isHidden());
        frame->setBannerVisible(false);
        QVERIFY(banner->isHidden());
    }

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
        QToolButton* button = w->findChild<QToolButton*>(name);
        QAction* action = button ? nullptr : w->findChild<QAction*>(name);
        QVERIFY2(button || action, qPrintable(name));
        // A hidden entry (the patient's ledger, View Results) answers disabled whatever it is set to.
        if (action)
            action->setVisible(true);
        const auto isOn = [&] { return button ? button->isEnabled() : action->isEnabled(); };
        for (bool on : {false, true, false}) {
            frame->setCommandEnabled(command, on);
            QCOMPARE(isOn(), on);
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
        frame.switchOffForReceivableEntry();
        const QMap<MainCommand, bool> off{{MainCommand::cmdPatientList, false}, {MainCommand::cmdRegister, false},
                                          {MainCommand::cmdPharmacy, false},    {MainCommand::cmdCSRRequest, false},
                                          {MainCommand::cmdResultEntry, false}};
        QCOMPARE(frame.enabled, off);
    }

    // The gates and the rights below the shell work on whatever frame the program holds.
    void theGateReadsTheFramesBanner()
    {
        Fixture f;
        StandInFrame frame;
        program::setMainFrame(*f.program, &frame);
        f.box.expect(QStringLiteral("Select a patient."));
        QVERIFY(!program::PassWorkGate(*f.program, {true, QStringLiteral("closed"), program::BillingDateSource::Banner}));
        frame.banner[BannerBox::txtHospNum] = QStringLiteral("000123");
        frame.banner[BannerBox::txtBillingDate] = QStringLiteral("3/1/2026");
        f.box.expect(QStringLiteral("closed"));
        QVERIFY(!program::PassWorkGate(*f.program, {true, QStringLiteral("closed"), program::BillingDateSource::Banner}));
        frame.banner[BannerBox::txtBillingDate].clear();
        QVERIFY(program::PassWorkGate(*f.program, {true, QStringLiteral("closed"), program::BillingDateSource::Banner}));
        f.verifyDoubles();
        program::setMainFrame(*f.program, nullptr);
        QCOMPARE(program::bannerText(*f.program, BannerBox::txtHospNum), QString());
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
        for (MainCommand c : {MainCommand::cmdCash, MainCommand::mnuCashAssessment, MainCommand::cmdResultEntry,
                              MainCommand::mnuNurseActivity, MainCommand::cmdPostCharge, MainCommand::mnuPostCharge,
                              MainCommand::cmdCSRRequest, MainCommand::mnuCsr, MainCommand::cmdPharmacy, MainCommand::mnuPhRequest,
                              MainCommand::mnuMaintenance, MainCommand::mnuReport, MainCommand::mnuLedger})
            QVERIFY2(!frame.isCommandEnabled(c), qPrintable(QString::number(int(c))));
        QVERIFY(frame.isCommandEnabled(MainCommand::cmdRegister));
        QVERIFY(frame.isCommandEnabled(MainCommand::mnuMLedger));
        program::setMainFrame(*f.program, nullptr);
    }
};

QTEST_MAIN(TestMainFrame)
#include "tst_mainframe.moc"
