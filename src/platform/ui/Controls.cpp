#include "platform/ui/Controls.h"
#include "platform/text/Numbers.h"
#include "platform/text/Quoted.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/QueuedWork.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/Handlers.h"
#include <QMimeData>
#include <algorithm>
#include <QAbstractButton>
#include <QPointer>
#include <QApplication>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QValidator>
#include <functional>
#include <QWidget>

namespace ui {

namespace {

void refuseTooLong(MessageBox& box, const QString& fieldName, int length, qsizetype given)
{
    const QString most = length == 1 ? QStringLiteral("1 character") : QStringLiteral("%1 characters").arg(length);
    box.show(QStringLiteral("The text for %1 is too long: it holds at most %2, and the text given has %3.").arg(fieldName, most).arg(given),
             Icon::Exclamation);
}

constexpr int kNoLength = 32767;   // a line edit's own limit

// The refusal of a text given (pasted or dropped) that holds a character the box's key rule drops.
QString notTaken(const QString& place, QChar dropped)
{
    return QStringLiteral("%1 does not take \"%2\", so the text given for it was not entered.").arg(place, dropped);
}

// After a refusal is told, the box that refused takes the focus back (a message box took it).
void focusBack(QWidget* box)
{
    if (!box->isHidden() && box->isEnabled() && box->window()->focusWidget() != box)
        box->setFocus(Qt::OtherFocusReason);
}

// Typed keys through a box's key rule: a key it drops does not reach the box; one it maps
// reaches it mapped.
class KeyFilter : public QObject {
public:
    KeyFilter(QLineEdit* box, KeyRule rule) : QObject(box), m_box(box), m_rule(std::move(rule)) {}
    bool eventFilter(QObject*, QEvent* event) override
    try {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        if (typed.size() != 1 || !typed.at(0).isPrint() || m_box->isReadOnly()
            || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const std::optional<QChar> passed = m_rule(typed.at(0));
        if (passed && *passed == typed.at(0))
            return false;
        if (passed)
            m_box->insert(QString(*passed));
        return true;
    } catch (...) {
        return ui::handlerFailed();
    }

private:
    QLineEdit* m_box;
    KeyRule m_rule;
};

// The rule of a one-line box for what goes into it. Each of its parts is optional.
//
// The length: an edit may not make the text longer than the column, nor longer than a longer
// text the program put there; text the program sets is kept whole (the line edit keeps a set
// text even when its validator does not accept it). A key typed at the end of the room simply
// stops; any other edit (a paste or a drop, however short) is refused with the message once the
// edit is over.
//
// The key rule: what the user's edit puts into the box (typed, pasted or dropped) passes it
// character by character, as typed keys do; a character the rule maps is put in mapped, and a
// text holding a character the rule drops is refused whole, naming the box. A text the program
// sets is not judged.
//
// The number: the box's text is read by the one number reader. In a grid's box, a paste or a
// drop the reader refuses is refused whole with its message, one it takes is shown as the number
// is stored, and typing is judged when the entry is taken (Enter). A number box (numberBox) takes
// whatever is typed, pasted or dropped as it is, and reads it whole when its entry ends.
class EntryRule : public QValidator {
public:
    EntryRule(QLineEdit* box, MessageBox* messages)
        : QValidator(box), m_box(box), m_inner(box->validator()), m_messages(messages)
    {
        m_kept = box->text();
        box->installEventFilter(this);
        ui::connect(box, &QLineEdit::textChanged, this, [this](const QString& now) {
            m_kept = now;
            if (now != told)
                told.clear();
            if (m_mapped) {
                // The user's edit, put in as the rule maps it: still the user's.
                m_mapped = false;
                m_box->setModified(true);
                m_box->setCursorPosition(m_mappedCursor);
            }
            if (m_refused.isNull() || now != m_refused)
                return;
            // A text the rule refused is shown: the program set it (the user's refused edits are
            // undone). It is taken as it is, so that the user's next edit is judged against it.
            m_refused = QString();
            const QSignalBlocker quiet(m_box);
            const int cursor = m_box->cursorPosition();
            m_box->setText(QString());
            m_box->setText(now);
            m_box->setCursorPosition(cursor);
        });
    }

