#pragma once
// Building a window's controls: one call per control, placed in twips.
//
//   auto* fra  = ui::make<QGroupBox>(this, "fraName", {60, 0, 4260, 1320}, "Patient's Name");
//   ui::make<QLabel>(fra, "lblLast", {120, 270, 1140, 255}, "Last Name ");
//   txtSname   = ui::columnBox(fra, "txtSname", {1320, 240, 2820, 315}, 30, program::box(program), "Last Name");
//   txtPatName = ui::displayBox(this, "txtPatName", {2400, 120, 4000, 315}, ui::font("Verdana", 8.25));
//   cmdSave    = ui::make<QPushButton>(this, "cmdSave", {5880, 2730, 1335, 420}, "&Save");
//   cmdAdd     = ui::make<QPushButton>(this, "cmdAdd", {7300, 2730, 1335, 420}, "&Add", ui::Enter::NeverPresses);
//   ui::tabOrder({txtSname, txtFname, cmdSave, cmdClose});
//   { ui::WaitCursor wait; ...the long work... }   // the arrow comes back however the block ends
//
// A control the code never looks up may go without a name (""). make<W> works for every control kind with a (QWidget* parent) constructor: QLabel, QLineEdit,
// QPushButton, QToolButton, QCheckBox, QRadioButton, QGroupBox (text = title), QFrame, QComboBox,
// QTabWidget, QTreeWidget, QDateTimeEdit, ui::FlexGrid, ui::DatePicker... The text goes where the
// control shows text; without a font the control keeps the window's. Every typed box whose text
// is written to a column is a columnBox with that column's length.
#include "platform/ui/Twips.h"
#include <QAnyStringView>
#include <QFont>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <functional>
#include <optional>

class QMimeData;
class QWidget;

namespace ui {

class MessageBox;

// A rectangle in twips: left, top, width, height.
struct Tw {
    int left = 0, top = 0, width = 0, height = 0;
};

// Whether Enter in the window's boxes may press a push button (its auto-default): command
// buttons of entry windows are pressed by a click or their access key only.
enum class Enter { MayPress, NeverPresses };

template <class W>
W* make(QWidget* parent, QAnyStringView name, Tw at, const QString& text = QString(),
        const std::optional<QFont>& font = std::nullopt, Enter enter = Enter::MayPress)
{
    auto* w = new W(parent);
    if constexpr (requires { w->setAutoDefault(false); }) {
        if (enter == Enter::NeverPresses)
            w->setAutoDefault(false);
    } else {
        Q_ASSERT_X(enter == Enter::MayPress, "ui::make", "only a push button is pressed by Enter");
    }
    w->setObjectName(name);
    if constexpr (requires { w->setTitle(text); })
        w->setTitle(text);
    else if constexpr (requires { w->setText(text); })
        w->setText(text);
    else
        Q_ASSERT_X(text.isEmpty(), "ui::make", "this control shows no text");
    if (font)
        w->setFont(*font);
    placeTw(w, at.left, at.top, at.width, at.height);
    return w;
}
template <class W> W* make(QWidget* parent, QAnyStringView name, Tw at, const QString& text, Enter enter)
{
    return make<W>(parent, name, at, text, std::nullopt, enter);
}

// A typed box that feeds a column of `length` characters. The length holds for what the user
// types, pastes or drops: typing stops at the length; longer text pasted or dropped is refused
// whole with a message naming the box (`fieldName`, as the user reads it beside the box), and
// the box keeps what it held. A text the program loads or sets is shown whole, however long,
// and read back whole. Nothing is cut.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    TextBox(QWidget* parent, int columnLength, MessageBox& box, QString fieldName);
    int columnLength() const { return m_length; }
    const QString& fieldName() const { return m_fieldName; }
    // Sets the text, whole.
    bool setText(const QString& text);

private:
    int m_length;
    QString m_fieldName;
};

// Gives a box that is not made by columnBox (a grid's floating box, a dialog's box) the same
// rule for `columnLength` characters. A later call changes the length (a grid's box moving
// between columns); the messages keep going to the first call's box.
void limitTyping(QLineEdit* box, int columnLength, MessageBox& messages, const QString& fieldName);
// How many characters the user may type into the box.
int typingLimit(const QLineEdit* box);

