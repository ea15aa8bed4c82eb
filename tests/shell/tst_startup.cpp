// Start-up, the server clock and shutdown of the main window.
#include "platform/components/Components.h"
#include "platform/components/PatientSearch.h"
#include "platform/components/UserComponent.h"
#include "platform/agent/Character.h"
#include "platform/db/DbError.h"
#include "shell/Session.h"
#include "shell/SharedState.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include <QDir>
#include <QImage>
#include <QMdiArea>
#include <QTest>

using namespace testing;

namespace {
// A patient-search component that cannot work on the connection it is given.
class RefusingPatientSearch : public components::clsPatientSearch {
public:
    bool InitConnection(db::ConnectionPtr, const QString&) override { return false; }
};

void seedNurse(Fixture& f)
{
    f.addEmployee(QStringLiteral("TEST01"), QStringLiteral("secret"), QStringLiteral("NURSE"), QStringLiteral("TESTING"));
    f.allRights(QStringLiteral("TEST01"));
}
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void startsSignedInWithCaptionAndClock()
    {
        Fixture f;
        f.server().freezeAt(QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)));
        shell::frmMain* w = f.startAsNurse();
        QVERIFY(w);
        QVERIFY(!f.program->ended());
        QCOMPARE(w->windowTitle(), QStringLiteral("TORVIK - CHEMOTHERAPY DEPARTMENT. Version: 1.0.0"));
        QCOMPARE(f.program->connection().defaultDatabase(), QStringLiteral("CLINICAL_AREA"));
        QCOMPARE(f.program->connection().commandTimeout(), 120);
        QCOMPARE(f.program->session.SharedConnection, f.program->connectionPtr());
        QCOMPARE(f.program->session.ServerDateTime, QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)));
        QVERIFY(w->tmrServerDateTime->isActive());
        QCOMPARE(w->tmrServerDateTime->interval(), 1000);
        QVERIFY(w->Timer2->isActive());
        QVERIFY(!w->Timer1->isActive());
        QVERIFY(!w->tmrNotice->isActive());
        QVERIFY(!w->mnuMLedger->isEnabled());
        QVERIFY(!w->fraPat->isVisible());
        QVERIFY(w->Agent1());
        QVERIFY(!w->Agent1()->isVisible());
        QCOMPARE(f.program->codes.SystemCode, QStringLiteral("8"));
        QCOMPARE(f.program->codes.ModuleWord, QStringLiteral("VELMOR"));
        QCOMPARE(f.program->codes.PasswordDeptCode, QStringLiteral("9"));
        QCOMPARE(f.program->codes.StationCode, QStringLiteral("ON"));
        QCOMPARE(f.program->codes.SlipSuffix, QStringLiteral("C"));
        QCOMPARE(f.program->hospital.Company, QStringLiteral("TEST GENERAL HOSPITAL"));
        QCOMPARE(f.program->hospital.Address1, QStringLiteral("1 Test Street"));
        QCOMPARE(f.program->hospital.PhoneNum, QStringLiteral("555-0100"));
        QCOMPARE(f.program->hospital.AllowZeroOnHand, QStringLiteral("0"));
        // Components are created in their order, the user component first.
        QCOMPARE(f.program->factory().created(),
                 (QStringList{"TORVIK_User.clsCurrentUser", "Varnolt.LabResultViewer", "Brellin.clsDrug",
                              "Quorvane.clsPatientSearch", "Ostavel.clsListDrugs", "Pirlode.KeyPress", "Fenwarra.clsCodeSearch",
                              "Pirlode.KeyPress", "Ulvenna.clsSOA", "Nolvary.ICDCodeSearch", "Selvaro.clsRequest",
                              "Selvaro.clsResults", "Selvaro.clsConfinementResults", "Selvaro.clsConfinement",
                              "Drossane.clshemomain", "Ostavel.clsListDrugs"}));
        auto& c = f.program->components();
        QVERIFY(c.drug->connection());
        QVERIFY(c.drugList->connection());
        QVERIFY(!c.listDrugs->DrugsORCSR);
        QCOMPARE(c.drug->initConnectCalls(), 2);
        QCOMPARE(c.hemoMain->Connection, f.program->session.SharedConnection);
        QCOMPARE(c.icdCodeSearch->ActiveConnection, f.program->connectionPtr());
        QVERIFY(c.codeSearch->SearchMode && c.codeSearch->initialized());
    }

    void statusBarShowsInitialClockUntilFirstTick()
    {
        Fixture f;
        f.server().freezeAt(QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)));
        shell::frmMain* w = f.startAsNurse();
        QVERIFY(w);
        QCOMPARE(w->statusPanel(1), QStringLiteral("TESTING NURSE"));
        QCOMPARE(w->statusPanel(2), QStringLiteral("Server :EMBEDDED"));
        QCOMPARE(w->statusPanel(3), QStringLiteral("Saturday, December 30, 1899"));
        QCOMPARE(w->statusPanel(4), QStringLiteral("12:00 AM"));
        w->tmrServerDateTime_Timer();
        QCOMPARE(w->statusPanel(3), QStringLiteral("Saturday, December 12, 2026"));
        QCOMPARE(w->statusPanel(4), QStringLiteral("02:05 PM"));
        f.server().freezeAt(QDateTime(QDate(2026, 12, 13), QTime(0, 1, 0)));
        w->tmrServerDateTime_Timer();
        QCOMPARE(w->statusPanel(3), QStringLiteral("Sunday, December 13, 2026"));
        QCOMPARE(w->statusPanel(4), QStringLiteral("12:01 AM"));
    }

    void secondCopyIsRefused()
    {
        Fixture f;
        QVERIFY(f.startAsNurse());
        Fixture other;
        ProgramPaths paths = f.program->paths();
        Program second(other.box, other.host, paths);
        shell::frmMain w(second);
        other.box.expect(QStringLiteral("Program Already Open"));
        QVERIFY(!w.Form_Load());
        QVERIFY(second.ended());
        QCOMPARE(other.box.shown.size(), 1);
        QCOMPARE(other.box.shown[0].text, QStringLiteral("Program Already Open"));
        QCOMPARE(other.box.shown[0].title, QStringLiteral("Message"));
        QCOMPARE(other.box.shown[0].icon, ui::Icon::Information);
        QVERIFY(second.factory().created().isEmpty());
        QVERIFY(!f.program->ended());
    }

    void cancelledSignInEndsBeforeAnyOtherComponent()
    {
        Fixture f;
        seedNurse(f);
        f.addHospitalRow();
        QVERIFY(!f.start(QString(), QString()));
        QVERIFY(f.program->ended());
        QCOMPARE(f.program->factory().created(), QStringList{"TORVIK_User.clsCurrentUser"});
        QVERIFY(f.box.shown.isEmpty());
    }

    void missingCharacterFileEndsWithoutCaption()
    {
        Fixture f;
        seedNurse(f);
        f.addHospitalRow();
        QFile::remove(QDir(f.programFolder()).filePath(QStringLiteral("merlin.acs")));
        const QString path = QDir::toNativeSeparators(QDir(f.programFolder()).filePath(QStringLiteral("merlin.acs")));
        f.box.expect(QStringLiteral("Verify ") + path);
        QVERIFY(!f.start());
        QVERIFY(f.program->ended());
        QCOMPARE(f.box.lastText(), QStringLiteral("Verify ") + path);
        QCOMPARE(f.box.shown.last().title, QStringLiteral("VELMOR"));
        QCOMPARE(f.program->mainWindow()->windowTitle(), QString());
        QCOMPARE(f.program->factory().created().size(), 16);   // every component was created first
    }

    void backgroundFromProgramFolderElseParent_data()
    {
        QTest::addColumn<bool>("inProgramFolder");
        QTest::addColumn<bool>("inParent");
        QTest::addColumn<QString>("expected");   // "program", "parent" or "" (none shown)
        QTest::newRow("program folder") << true << true << "program";
        QTest::newRow("parent only") << false << true << "parent";
        QTest::newRow("neither") << false << false << "";
    }
    void backgroundFromProgramFolderElseParent()
    {
        QFETCH(bool, inProgramFolder);
        QFETCH(bool, inParent);
        QFETCH(QString, expected);
        Fixture f;
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const QString here = QDir(f.programFolder()).filePath(QStringLiteral("background.jpg"));
        QDir parentDir(f.programFolder());
        parentDir.cdUp();
        const QString parent = parentDir.filePath(QStringLiteral("background.jpg"));
        if (inProgramFolder)
            QVERIFY(picture.save(here));
        if (inParent)
            QVERIFY(picture.save(parent));
        shell::frmMain* w = f.startAsNurse();
        QVERIFY(w);
        const QString shown = w->mdiArea()->background().textureImage().isNull() ? QString()
                              : (w->BackgroundPath == here ? QStringLiteral("program") : QStringLiteral("parent"));
        QCOMPARE(shown, expected);
    }

    void hospitalRowNullRules_data()
    {
        QTest::addColumn<QVariant>("clientName");
        QTest::addColumn<QVariant>("seniorIpd");
        QTest::addColumn<QVariant>("byGeneric");
        QTest::addColumn<QString>("expectedClient");
        QTest::addColumn<bool>("expectedSenior");
        QTest::addColumn<bool>("expectedGeneric");
        QTest::newRow("nulls") << QVariant() << QVariant() << QVariant() << "" << false << false;
        QTest::newRow("empty switch") << QVariant("ABC") << QVariant("") << QVariant(0) << "ABC" << false << false;
        QTest::newRow("set") << QVariant("ABC ") << QVariant(1) << QVariant(1) << "ABC " << true << true;
    }
    void hospitalRowNullRules()
    {
        QFETCH(QVariant, clientName);
        QFETCH(QVariant, seniorIpd);
        QFETCH(QVariant, byGeneric);
        QFETCH(QString, expectedClient);
        QFETCH(bool, expectedSenior);
        QFETCH(bool, expectedGeneric);
        Fixture f;
        seedNurse(f);
        f.addHospitalRow({{QStringLiteral("ClientName"), clientName}, {QStringLiteral("scdgetipdprice"), seniorIpd},
                          {QStringLiteral("ByGeneric"), byGeneric}, {QStringLiteral("Company"), QVariant()},
                          {QStringLiteral("PhoneNum"), QVariant()}});
        QVERIFY(f.start());
        const HospitalInfo& h = f.program->hospital;
        QCOMPARE(h.ClientName, expectedClient);
        QCOMPARE(h.SeniorGetsIpdPrice, expectedSenior);
        QCOMPARE(h.ByGeneric, expectedGeneric);
        QCOMPARE(h.ByGenericSearch, expectedGeneric);
        QCOMPARE(h.Company, QString());
        QCOMPARE(h.PhoneNum, QString());
        // By generic names the request windows' pick list is the generic one.
        QCOMPARE(f.program->components().drugList->progId(),
                 expectedGeneric ? QStringLiteral("Tamsoret.clsListGeneric") : QStringLiteral("Ostavel.clsListDrugs"));
    }

    void refusedPatientSearchStopsTheConnectionChain()
    {
        Fixture f;
        f.program->factory().setMaker(QStringLiteral("Quorvane.clsPatientSearch"),
                                      [] { return std::make_shared<RefusingPatientSearch>(); });
        QVERIFY(f.startAsNurse());
        auto& c = f.program->components();
        QCOMPARE(c.drug->initConnectCalls(), 1);   // only the second, unconditional connection
        QVERIFY(c.drug->connection());
        QVERIFY(!c.drugList->connection());
        QVERIFY(c.listDrugs->DrugsORCSR);
    }

    void hospitalInfoAndClockKeepValuesWithoutARow()
    {
        Fixture f;
        QVERIFY(f.startAsNurse());
        shell::frmMain* w = f.program->mainWindow();
        f.program->session.ServerDateTime = QDateTime(QDate(2020, 1, 1), QTime(1, 2, 3));
        f.db().execute(QStringLiteral("delete from PATIENT_DATA..tbHospitalInfo"));
        QVERIFY(!w->GetHospitalInfo());
        QCOMPARE(f.program->hospital.PhoneNum, QStringLiteral("555-0100"));
        w->tmrServerDateTime_Timer();
        QCOMPARE(f.program->session.ServerDateTime, QDateTime(QDate(2020, 1, 1), QTime(1, 2, 3)));
    }

    void hospitalTableWithoutItsColumnsIsAnError()
    {
        Fixture f;
        seedNurse(f);
        f.addHospitalRow();
        f.db().execute(QStringLiteral("alter table PATIENT_DATA.tbHospitalInfo drop column TinNo"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, f.start());
    }

    void departmentSettingsAreNeverLoadedButTheLoaderWorks()
    {
        Fixture f;
        f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbDorvanSettings (HemoPackageId, EnableAssessment,"
                                      " AllowPrintRequestForm) values (null, 1, null)"));
        shell::frmMain* w = f.startAsNurse();
        const DepartmentSettings& d = f.program->state<DepartmentSettings>();
        QVERIFY(!d.EnableAssessment);
        QVERIFY(d.HemoPackageId.isEmpty());
        w->LoadDepartmentSettings();
        QCOMPARE(d.HemoPackageId, QStringLiteral("0"));
        QCOMPARE(d.ShowPackagedetail, QStringLiteral("0"));
        QVERIFY(d.EnableAssessment);
        QVERIFY(!d.AllowPrintRequestForm);
    }

    void hiddenEntriesAndTheirKeysAreOutOfReach()
    {
        Fixture f;
        shell::frmMain* w = f.startAsNurse();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        int lockShown = 0;
        f.host.onModal(QStringLiteral("frmStandBy"), [&lockShown](QWidget* lock) { ++lockShown; static_cast<QDialog*>(lock)->reject(); });
        QTest::keyClick(w, Qt::Key_X, Qt::ControlModifier);   // hidden Request > Exit
        QVERIFY(!f.program->ended());
        QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);   // Maintenance > Lock
        QCOMPARE(lockShown, 1);
        // Without the Maintenance menu its key is out of reach too.
        w->mnuMaintenance->setEnabled(false);
        QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(lockShown, 1);
    }

    void exitEndsTheProgram()
    {
        Fixture f;
        shell::frmMain* w = f.startAsNurse();
        QVERIFY(w);
        w->mnuExit2->trigger();
        QVERIFY(f.program->ended());
        Fixture g;
        shell::frmMain* w2 = g.startAsNurse();
        w2->close();
        QVERIFY(g.program->ended());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