    static EntryRule* of(QLineEdit* box, MessageBox* messages)
    {
        if (auto* rule = dynamic_cast<const EntryRule*>(box->validator())) {
            auto* own = const_cast<EntryRule*>(rule);
            if (!own->m_messages)
                own->m_messages = messages;
            return own;
        }
        auto* rule = new EntryRule(box, messages);
        box->setValidator(rule);
        return rule;
    }

    int length() const { return m_length; }
    void setLength(int length, const QString& fieldName)
    {
        m_length = length;
        m_fieldName = fieldName;
    }
    void setKeys(KeyRule keys, EntryPlace place)
    {
        m_keys = std::move(keys);
        m_place = std::move(place);
    }
    void setNumber(NumberEntryOf number, bool atEntryEnd)
    {
        m_number = std::move(number);
        m_atEntryEnd = atEntryEnd;
    }
    std::optional<NumberEntry> numberEntry() const { return m_number ? m_number() : std::nullopt; }
    bool readsAtEntryEnd() const { return m_number && m_atEntryEnd; }
    MessageBox* messages() const { return m_messages; }
    // The text of the number box whose refusal was last told (its entry's end tells it once).
    QString told;

    // A key typed: the edit it makes is typing (until the key's handling is over).
    bool eventFilter(QObject*, QEvent* event) override
    try {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->text().size() == 1 && key->text().at(0).isPrint()
                && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                m_typing = true;
                runLater(this, [this] { m_typing = false; });
            }
        }
        return false;
    } catch (...) {
        return ui::handlerFailed();
    }

    State validate(QString& input, int& pos) const override
    {
        // A typed key's edit puts one character in at the most.
        const bool byKey = m_typing && input.size() <= m_kept.size() + 1;
        if (input.size() > qMax<qsizetype>(m_length, m_kept.size())) {
            const bool pending = m_tried > 0;
            m_tried = input.size();
            m_refused = input;
            // Setting a text leaves the box neither modified nor with an edit to undo.
            m_triedByUser = m_box->isModified() || m_box->isUndoAvailable();
            m_triedByKey = byKey;   // the last edit refused is the one told
            if (!pending)
                runLater(const_cast<EntryRule*>(this), [this] {
                    // The user's edit was undone (a text the program set is kept): a typed key
                    // stops at the end of the room; anything else given is refused in words.
                    if (m_triedByUser && !m_triedByKey && m_messages) {
                        refuseTooLong(*m_messages, m_fieldName, m_length, m_tried);
                        focusBack(m_box);
                    }
                    m_tried = 0;
                });
            return Invalid;
        }
        // A text the program sets is its own (it passes the number reader where it goes to a
        // number cell): setting a text leaves the box neither modified nor with an edit to undo.
        if ((!m_box->isModified() && !m_box->isUndoAvailable()) || (!m_keys && !m_number))
            return m_inner ? m_inner->validate(input, pos) : Acceptable;
        // What this edit put in: the part of the text that differs from what the box showed.
        qsizetype head = 0;
        while (head < input.size() && head < m_kept.size() && input.at(head) == m_kept.at(head))
            ++head;
        qsizetype tail = 0;
        while (tail < input.size() - head && tail < m_kept.size() - head
               && input.at(input.size() - 1 - tail) == m_kept.at(m_kept.size() - 1 - tail))
            ++tail;
        const QString put = input.mid(head, input.size() - head - tail);
        // More than one character at once was pasted or dropped.
        const bool given = put.size() > 1;
        QString passed = put;
        if (m_keys) {
            for (qsizetype i = 0; i < put.size(); ++i) {
                const std::optional<QChar> key = m_keys(put.at(i));
                if (!key) {
                    refuse(notTaken(place(), put.at(i)));
                    return Invalid;
                }
                passed[i] = *key;
            }
        }
        QString taken = input;
        taken.replace(head, put.size(), passed);
        // Then what the box's own validator takes.
        int at = pos;
        const State state = m_inner ? m_inner->validate(taken, at) : Acceptable;
        if (state == Invalid)
            return Invalid;
        if (m_number && !m_atEntryEnd && given)
            if (const std::optional<NumberEntry> number = m_number()) {
                const text::NumberReading reading = readEntry(taken, *number);
                if (!reading.taken()) {
                    refuse(reading.refusal);
                    return Invalid;
                }
                if (!taken.trimmed().isEmpty())
                    taken = reading.shown;
            }
        if (taken != input) {
            input = taken;
            pos = int(input.size());
            m_mapped = true;
            m_mappedCursor = pos;
        }
        return state;
    }

private:
    QString place() const
    {
        if (m_place)
            if (const QString named = m_place(); !named.isEmpty())
                return named;
        return m_fieldName.isEmpty() ? QStringLiteral("The box") : m_fieldName;
    }
    // Tells the refusal once the edit is over (the box undoes the edit first).
    void refuse(const QString& refusal) const
    {
        if (!m_refusal.isEmpty())
            return;
        m_refusal = refusal;
        runLater(const_cast<EntryRule*>(this), [this] {
            const QString said = m_refusal;
            m_refusal.clear();
            if (m_messages) {
                m_messages->show(said, Icon::Exclamation);
                focusBack(m_box);
            }
        });
    }

