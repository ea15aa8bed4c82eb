// The item, doctor's-fee and supply look-ups of the older entry windows, and their save and slip.
#include "platform/program/CashState.h"
#include "cash/ItemLookups.h"
#include "cash/rules/CashPatients.h"
#include "cash/rules/OlderAssessmentSave.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/components/DrugList.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FloatingBoxEditor.h"
#include <QLineEdit>
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/SharedState.h"
#include "support/Fixture.h"
#include "support/Scripted.h"
#include "support/ScriptedCodeSearch.h"
#include "support/ReportSupport.h"
#include <QTest>

using namespace testing;
using namespace cash;

namespace {

// Drug-list double whose ShowList never opens a window: each call is recorded as "title|typed
// text|location" and the scripted answer is returned, or the typed text itself when no answer is
// set, so a test both steers the pick and reads back what the list was asked.
class ScriptedDrugList : public components::clsListDrugs {
public:
    // The list never opens a window of its own here: ShowList is answered below.
    ScriptedDrugList() : components::clsListDrugs(noWindows()) {}
    // Function-local static, built on the first call and shared by every ScriptedDrugList, so the
    // host outlives each list that borrows it.
    static ui::WindowHost& noWindows()
    {
        static testing::ScriptedWindowHost host;
        return host;
    }
    // Code handed back by ShowList; init clears it before each test, which makes the list echo the
    // typed text.
    QString answer;
    QStringList shown;
    QString ShowList(const QString& text, bool, const QString& location) override
    {
        // Section 2 of this record is the location, read by the tests with section('|', 2);
        // "Pharmacy Dept|dexa|PH01" is one such record.
        shown << ListTitle + QStringLiteral("|") + text + QStringLiteral("|") + location;
        return answer.isEmpty() ? text : answer;
    }
};

// Builds a scripted other-revenue item; QStringList::value returns an empty string past the end,
// so {"999"} fills only RateA and a five-rate list leaves RateF empty.
components::clsCodeSearch::OtherRevenueItem item(const QString& code, const QString& name, QStringList rates)
{
    components::clsCodeSearch::OtherRevenueItem i;
    i.ResultCode = code;
    i.OtherRevenue = name;
    i.RateA = rates.value(0);
    i.RateB = rates.value(1);
    i.RateC = rates.value(2);
    i.RateD = rates.value(3);
    i.RateE = rates.value(4);
    i.RateF = rates.value(5);
    return i;
}

} // namespace

class TestOlderLookups : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> m_fixture;
    Fixture& f() { return *m_fixture; }
    Program& program() { return *m_fixture->program; }
    // The doubles are installed into the program's components once in initTestCase and shared by
    // all tests; init clears what they recorded.
    std::shared_ptr<ScriptedCodeSearch> m_search;
    std::shared_ptr<ScriptedDrugList> m_list;
    std::unique_ptr<ui::FlexGrid> m_grid;
    std::unique_ptr<QLineEdit> m_box;
    std::unique_ptr<ui::FloatingBoxEditor> m_editor;
    // Values the host callbacks below read and write, standing in for the entry window; init
    // resets each before every test.
    QString m_entry, m_idNum, m_hospNum;
    bool m_senior = false, m_duplicate = false, m_unique = true;

    // Builds the look-ups over a LookupHost whose callbacks capture this, so a test steers
    // duplicate and unique checks, senior pricing and the admission and hospital numbers just by
    // setting the members before calling; a new object is made for each call.
    OlderItemLookups lookups(const LookupSettings& settings)
    {
        LookupHost host;
        host.entryText = [this] { return m_entry; };
        host.setEntryText = [this](const QString& t) { m_entry = t; };
        host.isDuplicateItem = [this](int, const QString&, const QString&) { return m_duplicate; };
        host.isItemUnique = [this](const QString&, const QString&, int) { return m_unique; };
        host.checkCode = [this](const QString& code) { return m_editor->Check_Code(code); };
        // Writes each (column, text) pair into the grid's current row, so line() has to set the
        // row before any look-up fills it.
        host.setLine = [this](const QList<std::pair<int, QString>>& cells) {
            for (const auto& [column, text] : cells)
                m_grid->setTextMatrix(m_grid->Row(), column, text);
        };
        host.seniorPrice = [this] { return m_senior; };
        host.admissionNumber = [this] { return m_idNum; };
        host.hospitalNumber = [this] { return m_hospNum; };
        return OlderItemLookups(program(), *m_grid, settings, host);
    }
    // A line whose department was committed: row 1, code column current.
    void line(const QString& department, const QString& name = QString(), const QString& stock = QStringLiteral("N"),
              const QString& location = QString())
    {
        // Columns as the tests use them: 1 department, 3 name, 9 stock flag, 10 location; row 1 is
        // made current with the code column 2 under the cursor.
        m_grid->setTextMatrix(1, 1, department);
        m_grid->setTextMatrix(1, 3, name);
        m_grid->setTextMatrix(1, 9, stock);
        m_grid->setTextMatrix(1, 10, location);
        m_grid->setRow(1);
        m_grid->setCol(2);
    }
    // The four cells compared after a look-up: code, text, price and column 8, the price-entry
    // flag that reads "Y" when the price is typed and "N" when it comes from a rate.
    QStringList row(int r = 1)
    {
        return {m_grid->TextMatrix(r, 2), m_grid->TextMatrix(r, 3), m_grid->TextMatrix(r, 4), m_grid->TextMatrix(r, 8)};
    }

