#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/QueuedWork.h"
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
    box.show(QStringLiteral("The text for %1 is too long: it holds at most %2 characters, and the text given has %3.")
                 .arg(fieldName)
                 .arg(length)
                 .arg(given),
             Icon::Exclamation);
}

// The length rule of a one-line box. An edit may not make the text longer than the column, nor
// longer than a longer text the program put there; text the program sets is kept whole (the
// line edit keeps a set text even when its validator does not accept it). One character over
// is typing, which simply stops; more is a paste or a drop, refused with the message once the
// edit is over.
class LengthRule : public QValidator {
public:
    LengthRule(QLineEdit* box, int length, MessageBox& messages, QString fieldName)
        : QValidator(box), m_box(box), m_length(length), m_messages(messages), m_fieldName(std::move(fieldName))
    {
        m_kept = box->text();
        QObject::connect(box, &QLineEdit::textChanged, this, [this](const QString& now) {
            m_kept = now;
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

    int length() const { return m_length; }
    void setLength(int length, const QString& fieldName)
    {
        m_length = length;
        m_fieldName = fieldName;
    }

    State validate(QString& input, int&) const override
    {
        if (input.size() <= qMax<qsizetype>(m_length, m_kept.size()))
            return Acceptable;
        const bool pending = m_tried > 0;
        m_tried = input.size();
        m_refused = input;
        if (!pending)
            runLater(const_cast<LengthRule*>(this), [this] {
                if (m_tried > m_box->text().size() + 1)
                    refuseTooLong(m_messages, m_fieldName, m_length, m_tried);
                m_tried = 0;
            });
        return Invalid;
    }

private:
    QLineEdit* m_box;
    int m_length;
    MessageBox& m_messages;
    QString m_fieldName;
    QString m_kept;                 // the text the box shows
    mutable QString m_refused;      // the last text the rule refused
    mutable qsizetype m_tried = 0;  // the length of the last edit the column refused
};

} // namespace

void limitTyping(QLineEdit* box, int columnLength, MessageBox& messages, const QString& fieldName)
{
    if (auto* rule = dynamic_cast<const LengthRule*>(box->validator())) {
        const_cast<LengthRule*>(rule)->setLength(columnLength, fieldName);
        return;
    }
    box->setValidator(new LengthRule(box, columnLength, messages, fieldName));
}

int typingLimit(const QLineEdit* box)
{
    if (auto* rule = dynamic_cast<const LengthRule*>(box->validator()))
        return rule->length();
    return box->maxLength();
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
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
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
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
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

// The size rule of a box that takes a number (limitNumber). The box's own validator, when it
// has one, is asked first.
class NumberRule : public QValidator {
public:
    NumberRule(QLineEdit* box, text::NumberField field, MessageBox& messages, QString fieldName)
        : QValidator(box), m_inner(box->validator()), m_field(std::move(field)), m_messages(messages),
          m_fieldName(std::move(fieldName)), m_kept(box->text())
    {
        // The text the box shows: while an edit is judged, the box already holds the edited text.
        QObject::connect(box, &QLineEdit::textChanged, this, [this](const QString& now) { m_kept = now; });
    }

    State validate(QString& input, int& pos) const override
    {
        State state = m_inner ? m_inner->validate(input, pos) : Acceptable;
        if (state == Invalid)
            return Invalid;
        // Only a number the reader takes whole is judged here: its size and its decimals.
        if (!text::wholeValue(input))
            return state;
        const text::NumberReading reading = text::readNumber(input, m_field, m_fieldName);
        if (reading.taken())
            return state;
        // One character more is typing, which simply stops; more was pasted or dropped.
        if (input.size() > m_kept.size() + 1 && m_refusal.isEmpty()) {
            m_refusal = reading.refusal;
            runLater(const_cast<NumberRule*>(this), [this] {
                const QString refusal = m_refusal;
                m_refusal.clear();
                m_messages.show(refusal, Icon::Exclamation);
            });
        }
        return Invalid;
    }

private:
    QPointer<const QValidator> m_inner;
    text::NumberField m_field;
    MessageBox& m_messages;
    QString m_fieldName;
    QString m_kept;              // the text the box shows
    mutable QString m_refusal;   // a paste's refusal, told once the edit is over
};

} // namespace

void limitNumber(QLineEdit* box, const text::NumberField& field, MessageBox& messages, const QString& fieldName)
{
    box->setValidator(new NumberRule(box, field, messages, fieldName));
}

bool putNumber(FlexGrid& grid, int row, int col, const QString& text, const text::NumberField& field, MessageBox& messages)
{
    const text::NumberReading reading = text::readNumber(text, field, text::rowPlace(row));
    if (!reading.taken()) {
        grid.setTextMatrix(row, col, QString());
        messages.show(reading.refusal, Icon::Exclamation);
        return false;
    }
    grid.setTextMatrix(row, col, reading.shown);
    return true;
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

} // namespace ui