    QLineEdit* m_box;
    QPointer<const QValidator> m_inner;   // a validator the box had before, asked first
    MessageBox* m_messages;
    int m_length = kNoLength;
    QString m_fieldName;
    KeyRule m_keys;
    EntryPlace m_place;
    NumberEntryOf m_number;
    bool m_atEntryEnd = false;      // a number box: read whole when its entry ends
    bool m_typing = false;          // a typed key is being handled
    QString m_kept;                 // the text the box shows
    mutable QString m_refused;      // the last text the rule refused for its length
    mutable qsizetype m_tried = 0;  // the length of the last edit the column refused
    mutable bool m_triedByUser = false;   // that edit was the user's
    mutable bool m_triedByKey = false;   // that edit was a typed key
    mutable QString m_refusal;      // a refusal told once the edit is over
    mutable bool m_mapped = false;  // the user's edit was put in as the rule maps it
    mutable int m_mappedCursor = 0;
};

} // namespace

void limitTyping(QLineEdit* box, int columnLength, MessageBox& messages, const QString& fieldName)
{
    EntryRule::of(box, &messages)->setLength(columnLength, fieldName);
}

int typingLimit(const QLineEdit* box)
{
    if (auto* rule = dynamic_cast<const EntryRule*>(box->validator()))
        return rule->length();
    return box->maxLength();
}

void keepKeyRule(QLineEdit* box, KeyRule rule, MessageBox* messages, EntryPlace place)
{
    EntryRule::of(box, messages)->setKeys(std::move(rule), std::move(place));
}

void keyRule(QLineEdit* box, KeyRule rule, MessageBox& messages, const QString& fieldName)
{
    keepKeyRule(box, rule, &messages, [fieldName] { return fieldName; });
    box->installEventFilter(new KeyFilter(box, std::move(rule)));
}

namespace keys {

std::optional<QChar> digits(QChar typed)
{
    if (typed.unicode() < 128 && typed.isDigit())
        return typed;
    return std::nullopt;
}

std::optional<QChar> upper(QChar typed)
{
    return typed.toUpper();
}

} // namespace keys

text::NumberReading readEntry(const QString& typed, const NumberEntry& entry)
{
    const QString given = typed.trimmed();
    // A text that is no number is told so by the reader, however long: shortening it would not
    // make it one.
    if (entry.length > 0 && given.size() > entry.length && text::isOneNumber(given)) {
        text::NumberReading refused;
        refused.refusal = QStringLiteral("%1: the %2 %3 is too long; type at most %4 characters.")
                              .arg(entry.where, entry.field.what, text::quotedGiven(given))
                              .arg(entry.length);
        return refused;
    }
    return text::readNumber(typed, entry.field, entry.where);
}

void readGivenNumber(QLineEdit* box, NumberEntryOf number, MessageBox& messages)
{
    EntryRule::of(box, &messages)->setNumber(std::move(number), false);
}

