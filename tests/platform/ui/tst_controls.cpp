#include "platform/db/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DisplayText.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FixedDialog.h"
#include "platform/program/Program.h"
#include "support/Scripted.h"
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFocusEvent>
#include <QTextCursor>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace sample {

// A shared window as the subsystems write one: it names neither itself nor its unloader.
class frmSample : public ui::FixedDialog {
    Q_OBJECT
public:
    explicit frmSample(Program&) {}
};

} // namespace sample

using testing::ScriptedMessageBox;

class TestControls : public QObject {
    Q_OBJECT

    ScriptedMessageBox box;

    ui::TextBox* lastNameBox(QWidget* parent, const QString& held)
    {
        ui::TextBox* b = ui::columnBox(parent, "txtSname", {0, 0, 2820, 315}, 10, box, QStringLiteral("Last Name"));
        b->setText(held);
        box.clear();
        return b;
    }

private slots:
    // A tab page's controls, laid out from the tab control's corner, stand where the layout
    // puts them once the page is shown below its row of tabs; one at the page's lower or right
    // edge comes back inside it, one laid out wholly outside stays out of sight.
    void tabPageControlsStandWhereLaidOut_data()
    {
        QTest::addColumn<int>("top");      // twips from the tab control's top
        QTest::addColumn<int>("left");
        QTest::addColumn<bool>("inside");  // whole within the page once shown
        QTest::newRow("below the row of tabs") << 600 << 300 << true;
        QTest::newRow("at the foot, as laid out") << 4200 << 300 << true;
        QTest::newRow("at the right edge") << 600 << 5400 << true;
        QTest::newRow("laid out below the tab control") << 6000 << 300 << false;
    }
    void tabPageControlsStandWhereLaidOut()
    {
        QFETCH(int, top);
        QFETCH(int, left);
        QFETCH(bool, inside);
        QWidget window;
        ui::sizeTw(&window, 6300, 5100);
        auto* tabs = ui::make<QTabWidget>(&window, "tabs", {0, 0, 6000, 4800});
        auto* page = new QWidget;
        tabs->addTab(page, QStringLiteral("First"));
        tabs->addTab(new QWidget, QStringLiteral("Second"));
        auto* button = ui::make<QPushButton>(page, "button", {left, top, 1200, 600}, QStringLiteral("Exit"));
        ui::placeTabPage(tabs, page);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect onTabs(button->mapTo(tabs, QPoint(0, 0)), button->size());
        const QRect pageArea(page->mapTo(tabs, QPoint(0, 0)), page->size());
        QCOMPARE(pageArea.contains(onTabs), inside);
        if (inside && top + 600 < 4500 && left + 1200 < 5700)   // not moved back from an edge
            QCOMPARE(onTabs.topLeft(), QPoint(ui::px(left), ui::px(top)));
    }

    void cleanup() { box.verify(); }
    void makePlacesAndNamesTheControl()
    {
        QWidget window;
        auto* frame = ui::make<QGroupBox>(&window, "fraName", {60, 30, 4260, 1320}, QStringLiteral("Patient's Name"),
                                          ui::font(QStringLiteral("Arial"), 9, true));
        auto* label = ui::make<QLabel>(frame, "lblLast", {120, 270, 1140, 255}, QStringLiteral("Last Name "));
        QCOMPARE(frame->objectName(), QStringLiteral("fraName"));
        QCOMPARE(frame->title(), QStringLiteral("Patient's Name"));
        QCOMPARE(frame->geometry(), QRect(4, 2, 284, 88));
        QVERIFY(frame->font().bold());
        QCOMPARE(label->text(), QStringLiteral("Last Name "));
        QCOMPARE(label->parentWidget(), frame);
        QCOMPARE(label->font(), frame->font());   // no font of its own: the container's
    }

    // In a dialog a push button is pressed by Enter unless it is made to be pressed by a click
    // or its access key only.
    void aCommandButtonIsMadeWithoutEnterPressingIt()
    {
        QDialog dialog;
        auto* plain = ui::make<QPushButton>(&dialog, "cmdPlain", {0, 0, 1335, 420}, QStringLiteral("&Plain"));
        auto* command = ui::make<QPushButton>(&dialog, "cmdSave", {0, 480, 1335, 420}, QStringLiteral("&Save"),
                                              ui::Enter::NeverPresses);
        auto* styled = ui::make<QPushButton>(&dialog, "cmdClose", {0, 960, 1335, 420}, QStringLiteral("&Close"),
                                             ui::font(QStringLiteral("Verdana"), 9, true), ui::Enter::NeverPresses);
        QVERIFY(plain->autoDefault());
        QVERIFY(!command->autoDefault());
        QVERIFY(!styled->autoDefault());
        QCOMPARE(command->text(), QStringLiteral("&Save"));
        QVERIFY(styled->font().bold());
    }

