// Cash Assess. (F9) from the main window: the patient is checked before the right, and the
// right is the File menu entry's.
#include "platform/program/CurrentPatient.h"
#include "assessment/frmAssessmentEntry.h"
#include "platform/program/ProgramState.h"
#include "platform/program/SharedState.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include <QAction>
#include <QLineEdit>
#include <QToolButton>
#include <QTest>

using namespace testing;

class TestCashAssessGate : public QObject {
    Q_OBJECT

private slots:
    void gateOrder_data()
    {
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<bool>("menuRight");
        QTest::addColumn<bool>("buttonRight");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("no patient, no right: patient first") << "" << false << false << "Select a patient." << "VELMOR";
        QTest::newRow("patient, menu right off") << "001011" << false << true << "You don't have enough rights to perform this operation."
                                                 << "Information";
        QTest::newRow("patient, button off but menu on") << "001011" << true << false << "" << "";
        QTest::newRow("patient and right") << "001011" << true << true << "" << "";
    }
    void gateOrder()
    {
        QFETCH(QString, hospNum);
        QFETCH(bool, menuRight);
        QFETCH(bool, buttonRight);
        QFETCH(QString, message);
        QFETCH(QString, title);
        // A fresh Fixture for each row, so the patient and the rights set here never carry over to
        // the next row.
        Fixture f;
        shell::frmMain* main = f.startAsNurse();
        QVERIFY(main);
        // An empty hospNum means no patient is selected; that row expects "Select a patient." even
        // without rights, so the patient is checked first.
        testing::setPatient(main, &program::CurrentPatient::HospNum, hospNum);
        testing::setPatient(main, &program::CurrentPatient::IdNum, QStringLiteral("OC24-0001"));
        // The menu entry and the toolbar button are set separately; the row with the button off
        // and the menu on still opens, so the menu entry's state decides.
        main->mnuCashAssessment->setEnabled(menuRight);
        main->cmdCash->setEnabled(buttonRight);
        // Messages from the sign-in are dropped, so only those from cmdCash_Click are counted.
        f.box.shown.clear();
        bool opened = false;
        // The modal handler closes the entry window through cmdExit so that cmdCash_Click returns;
        // opened records whether the window was shown.
        f.host.onModal<assessment::frmAssessmentEntry>([&](assessment::frmAssessmentEntry* w) {
            opened = true;
            w->cmdExit->click();
        });
        if (!message.isEmpty())
            f.box.expect(message);
        main->cmdCash_Click();
        const ChargeContext& context = program::state<ChargeContext>(*f.program);
        QCOMPARE(opened, message.isEmpty());
        if (message.isEmpty()) {
            QVERIFY(f.box.shown.isEmpty());
            QCOMPARE(context.ChargeHospNum, hospNum);
            QCOMPARE(context.ChargeIdNum, QStringLiteral("OC24-0001"));
        } else {
            QCOMPARE(f.box.shown.size(), 1);
            QCOMPARE(f.box.shown[0].text, message);
            QCOMPARE(f.box.shown[0].title, title);
            // When the gate refuses, the charge context is left unset, so its HospNum stays empty.
            QCOMPARE(context.ChargeHospNum, QString());
        }
    }
};

QTEST_MAIN(TestCashAssessGate)
#include "tst_cashassessgate.moc"