void numberBox(QLineEdit* box, const NumberEntry& entry, MessageBox& messages)
{
    EntryRule* rule = EntryRule::of(box, &messages);
    rule->setNumber([entry]() -> std::optional<NumberEntry> { return entry; }, true);
    rule->setKeys({}, {});
    rule->setLength(kNoLength, entry.where);
    const QObjectList children = box->children();
    for (QObject* child : children)
        if (dynamic_cast<KeyFilter*>(child))
            delete child;
    // The entry ends when the focus moves on; it is read once the move is over, and a refusal
    // already told for the same text is not told again (a click on Save tells it itself).
    onFocusOut(box, [box] {
        runLater(box, [box] {
            const auto* own = dynamic_cast<const EntryRule*>(box->validator());
            if (own && box->isEnabled() && box->isVisible() && box->text() != own->told)
                takeNumber(box);
        });
    });
}

bool takeNumber(QLineEdit* box)
{
    auto* rule = const_cast<EntryRule*>(dynamic_cast<const EntryRule*>(box->validator()));
    if (!rule || !rule->readsAtEntryEnd() || !box->isModified())
        return true;
    const std::optional<NumberEntry> entry = rule->numberEntry();
    if (!entry)
        return true;
    const text::NumberReading reading = readEntry(box->text(), *entry);
    if (reading.taken()) {
        rule->told.clear();
        const QString shown = box->text().trimmed().isEmpty() ? QString() : reading.shown;
        if (shown != box->text())
            box->setText(shown);
        box->setModified(false);
        return true;
    }
    rule->told = box->text();
    if (MessageBox* messages = rule->messages())
        messages->show(reading.refusal, Icon::Exclamation);
    focusBack(box);
    return false;
}

bool numbersTaken(const QWidget* window)
{
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        if (!takeNumber(box))
            return false;
    return true;
}

std::optional<NumberEntry> numberEntryOf(const QLineEdit* box)
{
    if (const auto* rule = dynamic_cast<const EntryRule*>(box->validator()))
        return rule->numberEntry();
    return std::nullopt;
}

TextBox::TextBox(QWidget* parent, int columnLength, MessageBox& box, QString fieldName)
    : QLineEdit(parent), m_length(columnLength), m_fieldName(std::move(fieldName))
{
    fillFromStart(this);
    limitTyping(this, columnLength, box, m_fieldName);
}

bool TextBox::setText(const QString& text)
{
    QLineEdit::setText(text);
    return true;
}

MemoBox::MemoBox(QWidget* parent, int columnLength, MessageBox& box, QString fieldName)
    : QPlainTextEdit(parent), m_length(columnLength), m_box(box), m_fieldName(std::move(fieldName))
{
    // The length holds for every edit but the program's own setText: the user's typing, pasting
    // and dropping, and a window's key handler that inserts the key it changed (upper case).
    // One character more than the column holds (or than a longer text the program put there) is
    // typing, which simply stops; anything longer was pasted or dropped, and is refused with the
    // message. Text the program sets is shown whole.
    ui::connect(this, &QPlainTextEdit::textChanged, this, [this] {
        const QString now = toPlainText();
        if (m_programSets > 0 || now.size() <= m_length || now.size() < m_kept.size()) {
            m_kept = now;
            return;
        }
        const int position = textCursor().position();
        {
            const QSignalBlocker quiet(this);
            QPlainTextEdit::setPlainText(m_kept);
        }
        QTextCursor cursor = textCursor();
        cursor.setPosition(qMin<int>(qMax(0, position - int(now.size() - m_kept.size())), int(m_kept.size())));
        setTextCursor(cursor);
        if (now.size() > m_kept.size() + 1)
            refuseTooLong(m_box, m_fieldName, m_length, now.size());
    });
}

void MemoBox::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText() || isReadOnly())
        return QPlainTextEdit::insertFromMimeData(source);
    QString given = source->text();
    if (m_keys)
        for (qsizetype i = 0; i < given.size(); ++i) {
            if (given.at(i).unicode() < 32)
                continue;   // the line breaks of a several-line text
            const std::optional<QChar> key = m_keys(given.at(i));
            if (!key) {
                m_box.show(notTaken(m_fieldName, given.at(i)), Icon::Exclamation);
                focusBack(this);
                return;
            }
            given[i] = *key;
        }
    const QString now = toPlainText();
    const qsizetype after = now.size() - textCursor().selectedText().size() + given.size();
    if (after > qMax<qsizetype>(m_length, now.size())) {
        refuseTooLong(m_box, m_fieldName, m_length, after);
        focusBack(this);
        return;
    }
    ++m_programSets;
    insertPlainText(given);
    --m_programSets;
}

