// The older entry windows' grid on the floating-box editor, in both instances (the older
// assessment and the older receivable): line walks per department kind, wraps past the end,
// key classes, quantities, the SKIP click, duplicates and deletion.
#include "platform/program/CashState.h"
#include "cash/OlderEntryGrid.h"
#include "platform/components/Components.h"
#include "platform/components/DrugList.h"
#include "platform/ui/FlexGrid.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/SharedState.h"
#include "support/Fixture.h"
#include "support/Scripted.h"
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

using namespace testing;
using namespace cash;

namespace {

// The drug pick list answers with the text it was given (the user picks the typed item).
class TypedDrugList : public components::clsListDrugs {
public:
    // The list never opens a window of its own here: ShowList is answered below.
    TypedDrugList() : components::clsListDrugs(noWindows()) {}
    static ui::WindowHost& noWindows()
    {
        static testing::ScriptedWindowHost host;
        return host;
    }
    QString ShowList(const QString& text, bool, const QString&) override { return text; }
};

struct Window {
    Window(Program& program, const OlderGridSettings& settings)
    {
        widget = std::make_unique<QWidget>();
        widget->resize(1000, 400);
        grid = new ui::FlexGrid(widget.get());
        grid->setGeometry(0, 0, 980, 300);
        entry = new QLineEdit(widget.get());
        total = new QLineEdit(widget.get());
        OlderGridHooks hooks;
        hooks.afterKey = [this] { ++keysAfter; };
        hooks.admissionNumber = [] { return QStringLiteral("240101"); };
        hooks.hospitalNumber = [] { return QStringLiteral("000123"); };
        hooks.seniorPrice = [] { return false; };
        older = std::make_unique<OlderEntryGrid>(program, grid, entry, total, settings, hooks);
        older->InitEntryGrid();
        widget->show();
        older->editor().ShowEntryBox();
    }
    ui::FloatingBoxEditor& editor() { return older->editor(); }
    // Typed key by key; a character no key of the test's keyboard gives goes in as one typed.
    void type(const QString& text)
    {
        for (QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClicks(entry, QString(c));
            else
                entry->insert(QString(c));
        }
    }
    void enter() { QTest::keyClick(entry, Qt::Key_Return); }
    // Types into the current cell (over what it holds) and presses Enter.
    // Each entry committed in turn; "@row,col" lays the box over that cell instead.
    void play(const QStringList& entries)
    {
        for (const QString& entry : entries) {
            if (entry.startsWith(QLatin1Char('@'))) {
                const QStringList at = entry.mid(1).split(QLatin1Char(','));
                editor().setCell(at[0].toInt(), at[1].toInt());
                editor().ShowEntryBox();
            } else {
                commit(entry);
            }
        }
    }
    void commit(const QString& text)
    {
        entry->selectAll();
        QTest::keyClick(entry, Qt::Key_Backspace);
        type(text);
        enter();
    }
    QPoint at() { return {editor().row(), editor().column()}; }
    QString cell(int r, int c) { return grid->TextMatrix(r, c); }
    std::unique_ptr<QWidget> widget;
    ui::FlexGrid* grid;
    QLineEdit* entry;
    QLineEdit* total;
    std::unique_ptr<OlderEntryGrid> older;
    int keysAfter = 0;
};

} // namespace

