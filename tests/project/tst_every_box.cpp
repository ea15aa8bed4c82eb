// One rule for what goes into a box, held over every window: text pasted into a box that the
// user may type into passes the box's own key rule as typed keys do. A paste gives what typing
// the same characters gives, or it is refused whole with a message naming the box or the row,
// and the box keeps what it held; a character that typing drops never goes in by a paste, and
// a character that typing maps goes in mapped. Where a box or cell holds a number, each text is
// both pasted and typed key by key, the entry is ended (the focus moves on; Enter in a grid),
// and the two must end alike: what the box shows, what is stored (the cell, or the number a save
// reads), and what is said. No dropped key turns one number into another anywhere. The boxes
// are found in each window, and the floating boxes of its grids over each cell of the first row
// that a click opens.
//
// And one rule for what a save reads: a number typed into a grid's cell and not entered ends as
// it ends when it is entered. Every grid that takes numbers is given one line and saved; each of
// its number cells (found through the grid's editor) is typed into, once with Enter and once
// without, and the save that follows shows, stores and says the same, the numbers stored being
// those the line showed once entered.
//
// And one rule for leaving a grid's number box: whichever way the user leaves it (Enter, Tab,
// Shift+Tab, a click on any other cell of the line or on another box of the window, an arrow at
// the grid's edge), the number is entered there as Enter enters it or refused in words, and the
// line and the total show what the save then stores.
#include "assessment/frmAssessmentEntry.h"
#include "cash/frmAssessment.h"
#include "cash/frmOutpatient.h"
#include "charges/frmCharge.h"
#include "packages/frmBuild_Package.h"
#include "platform/db/Recordset.h"
#include "platform/program/CurrentPatient.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/text/NumberText.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FloatingBoxEditor.h"
#include "platform/ui/Controls.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/Twips.h"
#include "receivables/frmARPatients.h"
#include "receivables/frmReceivable.h"
#include "requests/frmRequestEntry.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include "support/GridSaves.h"
#include "support/ProgramWindows.h"
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <typeindex>

using namespace testing;

namespace {

// Texts a user may paste where a number or a code belongs ("2 3": a blank between digits, which
// no box may read as 23).
const QStringList kGiven{QStringLiteral("-2"),       QStringLiteral("2+3"), QStringLiteral("1e5"),
                         QStringLiteral("1,5"),      QStringLiteral("O'"),  QStringLiteral("abc"),
                         QStringLiteral("0.004"),    QString(20, u'9'),     QStringLiteral("2 3")};

// Whether the user can type into the box now. The boxes of date pickers and drop-down lists
// keep their own rules (a date, a list's item), and a masked box its mask.
bool typedInto(const QLineEdit* box)
{
    return box->isVisible() && box->isEnabled() && !box->isReadOnly() && box->inputMask().isEmpty()
           && box->echoMode() == QLineEdit::Normal && !qobject_cast<const QAbstractSpinBox*>(box->parentWidget())
           && !qobject_cast<const QComboBox*>(box->parentWidget());
}


// The numbers of the latest row a statement finds, by the grid's column they come from; and, as
// column 0, how many rows it finds.
QMap<int, double> latest(Fixture& f, const QString& sql, const QMap<int, QString>& columns, const QVariantList& params = {})
{
    const db::Recordset rs = f.db().openRecordset(sql, params);
    QMap<int, double> numbers{{0, double(rs.recordCount())}};
    if (rs.eof())
        return numbers;
    for (auto it = columns.begin(); it != columns.end(); ++it)
        numbers[it.key()] = rs.number(it.value());
    return numbers;
}

// Saves the window's line and reads back what it stored: how many rows the save added and the
// numbers of the latest line ("column: value", joined by ", "). What the save said is dropped.
struct SavedLine {
    int rowsAdded = 0;
    QString numbers;
};
SavedLine saveAndRead(Fixture& f, const GridSave& save, QWidget* w, int run)
{
    const QMap<int, double> earlier = latest(f, save.stored, save.storedColumns, save.storedValues(run));
    save.save(w);
    QCoreApplication::processEvents();
    f.box.takeUnexpected();
    const QMap<int, double> after = latest(f, save.stored, save.storedColumns, save.storedValues(run));
    QStringList stored;
    for (auto it = std::next(after.begin()); it != after.end(); ++it)
        stored << QStringLiteral("%1: %2").arg(it.key()).arg(text::plainNumber(it.value()));
    return {int(after.value(0) - earlier.value(0)), stored.join(QStringLiteral(", "))};
}


// The columns of a grid that take a number, and whether the box can reach each as the window
// opens: the editor of the grid tells (none: the grid has no editor).
struct GridNumbers {
    bool edited = false;
    QList<int> columns;
    QList<int> reachable;
};
GridNumbers numbersOf(const QWidget* window, const ui::FlexGrid* grid)
{
    GridNumbers n;
    for (const ui::EntryGridEditor* e : window->findChildren<ui::EntryGridEditor*>())
        if (e->grid() == grid) {
            n.edited = true;
            for (int c = 1; c < grid->Cols(); ++c)
                if (e->numberFieldAt(1, c)) {
                    n.columns << c;
                    if (!e->ExcemptCol(c))
                        n.reachable << c;
                }
        }
    for (ui::FloatingBoxEditor* e : window->findChildren<ui::FloatingBoxEditor*>())
        if (e->grid() == grid) {
            n.edited = true;
            for (int c = 1; c < grid->Cols(); ++c)
                if (e->rules().takesNumber(c))
                    n.columns << c, n.reachable << c;
        }
    return n;
}

} // namespace

class TestEveryBox : public QObject {
    Q_OBJECT