    // A dialog made on the stack bears the name the window host knows its class by.
    void aDialogIsNamedAfterItsClassByItsMaker()
    {
        testing::ScriptedWindowHost host;
        Program program(box, host, {});
        sample::frmSample dialog(program);
        QVERIFY(dialog.objectName().isEmpty());
        QCOMPARE(&ui::named(dialog), &dialog);
        QCOMPARE(dialog.objectName(), QStringLiteral("frmSample"));
    }

    void theColumnBoxRefusesLongerTyping_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("message");
        // A typed character past the length is simply not taken.
        QTest::newRow("typing stops") << "typed" << "" << "abcdefghijklm" << "ABCDEFGHIJ" << false;
        QTest::newRow("typing that fits") << "typed" << "" << "dela cruz" << "DELA CRUZ" << false;
        // Longer text that arrives whole is refused whole; the box keeps what it held.
        QTest::newRow("pasted") << "pasted" << "SANTOS" << "VILLANUEVA" << "SANTOS" << true;
        QTest::newRow("pasted, fits") << "pasted" << "" << "VILLANUEVA" << "VILLANUEVA" << false;
        QTest::newRow("pasted over a longer loaded text") << "pasted" << "DELOS SANTOS" << "VILLANUEVA" << "DELOS SANTOS" << true;
        // However little it is over: one character pasted into a full box, or a text one
        // character longer than the box pasted over all it held.
        QTest::newRow("pasted, one character into a full box") << "pasted" << "ABCDEFGHIJ" << "K" << "ABCDEFGHIJ" << true;
        QTest::newRow("pasted over all, one character over") << "pasted over all" << "ABCDEFGHIJ" << "VILLANUEVAS" << "ABCDEFGHIJ" << true;
        QTest::newRow("pasted over all, fits") << "pasted over all" << "ABCDEFGHIJ" << "VILLANUEVA" << "VILLANUEVA" << false;
        // Text the program loads or sets is shown whole, however long; the user may shorten it
        // but not lengthen it.
        QTest::newRow("loaded") << "loaded" << "SANTOS" << "DELOS SANTOS-VILLANUEVA" << "DELOS SANTOS-VILLANUEVA" << false;
        QTest::newRow("loaded as a line edit") << "line edit" << "SANTOS" << "DELOS SANTOS-VILLANUEVA" << "DELOS SANTOS-VILLANUEVA" << false;
        QTest::newRow("loaded, exactly the length") << "loaded" << "" << "ABCDEFGHIJ" << "ABCDEFGHIJ" << false;
        QTest::newRow("typed after a longer loaded text") << "typed" << "DELOS SANTOS" << "x" << "DELOS SANTOS" << false;
        QTest::newRow("a longer loaded text shortened") << "backspace" << "DELOS SANTOS" << "" << "DELOS SANTO" << false;
    }
    void theColumnBoxRefusesLongerTyping()
    {
        QFETCH(QString, how);
        QFETCH(QString, held);
        QFETCH(QString, given);
        QFETCH(QString, after);
        QFETCH(bool, message);
        QWidget window;
        ui::TextBox* b = lastNameBox(&window, held);
        window.show();
        b->setFocus();
        if (message)
            box.expectContaining(QStringLiteral("The text for Last Name is too long"));
        if (how == QLatin1String("typed")) {
            QTest::keyClicks(b, given.toUpper());
        } else if (how == QLatin1String("pasted")) {
            b->selectAll();
            b->end(false);
            QApplication::clipboard()->setText(given);
            b->paste();
        } else if (how == QLatin1String("pasted over all")) {
            b->selectAll();
            QApplication::clipboard()->setText(given);
            b->paste();
        } else if (how == QLatin1String("backspace")) {
            b->end(false);
            QTest::keyClick(b, Qt::Key_Backspace);
        } else if (how == QLatin1String("loaded")) {
            QVERIFY(b->setText(given));
        } else {
            static_cast<QLineEdit*>(b)->setText(given);
        }
        QCoreApplication::processEvents();   // a refused paste is told once the edit is over
        QCOMPARE(b->text(), after);
        // A text the program puts in the box is shown from its first character, however long.
        if (how == QLatin1String("loaded") || how == QLatin1String("line edit"))
            QCOMPARE(b->cursorPosition(), 0);
        if (message) {
            QCOMPARE(box.shown.size(), 1);
            QCOMPARE(box.lastText(), QStringLiteral("The text for Last Name is too long: it holds at most 10 characters, "
                                                    "and the text given has %1.").arg((how == QLatin1String("pasted") ? held.size() : 0) + given.size()));
        } else {
            QVERIFY2(box.shown.isEmpty(), qPrintable(box.lastText()));
        }
    }

    // A box's key rule holds for every way into it: a typed key it drops never reaches the box,
    // and a text pasted (or dropped: the box inserts it as a paste) with such a character is
    // refused whole, naming the box; a
    // character it maps goes in mapped. Then a box that takes a number reads a pasted text
    // whole: refused by the reader, or shown as it is stored.
    void theKeyRuleHoldsForEveryWayIn_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");
        const QString minus = QStringLiteral("Count does not take \"-\", so the text given for it was not entered.");
        QTest::newRow("typed, a minus dropped") << "typed" << "-5" << "5" << "";
        QTest::newRow("pasted, a minus") << "pasted" << "-5" << "" << minus;
        QTest::newRow("pasted, a letter") << "pasted" << "1e5" << ""
                                          << "Count does not take \"e\", so the text given for it was not entered.";
        QTest::newRow("pasted, an apostrophe") << "pasted" << "O'" << ""
                                               << "Count does not take \"O\", so the text given for it was not entered.";
        QTest::newRow("pasted, digits") << "pasted" << "12" << "12" << "";
        QTest::newRow("pasted, too large") << "pasted" << "123" << "" << "Count: the count 123 is too large; it can be at most 99.";
        QTest::newRow("pasted, leading zeros") << "pasted" << "07" << "7" << "";
        // Text the program sets is its own.
        QTest::newRow("set by the program") << "set" << "-5" << "-5" << "";
    }
    void theKeyRuleHoldsForEveryWayIn()
    {
        QFETCH(QString, how);
        QFETCH(QString, given);
        QFETCH(QString, after);
        QFETCH(QString, message);
        QWidget window;
        auto* b = ui::make<QLineEdit>(&window, "txtCount", {0, 0, 1000, 315});
        ui::keyRule(b, ui::keys::digits, box, QStringLiteral("Count"));
        const ui::NumberEntry count{{text::NumericColumn{2, 0}, 0, QStringLiteral("count")}, QStringLiteral("Count")};
        ui::readGivenNumber(b, [count] { return std::optional<ui::NumberEntry>(count); }, box);
        window.show();
        b->setFocus();
        if (!message.isEmpty())
            box.expect(message);
        if (how == QLatin1String("typed")) {
            QTest::keyClicks(b, given);
        } else if (how == QLatin1String("pasted")) {
            QApplication::clipboard()->setText(given);
            b->paste();
        } else {
            b->setText(given);
        }
        QCoreApplication::processEvents();   // a refusal is told once the edit is over
        QCOMPARE(b->text(), after);
    }

    // After a refused paste the box takes the focus back from the message that told it.
    // The refusal of a text too long names the box's length in words that fit it.
    void theRefusalCountsTheBoxsLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("told");
        QTest::newRow("one character") << 1 << "MF" << "The text for Sex is too long: it holds at most 1 character, and the text given has 2.";
        QTest::newRow("two characters") << 2 << "ABC" << "The text for Sex is too long: it holds at most 2 characters, and the text given has 3.";
    }
    void theRefusalCountsTheBoxsLength()
    {
        QFETCH(int, length);
        QFETCH(QString, given);
        QFETCH(QString, told);
        box.clear();
        QWidget window;
        ui::TextBox* b = ui::columnBox(&window, "txtSex", {0, 0, 600, 315}, length, box, QStringLiteral("Sex"));
        window.show();
        b->setFocus();
        box.expect(told);
        QApplication::clipboard()->setText(given);
        b->paste();
        QCoreApplication::processEvents();
        QCOMPARE(box.texts(), QStringList{told});
        QCOMPARE(b->text(), QString());
    }

    void aRefusedPasteGivesTheFocusBack_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("told");
        QTest::newRow("too long") << "VILLANUEVAS" << "The text for Last Name is too long";
        QTest::newRow("a key the rule drops") << "O'BRIEN" << "Last Name does not take";
    }
    void aRefusedPasteGivesTheFocusBack()
    {
        box.clear();
        QFETCH(QString, given);
        QFETCH(QString, told);
        QWidget window;
        ui::TextBox* b = lastNameBox(&window, QString());
        ui::keepKeyRule(b, [](QChar c) { return c == QLatin1Char('\'') ? std::nullopt : std::optional<QChar>(c); }, &box, {});
        auto* other = ui::make<QPushButton>(&window, "cmdOther", {0, 600, 1000, 315}, QStringLiteral("Other"));
        window.show();
        b->setFocus();
        // The message takes the focus while it shows.
        box.respond(told, [other](const ScriptedMessageBox::Shown&) {
            other->setFocus();
            return ui::Answer::Ok;
        });
        QApplication::clipboard()->setText(given);
        b->paste();
        QCoreApplication::processEvents();
        QCOMPARE(box.shown.size(), 1);
        QCOMPARE(b->text(), QString());
        QCOMPARE(window.focusWidget(), static_cast<QWidget*>(b));
    }

    // A box that holds a number shows what is typed or pasted as it is (no key dropped, no stop
    // at a length) and reads it whole as its entry ends: typed and pasted end alike, the number
    // shown as it is stored, or the reader's refusal naming the box with the text kept for the
    // user to mend. A save reads it the same way.
    void aNumberBoxReadsTypedAndPastedAlike_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::newRow("decimals") << "2.5" << "2.5" << "";
        QTest::newRow("three digits") << "123" << "123" << "";
        QTest::newRow("leading zeros") << "00012" << "12" << "";
        QTest::newRow("blanks around") << " 7 " << "7" << "";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("a point") << "." << "." << "Rate: \".\" is not a rate. Please type the number only.";
        QTest::newRow("a sum") << "2+3" << "2+3" << "Rate: \"2+3\" is not a rate. Please type the number only.";
        QTest::newRow("an exponent") << "1e5" << "1e5" << "Rate: \"1e5\" is not a rate. Please type the number only.";
        QTest::newRow("a name") << "O'Brien 1e5" << "O'Brien 1e5" << "Rate: \"O'Brien 1e5\" is not a rate. Please type the number only.";
        QTest::newRow("below zero") << "-5e3" << "-5e3" << "Rate: \"-5e3\" is not a rate. Please type the number only.";
        QTest::newRow("a minus") << "-5" << "-5" << "Rate: the rate -5 is below zero; type a number of 0 or more.";
        QTest::newRow("too many decimals") << "0.004" << "0.004"
                                           << "Rate: the rate 0.004 has more decimals than it keeps; type at most 2 decimals.";
        QTest::newRow("too large") << "1234" << "1234" << "Rate: the rate 1234 is too large; it can be at most 999.99.";
        // Quoted shortened, to stay readable in the message box.
        QTest::newRow("300 digits") << QString(300, u'9') << QString(300, u'9')
                                    << "Rate: the rate " + QString(30, u'9')
                                           + "... (300 characters) is too large; it can be at most 999.99.";
    }
    void aNumberBoxReadsTypedAndPastedAlike()
    {
        box.clear();
        QFETCH(QString, given);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        for (const bool paste : {false, true}) {
            QWidget window;
            auto* b = ui::make<QLineEdit>(&window, "txtRate", {0, 0, 1000, 315});
            // A key rule and a length the box had give way to the number's.
            ui::keyRule(b, ui::keys::digits, box, QStringLiteral("Rate"));
            ui::limitTyping(b, 2, box, QStringLiteral("Rate"));
            ui::numberBox(b, {{text::NumericColumn{5, 2}, 2, QStringLiteral("rate")}, QStringLiteral("Rate")}, box);
            auto* next = ui::make<QLineEdit>(&window, "txtNext", {0, 600, 1000, 315});
            window.show();
            b->setFocus();
            if (paste) {
                QApplication::clipboard()->setText(given);
                b->paste();
            } else {
                QTest::keyClicks(b, given);
            }
            QCoreApplication::processEvents();
            QVERIFY2(box.shown.isEmpty(), qPrintable(box.lastText()));
            QCOMPARE(b->text(), given);
            // The entry ends as the focus moves on.
            if (!message.isEmpty())
                box.expect(message);
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(b, &out);
            next->setFocus();
            QCoreApplication::processEvents();
            QCOMPARE(b->text(), shown);
            QCOMPARE(box.shown.size(), message.isEmpty() ? 0 : 1);
            if (!message.isEmpty())
                QCOMPARE(window.focusWidget(), static_cast<QWidget*>(b));
            // A save reads it again: refused the same way, taken as shown.
            if (!message.isEmpty())
                box.expect(message);
            QCOMPARE(ui::numbersTaken(&window), message.isEmpty());
            QCOMPARE(b->text(), shown);
            box.verify();
            box.clear();
        }
    }

    // A value the program sets in a number box is its own: neither the entry's end nor a save
    // judges it.
    void aNumberBoxKeepsWhatTheProgramSets()
    {
        box.clear();
        QWidget window;
        auto* b = ui::make<QLineEdit>(&window, "txtAge", {0, 0, 1000, 315});
        ui::numberBox(b, {{text::NumericColumn{2, 0}, 0, QStringLiteral("age")}, QStringLiteral("Age")}, box);
        window.show();
        b->setText(QStringLiteral("100"));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(b, &out);
        QCoreApplication::processEvents();
        QVERIFY(ui::numbersTaken(&window));
        QCOMPARE(b->text(), QStringLiteral("100"));
        QVERIFY(ui::numberEntryOf(b).has_value());
    }

    // A several-line box: what is pasted passes the box's key rule as typed keys do, and a paste
    // that would make it longer than its column is refused in words, however little it is over.
    void aMemoBoxJudgesWhatIsPasted_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("overAll");   // the paste replaces all the box holds
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");
        QTest::newRow("upper-cased") << "" << false << "dela cruz" << "DELA CRUZ" << "";
        QTest::newRow("a key the rule drops") << "" << false << "o'brien" << ""
                                              << "Remarks does not take \"'\", so the text given for it was not entered.";
        QTest::newRow("one character into a full box") << "ABCDEFGHIJ" << false << "k" << "ABCDEFGHIJ"
                                                       << "The text for Remarks is too long: it holds at most 10 characters, and the text given has 11.";
        QTest::newRow("over all, fits") << "ABCDEFGHIJ" << true << "villanueva" << "VILLANUEVA" << "";
        QTest::newRow("over all, one over") << "ABCDEFGHIJ" << true << "villanuevas" << "ABCDEFGHIJ"
                                            << "The text for Remarks is too long: it holds at most 10 characters, and the text given has 11.";
    }
    void aMemoBoxJudgesWhatIsPasted()
    {
        box.clear();
        QFETCH(QString, held);
        QFETCH(bool, overAll);
        QFETCH(QString, given);
        QFETCH(QString, after);
        QFETCH(QString, message);
        QWidget window;
        ui::MemoBox* m = ui::columnMemo(&window, "txtRemarks", {0, 0, 3000, 900}, 10, box, QStringLiteral("Remarks"));
        m->setKeyRule([](QChar c) { return c == QLatin1Char('\'') ? std::nullopt : std::optional<QChar>(c.toUpper()); });
        auto* other = ui::make<QPushButton>(&window, "cmdOther", {0, 1200, 1000, 315}, QStringLiteral("Other"));
        m->setText(held);
        window.show();
        m->setFocus();
        if (overAll)
            m->selectAll();
        else
            m->moveCursor(QTextCursor::End);
        if (!message.isEmpty())
            box.respond(message, [other](const ScriptedMessageBox::Shown&) {
                other->setFocus();
                return ui::Answer::Ok;
            });
        QApplication::clipboard()->setText(given);
        m->paste();
        QCoreApplication::processEvents();
        QCOMPARE(m->text(), after);
        QCOMPARE(box.shown.size(), message.isEmpty() ? 0 : 1);
        QCOMPARE(window.focusWidget(), static_cast<QWidget*>(m));
    }

    // Pasted text is upper-cased as typed text is, in a box that types in upper case.
    void pastedTextIsUpperCasedAsTyped()
    {
        QWidget window;
        auto* b = ui::make<QLineEdit>(&window, "txtName", {0, 0, 1000, 315});
        ui::upperCaseTyping(b);
        window.show();
        QApplication::clipboard()->setText(QStringLiteral("dela cruz"));
        b->paste();
        QCOMPARE(b->text(), QStringLiteral("DELA CRUZ"));
        QCOMPARE(b->cursorPosition(), 9);
        QVERIFY(b->isModified());
    }

    // What a grid cell shows for a stored value.
    void cellTexts_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("afternoon") << QVariant("2026-03-04 13:05:09.000") << "3/4/2026 1:05:09 PM";
        QTest::newRow("just after midnight") << QVariant("2026-12-31 00:00:01") << "12/31/2026 12:00:01 AM";
        QTest::newRow("noon") << QVariant("2026-12-31 12:00:00.000") << "12/31/2026 12:00:00 PM";
        QTest::newRow("midnight shows the date only") << QVariant("2026-01-09 00:00:00.000") << "1/9/2026";
        QTest::newRow("date-time value") << QVariant(QDateTime(QDate(2026, 7, 1), QTime(9, 30))) << "7/1/2026 9:30:00 AM";
        QTest::newRow("no such day stays text") << QVariant("2026-02-30 00:00:00.000") << "2026-02-30 00:00:00.000";
        QTest::newRow("a code that starts with digits") << QVariant("2026-A") << "2026-A";
        QTest::newRow("slip number") << QVariant("C121K") << "C121K";
        QTest::newRow("amount") << QVariant(330.5) << "330.5";
        QTest::newRow("null") << QVariant() << "";
    }
    void cellTexts()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        QCOMPARE(ui::displayText(value), shown);
    }

    // A list bound again (as after every posting) shows the new rows only, without the colours
    // the old rows were given, and keeps a current cell.
    void aReboundGridShowsOnlyTheNewRows()
    {
        ui::FlexGrid grid;
        const QStringList fields{QStringLiteral("Item"), QStringLiteral("Amount")};
        grid.bind(db::Recordset(fields, {{QStringLiteral("A"), 1.5}, {QStringLiteral("B"), -1.5}, {QStringLiteral("C"), 2}}));
        grid.setRowColours(2, Qt::yellow, Qt::blue);
        grid.bind(db::Recordset(fields, {{QStringLiteral("D"), 4}, {QStringLiteral("E"), QVariant()}}));
        QCOMPARE(grid.Rows(), 3);
        QCOMPARE(grid.Cols(), 3);
        QCOMPARE(grid.TextMatrix(0, 1), QStringLiteral("Item"));
        QCOMPARE(grid.TextMatrix(2, 1), QStringLiteral("E"));
        QCOMPARE(grid.TextMatrix(2, 2), QString());
        QVERIFY(!grid.CellBackColor(2, 1).isValid());
        QCOMPARE(grid.model()->data(grid.model()->index(1, 0), Qt::ForegroundRole), QVariant());
        QCOMPARE(grid.Row(), 1);
    }

    // Cell (0,0), where the fixed row meets the fixed column, shows its text as the other
    // headings do (the cumulative laboratory table's "EXAMINATION"); emptied, it shows none.
    void theCornerCellShowsItsText()
    {
        ui::FlexGrid grid;
        grid.resize(400, 200);
        grid.setCols(3);
        grid.setColWidthTw(0, 3500);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        auto* corner = grid.findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(corner);
        QVERIFY(corner->width() >= 3500 / 15 - 1);
        const QImage blank = corner->grab().toImage();
        grid.setTextMatrix(0, 0, QStringLiteral("             EXAMINATION"));
        const QImage named = corner->grab().toImage();
        QVERIFY2(named != blank, "the corner heading is not drawn");
        int inked = 0;
        for (int y = 0; y < named.height(); ++y)
            for (int x = 0; x < named.width(); ++x)
                if (named.pixelColor(x, y) != blank.pixelColor(x, y))
                    ++inked;
        QVERIFY(inked > 20);
        grid.clearCells();
        QCOMPARE(grid.TextMatrix(0, 0), QString());
        QCOMPARE(corner->grab().toImage(), blank);
    }

    void aDisplayBoxShowsTheStartOfItsText()
    {
        QWidget window;
        QLineEdit* b = ui::displayBox(&window, "txtPatName", {0, 0, 1500, 315});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString name = QStringLiteral("DELOS SANTOS-VILLANUEVA, MARIA CONCEPCION LOURDES");
        b->setText(name);
        QVERIFY(b->isReadOnly());
        QCOMPARE(b->cursorPosition(), 0);
        // The first character is drawn where the box's text starts, not scrolled out of view.
        QVERIFY(b->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < b->width() / 4);
    }

    void theWaitCursorComesBackOnAnError()
    {
        try {
            ui::WaitCursor wait;
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            throw std::runtime_error("failed");
        } catch (const std::runtime_error&) {
        }
        QVERIFY(!QApplication::overrideCursor());
    }

    // What an entry did to the other lines, as a command that took it sees it: a line it priced
    // or changed is news to the user; the same number written in another form, a hidden
    // column, the entry's own line, a row added after the lines shown are not.
    void anEntryThatChangedAnotherLineIsTold_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("changed");
        QTest::newRow("another line priced") << 2 << 3 << "500.50" << true;
        QTest::newRow("another line's amount marked up") << 1 << 3 << "1260.00" << true;
        QTest::newRow("another line's text") << 1 << 2 << "CREATININE" << true;
        QTest::newRow("another line emptied") << 1 << 3 << "" << true;
        QTest::newRow("the same number anew") << 1 << 3 << "1,050.00" << false;
        QTest::newRow("the entry's own line") << 3 << 3 << "99.00" << false;
        QTest::newRow("a hidden column") << 1 << 4 << "x" << false;
        QTest::newRow("a row added") << 5 << 3 << "10.00" << false;
        QTest::newRow("an empty row begun with its department") << 4 << 1 << "ON" << false;
    }
    void anEntryThatChangedAnotherLineIsTold()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, written);
        QFETCH(bool, changed);
        ui::FlexGrid grid;
        grid.setCols(5);
        grid.setRows(5);
        for (int c = 1; c < 4; ++c)
            grid.setColWidthTw(c, 1000);
        grid.setColWidthTw(4, 0);
        grid.setTextMatrix(1, 1, QStringLiteral("CBC"));
        grid.setTextMatrix(1, 2, QStringLiteral("COMPLETE BLOOD COUNT"));
        grid.setTextMatrix(1, 3, QStringLiteral("1050"));
        grid.setTextMatrix(2, 1, QStringLiteral("CREA"));
        grid.setTextMatrix(3, 1, QStringLiteral("XR0010"));
        const ui::ShownLines shown = ui::shownLines(grid, 3, 2, QStringLiteral("2"));
        if (row >= grid.Rows())
            grid.setRows(row + 1);
        grid.setTextMatrix(row, col, written);
        QCOMPARE(ui::otherLinesChanged(grid, shown), changed);
    }

    void aSharedWindowIsNamedAfterItsClassAndUnloadsItself()
    {
        testing::ScriptedWindowHost host;
        Program program(box, host, {});
        sample::frmSample& first = program::window<sample::frmSample>(program);
        QCOMPARE(first.objectName(), QStringLiteral("frmSample"));
        QPointer<sample::frmSample> gone(&first);
        first.unload();
        QVERIFY(!program::isLoaded<sample::frmSample>(program));
        QVERIFY(QTest::qWaitFor([&] { return gone.isNull(); }));
        QVERIFY(&program::window<sample::frmSample>(program) != nullptr);
        QVERIFY(program::isLoaded<sample::frmSample>(program));
    }

    void theHostShowsAChildWindowInTheWorkspace()
    {
        testing::ScriptedWindowHost host;
        QWidget lone;
        host.showChild(&lone);   // no workspace yet: the window stands alone
        QVERIFY(!lone.parentWidget());
        QCOMPARE(host.modelessShown, QStringList{QString()});

        QMdiArea workspace;
        workspace.show();
        host.setWorkspace(&workspace);
        QPointer<QWidget> report = new QWidget;
        report->setObjectName(QStringLiteral("frmReport"));
        host.showChild(report);
        QCOMPARE(workspace.subWindowList().size(), 1);
        QCOMPARE(workspace.subWindowList().value(0)->widget(), report.data());
        QVERIFY(report->isVisible());
        QCOMPARE(host.modelessShown.last(), QStringLiteral("frmReport"));
        // Closing the child window's frame destroys the window.
        workspace.subWindowList().value(0)->close();
        QVERIFY(QTest::qWaitFor([&] { return report.isNull(); }));
        QVERIFY(workspace.subWindowList().isEmpty());
    }
};

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
