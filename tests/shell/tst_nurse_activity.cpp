// Nurse Activity (F7): the main window's gate before the nurse datasheet.
#include "patients/frmSearchPatient.h"
#include "platform/program/ProgramState.h"
#include "platform/program/SharedState.h"
#include "platform/program/frmMain.h"
#include "support/Fixture.h"
#include <QAction>
#include <QToolButton>
#include <QTreeWidget>
#include <QTest>

using namespace testing;

class TestNurseActivity : public QObject {
    Q_OBJECT

private slots:
    void gate_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("no right") << "right" << "You don't have enough rights to perform this operation." << "Information";
        QTest::newRow("no patient") << "patient" << "Select a patient." << "VELMOR";
        QTest::newRow("closed account")
            << "closed"
            << "The patient's account has already been closed . If you have charges to make, notify the Billing staff "
               "immediately for further instructions."
            << "Message";
        QTest::newRow("open account, in-patient") << "open" << QString() << QString();
    }
    void gate()
    {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        QFETCH(QString, title);
        Fixture f;
        shell::frmMain* w = f.startAsNurse();
        QVERIFY(w);
        if (situation != QLatin1String("patient")) {
            w->txtHospNum->setText(QStringLiteral("000123"));
            w->txtIDNum->setText(QStringLiteral("240101"));
            w->txtPatInOut->setText(QStringLiteral("I"));
        }
        if (situation == QLatin1String("right"))
            w->cmdResultEntry->setEnabled(false);
        if (situation == QLatin1String("closed"))
            f.selectListedPatient(QStringLiteral("000123"), QStringLiteral("3/1/2026"));
        f.box.clear();
        if (message.isEmpty())
            f.host.expectUnscripted(QStringLiteral("frmFinal"));
        else
            f.box.expect(message);
        w->mnuNurseActivity->trigger();
        const SelectedPatient& patient = program::state<SelectedPatient>(*f.program);
        if (message.isEmpty()) {
            QVERIFY(f.box.shown.isEmpty());
            QCOMPARE(patient.PatientType, QStringLiteral("I"));
            QCOMPARE(patient.SelectedIdNum, QStringLiteral("240101"));
            QCOMPARE(patient.SelectedHospNum, QStringLiteral("000123"));
            QVERIFY(program::state<ChargeContext>(*f.program).FromMainWindow);
            QCOMPARE(f.host.modalShown.count(QStringLiteral("frmFinal")), 1);
        } else {
            QCOMPARE(f.box.shown.size(), 1);
            QCOMPARE(f.box.shown.first().text, message);
            QCOMPARE(f.box.shown.first().title, title);
            QVERIFY(patient.SelectedIdNum.isEmpty());
            QVERIFY(!f.host.modalShown.contains(QStringLiteral("frmFinal")));
        }
    }
};

QTEST_MAIN(TestNurseActivity)
#include "tst_nurse_activity.moc"