    // The rows of the paste test, which saves nothing, share a signed-in program; a row whose
    // window the sign-in had loaded already, or that shows a patient's records (its name says
    // more than the window's), leaves it changed, as does every row of the tests that save.
    SharedProgram f;
    std::vector<std::unique_ptr<QWidget>> keep;
    QWidget* window = nullptr;

    void open(const QString& name)
    {
        window = openProgramWindow(*f, name, keep);
        QVERIFY2(window, qPrintable(name));
        // What the window says as it opens is not what is tested here.
        f->box.takeUnexpected();
    }

    // The text the box shows after `given` is typed into it, emptied first.
    static QString typed(QLineEdit* box, const QString& given)
    {
        box->clear();
        QTest::keyClicks(box, given);
        QCoreApplication::processEvents();
        return box->text();
    }

    // How an entry of a number ended.
    struct Ending {
        QString shown;
        QString stored;
        QStringList said;
        bool operator==(const Ending&) const = default;
    };
    static QString describe(const Ending& e)
    {
        return QStringLiteral("shows \"%1\", stores \"%2\", says [%3]").arg(e.shown, e.stored, e.said.join(QStringLiteral(" | ")));
    }

    // `given` pasted (or typed key by key) into a box that holds a number, and the entry ended:
    // a grid's box takes Enter unless the paste was refused; any other box loses the focus.
    Ending enter(QLineEdit* box, const QString& given, bool paste, ui::FlexGrid* grid, const ui::NumberEntry& number)
    {
        const QPointer<QLineEdit> alive(box);
        const int row = grid ? grid->Row() : 0;
        const int col = grid ? grid->Col() : 0;
        box->clear();
        f->box.takeUnexpected();
        Ending e;
        if (paste) {
            QApplication::clipboard()->setText(given);
            box->paste();
        } else {
            QTest::keyClicks(box, given);
        }
        QCoreApplication::processEvents();   // a refusal is told once the edit is over
        e.said = f->box.takeUnexpected();
        if (!alive)
            return e;
        if (grid) {
            if (!paste)
                QTest::keyClick(box, Qt::Key_Return);
        } else {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(box, &out);
        }
        QCoreApplication::processEvents();
        e.said << f->box.takeUnexpected();
        if (!alive)
            return e;
        e.shown = box->text();
        if (grid) {
            e.stored = grid->TextMatrix(row, col);
        } else {
            const text::NumberReading read = text::readNumber(e.shown, number.field, number.where);
            e.stored = read.taken() ? text::plainNumber(read.value) : QStringLiteral("(not read)");
        }
        return e;
    }

    // Checks a paste of each text against typing it; answers what fell short.
    QStringList checkBox(QLineEdit* box, const QString& where, ui::FlexGrid* grid = nullptr)
    {
        QStringList faults;
        const QPointer<QLineEdit> alive(box);
        for (const QString& given : kGiven) {
            if (!alive || !typedInto(box))
                break;
            const QString name = QStringLiteral("%1 \"%2\"").arg(where, given);
            if (const std::optional<ui::NumberEntry> number = ui::numberEntryOf(box)) {
                // Typed and pasted end alike; a taken paste in a grid is compared before Enter,
                // which would move the cell on.
                const Ending pasted = enter(box, given, true, grid, *number);
                if (!alive || !typedInto(box))
                    break;
                const bool gridTook = grid && pasted.said.isEmpty();
                const Ending byKeys = gridTook ? Ending{} : enter(box, given, false, grid, *number);
                if (gridTook) {
                    const QString byTyping = typed(box, given);
                    f->box.takeUnexpected();
                    if (byTyping != pasted.shown)
                        faults << QStringLiteral("%1: pasted shows \"%2\", typed \"%3\"").arg(name, pasted.shown, byTyping);
                } else if (!(pasted == byKeys)) {
                    faults << QStringLiteral("%1: pasted %2; typed %3").arg(name, describe(pasted), describe(byKeys));
                }
                if (alive)
                    box->clear();
                f->box.takeUnexpected();
                continue;
            }
            box->clear();
            QApplication::clipboard()->setText(given);
            box->paste();
            QCoreApplication::processEvents();   // a refusal is told once the edit is over
            const QStringList said = f->box.takeUnexpected();
            if (!alive || !typedInto(box))
                break;
            const QString byPaste = box->text();
            const QString byTyping = typed(box, given);
            const QStringList typingSaid = f->box.takeUnexpected();   // what typing says is the window's own
            if (!alive)
                break;
            // A key dropped without a word from among the others (not typing stopped at the end
            // of the room) never leaves a number the user did not type.
            if (typingSaid.isEmpty() && byTyping != given && !given.startsWith(byTyping, Qt::CaseInsensitive) && text::wholeValue(byTyping))
                faults << QStringLiteral("%1: typing drops keys and leaves the number \"%2\"").arg(name, byTyping);
            if (!said.isEmpty()) {
                if (!byPaste.isEmpty())
                    faults << QStringLiteral("%1: refused, yet the box shows \"%2\"").arg(name, byPaste);
                if (said.size() != 1)
                    faults << QStringLiteral("%1: %2 messages: %3").arg(name).arg(said.size()).arg(said.join(QStringLiteral(" | ")));
                continue;
            }
            // Taken: as typing takes it, and only where typing keeps every character.
            if (byPaste != byTyping)
                faults << QStringLiteral("%1: pasted shows \"%2\", typed \"%3\"").arg(name, byPaste, byTyping);
            else if (byTyping.size() != given.size())
                faults << QStringLiteral("%1: typing drops some of it (\"%2\"), the paste was taken").arg(name, byTyping);
        }
        if (alive)
            box->clear();
        return faults;
    }

    static QString nameOf(const QWidget* w)
    {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    }

