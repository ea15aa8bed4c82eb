// Nurse Activity (F7): the main window's gate before the nurse datasheet (CSR Request and
// Pharmacy share its closed-account test).
#include "platform/program/CurrentPatient.h"
#include "patients/frmSearchPatient.h"
#include "platform/program/PatientGates.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramState.h"
#include "platform/program/SharedState.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include "support/core/PatientSeed.h"
#include <QAction>
#include <QToolButton>
#include <QTreeWidget>
#include <QTest>

using namespace testing;

class TestNurseActivity : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the situation, and the text and title of the one box expected; an empty
    // message means the gate passes and frmFinal opens.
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
        // Every situation but "no patient" puts in-patient 000123 / 240101 in the banner.
        if (situation != QLatin1String("patient")) {
            testing::setPatient(w, &program::CurrentPatient::HospNum, QStringLiteral("000123"));
            testing::setPatient(w, &program::CurrentPatient::IdNum, QStringLiteral("240101"));
            testing::setPatient(w, &program::CurrentPatient::Kind, QStringLiteral("I"));
        }
        if (situation == QLatin1String("right"))
            w->cmdResultEntry->setEnabled(false);
        if (situation == QLatin1String("closed"))
            testing::setPatient(w, &program::CurrentPatient::BillingDate, QStringLiteral("3/1/2026"));   // the banner's patient is billed
        // Boxes shown during start-up are cleared, so the checks below count only the gate's.
        f.box.clear();
        if (message.isEmpty())
            f.host.expectUnscripted(QStringLiteral("frmFinal"));
        else
            f.box.expect(message);
        w->mnuNurseActivity->trigger();
        const SelectedPatient& patient = program::state<SelectedPatient>(*f.program);
        if (message.isEmpty()) {
            QVERIFY(f.box.shown.isEmpty());
            // A passing gate copies the banner's patient into SelectedPatient and marks the charge
            // context as coming from the main window.
            QCOMPARE(patient.PatientType, QStringLiteral("I"));
            QCOMPARE(patient.SelectedIdNum, QStringLiteral("240101"));
            QCOMPARE(patient.SelectedHospNum, QStringLiteral("000123"));
            QVERIFY(program::state<ChargeContext>(*f.program).FromMainWindow);
            QCOMPARE(f.host.modalShown.count(QStringLiteral("frmFinal")), 1);
        } else {
            QCOMPARE(f.box.shown.size(), 1);
            QCOMPARE(f.box.shown.first().text, message);
            QCOMPARE(f.box.shown.first().title, title);
            // A refused gate leaves no patient selected and does not open the datasheet.
            QVERIFY(patient.SelectedIdNum.isEmpty());
            QVERIFY(!f.host.modalShown.contains(QStringLiteral("frmFinal")));
        }
    }

    // The window opens for the banner's patient, so the gate tests that patient's account: the
    // patient list's highlighted row is another patient after an arrow key or a second search.
    void gateTestsTheBannersPatient_data()
    {
        QTest::addColumn<QString>("command");   // the function key's menu entry
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("clicked");   // the admission clicked into the banner
        QTest::addColumn<QString>("then");      // "arrow" to another row, or "search" again
        QTest::addColumn<bool>("closed");       // the banner's account is closed
        const QList<QStringList> commands{{"mnuNurseActivity", "frmFinal"}, {"mnuCsr", "frmCSREntry"}, {"mnuPhRequest", "frmPHEntry"}};
        for (const QStringList& c : commands)
            for (const QString& then : {QStringLiteral("arrow"), QStringLiteral("search")}) {
                // Three commands times two ways of moving the highlight times open or closed gives
                // twelve rows.
                QTest::newRow(qPrintable(c[0] + QStringLiteral(": open account in the banner, ") + then))
                    << c[0] << c[1] << "240103" << then << false;
                QTest::newRow(qPrintable(c[0] + QStringLiteral(": closed account in the banner, ") + then))
                    << c[0] << c[1] << "240104" << then << true;
            }
    }
    void gateTestsTheBannersPatient()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QString, clicked);
        QFETCH(QString, then);
        QFETCH(bool, closed);
        Fixture f;
        seedSearchPatients(f.db());
        shell::frmMain* w = f.startAsNurse();
        QVERIFY(w);
        w->show();
        auto& search = program::window<patients::frmSearchPatient>(*f.program);
        // Index 0 of the patient-type options fills the list from the seeded patients, which the
        // row lookup then searches.
        search.optPatientType_Click(0);
        QTreeWidget* list = search.ListView1;
        const auto row = [list](const QString& admission) {
            const auto found = list->findItems(admission, Qt::MatchExactly, 1);
            return found.isEmpty() ? nullptr : found.first();
        };
        QVERIFY(row(clicked));
        // Clicking a row puts its admission into the banner, as checked next.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row(clicked)).center());
        QCOMPARE(w->txtIDNum->text(), clicked);
        // The other account of the two is highlighted; the banner stays.
        const QString other = clicked == QLatin1String("240103") ? QStringLiteral("240104") : QStringLiteral("240103");
        if (then == QLatin1String("arrow")) {
            list->setFocus();
            const int from = list->indexOfTopLevelItem(row(clicked));
            const int to = list->indexOfTopLevelItem(row(other));
            // One arrow key per row between the two, toward the other account.
            for (int i = 0; i < qAbs(to - from); ++i)
                QTest::keyClick(list, to > from ? Qt::Key_Down : Qt::Key_Up);
        } else {
            // The search text is a name matching the other account among the seeded patients, so
            // the new result list highlights it.
            search.txtSearch[0]->setText(other == QLatin1String("240104") ? QStringLiteral("SANTIAGO") : QStringLiteral("O'BRIEN"));
            search.vkCommand1_Click();
        }
        QCOMPARE(list->selectedItems().size(), 1);
        QCOMPARE(list->selectedItems().first()->text(1), other);
        // The highlight has moved to the other account, but the banner still holds the clicked
        // one.
        QCOMPARE(w->txtIDNum->text(), clicked);
        // The window, if opened, returns at once without interaction.
        f.host.onModal(window, [](QWidget*) {});
        f.box.clear();
        const QString message = program::WorkWindowClosedText();
        if (closed)
            f.box.expect(message);
        QAction* entry = w->findChild<QAction*>(command);
        QVERIFY(entry);
        entry->trigger();
        // Only a closed account in the banner shows the closed message and keeps the window shut,
        // whatever row the list highlights.
        QCOMPARE(f.box.texts(), closed ? QStringList{message} : QStringList());
        QCOMPARE(f.host.modalShown.contains(window), !closed);
    }
};

QTEST_MAIN(TestNurseActivity)
#include "tst_nurse_activity.moc"