// A box's key rule: the character a typed key puts into the box (the key's own, or another, as an
// upper-case letter for a lower-case one), or none when the box drops the key.
using KeyRule = std::function<std::optional<QChar>(QChar typed)>;
// How a refusal names the box (its caption, a grid's column); empty: the name the box was given.
using EntryPlace = std::function<QString()>;
// The key rule holds for what the user pastes or drops into the box as for typed keys: each
// character passes the rule, mapped as it maps it; a text with a character the rule drops is
// refused whole with a message naming the box (`place`), and the box keeps what it held. A
// text the program sets is not judged. The messages may be none for a rule that drops nothing.
// A later call replaces the rule (a grid's box moving between columns).
void keepKeyRule(QLineEdit* box, KeyRule rule, MessageBox* messages, EntryPlace place);
// A box typed through its key rule: a typed key the rule drops does not reach the box, one it
// maps reaches it mapped; pasted and dropped text passes the same rule (keepKeyRule), refused
// naming the box by `fieldName`.
void keyRule(QLineEdit* box, KeyRule rule, MessageBox& messages, const QString& fieldName);
// Key rules the windows give their boxes.
namespace keys {
// Digits only.
std::optional<QChar> digits(QChar typed);
// Every letter in upper case (the key filter's AllUppers).
std::optional<QChar> upper(QChar typed);
} // namespace keys

TextBox* columnBox(QWidget* parent, QAnyStringView name, Tw at, int columnLength, MessageBox& box,
                   const QString& fieldName, const std::optional<QFont>& font = std::nullopt);

// The several-line twin of TextBox, for a column of `length` characters: typing stops at the
// length (a key a window's handler inserts in place of the typed one included); text pasted or
// dropped that would make it longer is refused whole with the same message, however little it
// is over, the box keeps what it held and takes the focus back; a text the program sets through
// setText is shown whole.
class MemoBox : public QPlainTextEdit {
    Q_OBJECT
public:
    MemoBox(QWidget* parent, int columnLength, MessageBox& box, QString fieldName);
    int columnLength() const { return m_length; }
    QString text() const { return toPlainText(); }
    // Sets the text, whole.
    bool setText(const QString& text);
    // The box's key rule (its window maps typed keys, as to upper case) holds for what is pasted or
    // dropped: each character passes it, mapped as it maps it; a text with a character it drops
    // is refused whole with a message naming the box.
    void setKeyRule(KeyRule rule) { m_keys = std::move(rule); }

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    int m_length;
    MessageBox& m_box;
    QString m_fieldName;
    QString m_kept;
    int m_programSets = 0;   // inside the program's setText, or a given text already judged
    KeyRule m_keys;
};

MemoBox* columnMemo(QWidget* parent, QAnyStringView name, Tw at, int columnLength, MessageBox& box,
                    const QString& fieldName, const std::optional<QFont>& font = std::nullopt);

// A read-only box the program fills: it always shows its text from the first character, however
// long the text is.
QLineEdit* displayBox(QWidget* parent, QAnyStringView name, Tw at, const std::optional<QFont>& font = std::nullopt);
// Makes an existing box a display box.
void showFromStart(QLineEdit* box);
// A typed box shows the text the program puts in it from its first character (the cursor at the
// start, as after loading a record); what the user types moves the cursor as usual. Every
// columnBox does this.
void fillFromStart(QLineEdit* box);

// A window's object name, by which the window host and the program know it: its class name
// without the namespace.
QString windowName(const char* className);
// Names a window its caller makes (a dialog on the stack) after its class, as program::window<W>()
// names the windows it loads.
template <class W> W& named(W& window)
{
    window.setObjectName(windowName(W::staticMetaObject.className()));
    return window;
}

// The Tab order: each control follows the one before it in the list.
void tabOrder(const QList<QWidget*>& order);
// Controls that the window's design places where nobody sees them (below its lower edge, beyond
// a frame's edge): hidden, so that they take neither the focus nor their access key, while the
// code still sets and reads them and runs their handlers.
void outOfReach(const QList<QWidget*>& controls);
// The same with option groups: an entry of several controls is a group of option boxes, whose
// chosen option takes the focus when the group's turn comes.
using TabStops = QList<QList<QWidget*>>;
void tabStops(const TabStops& stops);
// Moves the focus to the stop after the one holding `from`, as Tab would (Enter in entry boxes).
void focusNext(QWidget* from, const TabStops& stops);

// The hourglass while the object lives; the pointer comes back on every way out of the scope.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace ui