    // A masked box's entry from what it holds now, as the user begins one (the box takes the
    // focus), at `start` or over the selection [start, end): what it shows afterwards and what
    // was said.
    std::pair<QString, QStringList> maskedEntry(QLineEdit* box, const QString& given, bool paste, int start, int end = -1)
    {
        QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(box, &in);
        if (end < 0)
            box->setCursorPosition(start);
        else
            box->setSelection(start, end - start);
        f->box.takeUnexpected();
        if (paste) {
            QApplication::clipboard()->setText(given);
            QTest::keySequence(box, QKeySequence::Paste);
        } else {
            QTest::keyClicks(box, given);
        }
        QCoreApplication::processEvents();   // a refusal is told once the edit is over
        return {box->displayText(), f->box.takeUnexpected()};
    }

    // Checks a masked box against its own mask, typed and pasted alike: the text that fills it
    // is shown as it is; too many digits, and a digit pushed past a part's end across its
    // literal character, are refused in one message, the box showing what it held; a digit typed
    // over a full box at each place of the cursor, or over each one-character selection, lands
    // there, and is refused where there is no place for it (at the end, over a literal character).
    QStringList checkMaskedBox(QLineEdit* box, const QString& where)
    {
        QStringList faults;
        // The places (a null character) and literal characters of the mask.
        QList<QChar> mask;
        const QString form = box->inputMask().section(QLatin1Char(';'), 0, 0);
        for (qsizetype i = 0; i < form.size(); ++i) {
            if (form.at(i) == QLatin1Char('\\') && i + 1 < form.size())
                mask << form.at(++i);
            else if (QStringLiteral("AaNnXx90DdHhBb#").contains(form.at(i)))
                mask << QChar();
            else if (!QStringLiteral("<>!").contains(form.at(i)))
                mask << form.at(i);
        }
        QString full, digits, pushed;
        int digit = 0;
        bool firstPart = true;
        for (const QChar c : mask) {
            if (c.isNull()) {
                const QChar d = QChar(u'1' + digit++ % 9);
                full += d;
                digits += d;
                pushed += d;
                continue;
            }
            if (firstPart)
                pushed += QLatin1Char('9');   // one digit more than the first part holds
            firstPart = false;
            full += c;
            pushed += c;
        }
        box->clear();
        const QString empty = box->displayText();
        struct Case {
            QString name, given;
            bool taken;
        };
        const QList<Case> cases{{QStringLiteral("the text that fills it"), full, true},
                                {QStringLiteral("one digit too many"), digits + QLatin1Char('9'), false},
                                {QStringLiteral("a digit past the first part"), pushed, false},
                                {QStringLiteral("a digit past the last part"), full + QLatin1Char('9'), false}};
        for (const Case& c : cases) {
            for (bool paste : {true, false}) {
                box->clear();
                const auto [shown, said] = maskedEntry(box, c.given, paste, 0);
                const QString name = QStringLiteral("%1, %2 \"%3\" %4").arg(where, c.name, c.given, paste ? QStringLiteral("pasted") : QStringLiteral("typed"));
                if (c.taken && (shown != c.given || !said.isEmpty()))
                    faults << QStringLiteral("%1: shows \"%2\", says [%3]").arg(name, shown, said.join(QStringLiteral(" | ")));
                if (!c.taken && (shown != empty || said.size() != 1))
                    faults << QStringLiteral("%1: shows \"%2\" where it held \"%3\", says [%4]")
                                  .arg(name, shown, empty, said.join(QStringLiteral(" | ")));
            }
        }
        // A digit typed over the full box, at each place the cursor takes and over each
        // character selected.
        for (int at = 0; at <= mask.size(); ++at) {
            for (bool selecting : {false, true}) {
                if (selecting && at == mask.size())
                    continue;
                box->setText(full);
                box->setCursorPosition(at);
                const int cursor = selecting ? at : box->cursorPosition();
                const auto [shown, said] = maskedEntry(box, QStringLiteral("0"), false, cursor, selecting ? at + 1 : -1);
                const bool place = cursor < mask.size() && mask.at(cursor).isNull();
                QString expected = full;
                if (place)
                    expected[cursor] = QLatin1Char('0');
                if (shown != expected || said.size() != (place ? 0 : 1))
                    faults << QStringLiteral("%1, \"0\" typed %2 %3 of \"%4\": shows \"%5\", says [%6]")
                                  .arg(where, selecting ? QStringLiteral("over the character") : QStringLiteral("at the cursor"))
                                  .arg(cursor)
                                  .arg(full, shown, said.join(QStringLiteral(" | ")));
            }
        }
        box->clear();
        return faults;
    }

    // Every masked box of the window (a blood pressure, a temperature, a date), on whichever tab
    // page it stands, checked against its mask.
    QStringList checkMaskedBoxes()
    {
        QStringList faults;
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            if (box->inputMask().isEmpty() || box->isReadOnly() || !box->isEnabled())
                continue;
            for (QWidget* page = box; page && page != window; page = page->parentWidget())
                if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr))
                    if (tabs->indexOf(page) >= 0)
                        tabs->setCurrentWidget(page);
            QCoreApplication::processEvents();
            f->box.takeUnexpected();
            if (!box->isVisible())
                faults << QStringLiteral("%1 cannot be brought into view").arg(nameOf(box));
            else
                faults << checkMaskedBox(box, nameOf(box));
        }
        return faults;
    }

