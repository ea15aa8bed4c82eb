// The cycle entry window: six cycles of three sessions, switched on and off by their ticks.
#include "hemodialysis/frmCycle.h"
#include "platform/ui/DatePicker.h"
#include "platform/program/ProgramWindows.h"
#include "support/Fixture.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace testing;
using hemodialysis::frmCycle;

// Tests the cycle entry window, each slot on a fresh Fixture signed in as a nurse, so nothing
// carries over between slots or data rows. The first slot checks the window's starting state:
// captions, date pickers and which widgets start enabled. A data-driven slot clicks check boxes by
// object name in a set order, then asserts which named widgets are enabled and which are not. The
// last slot checks that Save and PrintSave reach neither the server nor a message box, and that
// only the Close button unloads the window. Widgets are reached through the window's public arrays
// and through child<> by object name.
class TestCycle : public QObject {
    Q_OBJECT
private slots:
    void opensWithEverythingOff()
    {
        Fixture f;
        QVERIFY(f.startAsNurse());
        frmCycle& w = program::window<frmCycle>(*f.program);
        QCOMPARE(w.windowTitle(), QStringLiteral("Cycle Entry"));
        // The window must come up without a close button in its title bar.
        QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
        const QStringList pickers = {QStringLiteral("dptcycle1"), QStringLiteral("dptcycle6"), QStringLiteral("DTPicker1"),
                                     QStringLiteral("DTPicker9"), QStringLiteral("DTPicker18")};
        // The sampled pickers cover the first and last cycle pickers and several session pickers,
        // and all of them must open on the same date. Pickers not named in the list are not
        // checked.
        for (const QString& name : pickers)
            QCOMPARE(child<ui::DatePicker>(&w, name)->value(), QDate(2015, 9, 14));
        for (int c = 0; c < frmCycle::Cycles; ++c) {
            QCOMPARE(w.chkCycle[c]->text(), QStringLiteral("Cycle %1").arg(c + 1));
            QVERIFY(!w.chkCycle[c]->isChecked());
            // The cycle date picker starts enabled even though its cycle is unticked, while the
            // remarks frame and the session remarks start disabled.
            QVERIFY(w.dptcycle[c]->isEnabled());
            QVERIFY(!w.frmRemarks[c]->isEnabled());
            for (int s = 0; s < frmCycle::SessionsPerCycle; ++s) {
                // The session caption ends in a space, and the comparison is exact, so the space
                // must stay.
                QCOMPARE(w.session[c][s].check->text(), QStringLiteral("Session %1 ").arg(s + 1));
                QVERIFY(!w.session[c][s].remarks->isEnabled());
            }
        }
        QCOMPARE(w.cmdPrint->text(), QStringLiteral("&PrintSave"));
        QCOMPARE(w.cmdSave->text(), QStringLiteral("&Save"));
        QCOMPARE(w.cmdClose->text(), QStringLiteral("&Close"));
    }

