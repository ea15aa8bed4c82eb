// The receivable entry list: its load and searches, the row click that hands the patient to
// the main window, Close, and the hand-over to Post Charges in receivable mode.
#include "platform/program/CurrentPatient.h"
#include "charges/frmCharge.h"
#include "charges/rules/ChargeChecks.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlLog.h"
#include "patients/frmSearchPatient.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "receivables/frmReceivableEntry.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/SharedState.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace testing;
using namespace receivables;

class TestReceivableEntry : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> m_fixture;
    Fixture& f() { return *m_fixture; }
    Program& program() { return *m_fixture->program; }
    shell::frmMain* main() { return shell::mainWindow(program()); }

    frmReceivableEntry& openList()
    {
        program::window<patients::frmSearchPatient>(program()).lblReceivableEntry_Click();
        if (!program::isLoaded<frmReceivableEntry>(program()))
            failTest(QStringLiteral("the list did not open"));
        return program::window<frmReceivableEntry>(program());
    }
    QStringList column(const frmReceivableEntry& w, int col)
    {
        QStringList out;
        for (int r = 1; r < w.MSHFlexList->Rows(); ++r)
            out << w.MSHFlexList->TextMatrix(r, col);
        return out;
    }
    int rowOf(const frmReceivableEntry& w, const QString& idNum)
    {
        for (int r = 1; r < w.MSHFlexList->Rows(); ++r)
            if (w.MSHFlexList->TextMatrix(r, 1) == idNum)
                return r;
        return 0;
    }
    void clickRow(frmReceivableEntry& w, int row)
    {
        w.MSHFlexList->setRow(row);
        w.MSHFlexList_Click();
    }
    QList<QToolButton*> fiveButtons()
    {
        return {main()->cmdPatientList, main()->cmdRegister, main()->cmdPharmacy, main()->cmdCSRRequest, main()->cmdResultEntry};
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<Fixture>(true);
        QVERIFY(f().startAsNurse());
    }
    void cleanup()
    {
        f().verifyDoubles();
        m_fixture.reset();
    }

    // Loading: placed in the client area, the billed accounts that take late charges (not the
    // one that does not), the format string's headers, receivable mode on, five buttons off.
    void load()
    {
        frmReceivableEntry& w = openList();
        QCOMPARE(w.windowTitle(), QStringLiteral("Receivable Entry List"));
        QVERIFY(w.frame());
        QCOMPARE(w.frame()->geometry(), QRect(ui::px(1000), ui::px(1000), ui::px(12660), ui::px(7410)));
        QCOMPARE(column(w, 1), (QStringList{"OC23-0502", "230912"}));
        QCOMPARE(column(w, 6), (QStringList{"O", "I"}));
        QCOMPARE(w.MSHFlexList->Cols(), 10);
        QCOMPARE(w.MSHFlexList->TextMatrix(0, 1), QStringLiteral("Idnum.# "));
        QCOMPARE(w.MSHFlexList->TextMatrix(0, 9), QStringLiteral(" DoctorName "));
        QCOMPARE(w.MSHFlexList->TextMatrix(rowOf(w, QStringLiteral("230912")), 9), QStringLiteral("DR. LUIS MARASIGAN"));
        QCOMPARE(w.MSHFlexList->colWidthTw(0), 0);
        QVERIFY(program::state<ChargeContext>(program()).ReceivableMode);
        for (QToolButton* b : fiveButtons())
            QVERIFY(!b->isEnabled());
        // A second show only brings it to the front: no new load.
        w.txtSearch->setText(QStringLiteral("kept"));
        f().server().clearCalls();
        program::window<patients::frmSearchPatient>(program()).lblReceivableEntry_Click();
        QCOMPARE(&program::window<frmReceivableEntry>(program()), &w);
        QCOMPARE(w.txtSearch->text(), QStringLiteral("kept"));
        for (const auto& c : f().server().calls())
            QVERIFY(!c.name.contains(QLatin1String("LoadReceivable")));
    }

    // What the list offers, Post Charges takes: every account of the load and of each search is
    // one whose bill is not closed to charges (billed and discharged), and the demo holds some.
    void offersOnlyAccountsThatTakeCharges_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QVariantList>("args");
        QTest::newRow("load") << "Clinical_Area..spVelmor_LoadReceivable_Patient" << QVariantList{};
        QTest::newRow("every last name") << "Clinical_Area..spVelmor_LoadReceivable_Patient_Seach" << QVariantList{""};
        QTest::newRow("a billed account awaiting discharge") << "Clinical_Area..spVelmor_LoadReceivable_Patient_SeachbyIdnum"
                                                             << QVariantList{"240104"};
        QTest::newRow("a billed registration awaiting discharge") << "Clinical_Area..spVelmor_LoadReceivable_Patient_SeachbyIdnum"
                                                                  << QVariantList{"OC24-0006"};
    }
    void offersOnlyAccountsThatTakeCharges()
    {
        QFETCH(QString, procedure);
        QFETCH(QVariantList, args);
        db::Connection& c = program::connection(program());
        QStringList offered;
        const db::Recordset listed = c.callProcedure(procedure, args);
        for (const QVariantList& row : listed.rows())
            offered << row.value(0).toString();
        for (const QString& id : offered)
            QVERIFY2(!charges::IsBillingDateSet(c, id), qPrintable(id + QStringLiteral(" is offered but closed to charges")));
        if (args.isEmpty() || args.first().toString().isEmpty())
            QVERIFY(!offered.isEmpty());
        else
            QCOMPARE(offered, QStringList());
    }

    void searches_data()
    {
        QTest::addColumn<bool>("byNumber");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("last name") << false << "santiago" << QStringList{"230912"};
        QTest::newRow("trailing blanks") << false << "DEL R  " << QStringList{"OC23-0502"};
        QTest::newRow("apostrophe") << false << "O'BRIEN" << QStringList{""};
        QTest::newRow("empty box") << false << "" << QStringList{"OC23-0502", "230912"};
        QTest::newRow("number") << true << "230912" << QStringList{"230912"};
        QTest::newRow("a number is exact") << true << "23091" << QStringList{""};
        QTest::newRow("number with apostrophe") << true << "OC23'0502" << QStringList{""};
    }
    // The typed text reaches the procedure unchanged; Enter runs only its box's search; a search
    // that finds nothing leaves the laid-out empty grid.
    void searches()
    {
        QFETCH(bool, byNumber);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        frmReceivableEntry& w = openList();
        QLineEdit* box = byNumber ? w.txtSearchbyIdnum : w.txtSearch;
        QLineEdit* other = byNumber ? w.txtSearch : w.txtSearchbyIdnum;
        box->setText(typed);
        other->setText(QStringLiteral("ZZZ"));
        f().server().clearCalls();
        QTest::keyClick(box, Qt::Key_Return);
        const auto calls = f().server().calls();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].name, byNumber ? QStringLiteral("Clinical_Area..spVelmor_LoadReceivable_Patient_SeachbyIdnum")
                                         : QStringLiteral("Clinical_Area..spVelmor_LoadReceivable_Patient_Seach"));
        QCOMPARE(calls[0].args, QVariantList{typed});
        QCOMPARE(column(w, 1), found);
        QCOMPARE(w.MSHFlexList->TextMatrix(0, 2), QStringLiteral("Hospnum #"));
        // The button runs the same search.
        f().server().clearCalls();
        (byNumber ? w.cmdSearchIdnum : w.cmdSearch)->click();
        QCOMPARE(f().server().calls().size(), 1);
    }

    // A row click: the four banner boxes and the billing date, the frame shown, the caption, the
    // five buttons off; the blank row of an empty grid changes nothing.
    void rowClick()
    {
        testing::setPatient(main(), &program::CurrentPatient::Name, QStringLiteral("EARLIER, PATIENT"));
        testing::setPatient(main(), &program::CurrentPatient::BillingDate, QString());
        frmReceivableEntry& w = openList();
        main()->cmdPharmacy->setEnabled(true);
        main()->cmdPostCharge->setText(QStringLiteral("Post Charge"));
        clickRow(w, rowOf(w, QStringLiteral("230912")));
        QCOMPARE(main()->txtIDNum->text(), QStringLiteral("230912"));
        QCOMPARE(main()->txtHospNum->text(), QStringLiteral("002223"));
        QVERIFY(main()->txtPatName->text().startsWith(QLatin1String("SANTIAGO, CARMELITA")));
        QCOMPARE(main()->txtPatInOut->text(), QStringLiteral("I"));
        QVERIFY(!main()->txtBillingDate->text().isEmpty());
        QVERIFY(!main()->fraPat->isHidden());
        QCOMPARE(main()->cmdPostCharge->text(), QStringLiteral("Receivable Entry"));
        for (QToolButton* b : fiveButtons())
            QVERIFY(!b->isEnabled());
        QCOMPARE(w.IdNum, QStringLiteral("230912"));

        w.txtSearch->setText(QStringLiteral("NOBODY"));
        w.cmdSearch_Click();
        clickRow(w, 1);
        QCOMPARE(main()->txtIDNum->text(), QStringLiteral("230912"));
        QVERIFY(!main()->txtBillingDate->text().isEmpty());
    }

    void close_data()
    {
        QTest::addColumn<QVariantList>("rights");
        QTest::addColumn<bool>("pharmacyAndSupply");
        QTest::newRow("every right") << QVariantList{1, 1, 1, 1, 1, 1, 1, 1, 1, 1} << true;
        QTest::newRow("no pharmacy, no supply") << QVariantList{1, 1, 1, 0, 0, 1, 1, 1, 1, 1} << false;
    }
    // Close: receivable mode off, "Post Charge", the hidden buttons on, the others as the
    // employee's rights say; the banner keeps the last patient.
    void close()
    {
        QFETCH(QVariantList, rights);
        QFETCH(bool, pharmacyAndSupply);
        f().setRights(QStringLiteral("TEST01"), rights);
        frmReceivableEntry& w = openList();
        clickRow(w, rowOf(w, QStringLiteral("OC23-0502")));
        w.cmdClose->click();
        QVERIFY(!program::isLoaded<frmReceivableEntry>(program()));
        QVERIFY(!program::state<ChargeContext>(program()).ReceivableMode);
        QCOMPARE(main()->cmdPostCharge->text(), QStringLiteral("Post Charge"));
        QVERIFY(main()->cmdPatientList->isEnabled());
        QVERIFY(main()->cmdRegister->isEnabled());
        QVERIFY(main()->cmdResultEntry->isEnabled());
        QCOMPARE(main()->cmdPharmacy->isEnabled(), pharmacyAndSupply);
        QCOMPARE(main()->cmdCSRRequest->isEnabled(), pharmacyAndSupply);
        QCOMPARE(main()->txtIDNum->text(), QStringLiteral("OC23-0502"));
        // Opened again, it loads afresh.
        frmReceivableEntry& again = openList();
        QCOMPARE(again.txtSearch->text(), QString());
        QVERIFY(program::state<ChargeContext>(program()).ReceivableMode);
    }

    // A list that cannot be loaded (here a table gone from the data folder) leaves no receivable
    // entry behind: no mode, the work buttons and Post Charge's caption back, and no empty frame
    // in the main window; its failure goes on to the program's guard.
    void aListThatCannotLoadLeavesNoReceivableEntry()
    {
        {
            const db::sqllog::Origin own(db::sqllog::Test);
            f().db().execute(QStringLiteral("DROP TABLE PATIENT_DATA.tbOutPatient"));
        }
        auto& search = program::window<patients::frmSearchPatient>(program());
        QVERIFY_THROWS_EXCEPTION(db::DbError, search.lblReceivableEntry_Click());
        QVERIFY(!program::isLoaded<frmReceivableEntry>(program()));
        QVERIFY(!program::state<ChargeContext>(program()).ReceivableMode);
        QCOMPARE(main()->cmdPostCharge->text(), QStringLiteral("Post Charge"));
        for (QToolButton* b : fiveButtons())
            QVERIFY(b->isEnabled());
        for (QMdiSubWindow* frame : main()->mdiArea()->subWindowList())
            QVERIFY(frame->widget());
    }

    // While the list is open, Post Charge takes a closed account only when the list offers it:
    // one picked in the list, not one the patient search picked meanwhile whose bill is not open
    // to late charges (billed, not yet discharged: closed to every charge).
    void takesOnlyTheClosedAccountsItOffers_data()
    {
        QTest::addColumn<QString>("picked");   // "list", or the patient search's category and number
        QTest::addColumn<int>("category");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a billed admission picked in the list") << "230912" << -1 << true;
        QTest::newRow("a billed admission awaiting discharge, picked in the search") << "240104" << 0 << false;
        QTest::newRow("a billed registration awaiting discharge, picked in the search") << "OC24-0006" << 1 << false;
        QTest::newRow("an open admission picked in the search") << "240101" << 0 << true;
    }
    void takesOnlyTheClosedAccountsItOffers()
    {
        QFETCH(QString, picked);
        QFETCH(int, category);
        QFETCH(bool, opens);
        frmReceivableEntry& w = openList();
        if (category < 0) {
            clickRow(w, rowOf(w, picked));
        } else {
            auto& search = program::window<patients::frmSearchPatient>(program());
            search.optPatientType[category]->setChecked(true);
            for (QLineEdit* box : search.txtSearch)
                box->clear();
            search.txtSearch[2]->setText(picked);
            search.vkCommand1->click();
            const auto found = search.ListView1->findItems(picked, Qt::MatchExactly, 1);
            QCOMPARE(found.size(), 1);
            search.SelectPatient(found.first());
        }
        QCOMPARE(program::currentPatient(program()).IdNum, picked);
        QCOMPARE(program::currentPatient(program()).BillingDate.isEmpty(), picked == QLatin1String("240101"));
        QString opened;
        f().host.onceModal<charges::frmCharge>([&](charges::frmCharge* charge) { opened = charge->txtIdnum->text(); });
        if (!opens)
            f().box.expectContaining(QStringLiteral("has already been closed"));
        main()->cmdPostCharge->click();
        QCOMPARE(opened, opens ? picked : QString());
        if (!opens)
            QVERIFY(f().box.lastText().contains(QLatin1String("immediateley")));
        QVERIFY(program::state<ChargeContext>(program()).ReceivableMode);
    }

    // The hand-over: a billed patient chosen in the list opens Post Charges captioned
    // "Receivable Entry", not refused as a closed account.
    void handsOverToPostCharges()
    {
        frmReceivableEntry& w = openList();
        clickRow(w, rowOf(w, QStringLiteral("230912")));
        QString caption, idNum;
        f().host.onceModal<charges::frmCharge>([&](charges::frmCharge* charge) {
            caption = charge->windowTitle();
            idNum = charge->txtIdnum->text();
        });
        main()->cmdPostCharge->click();
        QCOMPARE(caption, QStringLiteral("Receivable Entry"));
        QCOMPARE(idNum, QStringLiteral("230912"));
        for (QToolButton* b : fiveButtons())
            QVERIFY(!b->isEnabled());
        // After Close the same billed patient is refused.
        w.cmdClose_Click();
        f().box.expectContaining(QStringLiteral("has already been closed"));
        main()->cmdPostCharge->click();
        QVERIFY(f().box.lastText().contains(QLatin1String("immediateley")));
    }
};

QTEST_MAIN(TestReceivableEntry)
#include "tst_receivableentry.moc"