private slots:
    void init()
    {
        const bool shared = QByteArray(QTest::currentTestFunction()) == "aPasteKeepsTheBoxKeyRule"
                            && !QString::fromUtf8(QTest::currentDataTag()).contains(u' ');
        f.beginRow(shared, !shared);
    }
    void cleanup()
    {
        const QWidget* shown = window;
        keep.clear();
        window = nullptr;
        f.endRow(shown, true);
    }
    void cleanupTestCase() { f.reset(); }

    void aPasteKeepsTheBoxKeyRule_data()
    {
        QTest::addColumn<QString>("name");
        for (const ProgramWindow& w : programWindows())
            QTest::newRow(qPrintable(w.name)) << w.name;
    }
    void aPasteKeepsTheBoxKeyRule()
    {
        QFETCH(QString, name);
        open(name);
        QStringList faults;
        // Every grid whose box reaches a cell that takes a number is saved by
        // aSaveReadsTheGridAsItShows.
        for (const ui::FlexGrid* grid : window->findChildren<ui::FlexGrid*>()) {
            if (numbersOf(window, grid).reachable.isEmpty())
                continue;
            bool saved = false;
            // A window opened in another state (Post Charges listing its posted charges) is
            // saved as its class is.
            for (const GridSave& g : gridSaves())
                saved = saved || ((g.window == name || g.window == window->objectName()) && g.grid == grid->objectName());
            if (!saved)
                faults << QStringLiteral("%1 takes numbers: it has no line and save in gridSaves()").arg(grid->objectName());
        }
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            if (!typedInto(box) || qobject_cast<ui::FlexGrid*>(box->parentWidget()))
                continue;
            faults << checkBox(box, nameOf(box));
        }
        // The floating boxes of the grids, over each cell of the first row a click opens.
        for (ui::FlexGrid* grid : window->findChildren<ui::FlexGrid*>()) {
            if (!grid->isVisible() || !grid->isEnabled() || grid->Rows() < 2)
                continue;
            QSet<QPair<QLineEdit*, int>> done;
            for (int col = 1; col < grid->Cols(); ++col) {
                grid->setFocus();
                grid->setCurrentCell(0, col - 1);
                QCoreApplication::processEvents();
                f->box.takeUnexpected();
                for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
                    const QRect over(box->mapTo(window, QPoint(0, 0)), box->size());
                    const QRect table(grid->mapTo(window, QPoint(0, 0)), grid->size());
                    if (!typedInto(box) || !table.intersects(over))
                        continue;
                    const QPair<QLineEdit*, int> at{box, grid->Col()};
                    if (done.contains(at))
                        continue;
                    done.insert(at);
                    faults << checkBox(box, QStringLiteral("%1 over %2, column %3").arg(nameOf(box), nameOf(grid)).arg(grid->Col()), grid);
                }
            }
        }
        // A masked box never moves or drops a digit: what fits its mask is shown as it is put;
        // too many digits, or digits pushed across a literal character, are refused in one
        // message and the box keeps what it held, typed and pasted alike.
        faults << checkMaskedBoxes();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    // A number typed into a cell of a line and not entered is saved as it is when it is entered:
    // the save that follows stores the same numbers (those the line showed once entered: the
    // row's amount follows the quantity) and says the same.
    void aSaveReadsTheGridAsItShows_data()
    {
        QTest::addColumn<int>("index");
        const QList<GridSave> all = gridSaves();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all[i].window + QLatin1Char(' ') + all[i].grid)) << i;
    }
    void aSaveReadsTheGridAsItShows()
    {
        QFETCH(int, index);
        const GridSave save = gridSaves().at(index);
        f->scriptSecondUser();
        keep.clear();
        QStringList faults;
        int run = 0;
        QList<int> columns;
        {
            QWidget* w = save.open(*f, run++);
            ui::FlexGrid* grid = w->findChild<ui::FlexGrid*>(save.grid);
            QVERIFY2(grid, qPrintable(save.grid));
            columns = numbersOf(w, grid).reachable;
        }
        QVERIFY(!columns.isEmpty());
        int reached = 0;
        for (int col : columns) {
            // Entered, then not entered: what each save stored (the rows it added, the latest
            // row's numbers) and said; and what the line showed once entered.
            QString stored[2], shown;
            QStringList said[2];
            bool over = true;
            for (int entered : {1, 0}) {
                QWidget* w = save.open(*f, run);
                ui::FlexGrid* grid = w->findChild<ui::FlexGrid*>(save.grid);
                save.enterLine(w, grid);
                f->box.takeUnexpected();
                // A click on the cell; the box that opens over it, where one does.
                grid->setFocus();
                grid->setCurrentCell(0, col - 1);
                QCoreApplication::processEvents();
                QLineEdit* box = nullptr;
                for (QLineEdit* b : w->findChildren<QLineEdit*>())
                    if (b->isVisible() && ui::numberEntryOf(b) && b->parentWidget() == grid->parentWidget()
                        && grid->cellRect(1, col, b->parentWidget()).contains(b->geometry().center()))
                        box = b;
                if (!box || grid->Row() != 1 || grid->Col() != col) {
                    over = false;
                    break;
                }
                box->selectAll();
                QTest::keyClicks(box, QStringLiteral("3"));
                const QMap<int, double> before = latest(*f, save.stored, save.storedColumns, save.storedValues(run));
                QMap<int, double> line;
                if (entered) {
                    QTest::keyClick(box, Qt::Key_Return);
                    for (int c = 1; c < grid->Cols(); ++c)
                        line[c] = text::leadingValue(grid->TextMatrix(1, c));
                }
                f->box.takeUnexpected();
                save.save(w);
                QCoreApplication::processEvents();
                said[entered] = f->box.takeUnexpected();
                const QMap<int, double> after = latest(*f, save.stored, save.storedColumns, save.storedValues(run));
                QStringList numbers{QStringLiteral("rows +%1").arg(after.value(0) - before.value(0))}, cells;
                for (auto it = std::next(after.begin()); it != after.end(); ++it) {
                    numbers << QStringLiteral("%1: %2").arg(it.key()).arg(text::plainNumber(it.value()));
                    cells << QStringLiteral("%1: %2").arg(it.key()).arg(text::plainNumber(line.value(it.key())));
                }
                stored[entered] = numbers.join(QStringLiteral(", "));
                if (entered)
                    shown = (QStringList{QStringLiteral("rows +%1").arg(save.rowsAdded)} + cells).join(QStringLiteral(", "));
                ++run;
            }
            if (!over)
                continue;
            ++reached;
            const QString where = QStringLiteral("%1 %2, column %3").arg(save.window, save.grid).arg(col);
            if (stored[1] != shown)
                faults << QStringLiteral("%1, entered: shows [%2], stores [%3]").arg(where, shown, stored[1]);
            if (stored[0] != stored[1] || said[0] != said[1])
                faults << QStringLiteral("%1: entered stores [%2] and says [%3]; not entered stores [%4] and says [%5]")
                              .arg(where, stored[1], said[1].join(QStringLiteral(" | ")), stored[0], said[0].join(QStringLiteral(" | ")));
        }
        QVERIFY2(reached > 0, qPrintable(QStringLiteral("no number cell of %1's %2 opened").arg(save.window, save.grid)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    // One row for each grid that takes numbers, by its index in gridSaves().
    static void gridSaveRows()
    {
        QTest::addColumn<int>("index");
        const QList<GridSave> all = gridSaves();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all[i].window + QLatin1Char(' ') + all[i].grid)) << i;
    }
    // The number columns of the save's grid that its box reaches, the window opened once (run 0).
    QList<int> reachableNumbers(const GridSave& save)
    {
        f->scriptSecondUser();
        keep.clear();
        QWidget* w = save.open(*f, 0);
        ui::FlexGrid* grid = w->findChild<ui::FlexGrid*>(save.grid);
        return grid ? numbersOf(w, grid).reachable : QList<int>();
    }

    // The box that stands over the current cell (1, col) of the grid, where one does.
    static QLineEdit* boxOver(QWidget* w, ui::FlexGrid* grid, int col)
    {
        QLineEdit* box = nullptr;
        for (QLineEdit* b : w->findChildren<QLineEdit*>())
            if (b->isVisible() && ui::numberEntryOf(b) && b->parentWidget() == grid->parentWidget()
                && grid->cellRect(1, col, b->parentWidget()).contains(b->geometry().center()))
                box = b;
        return box && grid->Row() == 1 && grid->Col() == col ? box : nullptr;
    }
    // The box that a click opens over the cell (1, col) of the grid, where one does.
    static QLineEdit* clickedBox(QWidget* w, ui::FlexGrid* grid, int col)
    {
        grid->setFocus();
        grid->setCurrentCell(0, col - 1);
        QCoreApplication::processEvents();
        return boxOver(w, grid, col);
    }

    // A number cell of a line that the save stores (its quantity, its amount) emptied, then
    // entered, left as it is, or left by a click on the line's first cell, and the line saved:
    // an emptied number is never saved. The save refuses, saying so in words that name the row
    // ("Row 1", or the line's code or name) or with the box laid over the emptied cell, and
    // writes nothing; only where the cell shows its number again after the click may the line be
    // saved, as it shows.
    void anEmptiedNumberIsNeverSaved_data() { gridSaveRows(); }
    void anEmptiedNumberIsNeverSaved()
    {
        QFETCH(int, index);
        const GridSave save = gridSaves().at(index);
        const QList<int> columns = reachableNumbers(save);
        QVERIFY2(!columns.isEmpty(), qPrintable(save.grid));
        QStringList faults;
        int run = 1;
        int reached = 0;
        for (int col : columns) {
            if (!save.storedColumns.contains(col))
                continue;
            for (const QString& ending : {QStringLiteral("entered"), QStringLiteral("not entered"), QStringLiteral("left by a click"),
                                          QStringLiteral("left empty by the program")}) {
                QWidget* w = save.open(*f, run);
                ui::FlexGrid* grid = w->findChild<ui::FlexGrid*>(save.grid);
                const QPointer<QWidget> window(w);
                save.enterLine(w, grid);
                f->box.takeUnexpected();
                QStringList names{QStringLiteral("Row 1")};
                for (int c : {1, 2, 3})
                    if (grid->TextMatrix(1, c).trimmed().size() > 3)
                        names << grid->TextMatrix(1, c).trimmed();
                QLineEdit* box = clickedBox(w, grid, col);
                if (!box || box->text().trimmed().isEmpty())
                    continue;   // no box there, or nothing to empty
                ++reached;
                if (ending == QLatin1String("left empty by the program")) {
                    // As a number the program puts there and the reader refuses leaves the cell
                    // (ui::putNumber), the box gone on to the line's first cell.
                    grid->setFocus();
                    grid->setCurrentCell(0, 0);
                    QCoreApplication::processEvents();
                    grid->setTextMatrix(1, col, QString());
                } else {
                    box->selectAll();
                    QTest::keyClick(box, Qt::Key_Backspace);
                }
                if (ending == QLatin1String("entered")) {
                    QTest::keyClick(box, Qt::Key_Return);
                } else if (ending == QLatin1String("left by a click")) {
                    grid->setFocus();
                    grid->setCurrentCell(0, 0);
                }
                QCoreApplication::processEvents();
                const QStringList before = f->box.takeUnexpected();
                const bool shownEmpty = grid->TextMatrix(1, col).trimmed().isEmpty();
                // Refused, the line shows its number again and the box no emptied entry.
                const bool shownAgain = !shownEmpty && !box->text().trimmed().isEmpty();
                const QMap<int, double> stored = latest(*f, save.stored, save.storedColumns, save.storedValues(run));
                save.save(w);
                QCoreApplication::processEvents();
                const QStringList said = f->box.takeUnexpected();
                const QMap<int, double> now = latest(*f, save.stored, save.storedColumns, save.storedValues(run));
                ++run;
                const QString where = QStringLiteral("%1 %2, column %3 emptied and %4").arg(save.window, save.grid).arg(col).arg(ending);
                const QString told = (before + said).join(QStringLiteral(" | "));
                // A click after which the cell shows its number again (the emptied entry refused,
                // or left behind with the box), or an Enter refused so, leaves a line to save as
                // it shows.
                if ((ending == QLatin1String("left by a click") && !shownEmpty) || (ending == QLatin1String("entered") && shownAgain))
                    continue;
                if (now != stored) {
                    faults << QStringLiteral("%1: saved (said [%2])").arg(where, told);
                    continue;
                }
                if (said.isEmpty() && before.isEmpty()) {
                    faults << QStringLiteral("%1: nothing saved and nothing said").arg(where);
                    continue;
                }
                bool named = window && window->isVisible() && boxOver(w, grid, col);
                for (const QString& name : names)
                    named = named || told.contains(name);
                if (!named)
                    faults << QStringLiteral("%1: refused in words that name no row: [%2]").arg(where, told);
            }
        }
        QVERIFY2(reached > 0, qPrintable(QStringLiteral("no number cell of %1's %2 opened with a number").arg(save.window, save.grid)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    // The numbers of row 1 that a save stores, as the grid shows them.
    static QString shownLine(const GridSave& save, const ui::FlexGrid* grid)
    {
        QStringList numbers;
        for (auto it = save.storedColumns.begin(); it != save.storedColumns.end(); ++it)
            numbers << QStringLiteral("%1: %2").arg(it.key()).arg(text::plainNumber(text::leadingValue(grid->TextMatrix(1, it.key()))));
        return numbers.join(QStringLiteral(", "));
    }
    // Whether the editor of the grid holds typing not yet entered.
    static bool openEntryOf(const QWidget* window, const ui::FlexGrid* grid)
    {
        for (const ui::EntryGridEditor* e : window->findChildren<ui::EntryGridEditor*>())
            if (e->grid() == grid && e->hasOpenEntry())
                return true;
        for (const ui::FloatingBoxEditor* e : window->findChildren<ui::FloatingBoxEditor*>())
            if (e->grid() == grid && e->hasOpenEntry())
                return true;
        return false;
    }
    // The total box the grid's editor keeps, and whether it shows the sum of the amounts the
    // grid shows (a grid without one: true).
    static const QLineEdit* totalBoxOf(const QWidget* window, const ui::FlexGrid* grid)
    {
        for (const ui::FloatingBoxEditor* e : window->findChildren<ui::FloatingBoxEditor*>())
            if (e->grid() == grid && e->totalBox)
                return e->totalBox;
        return nullptr;
    }
    static bool totalAdds(const QWidget* window, const ui::FlexGrid* grid)
    {
        for (const ui::FloatingBoxEditor* e : window->findChildren<ui::FloatingBoxEditor*>())
            if (e->grid() == grid && e->totalBox) {
                double sum = 0;
                for (int r = 1; r < grid->Rows(); ++r)
                    sum += text::leadingValue(grid->TextMatrix(r, e->settings().amountColumn));
                return text::formatNumber(text::leadingValue(e->totalBox->text()), QStringLiteral("0.00"))
                       == text::formatNumber(sum, QStringLiteral("0.00"));
            }
        return true;
    }

    // The ways a user leaves the box over a grid's cell, the cell being row 1's: the keys, and
    // the mouse on each other cell of the row and on each other box of the window.
    static QStringList leavingKeys()
    {
        return {QStringLiteral("Enter"),
                QStringLiteral("Tab"),
                QStringLiteral("Shift+Tab"),
                QStringLiteral("Up on the first row"),
                QStringLiteral("Down on the last row"),
                QStringLiteral("Left at the start"),
                QStringLiteral("Right at the end")};
    }
    // The other cells of row 1 that show (every kind: those that open and those that do not),
    // and the other boxes of the window that a click reaches.
    static QList<int> otherCells(const ui::FlexGrid* grid, int col)
    {
        QList<int> cells;
        for (int c = 1; c < grid->Cols(); ++c)
            if (c != col && grid->colWidthTw(c) > 0)
                cells << c;
        return cells;
    }
    static QStringList otherBoxes(const QWidget* window, const ui::FlexGrid* grid, const QLineEdit* box)
    {
        QStringList names;
        for (const QLineEdit* b : window->findChildren<QLineEdit*>())
            if (b != box && b->isVisible() && b->isEnabled() && (b->focusPolicy() & Qt::ClickFocus) && !b->objectName().isEmpty()
                && !grid->isAncestorOf(b) && !qobject_cast<const QComboBox*>(b->parentWidget())
                && !qobject_cast<const QAbstractSpinBox*>(b->parentWidget()) && !names.contains(b->objectName()))
                names << b->objectName();
        return names;
    }

    // A number typed into a cell of a line and left in any way is entered there as Enter enters
    // it (the line and the total show at once what Enter shows), or refused in words, the line
    // and the total showing what they showed; the box is left over no number the line does not
    // show. Left and Right move the caret within the box, which keeps the typing. The save that
    // follows stores the line as it shows.
    void aNumberLeftAnyWayShowsWhatIsSaved_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("leaving");
        const QList<GridSave> all = gridSaves();
        for (int i = 0; i < all.size(); ++i)
            for (const QString& leaving : leavingKeys() + QStringList{QStringLiteral("a click on a cell"), QStringLiteral("a click on a box")})
                QTest::addRow("%s %s, %s", qPrintable(all[i].window), qPrintable(all[i].grid), qPrintable(leaving)) << i << leaving;
    }
    void aNumberLeftAnyWayShowsWhatIsSaved()
    {
        QFETCH(int, index);
        QFETCH(QString, leaving);
        const GridSave save = gridSaves().at(index);
        const QList<int> columns = reachableNumbers(save);
        QVERIFY2(!columns.isEmpty(), qPrintable(save.grid));
        QStringList faults;
        int run = 1;
        int reached = 0;
        // The window opened afresh with its line, made active (the focus moves only there), the
        // box opened over the cell (1, col) and `typed` typed over its text; no box: null. The
        // line and the total as they showed before the typing.
        QString before, beforeTotal;
        const auto typedOver = [&](int col, const QString& typed) -> std::pair<QWidget*, QLineEdit*> {
            QWidget* w = save.open(*f, run);
            QWidget* top = w->window();
            if (top->testAttribute(Qt::WA_DontShowOnScreen)) {
                top->hide();
                top->setAttribute(Qt::WA_DontShowOnScreen, false);
                top->show();
            }
            top->activateWindow();
            if (!QTest::qWaitForWindowActive(top)) {
                faults << QStringLiteral("%1 could not be made the active window").arg(save.window);
                return {w, nullptr};
            }
            ui::FlexGrid* grid = w->findChild<ui::FlexGrid*>(save.grid);
            save.enterLine(w, grid);
            if (leaving == QLatin1String("Down on the last row"))
                grid->setRows(2);
            f->box.takeUnexpected();
            QLineEdit* box = clickedBox(w, grid, col);
            before = shownLine(save, grid);
            beforeTotal = totalBoxOf(w, grid) ? totalBoxOf(w, grid)->text() : QString();
            if (box) {
                box->selectAll();
                QTest::keyClicks(box, typed);
                QCoreApplication::processEvents();
            }
            return {w, box};
        };
        for (int col : columns) {
            if (!save.storedColumns.contains(col))
                continue;
            for (const QString& typed : {QStringLiteral("3"), QStringLiteral("2 3")}) {
                // The line as Enter leaves it, with what Enter says.
                QString entered;
                QStringList enteredSaid;
                {
                    const auto [w, box] = typedOver(col, typed);
                    ui::FlexGrid* grid = w->findChild<ui::FlexGrid*>(save.grid);
                    if (!box)
                        continue;
                    QTest::keyClick(box, Qt::Key_Return);
                    QCoreApplication::processEvents();
                    enteredSaid = f->box.takeUnexpected();
                    entered = shownLine(save, grid);
                    ++run;
                }
                // Each target of the way: a key, a cell of row 1, a box of the window.
                QStringList targets{leaving};
                if (leaving == QLatin1String("a click on a cell") || leaving == QLatin1String("a click on a box")) {
                    const auto [w, box] = typedOver(col, typed);
                    ui::FlexGrid* grid = w->findChild<ui::FlexGrid*>(save.grid);
                    targets.clear();
                    if (leaving == QLatin1String("a click on a cell")) {
                        for (int c : otherCells(grid, col))
                            targets << QString::number(c);
                    } else {
                        targets = otherBoxes(w, grid, box);
                    }
                    ++run;
                    if (targets.isEmpty() && leaving == QLatin1String("a click on a box"))
                        QSKIP("The window has no other box: its other controls are buttons.");
                }
                for (const QString& target : targets) {
                    const auto [w, box] = typedOver(col, typed);
                    ui::FlexGrid* grid = w->findChild<ui::FlexGrid*>(save.grid);
                    if (!box)
                        continue;
                    ++reached;
                    const QPointer<QWidget> window(w);
                    if (leaving == QLatin1String("Enter")) {
                        QTest::keyClick(box, Qt::Key_Return);
                    } else if (leaving == QLatin1String("Tab")) {
                        QTest::keyClick(box, Qt::Key_Tab);
                    } else if (leaving == QLatin1String("Shift+Tab")) {
                        QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
                    } else if (leaving == QLatin1String("Up on the first row")) {
                        QTest::keyClick(box, Qt::Key_Up);
                    } else if (leaving == QLatin1String("Down on the last row")) {
                        QTest::keyClick(box, Qt::Key_Down);
                    } else if (leaving == QLatin1String("Left at the start")) {
                        box->setCursorPosition(0);
                        QTest::keyClick(box, Qt::Key_Left);
                    } else if (leaving == QLatin1String("Right at the end")) {
                        box->setCursorPosition(box->text().size());
                        QTest::keyClick(box, Qt::Key_Right);
                    } else if (leaving == QLatin1String("a click on a cell")) {
                        // Brought into view first, as the user scrolls to it.
                        grid->scrollTo(grid->model()->index(0, target.toInt() - 1));
                        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, target.toInt(), grid->viewport()).center());
                    } else {
                        QWidget* other = w->findChild<QLineEdit*>(target);
                        QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
                    }
                    QCoreApplication::processEvents();
                    const QStringList said = f->box.takeUnexpected();
                    const QString where = QStringLiteral("%1 %2, column %3, \"%4\" left by %5")
                                              .arg(save.window, save.grid)
                                              .arg(col)
                                              .arg(typed, leaving == target ? leaving : leaving + QLatin1Char(' ') + target);
                    if (!window) {
                        faults << QStringLiteral("%1: the window closed").arg(where);
                        continue;
                    }
                    // Still typing: the caret keys keep the box and what is typed in it.
                    const bool typing = box->isVisible() && box->hasFocus() && box->text() == typed && openEntryOf(w, grid);
                    const bool caret = leaving.startsWith(QLatin1String("Left")) || leaving.startsWith(QLatin1String("Right"));
                    const QString shown = shownLine(save, grid);
                    const QString total = totalBoxOf(w, grid) ? totalBoxOf(w, grid)->text() : QString();
                    if (typing && !caret) {
                        faults << QStringLiteral("%1: left unentered in the box (the line shows [%2], the total \"%3\")").arg(where, shown, total);
                    } else if (!typing) {
                        // Entered: the line as Enter shows it, the total its sum; refused in
                        // words: the line and the total as they were.
                        const bool asEntered = shown == entered && said == enteredSaid && totalAdds(w, grid);
                        const bool refused = shown == before && total == beforeTotal && !said.isEmpty();
                        if (refused && !box->hasFocus())
                            faults << QStringLiteral("%1: refused, yet the focus is not in the box").arg(where);
                        if (!asEntered && !refused)
                            faults << QStringLiteral("%1: shows [%2], total \"%3\", says [%4]; entered shows [%5], says [%6];"
                                                     " before [%7], total \"%8\"")
                                          .arg(where, shown, total, said.join(QStringLiteral(" | ")), entered,
                                               enteredSaid.join(QStringLiteral(" | ")), before, beforeTotal);
                        // No box is left over a number cell of the line showing another number.
                        if (box->isVisible() && grid->Row() == 1 && save.storedColumns.contains(grid->Col())
                            && grid->cellRect(1, grid->Col(), box->parentWidget()).contains(box->geometry().center())
                            && text::leadingValue(box->text()) != text::leadingValue(grid->TextMatrix(1, grid->Col())))
                            faults << QStringLiteral("%1: the box shows \"%2\" over a cell holding \"%3\"")
                                          .arg(where, box->text(), grid->TextMatrix(1, grid->Col()));
                    }
                    const SavedLine saved = saveAndRead(*f, save, w, run++);
                    const QString kept = typing ? entered : shown;
                    if (typing && !enteredSaid.isEmpty())
                        continue;   // the save refuses what Enter refuses (aSaveReadsTheGridAsItShows)
                    if (saved.rowsAdded != save.rowsAdded || saved.numbers != kept)
                        faults << QStringLiteral("%1: shows [%2], stores [%3] in %4 rows").arg(where, kept, saved.numbers).arg(saved.rowsAdded);
                }
            }
        }
        QVERIFY2(reached > 0, qPrintable(QStringLiteral("no number cell of %1's %2 opened").arg(save.window, save.grid)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    // A number typed into a cell of a line and left otherwise than by Enter (a click on the
    // line's first cell, or Down) leaves the line as Enter leaves it, or as it was: a quantity
    // taken shows its amount at once, one refused (and told) leaves the line as it was; never a
    // new quantity beside its old amount. And the save then stores the line as it shows.
    void aNumberLeftUnenteredShowsWhatIsSaved_data() { gridSaveRows(); }
    void aNumberLeftUnenteredShowsWhatIsSaved()
    {
        QFETCH(int, index);
        const GridSave save = gridSaves().at(index);
        const QList<int> columns = reachableNumbers(save);
        QVERIFY2(!columns.isEmpty(), qPrintable(save.grid));
        QStringList faults;
        int run = 1;
        // The numbers of row 1 that the save stores, as the grid shows them.
        const auto line = [&save](ui::FlexGrid* grid) {
            QStringList numbers;
            for (auto it = save.storedColumns.begin(); it != save.storedColumns.end(); ++it)
                numbers << QStringLiteral("%1: %2").arg(it.key()).arg(text::plainNumber(text::leadingValue(grid->TextMatrix(1, it.key()))));
            return numbers.join(QStringLiteral(", "));
        };
        int reached = 0;
        for (int col : columns) {
            for (const QString& typed : {QStringLiteral("3"), QStringLiteral("2 3")}) {
                // The line as it was, and as Enter leaves it.
                QString before, entered;
                {
                    QWidget* w = save.open(*f, run++);
                    ui::FlexGrid* grid = w->findChild<ui::FlexGrid*>(save.grid);
                    save.enterLine(w, grid);
                    before = line(grid);
                    QLineEdit* box = clickedBox(w, grid, col);
                    if (!box)
                        continue;
                    box->selectAll();
                    QTest::keyClicks(box, typed);
                    QTest::keyClick(box, Qt::Key_Return);
                    QCoreApplication::processEvents();
                    entered = line(grid);
                    f->box.takeUnexpected();
                }
                // A refusal is the same whichever way the cell is left.
                const QStringList leavings = typed == QLatin1String("3") ? QStringList{QStringLiteral("a click"), QStringLiteral("Down")}
                                                                         : QStringList{QStringLiteral("a click")};
                for (const QString& leaving : leavings) {
                    QWidget* w = save.open(*f, run);
                    ui::FlexGrid* grid = w->findChild<ui::FlexGrid*>(save.grid);
                    save.enterLine(w, grid);
                    f->box.takeUnexpected();
                    QLineEdit* box = clickedBox(w, grid, col);
                    if (!box)
                        continue;
                    ++reached;
                    box->selectAll();
                    QTest::keyClicks(box, typed);
                    if (leaving == QLatin1String("Down")) {
                        QTest::keyClick(box, Qt::Key_Down);
                    } else {
                        grid->setFocus();
                        grid->setCurrentCell(0, 0);
                    }
                    QCoreApplication::processEvents();
                    const QStringList left = f->box.takeUnexpected();
                    const QString shown = line(grid);
                    const SavedLine saved = saveAndRead(*f, save, w, run++);
                    const QString where =
                        QStringLiteral("%1 %2, column %3, \"%4\" left by %5").arg(save.window, save.grid).arg(col).arg(typed, leaving);
                    if (shown != before && shown != entered)
                        faults << QStringLiteral("%1: shows [%2], neither as it was [%3] nor as entered [%4] (said [%5])")
                                      .arg(where, shown, before, entered, left.join(QStringLiteral(" | ")));
                    if (saved.rowsAdded != save.rowsAdded || saved.numbers != shown)
                        faults << QStringLiteral("%1: shows [%2], stores [%3] in %4 rows").arg(where, shown, saved.numbers).arg(saved.rowsAdded);
                }
            }
        }
        QVERIFY2(reached > 0, qPrintable(QStringLiteral("no number cell of %1's %2 opened").arg(save.window, save.grid)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }
};

QTEST_MAIN(TestEveryBox)
#include "tst_every_box.moc"