    // Ticks, then which controls can be used.
    void ticks_data()
    {
        QTest::addColumn<QStringList>("ticks");      // object names clicked, in order
        // Object names that must be enabled after every tick in the row has been clicked.
        QTest::addColumn<QStringList>("usable");
        // Object names that must be disabled after the same clicks.
        QTest::addColumn<QStringList>("unusable");
        // With only cycle 3 ticked, its date picker, its remarks frame and DTPicker7 become
        // usable, while Text4 and frmRemarks2 stay disabled.
        QTest::newRow("cycle 3") << QStringList{QStringLiteral("chkCycle3")}
                                 << QStringList{QStringLiteral("dptcycle3"), QStringLiteral("frmRemarks3"), QStringLiteral("DTPicker7")}
                                 << QStringList{QStringLiteral("Text4"), QStringLiteral("frmRemarks2")};
        // A second click unticks the box, so everything the first click enabled must be disabled
        // again.
        QTest::newRow("cycle 3 cleared again") << QStringList{QStringLiteral("chkCycle3"), QStringLiteral("chkCycle3")}
                                               << QStringList{}
                                               << QStringList{QStringLiteral("dptcycle3"), QStringLiteral("frmRemarks3"), QStringLiteral("DTPicker7")};
        QTest::newRow("cycle 1, session 1") << QStringList{QStringLiteral("chkCycle1"), QStringLiteral("Check1")}
                                            << QStringList{QStringLiteral("txtSession1")}
                                            << QStringList{QStringLiteral("txtSession2"), QStringLiteral("txtSession3")};
        // After cycle 2 with Check7 and Check5, Text3 and Text1 are enabled but Text2 is not, so
        // one session tick never opens the remarks of another.
        QTest::newRow("every session opens its own remarks")
            << QStringList{QStringLiteral("chkCycle2"), QStringLiteral("Check7"), QStringLiteral("Check5")}
            << QStringList{QStringLiteral("Text3"), QStringLiteral("Text1")} << QStringList{QStringLiteral("Text2")};
        // Clearing the cycle disables the session's remarks even though the session box itself
        // stays ticked.
        QTest::newRow("session ticked, cycle cleared") << QStringList{QStringLiteral("chkCycle1"), QStringLiteral("Check1"), QStringLiteral("chkCycle1")}
                                                       << QStringList{} << QStringList{QStringLiteral("txtSession1")};
        // Cycle 6 is cleared and then ticked again, and Text15 and DTPicker18 come back because
        // Check23 stayed ticked, while the unticked session's Text13 stays off.
        QTest::newRow("cycle ticked again restores the session")
            << QStringList{QStringLiteral("chkCycle6"), QStringLiteral("Check23"), QStringLiteral("chkCycle6"), QStringLiteral("chkCycle6")}
            << QStringList{QStringLiteral("Text15"), QStringLiteral("DTPicker18")} << QStringList{QStringLiteral("Text13")};
    }
    void ticks()
    {
        QFETCH(QStringList, ticks);
        QFETCH(QStringList, usable);
        QFETCH(QStringList, unusable);
        Fixture f;
        QVERIFY(f.startAsNurse());
        frmCycle& w = program::window<frmCycle>(*f.program);
        w.show();
        for (const QString& name : ticks)
            child<QCheckBox>(&w, name)->click();
        for (const QString& name : usable)
            QVERIFY2(child<QWidget>(&w, name)->isEnabled(), qPrintable(name));
        for (const QString& name : unusable)
            QVERIFY2(!child<QWidget>(&w, name)->isEnabled(), qPrintable(name));
    }

    void saveDoesNothingAndOnlyCloseCloses()
    {
        Fixture f;
        QVERIFY(f.startAsNurse());
        frmCycle& w = program::window<frmCycle>(*f.program);
        w.show();
        w.chkCycle[0]->click();
        w.session[0][0].check->click();
        w.session[0][0].remarks->setPlainText(QStringLiteral("first session"));
        // The call log is cleared after setup, so the emptiness check below covers only Save,
        // PrintSave and close().
        f.server().clearCalls();
        w.cmdSave->click();
        w.cmdPrint->click();
        // close() is not the Close button: the window must stay loaded and visible.
        w.close();
        QVERIFY(program::isLoaded<frmCycle>(*f.program));
        QVERIFY(w.isVisible());
        // The remarks still hold their text, so neither button cleared the form.
        QCOMPARE(w.session[0][0].remarks->toPlainText(), QStringLiteral("first session"));
        QVERIFY(f.server().calls().isEmpty());
        QVERIFY(f.box.shown.isEmpty());
        // Only the Close button unloads the window.
        w.cmdClose->click();
        QVERIFY(!program::isLoaded<frmCycle>(*f.program));
    }
};

QTEST_MAIN(TestCycle)
#include "tst_cycle.moc"
