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
#include "platform/text/NumberText.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/Twips.h"
#include "support/Fixture.h"
#include "support/ProgramWindows.h"
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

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

} // namespace

class TestEveryBox : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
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

private slots:
    void init()
    {
        f = std::make_unique<Fixture>(true);
        f->host.onModal<QWidget>([](QWidget* w) { w->close(); });
        QVERIFY(f->startAsNurse());
    }
    void cleanup()
    {
        keep.clear();
        window = nullptr;
        f->box.takeUnexpected();
        f.reset();
    }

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
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }
};

QTEST_MAIN(TestEveryBox)
#include "tst_every_box.moc"
