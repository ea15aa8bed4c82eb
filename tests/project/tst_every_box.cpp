// One rule for what goes into a box, held over every window: text pasted into a box that the
// user may type into passes the box's own key rule as typed keys do. A paste gives what typing
// the same characters gives, or it is refused whole with a message naming the box or the row,
// and the box keeps what it held; a character that typing drops never goes in by a paste, and
// a character that typing maps goes in mapped. The boxes are found in each window, and the
// floating boxes of its grids over each cell of the first row that a click opens.
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "support/Fixture.h"
#include "support/ProgramWindows.h"
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace testing;

namespace {

// Texts a user may paste where a number or a code belongs.
const QStringList kGiven{QStringLiteral("-2"),       QStringLiteral("2+3"), QStringLiteral("1e5"),
                         QStringLiteral("1,5"),      QStringLiteral("O'"),  QStringLiteral("abc"),
                         QStringLiteral("0.004"),    QString(20, u'9')};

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

    // Checks a paste of each text against typing it; answers what fell short.
    QStringList checkBox(QLineEdit* box, const QString& where)
    {
        QStringList faults;
        const QPointer<QLineEdit> alive(box);
        for (const QString& given : kGiven) {
            if (!alive || !typedInto(box))
                break;
            box->clear();
            QApplication::clipboard()->setText(given);
            box->paste();
            QCoreApplication::processEvents();   // a refusal is told once the edit is over
            const QStringList said = f->box.takeUnexpected();
            if (!alive || !typedInto(box))
                break;
            const QString byPaste = box->text();
            const QString byTyping = typed(box, given);
            f->box.takeUnexpected();   // what typing says is the window's own
            if (!alive)
                break;
            const QString name = QStringLiteral("%1 \"%2\"").arg(where, given);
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
                    faults << checkBox(box, QStringLiteral("%1 over %2, column %3").arg(nameOf(box), nameOf(grid)).arg(grid->Col()));
                }
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }
};

QTEST_MAIN(TestEveryBox)
#include "tst_every_box.moc"
