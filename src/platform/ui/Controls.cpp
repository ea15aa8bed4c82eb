#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include <QAbstractButton>
#include <QApplication>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QValidator>
#include <functional>
#include <QWidget>

namespace ui {

namespace {

// Refuses an edit that would make the text longer than the column, and tells the box how long
// the refused text was.
class LengthValidator : public QValidator {
public:
    LengthValidator(QObject* parent, int length, std::function<void(qsizetype)> refused)
        : QValidator(parent), m_length(length), m_refused(std::move(refused))
    {
    }
    State validate(QString& input, int&) const override
    {
        if (input.size() <= m_length)
            return Acceptable;
        m_refused(input.size());
        return Invalid;
    }

private:
    int m_length;
    std::function<void(qsizetype)> m_refused;
};

} // namespace

TextBox::TextBox(QWidget* parent, int columnLength, MessageBox& box, QString fieldName)
    : QLineEdit(parent), m_length(columnLength), m_box(box), m_fieldName(std::move(fieldName))
{
    fillFromStart(this);
    // An edit the validator refused is looked at once the edit is over: one character more than
    // the box holds is typing, which simply stops; anything longer was pasted or dropped and is
    // refused with the message.
    setValidator(new LengthValidator(this, columnLength, [this](qsizetype tried) {
        const bool pending = m_tried > 0;
        m_tried = tried;
        if (!pending)
            QMetaObject::invokeMethod(this, [this] {
                if (m_tried > text().size() + 1)
                    refuse(m_tried);
                m_tried = 0;
            }, Qt::QueuedConnection);
    }));
    // Text set through the plain line-edit interface bypasses the validator: take it back.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& now) {
        if (now.size() <= m_length) {
            m_kept = now;
            return;
        }
        {
            const QSignalBlocker quiet(this);
            QLineEdit::setText(m_kept);
        }
        m_tried = 0;
        refuse(now.size());
    });
}

bool TextBox::setText(const QString& text)
{
    if (text.size() > m_length) {
        refuse(text.size());
        return false;
    }
    QLineEdit::setText(text);
    return true;
}

namespace {

void refuseTooLong(MessageBox& box, const QString& fieldName, int length, qsizetype given)
{
    box.show(QStringLiteral("The text for %1 is too long: it holds at most %2 characters, and the text given has %3.")
                 .arg(fieldName)
                 .arg(length)
                 .arg(given),
             Icon::Exclamation);
}

} // namespace

void TextBox::refuse(qsizetype given)
{
    refuseTooLong(m_box, m_fieldName, m_length, given);
}

MemoBox::MemoBox(QWidget* parent, int columnLength, MessageBox& box, QString fieldName)
    : QPlainTextEdit(parent), m_length(columnLength), m_box(box), m_fieldName(std::move(fieldName))
{
    // One character more than the column holds is typing, which simply stops; anything longer
    // was pasted, dropped or set, and is refused with the message.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        const QString now = toPlainText();
        if (now.size() <= m_length) {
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
    if (text.size() > m_length) {
        refuseTooLong(m_box, m_fieldName, m_length, text.size());
        return false;
    }
    QPlainTextEdit::setPlainText(text);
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
    box->setReadOnly(true);
    box->setCursorPosition(0);
    QObject::connect(box, &QLineEdit::textChanged, box, [box] { box->setCursorPosition(0); });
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

} // namespace ui
