// The unpaid-balance override and its capitalisation of the hospital's name and address.
#include "patients/frmBalanceCheck.h"
#include "platform/components/UserComponent.h"
#include "reporting/ReportRoutines.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "support/Fixture.h"
#include "support/ReportSupport.h"
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace testing;

// Each test but properCase gets a fresh fixture from init and loses it in cleanup, so the flags,
// sign-ins and server calls of one test never reach the next.
class TestBalanceCheck : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    // Reports that recordViewers catches instead of showing; init clears it so each test sees only
    // its own reports.
    QList<ShownReport> shown;

    // The window is built on the fixture's program and shown, so visibility checks and key clicks
    // act on a live window; the caller owns it until the test ends.
    std::unique_ptr<patients::frmBalanceCheck> open()
    {
        auto w = std::make_unique<patients::frmBalanceCheck>(*f->program);
        w->show();
        return w;
    }

private slots:
    void init()
    {
        // ProperCase needs no program, so that test skips the fixture; cleanup then resets an
        // empty pointer, which does nothing.
        if (QTest::currentTestFunction() == QLatin1String("properCase"))
            return;
        f = std::make_unique<Fixture>();
        QVERIFY(f->startAsNurse());
        // The second employee that the Yes button's sign-in is scripted to use, with password
        // super9.
        f->addEmployee(QStringLiteral("S0009"), QStringLiteral("super9"), QStringLiteral("RAMOS"), QStringLiteral("LIZA"));
        placeReportFiles(*f);
        shown.clear();
        recordViewers(*f, shown, true);
        // The zip code is what the window appends to the street line with a blank, giving "45
        // Mabini Street, Port Alder 4100".
        seedPatient(f->db(), QStringLiteral("000123"), QStringLiteral("DELA CRUZ"), QStringLiteral("MARIA"), QStringLiteral("SANTOS"),
                    QStringLiteral("45 Mabini Street, Port Alder"), QStringLiteral("4100"));
        // The three datetimes come back in the report row as 01/05/2023, 01/09/2023 and
        // 01/09/2023; the single 3500 charge below makes that row's amounts 3,500.00, 0.00 and
        // 3,500.00.
        seedAdmission(f->db(), QStringLiteral("230001"), QStringLiteral("000123"), QString(), QString(),
                      QDateTime(QDate(2023, 1, 5), QTime(7, 0)), QDateTime(QDate(2023, 1, 9), QTime(13, 0)),
                      QDateTime(QDate(2023, 1, 9), QTime(15, 0)));
        seedCharge(f->db(), {QStringLiteral("G1C"), QStringLiteral("230001"), QStringLiteral("000123"), QStringLiteral("OC"),
                             QStringLiteral("OC001"), QStringLiteral("Chemotherapy Administration"), 1, 3500,
                             QDateTime(QDate(2023, 1, 6), QTime(9, 0))});
        // The window opens on this number; the hospital's name and address are stored upper-case
        // so the report header shows them after ProperCase.
        program::state<SelectedPatient>(*f->program).SelectedHospNum = QStringLiteral("000123");
        program::hospital(*f->program).Company = QStringLiteral("SAINT BRIGID MEDICAL CENTER");
        program::hospital(*f->program).Address1 = QStringLiteral("NORTH-EAST, MAIN ST.");
    }
    void cleanup() { f.reset(); }

    // The rows fix the rules: the first character keeps its case, a letter after a blank, hyphen
    // or comma is upper-cased and every other letter lower-cased, so an apostrophe starts no word;
    // "A,B" stays as it is and empty gives empty.
    void properCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("words") << QStringLiteral("CENTRAL GENERAL HOSPITAL") << QStringLiteral("Central General Hospital");
        QTest::newRow("apostrophe") << QStringLiteral("O'NEIL STREET") << QStringLiteral("O'neil Street");
        QTest::newRow("hyphen and comma") << QStringLiteral("NORTH-EAST, MAIN ST.") << QStringLiteral("North-East, Main St.");
        QTest::newRow("first keeps its case") << QStringLiteral("general hospital") << QStringLiteral("general Hospital");
        QTest::newRow("comma without blank") << QStringLiteral("A,B") << QStringLiteral("A,B");
        QTest::newRow("empty") << QString() << QString();
    }
    void properCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(patients::ProperCase(text), expected);
    }

    // The name reads "LAST, FIRST MIDDLE" from the seeded patient.
    void itNamesThePatient()
    {
        auto w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Unpaid Bill Detected"));
        QCOMPARE(w->lblPatientname->text(), QStringLiteral("DELA CRUZ, MARIA SANTOS"));
        QCOMPARE(w->patientAddress(), QStringLiteral("45 Mabini Street, Port Alder 4100"));
        QCOMPARE(w->Label1->text(), QStringLiteral("Computer record shows that the patient has an unpaid bill, Do you wish to continue?."));
        // No close button: Escape leaves it open.
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY(w->isVisible());

        // A number with no patient record: a window opened afterwards shows an empty name and
        // address.
        program::state<SelectedPatient>(*f->program).SelectedHospNum = QStringLiteral("NOBODY");
        auto unknown = open();
        QVERIFY(unknown->lblPatientname->text().isEmpty());
        QVERIFY(unknown->patientAddress().isEmpty());
    }

    // Three paths through Yes: confirmed with a working second sign-in, confirmed with the sign-in
    // cancelled by an empty user, and declined.
    void yesAsksThenSignsASecondUserIn_data()
    {
        QTest::addColumn<ui::Answer>("confirm");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("confirmed, signed in") << ui::Answer::Yes << QStringLiteral("S0009") << true;
        QTest::newRow("confirmed, sign-in cancelled") << ui::Answer::Yes << QString() << false;
        QTest::newRow("not confirmed") << ui::Answer::No << QStringLiteral("S0009") << false;
    }
    void yesAsksThenSignsASecondUserIn()
    {
        QFETCH(ui::Answer, confirm);
        QFETCH(QString, user);
        QFETCH(bool, allowed);
        auto w = open();
        // The answer and the sign-in are queued before the click that raises them; the box matches
        // the answer on the exact prompt text.
        f->box.answer(QStringLiteral("Are you sure you want to allowed this patient to Register?"), confirm);
        f->scriptSignIn(user, QStringLiteral("super9"));
        // Drops the start-up calls so only what the click triggers is counted.
        f->server().clearCalls();
        // The refusal message is expected only when the user confirmed and no second sign-in took
        // place.
        if (confirm == ui::Answer::Yes && !allowed)
            f->box.expect(QStringLiteral("Unauthorized User Please Verify MIS Department"));
        w->Command1->click();
        QCOMPARE(f->box.shown[0].text, QStringLiteral("Are you sure you want to allowed this patient to Register?"));
        QCOMPARE(f->box.shown[0].icon, ui::Icon::Question);
        QCOMPARE(f->box.shown[0].buttons, ui::Buttons::YesNo);
        // startAsNurse already showed frmSignIn once; a confirmation adds exactly one more, a
        // refusal none.
        QCOMPARE(f->host.modalShown.count(QStringLiteral("frmSignIn")), confirm == ui::Answer::Yes ? 2 : 1);
        // The flag is true, and the window hides, only when both the confirmation and the sign-in
        // succeeded.
        QCOMPARE(program::state<patients::UnpaidBalance>(*f->program).UnpaidBalanceAllowed, allowed);
        QCOMPARE(w->isVisible(), !allowed);
        // The sign-in itself is the server's access check; what the window saves comes besides it.
        auto saves = f->server().calls();
        saves.removeIf([](const auto& call) { return call.name == QLatin1String("Clinical_Area..sp_Check_User_Department_Access"); });
        if (allowed) {
            QCOMPARE(saves.size(), 1);
            // The one remaining call logs the override with the patient's number and the employee
            // who signed in.
            QCOMPARE(saves[0].name, QStringLiteral("Patient_data..sp_Adm_SaveAdmitWithBalanceLogs"));
            QCOMPARE(saves[0].args, (QVariantList{QStringLiteral("000123"), QStringLiteral("S0009")}));
            QCOMPARE(program::session(*f->program).CurrentUser->PasswordDeptCode, QStringLiteral("9"));
        } else {
            QVERIFY(saves.isEmpty());
        }
        // Whatever happened, someone is still signed in: the second user, or else the first.
        QVERIFY(program::session(*f->program).CurrentUser->Connected());
        // TEST01 is the user startAsNurse signed in; a failed second sign-in leaves that user in
        // place.
        QCOMPARE(program::session(*f->program).CurrentUser->EmployeeCode(), allowed ? QStringLiteral("S0009") : QStringLiteral("TEST01"));
        if (confirm == ui::Answer::Yes && !allowed) {
            QCOMPARE(f->box.lastText(), QStringLiteral("Unauthorized User Please Verify MIS Department"));
            QCOMPARE(f->box.shown.last().icon, ui::Icon::Critical);
            QCOMPARE(f->box.shown.last().title, QStringLiteral("Information"));
        }
    }

    void noRefuses()
    {
        // Starting from true shows that No sets the flag to false rather than leaving it as it
        // was.
        program::state<patients::UnpaidBalance>(*f->program).UnpaidBalanceAllowed = true;
        auto w = open();
        w->Command2->click();
        QVERIFY(!program::state<patients::UnpaidBalance>(*f->program).UnpaidBalanceAllowed);
        QVERIFY(!w->isVisible());
    }

    void printBalancePrintsTheConfinementBalances()
    {
        auto w = open();
        w->Command3->click();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QStringLiteral("Balance Check Report"));
        QCOMPARE(shown[0].file, QStringLiteral("ConfinementBalances.rpt"));
        // In order: the hospital number, the name, the address, the text "false", an empty string
        // and the hospital's Address1 as stored, not proper-cased.
        QCOMPARE(shown[0].values, (QVariantList{QStringLiteral("000123"), QStringLiteral("DELA CRUZ, MARIA SANTOS"),
                                               QStringLiteral("45 Mabini Street, Port Alder 4100"), QStringLiteral("false"), QString(),
                                               QStringLiteral("NORTH-EAST, MAIN ST.")}));
        // The header lines, unlike the last parameter, pass through ProperCase; the window stays
        // open after printing.
        QVERIFY(shown[0].text.startsWith(QStringLiteral("Saint Brigid Medical Center\nNorth-East, Main St.\nUNPAID CONFINEMENT BALANCES\n")));
        QVERIFY(shown[0].text.contains(QStringLiteral("230001 | In-patient | 01/05/2023 | 01/09/2023 | 01/09/2023 | 3,500.00 | 0.00 | 3,500.00")));
        QVERIFY(w->isVisible());
    }

    void theFinancialReportOpensOnBilling()
    {
        // A minimal report with a text and a date parameter and one table located in PATIENT_DATA.
        writeReportFile(*f, QStringLiteral("Two.rpt"), QStringLiteral(
            "velmor-report 1\nparameter A text\nparameter B date\n"
            "table T\n  location PATIENT_DATA.dbo.tbPatient\n  column IdNum text\nend\n"
            "layout\n<p>{{A}} {{B}}</p>\nend layout\n"));
        auto w = open();
        QVariantList values{QStringLiteral("x"), QStringLiteral("06/01/2023"), QStringLiteral("ignored")};
        // The file is asked for as two.RPT though written as Two.rpt; the opened report is read
        // back through CurrentReport.
        w->OpenMainFinancialReport(reporting::reportPath(*f->program, QStringLiteral("two.RPT")), values);
        reports::ReportPtr r = reporting::CurrentReport(*f->program);
        // The table's database part is replaced: PATIENT_DATA.dbo.tbPatient becomes
        // Billing.dbo.tbPatient, and its log-on database becomes Billing.
        QCOMPARE(r->tables().front()->Location(), QStringLiteral("Billing.dbo.tbPatient"));
        QCOMPARE(r->tables().front()->logOnInfo().database, QStringLiteral("Billing"));
        QCOMPARE(r->headerText(), QStringLiteral("Saint Brigid Medical Center"));
        QCOMPARE(r->subHeaderText(), QStringLiteral("North-East, Main St."));
        // Entries go unchanged: no date conversion; the third is never read.
        QCOMPARE(r->parameterFields()[1]->currentValue(), QVariant(QStringLiteral("06/01/2023")));
        // The caller's list keeps all three entries.
        QCOMPARE(values.size(), 3);
    }
};

QTEST_MAIN(TestBalanceCheck)
#include "tst_balancecheck.moc"