class TestOlderEntryGrid : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> m_fixture;
    Fixture& f() { return *m_fixture; }
    Program& program() { return *m_fixture->program; }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<Fixture>(true);
        QVERIFY(f().startAsNurse());
        program::components(program()).listDrugs = std::make_shared<TypedDrugList>();
        f().db().execute(QStringLiteral("update BUILD_FILE..tbCoRoom set RoomClassID = 'A' where RoomID = '301'"));
    }
    void cleanup() { f().verifyDoubles(); }

    void layout_data()
    {
        QTest::addColumn<bool>("receivable");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("priceSkipped");
        QTest::newRow("assessment") << false << 15 << 2 << true;
        QTest::newRow("receivable") << true << 13 << 9 << false;
    }
    void layout()
    {
        QFETCH(bool, receivable);
        QFETCH(int, cols);
        QFETCH(int, rows);
        QFETCH(bool, priceSkipped);
        Window w(program(), receivable ? OlderGridSettings::Receivable() : OlderGridSettings::Assessment());
        QCOMPARE(w.grid->Cols(), cols);
        QCOMPARE(w.grid->Rows(), rows);
        QCOMPARE(w.editor().SKIP(4), priceSkipped);
        QCOMPARE(w.grid->TextMatrix(0, 7), QStringLiteral("With Items"));
        QCOMPARE(w.entry->palette().color(QPalette::Base),
                 receivable ? QColor(0xC0, 0xD1, 0xEB) : QColor(0x00, 0xFF, 0xFF));
    }

    // A line by department kind: where the box goes after each Enter.
    void lineWalk_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("afterDepartment");
        QTest::addColumn<int>("afterCode");
        QTest::addColumn<QString>("particular");
        QTest::newRow("items") << "lb" << "LB0001" << 2 << 5 << "Complete Blood Count";
        QTest::newRow("stock: the item, then the stock look-up") << "h2" << "PH1150" << 2 << 6 << "Dexamethasone 4mg amp";
        QTest::newRow("doctor's fee: straight to the amount") << "md" << "D0107" << 2 << 6 << "(PF) DR. MARASIGAN, LUIS";
        QTest::newRow("amount only") << "sm" << QString() << 6 << 6 << "PATIENT DISCOUNT";
    }
    void lineWalk()
    {
        QFETCH(QString, department);
        QFETCH(QString, code);
        QFETCH(int, afterDepartment);
        QFETCH(int, afterCode);
        QFETCH(QString, particular);
        Window w(program(), OlderGridSettings::Assessment());
        const qint16 lines = program::state<program::CashSession>(program()).EntryLineCount;
        w.commit(department);
        QCOMPARE(w.at(), QPoint(1, afterDepartment));
        QCOMPARE(w.cell(1, 1), department.toUpper());
        QCOMPARE(w.cell(1, 5), QStringLiteral("1"));
        QCOMPARE(program::state<program::CashSession>(program()).EntryLineCount, qint16(lines + 1));
        QCOMPARE(w.older->LastDepartment, department.toUpper());
        if (!code.isEmpty()) {
            // A code that is no other-revenue item of the department opens the item list: left.
            f().host.onModal(QStringLiteral("frmCodeList"), [](QWidget* list) { list->close(); });
            w.commit(code);
            f().host.clearScripts();
            QCOMPARE(w.at(), QPoint(1, afterCode));
        }
        QCOMPARE(w.cell(1, 3), particular);
        QVERIFY(!w.editor().SKIP(5));   // the doctor's fee moves leave the usual SKIP behind
        QVERIFY(w.editor().SKIP(4));
    }

    // A code is looked up under the department its own line shows, whatever department another
    // line entered last: a medicine's code typed on a laboratory line, after a pharmacy line was
    // begun below it, is no item of the laboratory's, told, and the line shows again what it showed.
    void aCodeIsLookedUpUnderItsLinesDepartment()
    {
        Window w(program(), OlderGridSettings::Assessment());
        w.grid->setRows(3);
        w.play({"lb", "@2,1", "h2", "@1,2"});
        QCOMPARE(w.cell(2, 1), QStringLiteral("H2"));
        const QStringList before{w.cell(1, 1), w.cell(1, 2), w.cell(1, 3), w.cell(1, 4), w.cell(1, 5), w.cell(1, 6)};
        f().host.onModal(QStringLiteral("frmCodeList"), [](QWidget* list) { list->close(); });
        f().box.expect(QStringLiteral("Invalid Code"));
        w.commit("PH1150");
        f().host.clearScripts();
        QCOMPARE(f().box.texts(), QStringList{QStringLiteral("Invalid Code")});
        QCOMPARE((QStringList{w.cell(1, 1), w.cell(1, 2), w.cell(1, 3), w.cell(1, 4), w.cell(1, 5), w.cell(1, 6)}), before);
        f().box.clear();
    }

    // The first wrap past the last line does not move; the second appends a row.
    void wrapsPastTheEnd()
    {
        Window w(program(), OlderGridSettings::Assessment());
        w.commit("lb");
        w.commit("LB0001");
        w.commit("2");
        QCOMPARE(w.at(), QPoint(1, 6));
        QCOMPARE(w.cell(1, 6), QStringLiteral("700.00"));
        QCOMPARE(w.total->text(), QStringLiteral("700.00"));
        w.enter();
        QCOMPARE(w.at(), QPoint(1, 6));
        QCOMPARE(w.grid->Rows(), 2);
        w.enter();
        QCOMPARE(w.at(), QPoint(2, 1));
        QCOMPARE(w.grid->Rows(), 3);
        // A new set-up does not disarm the growth: the next wrap appends at once.
        w.older->InitEntryGrid();
        w.editor().setCell(1, 6);
        w.editor().ShowEntryBox();
        w.commit("5");
        QCOMPARE(w.at(), QPoint(2, 1));
    }

    void keyClasses_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("department upper-cased") << 1 << "lb" << "LB";
        QTest::newRow("code upper-cased") << 2 << "lb0001" << "LB0001";
        // A number cell drops no key: dropped, "1a2" ran together into 12. What is typed is
        // shown and read whole at Enter.
        QTest::newRow("quantity shows what is typed") << 5 << "1a2" << "1a2";
        QTest::newRow("quantity keeps points") << 5 << "1.2.3" << "1.2.3";
        QTest::newRow("amount takes anything") << 6 << "abc" << "abc";
        QTest::newRow("an apostrophe is data") << 2 << "o'k" << "O'K";
    }
    void keyClasses()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Window w(program(), OlderGridSettings::Assessment());
        w.editor().setCell(1, column);
        w.editor().ShowEntryBox();
        w.type(typed);
        QCOMPARE(w.entry->text(), shown);
        QCOMPARE(w.cell(1, column), shown);   // the typing lands in the cell at once
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::newRow("a second point") << "1.2.3" << "" << "Row 1: \"1.2.3\" is not a quantity. Please type the number only.";
        QTest::newRow("a sum") << "2+3" << "" << "Row 1: \"2+3\" is not a quantity. Please type the number only.";
        QTest::newRow("past the scale") << "0.004" << ""
                                        << "Row 1: the quantity 0.004 has more decimals than it keeps; type at most 2 decimals.";
        QTest::newRow("1.2") << "1.2" << "420.00" << "";
        QTest::newRow("0 is accepted") << "0" << "0.00" << "";
        QTest::newRow("empty") << "" << "" << "Input quantity.";
        QTest::newRow("three blanks") << "   " << "" << "Input quantity.";
        QTest::newRow("the header's text") << "Quantity" << "" << "Input quantity.";
        QTest::newRow("grouped") << "1,000" << "350000.00" << "";
        // Pasted past the key filter: refused at entry, naming the row.
        QTest::newRow("a date") << "31/02/2025" << "" << "Row 1: \"31/02/2025\" is not a quantity. Please type the number only.";
        QTest::newRow("too large") << "100000000000000000000" << ""
                                   << "Row 1: the quantity 100000000000000000000 is too large; it can be at most 9,999,999,999.99.";
        QTest::newRow("eleven digits") << "99999999999.99" << ""
                                          << "Row 1: the quantity 99999999999.99 is too large; it can be at most 9,999,999,999.99.";
    }
    void numbers()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        Window w(program(), OlderGridSettings::Assessment());
        w.commit("lb");
        w.commit("LB0001");
        QCOMPARE(w.at(), QPoint(1, 5));
        if (!message.isEmpty())
            f().box.expect(message);
        w.grid->setTextMatrix(1, 5, quantity);   // as the box left it
        const int keys = w.keysAfter;
        w.enter();
        QCOMPARE(w.cell(1, 6), amount);
        QCOMPARE(w.at().y(), message.isEmpty() ? 6 : 5);
        QCOMPARE(w.keysAfter, message.isEmpty() ? keys + 1 : keys);
    }

    // An amount with no number in it is refused as a sum is (it was read as 0.00), naming the
    // row; the cell stays current with what it held.
    void amountThatIsNoNumberIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters") << "abc";
        QTest::newRow("a name") << "O'Brien";
        QTest::newRow("a sum") << "2+3";
        QTest::newRow("a Unicode minus") << QStringLiteral("\u2212" "5");
        QTest::newRow("full-width digits") << QStringLiteral("\uFF15\uFF10");
    }
    void amountThatIsNoNumberIsRefused()
    {
        QFETCH(QString, typed);
        Window w(program(), OlderGridSettings::Assessment());
        w.commit("sm");
        QCOMPARE(w.at(), QPoint(1, 6));
        f().box.expect(QStringLiteral("Row 1: \"%1\" is not an amount. Please type the number only.").arg(typed));
        w.commit(typed);
        QCOMPARE(w.cell(1, 6), QString());
        QCOMPARE(w.at(), QPoint(1, 6));
    }

    // Typed into the quantity, a key the column cannot take never joins the digits into another
    // number; pasted, a text the reader refuses is refused at once and the box keeps what it
    // held; a pasted number is shown as it is stored.
    void quantitiesTypedAndPasted_data()
    {
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");   // the box after the paste (typed: as typed)
        QTest::addColumn<QString>("amount");
        const QString notQuantity = QStringLiteral("Row 1: \"%1\" is not a quantity. Please type the number only.");
        QTest::newRow("typed with an apostrophe") << false << "1'2" << notQuantity.arg("1'2") << "1'2" << "";
        QTest::newRow("typed exponent") << false << "1e5" << notQuantity.arg("1e5") << "1e5" << "";
        QTest::newRow("typed below zero") << false << "-2"
                                          << "Row 1: the quantity -2 is below zero; type a number above 0." << "-2" << "";
        QTest::newRow("typed half") << false << "0.5" << "" << "0.5" << "175.00";
        QTest::newRow("pasted below zero") << true << "-2"
                                           << "Row 1: the quantity -2 is below zero; type a number above 0." << "" << "";
        QTest::newRow("pasted sum") << true << "2+3" << notQuantity.arg("2+3") << "" << "";
        QTest::newRow("pasted a name") << true << "O'" << notQuantity.arg("O'") << "" << "";
        QTest::newRow("pasted twenty digits") << true << QString(20, u'9')
                                              << "Row 1: the quantity 99999999999999999999 is too large; it can be at most 9,999,999,999.99."
                                              << "" << "";
        QTest::newRow("pasted plus sign") << true << "+5" << "" << "5" << "1750.00";
        QTest::newRow("pasted leading zeros") << true << "00012" << "" << "12" << "4200.00";
        // A blank is no thousands separator: "1 000" is refused, never read as 1000.
        QTest::newRow("pasted grouped by a blank") << true << "1 000" << notQuantity.arg("1 000") << "" << "";
        QTest::newRow("typed grouped by a blank") << false << "1 000" << notQuantity.arg("1 000") << "1 000" << "";
    }
    void quantitiesTypedAndPasted()
    {
        QFETCH(bool, pasted);
        QFETCH(QString, given);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QFETCH(QString, amount);
        Window w(program(), OlderGridSettings::Assessment());
        w.commit("lb");
        w.commit("LB0001");
        QCOMPARE(w.at(), QPoint(1, 5));
        f().box.clear();
        if (!message.isEmpty())
            f().box.expect(message);
        w.entry->clear();
        if (pasted) {
            QApplication::clipboard()->setText(given);
            w.entry->paste();
            QCoreApplication::processEvents();   // a refusal is told once the edit is over
        } else {
            w.type(given);
        }
        QCOMPARE(w.entry->text(), shown);
        QCOMPARE(w.cell(1, 5), shown);   // what the box shows is what the cell holds
        if (!pasted || message.isEmpty())
            w.enter();
        QCOMPARE(w.cell(1, 6), amount);
        QCOMPARE(f().box.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // The receivable's price is typed: after a found code the box goes to the price, then on.
    void receivablePriceIsTyped()
    {
        Window w(program(), OlderGridSettings::Receivable());
        w.commit("lb");
        w.commit("LB0001");
        QCOMPARE(w.at(), QPoint(1, 4));
        // A price with no number in it is refused (it was read as 0.00); the cell keeps its price.
        f().box.expect(QStringLiteral("Row 1: \"abc\" is not a price. Please type the number only."));
        w.commit("abc");
        QCOMPARE(w.cell(1, 4), QStringLiteral("350.00"));
        QCOMPARE(w.at(), QPoint(1, 4));
        w.commit("120");
        QCOMPARE(w.cell(1, 4), QStringLiteral("120.00"));
        QCOMPARE(w.at(), QPoint(1, 5));
        QCOMPARE(w.cell(1, 11), QString());   // the receivable leaves the package columns alone
    }

    // A price refused as too large leaves its cell current, with what it held before.
    void refusedPriceKeepsItsCell()
    {
        Window w(program(), OlderGridSettings::Receivable());
        w.commit("lb");
        w.commit("LB0001");
        QCOMPARE(w.at(), QPoint(1, 4));
        w.grid->setTextMatrix(1, 4, QStringLiteral("350.00"));
        w.editor().ShowEntryBox();
        const qsizetype shown = f().box.shown.size();
        // A price keeps the four decimals of the price columns, numeric(18,4).
        f().box.expect(QStringLiteral("Row 1: the price 100000000000000000000 is too large; it can be at most 99,999,999,999,999.9999."));
        w.commit("100000000000000000000");
        QCOMPARE(f().box.shown.size(), shown + 1);
        QCOMPARE(w.at(), QPoint(1, 4));
        QCOMPARE(w.cell(1, 4), QStringLiteral("350.00"));
        QCOMPARE(w.entry->text(), QStringLiteral("350.00"));
        QVERIFY(w.entry->isVisible());
        // The next Enter takes the price the cell holds and goes on.
        w.commit("400");
        QCOMPARE(w.cell(1, 4), QStringLiteral("400.00"));
        QCOMPARE(w.at(), QPoint(1, 5));
    }

    // A line's amount is its price times its quantity whatever is entered next on it: a price
    // typed anew, its own department entered again (the line kept whole), another department (the
    // line begins anew); an amount typed sets the price.
    void lineAmountFollowsItsPriceAndQuantity_data()
    {
        QTest::addColumn<bool>("receivable");
        QTest::addColumn<QStringList>("entries");   // "@r,c" lays the box over that cell
        QTest::addColumn<QStringList>("line");      // code, price, quantity, amount, total
        QTest::newRow("its department entered again") << false << QStringList{"LB", "LB0001", "2", "@1,1", "LB"}
                                                       << QStringList{"LB0001", "350.00", "2", "700.00", "700.00"};
        QTest::newRow("another department") << false << QStringList{"LB", "LB0001", "2", "@1,1", "XR"}
                                            << QStringList{"", "", "1", "", "0.00"};
        QTest::newRow("receivable, a price typed again") << true << QStringList{"LB", "LB0001", "350", "2", "@1,4", "400"}
                                                         << QStringList{"LB0001", "400.00", "2", "800.00", "800.00"};
        // An amount typed over a priced line stays as typed; the price shown is its share of one.
        QTest::newRow("receivable, an amount typed") << true << QStringList{"LB", "LB0001", "350", "3", "@1,6", "1000"}
                                                     << QStringList{"LB0001", "333.3333", "3", "1000.00", "1000.00"};
        QTest::newRow("an amount typed") << false << QStringList{"LB", "LB0045", "350", "@1,6", "1"}
                                         << QStringList{"LB0045", "0.0029", "350", "1.00", "1.00"};
    }
    void lineAmountFollowsItsPriceAndQuantity()
    {
        QFETCH(bool, receivable);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, line);
        Window w(program(), receivable ? OlderGridSettings::Receivable() : OlderGridSettings::Assessment());
        w.play(entries);
        QCOMPARE((QStringList{w.cell(1, 2), w.cell(1, 4), w.cell(1, 5), w.cell(1, 6), w.total->text()}), line);
    }

    // A typed price and a quantity that each fit but make an amount too large for its column:
    // the quantity is refused at entry, naming the row.
    void amountTooLargeForItsColumn()
    {
        Window w(program(), OlderGridSettings::Receivable());
        w.commit("lb");
        w.commit("LB0001");
        w.commit("9999999999999");
        QCOMPARE(w.at(), QPoint(1, 5));
        f().box.expect(QStringLiteral("Row 1: the amount 19,999,999,999,998.00 is too large; it can be at most 9,999,999,999,999.99."));
        w.commit("2");
        // The quantity stays current with what it held before (a new line's 1).
        QCOMPARE((QStringList{w.cell(1, 5), w.cell(1, 6)}), (QStringList{"1", ""}));
        QCOMPARE(w.at(), QPoint(1, 5));
    }

    void duplicateExam()
    {
        Window w(program(), OlderGridSettings::Assessment());
        w.commit("lb");
        w.commit("LB0001");
        w.commit("1");
        w.enter();   // arms the growth
        w.enter();   // row 2
        w.commit("lb");
        f().box.expect(QStringLiteral("Exam already selected."));
        w.commit("LB0001");
        QCOMPARE(w.at(), QPoint(2, 2));
        QCOMPARE(w.cell(2, 2), QString());
        // The same code under another department is no duplicate.
        QVERIFY(!w.editor().IsDuplicateItem(2, QStringLiteral("XR"), QStringLiteral("LB0001")));
        QVERIFY(w.editor().IsItemUnique(QStringLiteral("LB"), QStringLiteral("LB0001"), 1));
    }

    // After a click on a SKIP cell the box's cell stays current: typing lands only there.
    void skipClick()
    {
        Window w(program(), OlderGridSettings::Assessment());
        w.commit("lb");
        QCOMPARE(w.at(), QPoint(1, 2));
        w.grid->setCurrentCell(0, 2);   // a click on Particular
        w.type("X");
        QCOMPARE(w.cell(1, 3), QStringLiteral("LABORATORY"));
        QCOMPARE(w.cell(1, 2), QStringLiteral("X"));
    }

    void deleteRows()
    {
        Window w(program(), OlderGridSettings::Receivable());
        QCOMPARE(w.cell(1, 1), QString());   // the box's design text never reaches the grid
        f().box.expect(QStringLiteral("Row cannot be deleted because there are no entries yet."));
        w.older->editor().DeleteEntryRow();
        w.commit("sm");
        w.commit("150");
        QCOMPARE(w.total->text(), QStringLiteral("150.00"));
        w.editor().setCell(1, 1);
        const int rows = w.grid->Rows();
        f().box.answer(QStringLiteral("Are you sure to delete the request?"), ui::Answer::Yes);
        w.older->editor().DeleteEntryRow();
        QCOMPARE(rows, 9);
        QCOMPARE(w.grid->Rows(), 8);
        QCOMPARE(w.cell(1, 1), QString());
        QCOMPARE(w.total->text(), QStringLiteral("0.00"));
    }

    // An amount typed over a priced line whose quantity is 0 or empty: no price makes it, so it
    // is refused naming the row, and the line shows again what it showed before (the box over the
    // amount with its text selected); an amount of 0 is what such a line makes.
    void amountTypedOverNoQuantity_data()
    {
        QTest::addColumn<bool>("receivable");
        QTest::addColumn<QStringList>("entries");    // "@r,c" lays the box over that cell
        QTest::addColumn<QStringList>("messages");   // in order
        QTest::addColumn<QStringList>("line");       // price, quantity, amount, total, box, where
        const QString refused = QStringLiteral("Row 1: the amount %1 needs a quantity above 0; type the line's quantity first.");
        QTest::newRow("receivable, a quantity of 0") << true << QStringList{"LB", "LB0001", "350", "0", "8"}
                                                     << QStringList{refused.arg("8.00")}
                                                     << QStringList{"350.00", "0", "0.00", "0.00", "0.00", "1,6"};
        QTest::newRow("receivable, an amount of 0") << true << QStringList{"LB", "LB0001", "350", "0", "0"} << QStringList{}
                                                    << QStringList{"350.00", "0", "0.00", "0.00", "", "2,1"};
        // An emptied quantity is refused and shows its quantity again: the amount typed then sets the price.
        QTest::newRow("receivable, an emptied quantity") << true << QStringList{"LB", "LB0001", "350", "2", "@1,5", "", "@1,6", "1,000"}
                                                         << QStringList{"Input quantity."}
                                                         << QStringList{"500.00", "2", "1000.00", "1000.00", "", "2,1"};
        QTest::newRow("a quantity of 0") << false << QStringList{"LB", "LB0045", "0", "@1,6", "1"} << QStringList{refused.arg("1.00")}
                                         << QStringList{"280.00", "0", "0.00", "0.00", "0.00", "1,6"};
        // A quantity given afterwards prices the line; an amount typed then sets the price.
        QTest::newRow("a quantity given afterwards") << false << QStringList{"LB", "LB0045", "0", "@1,6", "1", "@1,5", "4", "@1,6", "1"}
                                                     << QStringList{refused.arg("1.00")}
                                                     << QStringList{"0.25", "4", "1.00", "1.00", "1.00", "1,6"};
    }
    void amountTypedOverNoQuantity()
    {
        QFETCH(bool, receivable);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, line);
        Window w(program(), receivable ? OlderGridSettings::Receivable() : OlderGridSettings::Assessment());
        for (const QString& m : messages)
            f().box.expect(m);
        const qsizetype before = f().box.shown.size();
        w.play(entries);
        QStringList shown;
        for (qsizetype i = before; i < f().box.shown.size(); ++i)
            shown << f().box.shown.at(i).text;
        QCOMPARE(shown, messages);
        QCOMPARE((QStringList{w.cell(1, 4), w.cell(1, 5), w.cell(1, 6), w.total->text(), w.entry->text(),
                              QStringLiteral("%1,%2").arg(w.at().x()).arg(w.at().y())}),
                 line);
        if (!w.entry->text().isEmpty())
            QCOMPARE(w.entry->selectedText(), w.entry->text());
    }
    // An emptied quantity is refused in the window's words however it is left, and the line shows
    // again what it showed before (its quantity, price, amount and the total), the box over the
    // quantity with its text selected. Save reads the grid after taking the open entry, as the
    // windows' Save does.
    void emptiedQuantityIsRefusedAndPutBack_data()
    {
        QTest::addColumn<bool>("receivable");
        QTest::addColumn<QString>("way");
        for (bool receivable : {false, true})
            for (const char* way : {"Enter", "Tab", "Shift+Tab", "click", "Down", "Save"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(receivable ? "receivable" : "assessment", way)))
                    << receivable << QString::fromLatin1(way);
    }
    void emptiedQuantityIsRefusedAndPutBack()
    {
        QFETCH(bool, receivable);
        QFETCH(QString, way);
        Window w(program(), receivable ? OlderGridSettings::Receivable() : OlderGridSettings::Assessment());
        w.widget->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.widget.get()));
        for (const char* entry : {"lb", "LB0001"})
            w.commit(QString::fromLatin1(entry));
        if (receivable)
            w.commit("350");
        w.commit("2");
        w.editor().setCell(1, 5);
        w.editor().ShowEntryBox();
        const QStringList before{"350.00", "2", "700.00", "700.00"};
        QCOMPARE((QStringList{w.cell(1, 4), w.cell(1, 5), w.cell(1, 6), w.total->text()}), before);
        w.entry->selectAll();
        QTest::keyClick(w.entry, Qt::Key_Backspace);
        QCOMPARE(w.cell(1, 5), QString());
        f().box.clear();
        f().box.expect(QStringLiteral("Input quantity."));
        if (way == QLatin1String("Enter"))
            w.enter();
        else if (way == QLatin1String("Tab"))
            QTest::keyClick(w.entry, Qt::Key_Tab);
        else if (way == QLatin1String("Shift+Tab"))
            QTest::keyClick(w.entry, Qt::Key_Backtab, Qt::ShiftModifier);
        else if (way == QLatin1String("click"))
            QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.grid->cellRect(1, 1, w.grid->viewport()).center());
        else if (way == QLatin1String("Down"))
            QTest::keyClick(w.entry, Qt::Key_Down);
        else
            QVERIFY(!w.editor().TakeOpenEntry());
        QCOMPARE(f().box.texts(), QStringList{QStringLiteral("Input quantity.")});
        QCOMPARE((QStringList{w.cell(1, 4), w.cell(1, 5), w.cell(1, 6), w.total->text()}), before);
        QCOMPARE(w.at(), QPoint(1, 5));
        QVERIFY(w.entry->isVisible());
        QCOMPARE(w.entry->text(), QStringLiteral("2"));
        QCOMPARE(w.entry->selectedText(), QStringLiteral("2"));
        // The next quantity typed replaces it and is entered.
        w.type("3");
        w.enter();
        QCOMPARE((QStringList{w.cell(1, 5), w.cell(1, 6), w.total->text()}), (QStringList{"3", "1050.00", "1050.00"}));
    }
};

QTEST_MAIN(TestOlderEntryGrid)
#include "tst_olderentrygrid.moc"