bool MemoBox::setText(const QString& text)
{
    ++m_programSets;
    QPlainTextEdit::setPlainText(text);
    --m_programSets;
    return true;
}

namespace {

// A column's typed box (one line or several), named, in its font, placed in twips.
template <class Box>
Box* columnControl(QWidget* parent, QAnyStringView name, Tw at, int columnLength, MessageBox& box, const QString& fieldName,
                   const std::optional<QFont>& font)
{
    auto* b = new Box(parent, columnLength, box, fieldName);
    b->setObjectName(name);
    if (font)
        b->setFont(*font);
    placeTw(b, at.left, at.top, at.width, at.height);
    return b;
}

} // namespace

MemoBox* columnMemo(QWidget* parent, QAnyStringView name, Tw at, int columnLength, MessageBox& box, const QString& fieldName,
                    const std::optional<QFont>& font)
{
    return columnControl<MemoBox>(parent, name, at, columnLength, box, fieldName, font);
}

TextBox* columnBox(QWidget* parent, QAnyStringView name, Tw at, int columnLength, MessageBox& box, const QString& fieldName,
                   const std::optional<QFont>& font)
{
    return columnControl<TextBox>(parent, name, at, columnLength, box, fieldName, font);
}

void showFromStart(QLineEdit* box)
{
    // The user cannot type into it: every text it shows is the program's.
    box->setReadOnly(true);
    box->setCursorPosition(0);
    fillFromStart(box);
}

void fillFromStart(QLineEdit* box)
{
    // Text set by the program leaves the box unmodified; the user's typing marks it modified.
    ui::connect(box, &QLineEdit::textChanged, box, [box] {
        if (!box->isModified())
            box->setCursorPosition(0);
    });
}

QLineEdit* displayBox(QWidget* parent, QAnyStringView name, Tw at, const std::optional<QFont>& font)
{
    auto* b = make<QLineEdit>(parent, name, at, QString(), font);
    showFromStart(b);
    return b;
}

void tabOrder(const QList<QWidget*>& order)
{
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void outOfReach(const QList<QWidget*>& controls)
{
    for (QWidget* w : controls) {
        w->setFocusPolicy(Qt::NoFocus);
        w->setVisible(false);
    }
}

void tabStops(const TabStops& stops)
{
    QList<QWidget*> order;
    for (const QList<QWidget*>& stop : stops)
        order << stop;
    tabOrder(order);
}

void focusNext(QWidget* from, const TabStops& stops)
{
    for (qsizetype i = 0; i < stops.size(); ++i) {
        if (!stops[i].contains(from))
            continue;
        const QList<QWidget*>& next = stops[(i + 1) % stops.size()];
        QWidget* target = next.first();
        for (QWidget* w : next)
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isChecked())
                target = w;
        target->setFocus(Qt::TabFocusReason);
        return;
    }
}

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

