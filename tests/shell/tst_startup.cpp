// Start-up, sign-in, the server clock and shutdown of the main window.
#include "platform/components/Components.h"
#include "platform/components/PatientSearch.h"
#include "platform/components/UserComponent.h"
#include "shell/Session.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include <QtTest>

using namespace testing;

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void startsSignedInWithCaptionAndClock()
    {
        Fixture f;
        f.server().freezeAt(QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)));
        frmMain* w = f.startAsNurse();
        QVERIFY(w);
        QVERIFY(!f.program->ended());
        QCOMPARE(w->windowTitle(), QStringLiteral("TORVIK - CHEMOTHERAPY DEPARTMENT. Version: 1.0.0"));
        QCOMPARE(f.program->connection().defaultDatabase(), QStringLiteral("CLINICAL_AREA"));
        QCOMPARE(f.program->connection().commandTimeout(), 120);
        QCOMPARE(f.program->session.ServerDateTime, QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)));
        QCOMPARE(w->statusPanel(1), QStringLiteral("TESTING NURSE"));
        QCOMPARE(w->statusPanel(2), QStringLiteral("Server :EMBEDDED"));
        QVERIFY(w->tmrServerDateTime->isActive());
        QVERIFY(w->Timer2->isActive());
        QVERIFY(!w->Timer1->isActive());
        QVERIFY(!w->mnuMLedger->isEnabled());
        QCOMPARE(f.program->codes.StationCode, QStringLiteral("ON"));
        QCOMPARE(f.program->codes.SlipSuffix, QStringLiteral("C"));
        QCOMPARE(f.program->hospital.Company, QStringLiteral("TEST GENERAL HOSPITAL"));
        QCOMPARE(f.program->hospital.PhoneNum, QStringLiteral("555-0100"));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