private slots:
    // One fixture serves the whole class, so program state set by a test carries into the next
    // unless init clears it.
    void initTestCase()
    {
        m_fixture = std::make_unique<Fixture>(true);
        QVERIFY(f().startAsNurse());
        m_search = std::make_shared<ScriptedCodeSearch>(f().host);
        // With the section recorded, scripted items are keyed by department followed by code, as
        // the keys below show ("LBLB0001" is LB0001 in department LB), and each question is logged
        // with its section in m_search->asked.
        m_search->recordSection = true;   // the look-ups answer from the row's department
        m_list = std::make_shared<ScriptedDrugList>();
        program::components(program()).codeSearch = m_search;
        program::components(program()).listDrugs = m_list;
        // Six rates, A to F; room class A prices this item at 350.00, C at 420.00 and E at 490.00,
        // as otherRevenueByClass expects.
        m_search->items.insert(QStringLiteral("LBLB0001"), item("LB0001", "Complete Blood Count", {"350", "385", "420", "455", "490", "525"}));
        // Rate C is "0" and only five rates are given, so RateF stays empty; class C is priced
        // 0.00 with the typed-price flag in aZeroClassRateIsTyped.
        m_search->items.insert(QStringLiteral("HCHC001"), item("HC001", "Hemodialysis Kit", {"1200", "1300", "0", "1500", "1600"}));
        // Found under H2 for the typed code PH1021, so this other-revenue item takes the line over
        // even after the drug list has answered.
        m_search->items.insert(QStringLiteral("H2PH1021"), item("H2X", "Drug As Service", {"999"}));
        m_search->doctors.insert(QStringLiteral("D0107"), {QStringLiteral("D0107"), QStringLiteral("LUIS"), QStringLiteral("MARASIGAN"),
                                                           QStringLiteral("REYES")});
    }
    // The editor is dropped first because it holds pointers to the grid and the box that are
    // replaced next; then a fresh 15-column, 4-row grid is built for each test.
    void init()
    {
        m_editor.reset();
        m_box.reset();
        m_grid = std::make_unique<ui::FlexGrid>();
        m_grid->setCols(15);
        m_grid->setRows(4);
        m_box = std::make_unique<QLineEdit>();
        m_editor = std::make_unique<ui::FloatingBoxEditor>(m_grid.get(), m_box.get(), f().box, ui::FloatingBoxSettings{});
        m_entry.clear();
        m_duplicate = false;
        m_unique = true;
        m_senior = false;
        m_idNum = QStringLiteral("240101");
        m_hospNum = QStringLiteral("000123");
        m_list->answer.clear();
        m_list->shown.clear();
        m_search->asked.clear();
        // Shared state of the single fixture: a stale room class or ledger flag would change the
        // prices found by the following test.
        program::state<SelectedPatient>(program()).RoomClassID.clear();
        program::state<program::CashSession>(program()).LedgerOutPatient = false;
    }
    // Checks that every message the test expected on f().box was shown.
    void cleanup() { f().verifyDoubles(); }

    // Other-revenue items priced by the room class of the window's own admission.
    void otherRevenueByClass_data()
    {
        // Written to room 301 before the look-up; the test then checks the look-up copied it into
        // SelectedPatient.RoomClassID.
        QTest::addColumn<QString>("roomClass");   // of room 301 for this test
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("A") << "A" << "LB0001" << QStringList{"LB0001", "Complete Blood Count", "350.00", "N"};
        QTest::newRow("C") << "C" << "LB0001" << QStringList{"LB0001", "Complete Blood Count", "420.00", "N"};
        QTest::newRow("E") << "E" << "LB0001" << QStringList{"LB0001", "Complete Blood Count", "490.00", "N"};
        // Class F, and an empty class, give 0.00 with flag "Y": the price has to be typed.
        QTest::newRow("F: typed price") << "F" << "LB0001" << QStringList{"LB0001", "Complete Blood Count", "0.00", "Y"};
        QTest::newRow("empty class: typed price") << "" << "LB0001" << QStringList{"LB0001", "Complete Blood Count", "0.00", "Y"};
    }
    void otherRevenueByClass()
    {
        QFETCH(QString, roomClass);
        QFETCH(QString, code);
        QFETCH(QStringList, cells);
        f().db().execute(QStringLiteral("update BUILD_FILE..tbCoRoom set RoomClassID = ? where RoomID = '301'"), {roomClass});
        line(QStringLiteral("LB"));
        QString typed = code;
        // LookupItem takes the code by reference and may change it (noCurrentRecordEmptiesTheCode
        // sees it emptied), so a copy is passed.
        QVERIFY(lookups(LookupSettings::Assessment()).LookupItem(typed));
        QCOMPARE(row(), cells);
        QCOMPARE(program::state<SelectedPatient>(program()).RoomClassID, roomClass);
    }

    // Under the Receivable settings the preset class C is used as it stands; HC001's class-C rate
    // of "0" gives 0.00 and the typed-price flag.
    void aZeroClassRateIsTyped()
    {
        program::state<SelectedPatient>(program()).RoomClassID = QStringLiteral("C");
        line(QStringLiteral("HC"));
        QString typed = QStringLiteral("HC001");
        QVERIFY(lookups(LookupSettings::Receivable()).LookupItem(typed));   // the receivable keeps RoomClassID
        QCOMPARE(row(), (QStringList{"HC001", "Hemodialysis Kit", "0.00", "Y"}));
    }

    // A cash patient found by search is priced by its own admission, not the main window's.
    void roomClassFollowsTheWindowsPatient_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("roomClass");
        // The first three rows expect class A from room 301 with the default fixture data; an
        // admission number that is not found gives an empty class.
        QTest::newRow("no number") << "" << "000123" << "A";
        QTest::newRow("number ending in B") << "240101B" << "000123" << "A";
        QTest::newRow("walk-in hospital number") << "240101" << "WI-04041" << "A";
        QTest::newRow("admission not found") << "999999" << "000123" << "";
    }
    void roomClassFollowsTheWindowsPatient()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, hospNum);
        QFETCH(QString, roomClass);
        // Set to a value that must not be used: Validate_RoomClassID is expected to go by the
        // host's hospitalNumber, that is m_hospNum.
        program::state<SelectedPatient>(program()).SelectedHospNum = QStringLiteral("WALKIN");   // the main window's: not read
        m_hospNum = hospNum;
        QCOMPARE(lookups(LookupSettings::Assessment()).Validate_RoomClassID(idNum), roomClass);
    }

    // H2 and HC open the drug list first; the other-revenue search still runs after it.
    void drugDepartments_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("cells");
        // Drug departments open the list at their own location, 46 for H2 and 45 for HC; in the
        // third row the code PH1021 also has the other-revenue item keyed "H2PH1021", which
        // replaces the drug's cells.
        QTest::newRow("H2 drug at the in-patient price") << "H2" << "PH1150" << "46"
                                                         << QStringList{"PH1150", "Dexamethasone 4mg amp", "65.00", "N"};
        QTest::newRow("HC supply") << "HC" << "CS0101" << "45" << QStringList{"CS0101", "IV Set, Macro", "95.00", "N"};
        QTest::newRow("an other-revenue item replaces the drug") << "H2" << "PH1021" << "46"
                                                                 << QStringList{"H2X", "Drug As Service", "999.00", "N"};
    }
    void drugDepartments()
    {
        QFETCH(QString, department);
        QFETCH(QString, typed);
        QFETCH(QString, location);
        QFETCH(QStringList, cells);
        // Class A on room 301 for every row, so the third row's item takes RateA, 999.00.
        f().db().execute(QStringLiteral("update BUILD_FILE..tbCoRoom set RoomClassID = 'A' where RoomID = '301'"));
        line(department);
        // The drug list is fed the entry text through the host's entryText callback as well as the
        // code passed in.
        m_entry = typed;
        QString code = typed;
        QVERIFY(lookups(LookupSettings::Assessment()).LookupItem(code));
        QCOMPARE(row(), cells);
        // The location given to the list is also left in CashSession.CurrentLocationID.
        QCOMPARE(m_list->shown.value(0).section(QLatin1Char('|'), 2), location);
        QCOMPARE(program::state<program::CashSession>(program()).CurrentLocationID, location);
    }

    void receivableDrugsFollowTheLedger_data()
    {
        QTest::addColumn<bool>("ledgerOutPatient");
        QTest::addColumn<QString>("price");
        QTest::newRow("in-patient ledger") << false << "65.00";
        QTest::newRow("out-patient ledger") << true << "72.50";
    }
    // Department HY under the Receivable settings opens the list at location 155 and prices by the
    // ledger: 65.00 for the in-patient ledger, 72.50 for the out-patient one.
    void receivableDrugsFollowTheLedger()
    {
        QFETCH(bool, ledgerOutPatient);
        QFETCH(QString, price);
        program::state<program::CashSession>(program()).LedgerOutPatient = ledgerOutPatient;
        line(QStringLiteral("HY"));
        m_entry = QStringLiteral("PH1150");
        QString code = m_entry;
        QVERIFY(lookups(LookupSettings::Receivable()).LookupItem(code));
        QCOMPARE(m_grid->TextMatrix(1, 4), price);
        QCOMPARE(m_list->shown.value(0).section(QLatin1Char('|'), 2), QStringLiteral("155"));
        // The assessment's own drug departments are plain departments there.
        line(QStringLiteral("H2"));
        m_list->shown.clear();
        code = QStringLiteral("PH1150");
        QVERIFY(!lookups(LookupSettings::Receivable()).LookupItem(code));
        QVERIFY(m_list->shown.isEmpty());
    }

    // A drug already charged on another line of its department is told; the other-revenue
    // search of the code typed still runs, and an item it finds is the line's. Found nowhere else,
    // the look-up sets nothing of the line (the grid puts it back whole).
    void aDrugAlreadyCharged_data()
    {
        // Row 2 already holds the same drug in department H2, so the "same Medicine/Supply"
        // message is expected; PH1150 has no other-revenue item and leaves row 1 with only its
        // name, while PH1021 finds H2X.
        QTest::addColumn<QString>("drug");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QStringList>("cells");   // row 1 after the look-up: code, text, price, price-entry flag
        QTest::newRow("no other-revenue item") << "PH1150" << false << QStringList{"", "HEMO PHARMACY", "", ""};
        QTest::newRow("an other-revenue item of the code") << "PH1021" << true
                                                           << QStringList{"H2X", "Drug As Service", "999.00", "N"};
    }
    void aDrugAlreadyCharged()
    {
        QFETCH(QString, drug);
        QFETCH(bool, found);
        QFETCH(QStringList, cells);
        f().db().execute(QStringLiteral("update BUILD_FILE..tbCoRoom set RoomClassID = 'A' where RoomID = '301'"));
        m_grid->setTextMatrix(2, 1, QStringLiteral("H2"));
        m_grid->setTextMatrix(2, 2, drug);
        line(QStringLiteral("H2"), QStringLiteral("HEMO PHARMACY"));
        m_entry = drug;
        QString code = m_entry;
        f().box.expect(QStringLiteral("Can't charge the same Medicine/Supply !"));
        OlderItemLookups l = lookups(LookupSettings::Assessment());
        QCOMPARE(l.LookupItem(code), found);
        // The search is asked "21:H2:" plus the typed code even after the refusal.
        QVERIFY(m_search->asked.contains(QStringLiteral("21:H2:") + drug));
        QCOMPARE(row(), cells);
    }

    void aDuplicateExamIsRefused()
    {
        // Makes the host's isDuplicateItem callback answer true for any row and code.
        m_duplicate = true;
        line(QStringLiteral("LB"));
        m_grid->setTextMatrix(1, 2, QStringLiteral("LB0001"));
        QString code = QStringLiteral("LB0001");
        f().box.expect(QStringLiteral("Exam already selected."));
        OlderItemLookups l = lookups(LookupSettings::Assessment());
        // Refused: the look-up returns false, sets told, leaves the typed code in its cell and
        // shows the message under the title "Assessment".
        QVERIFY(!l.LookupItem(code));
        QVERIFY(l.told);
        QCOMPARE(m_grid->TextMatrix(1, 2), QStringLiteral("LB0001"));
        QCOMPARE(f().box.shown.last().title, QStringLiteral("Assessment"));
    }

    // The fee line starts with price 0.00 and column 5 at "1"; the look-up writes the code and
    // "(PF) DR. " with the third and second entries of the scripted doctor, and empties both the
    // price and column 5.
    void doctorsFee()
    {
        line(QStringLiteral("MD"));
        m_grid->setTextMatrix(1, 4, QStringLiteral("0.00"));
        m_grid->setTextMatrix(1, 5, QStringLiteral("1"));
        QString code = QStringLiteral("D0107");
        QVERIFY(lookups(LookupSettings::Assessment()).LookupDoctorFee(code));
        QCOMPARE(row().mid(0, 3), (QStringList{"D0107", "(PF) DR. MARASIGAN, LUIS", ""}));
        QCOMPARE(m_grid->TextMatrix(1, 5), QString());
        // D9999 is not among the scripted doctors, so the look-up returns false.
        code = QStringLiteral("D9999");
        QVERIFY(!lookups(LookupSettings::Assessment()).LookupDoctorFee(code));
    }

    void supplies_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("senior");
        QTest::addColumn<bool>("listShown");
        QTest::addColumn<QString>("price");
        // A numeric entry skips the list and goes straight to the search, where no item 1150
        // exists; a name opens the list, which answers PH1150, priced 72.50, or 65.00 when
        // seniorPrice is true.
        QTest::newRow("a number goes straight to the search") << "1150" << false << false << "";
        QTest::newRow("by name through the list, out-patient price") << "dexa" << false << true << "72.50";
        QTest::newRow("a senior with the switch on: in-patient price") << "dexa" << true << true << "65.00";
    }
    void supplies()
    {
        QFETCH(QString, typed);
        QFETCH(bool, senior);
        QFETCH(bool, listShown);
        QFETCH(QString, price);
        m_senior = senior;
        m_list->answer = QStringLiteral("PH1150");
        line(QStringLiteral("PH"), QStringLiteral("PHARMACY DEPT"), QStringLiteral("Y"), QStringLiteral("PH01"));
        QString code = typed;
        const bool found = lookups(LookupSettings::Assessment()).LookupSupplyItem(code);
        QCOMPARE(m_list->shown.isEmpty(), !listShown);
        if (listShown) {
            // The recorded list call carries the typed text and the location from column 10 of the
            // row.
            QCOMPARE(m_list->shown.first(), QStringLiteral("Pharmacy Dept|dexa|PH01"));
            QVERIFY(found);
            QCOMPARE(m_grid->TextMatrix(1, 4), price);
        } else {
            QVERIFY(!found);   // no item 1150
        }
    }

    // A supply priced to the four decimals its column keeps shows that price, never one rounded
    // to the cent: the out-patient price, or the in-patient one for a senior.
    void aSupplyKeepsItsFourDecimalPrice_data()
    {
        QTest::addColumn<bool>("senior");
        QTest::addColumn<QString>("price");
        // The out-patient price is kept as 4.4925 and a senior gets 4.084, both shown unrounded.
        QTest::newRow("out-patient price") << false << "4.4925";
        QTest::newRow("a senior: in-patient price") << true << "4.084";
    }
    void aSupplyKeepsItsFourDecimalPrice()
    {
        QFETCH(bool, senior);
        QFETCH(QString, price);
        m_senior = senior;
        m_list->answer = QStringLiteral("CS0512");
        line(QStringLiteral("CS"), QStringLiteral("CENTRAL SUPPLY"), QStringLiteral("Y"), QStringLiteral("CS01"));
        QString code = QStringLiteral("trans");
        QVERIFY(lookups(LookupSettings::Assessment()).LookupSupplyItem(code));
        QCOMPARE(row(), (QStringList{"CS0512", "Transparent Dressing 6x7cm", price, "N"}));
    }

    void aSupplyAlreadySelectedIsRefused()
    {
        // Makes the host's isItemUnique callback answer false, so the supply is refused with its
        // message.
        m_unique = false;
        line(QStringLiteral("PH"), QStringLiteral("PHARMACY"), QStringLiteral("Y"), QStringLiteral("PH01"));
        QString code = QStringLiteral("PH1150");
        f().box.expect(QStringLiteral("Supply already selected."));
        QVERIFY(!lookups(LookupSettings::Assessment()).LookupSupplyItem(code));
    }

    // A result without a current record empties the code and tries the step once more.
    void noCurrentRecordEmptiesTheCode_data()
    {
        // failures is how many times in a row the scripted search returns a result without a
        // current record; asked is how many searches were made in all.
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("asked");
        QTest::newRow("once: retried with the emptied code") << 1 << 2;
        // After the first failure the code is emptied and the search runs once more; a second
        // failure ends it as not found, so either row makes exactly two searches.
        QTest::newRow("twice: not found, no third try") << 2 << 2;
    }
    void noCurrentRecordEmptiesTheCode()
    {
        QFETCH(int, failures);
        QFETCH(int, asked);
        line(QStringLiteral("LB"));
        m_search->failNoRecord = failures;
        QString code = QStringLiteral("LB0001");
        QVERIFY(!lookups(LookupSettings::Assessment()).LookupItem(code));
        QCOMPARE(code, QString());
        QCOMPARE(m_search->asked.size(), asked);
        // The last search carries the emptied code, and the caller's code is left empty too.
        QCOMPARE(m_search->asked.last(), QStringLiteral("21:LB:"));
        // Put back so the following tests get normal answers.
        m_search->failNoRecord = 0;
    }

    void seniorCitizens()
    {
        // Hospital number 000123 is a senior in the fixture data; 001011 is not, and an unknown
        // number also gives false.
        QVERIFY(CheckSeniorCitizen(program::connection(program()), QStringLiteral("000123")));
        QVERIFY(!CheckSeniorCitizen(program::connection(program()), QStringLiteral("001011")));
        QVERIFY(!CheckSeniorCitizen(program::connection(program()), QStringLiteral("NOBODY")));
    }
};

QTEST_MAIN(TestOlderLookups)
#include "tst_olderlookups.moc"