QString windowName(const char* className)
{
    const QString name = QString::fromLatin1(className);
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

// The number boxes (NumberBox.h).

namespace {

text::NumberReading readProgramNumber(int row, const QString& text, const text::NumberField& field, int length)
{
    const QString place = text::rowPlace(row);
    text::NumberReading reading = text::readNumber(text, field, place);
    if (reading.taken() && length > 0)
        if (const text::NumberReading held = readEntry(reading.shown, {field, place, length}); !held.taken())
            reading = held;
    return reading;
}

} // namespace

bool putNumber(FlexGrid& grid, int row, int col, const QString& text, const text::NumberField& field, MessageBox& messages,
               int length)
{
    const text::NumberReading reading = readProgramNumber(row, text, field, length);
    if (!reading.taken()) {
        grid.setTextMatrix(row, col, QString());
        messages.show(reading.refusal, Icon::Exclamation);
        return false;
    }
    grid.setTextMatrix(row, col, reading.shown);
    return true;
}

std::optional<QString> readPutNumber(int row, const QString& text, const text::NumberField& field, MessageBox& messages, int length)
{
    const text::NumberReading reading = readProgramNumber(row, text, field, length);
    if (!reading.taken()) {
        messages.show(reading.refusal, Icon::Exclamation);
        return std::nullopt;
    }
    return reading.shown;
}

bool takePutNumbers(FlexGrid& grid, int fromRow, const QList<int>& columns, const NumberFieldOf& fieldOf, MessageBox& messages)
{
    bool all = true;
    for (int r = qMax(1, fromRow); r < grid.Rows(); ++r) {
        if (grid.TextMatrix(r, 1).trimmed().isEmpty())
            continue;
        for (int c : columns)
            if (const std::optional<text::NumberField> field = fieldOf(r, c))
                all = putNumber(grid, r, c, grid.TextMatrix(r, c), *field, messages) && all;
    }
    return all;
}

bool takeOpenEntry(const FlexGrid& grid, const OpenEntry& entry, MessageBox& messages, const std::function<void()>& pressEnter)
{
    const QString place = text::rowPlace(entry.row);
    QString column = entry.col >= 0 && entry.col < grid.Cols() ? grid.TextMatrix(0, entry.col).simplified() : QString();
    if (column.isEmpty())
        column = QStringLiteral("entry");
    if (!entry.field) {
        messages.show(place + QStringLiteral(": the ") + column
                          + QStringLiteral(" typed is not entered yet. Press Enter in the cell to enter it."),
                      Icon::Exclamation);
        return false;
    }
    // A number emptied and not entered is no number the user gave: it is not read as 0.
    if (entry.typed.trimmed().isEmpty()) {
        messages.show(place + QStringLiteral(": the ") + column + QStringLiteral(" is empty. Type it and press Enter in the cell."),
                      Icon::Exclamation);
        return false;
    }
    const text::NumberReading typed = text::readNumber(entry.typed, *entry.field, place);
    if (!typed.taken()) {
        messages.show(typed.refusal, Icon::Exclamation);
        return false;
    }
    pressEnter();
    const text::NumberReading now = text::readNumber(grid.TextMatrix(entry.row, entry.col), *entry.field, place);
    return now.taken() && now.value == typed.value && now.shown.isEmpty() == typed.shown.isEmpty();
}

ShownLines shownLines(const FlexGrid& grid, int row, int col, const QString& typed)
{
    ShownLines shown{row, col, {}};
    for (int r = 1; r < grid.Rows(); ++r) {
        QStringList line;
        for (int c = 0; c < grid.Cols(); ++c)
            line << ((c < 1 || grid.colWidthTw(c) <= 2) ? QString() : (r == row && c == col) ? typed : grid.TextMatrix(r, c));
        shown.cells << line;
    }
    return shown;
}

bool linesEmptied(const FlexGrid& grid, const ShownLines& shown)
{
    for (int r = 1; r <= shown.cells.size(); ++r) {
        const QStringList& was = shown.cells.at(r - 1);
        for (int c = 1; c < was.size(); ++c)
            if (!(r == shown.row && c == shown.col) && !was.at(c).trimmed().isEmpty()
                && (r >= grid.Rows() || c >= grid.Cols() || grid.TextMatrix(r, c).trimmed().isEmpty()))
                return true;
    }
    return false;
}

bool otherLinesChanged(const FlexGrid& grid, const ShownLines& shown)
{
    for (int r = 1; r <= shown.cells.size() && r < grid.Rows(); ++r) {
        if (r == shown.row)
            continue;
        const QStringList& was = shown.cells.at(r - 1);
        // A row that showed nothing is no line the user saw (the next entry row, which the
        // program may begin with its department).
        if (std::all_of(was.cbegin() + qMin<qsizetype>(1, was.size()), was.cend(), [](const QString& t) { return t.trimmed().isEmpty(); }))
            continue;
        for (int c = 1; c < was.size() && c < grid.Cols(); ++c) {
            const QString now = grid.TextMatrix(r, c).trimmed(), then = was.at(c).trimmed();
            if (grid.colWidthTw(c) <= 2 || now == then)
                continue;
            // The same number written again in another form (1000 as 1000.00) shows nothing new.
            const std::optional<double> a = text::wholeValue(now), b = text::wholeValue(then);
            if (!(a && b && *a == *b))
                return true;
        }
    }
    return false;
}

} // namespace ui
