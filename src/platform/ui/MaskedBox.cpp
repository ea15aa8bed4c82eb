#include "platform/ui/MaskedBox.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/QueuedWork.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <memory>

namespace ui {

namespace {

// The literal characters of an input mask (the part before ';'): every character that is not a
// place or a case switch, and any character escaped by a backslash.
QString maskLiterals(const QString& inputMask)
{
    static const QString kPlaces = QStringLiteral("AaNnXx90DdHhBb#");
    static const QString kSwitches = QStringLiteral("<>!");
    const QString mask = inputMask.section(QLatin1Char(';'), 0, 0);
    QString literals;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == QLatin1Char('\\') && i + 1 < mask.size())
            literals += mask.at(++i);
        else if (!kPlaces.contains(c) && !kSwitches.contains(c))
            literals += c;
    }
    return literals;
}

// Watches a masked box for what the user types, pastes or drops into it, before its mask
// drops any of it.
class MaskedEntry : public QObject {
public:
    MaskedEntry(QLineEdit* box, QString inputMask, MessageBox& messages, QString caption)
        : QObject(box), m_box(box), m_entryStart(box->text()), m_mask(std::move(inputMask)), m_messages(messages), m_caption(std::move(caption))
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    try {
        if (m_box->isReadOnly())
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            m_entryStart = m_box->text();
            return false;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Paste))
                return refused(QApplication::clipboard()->text(QClipboard::Clipboard));
            const QString typed = key->text();
            if (typed.size() == 1 && typed.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                // The keys typed after a refused one, before its message is up, go with it.
                return m_telling || refused(typed);
            return false;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!drop->mimeData() || !drop->mimeData()->hasText() || !refused(drop->mimeData()->text()))
                return false;
            drop->ignore();
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            QClipboard* clipboard = QApplication::clipboard();
            return mouse->button() == Qt::MiddleButton && clipboard->supportsSelection()
                   && refused(clipboard->text(QClipboard::Selection));
        }
        case QEvent::ContextMenu: {
            // The box's own menu, whose Paste passes the same check.
            const auto* at = static_cast<QContextMenuEvent*>(event);
            const std::unique_ptr<QMenu> menu(m_box->createStandardContextMenu());
            if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
                QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
                ui::connect(paste, &QAction::triggered, this, [this] {
                    if (!refused(QApplication::clipboard()->text(QClipboard::Clipboard)))
                        m_box->paste();
                });
            }
            menu->exec(at->globalPos());
            return true;
        }
        default:
            return false;
        }
    } catch (...) {
        return ui::handlerFailed();
    }

private:
    // Whether the text given is refused: the refusal is told once the event is over, and the box
    // takes the focus back.
    // The entry refused goes whole, typed or pasted alike: the box is back to what it held when
    // the entry began (when it took the focus), so that no part of a refused entry ("3" or "38.5"
    // of "3x8.5") is left to be saved.
    bool refused(const QString& given)
    {
        const QString refusal = maskRefusal(m_mask, m_caption, given);
        if (refusal.isEmpty())
            return false;
        if (m_box->text() != m_entryStart) {
            m_box->setText(m_entryStart);
            m_box->setCursorPosition(0);
        }
        m_telling = true;
        const QPointer<QLineEdit> box(m_box);
        MessageBox* messages = &m_messages;
        runLater(this, [this, box, messages, refusal] {
            m_telling = false;
            messages->show(refusal, Icon::Exclamation);
            if (box && box->isVisible() && box->isEnabled() && box->window()->focusWidget() != box)
                box->setFocus(Qt::OtherFocusReason);
        });
        return true;
    }

    QLineEdit* m_box;
    QString m_entryStart;   // what the box held when the entry began
    bool m_telling = false; // a refusal is on its way to the screen
    QString m_mask;
    MessageBox& m_messages;
    QString m_caption;
};

} // namespace

QString maskRefusal(const QString& inputMask, const QString& caption, const QString& given)
{
    const QString literals = maskLiterals(inputMask);
    for (const QChar c : given) {
        const bool digit = c.unicode() >= '0' && c.unicode() <= '9';
        if (!digit && !literals.contains(c))
            return QStringLiteral("%1 takes digits only; \"%2\" was not entered.").arg(caption, given);
    }
    return QString();
}

void maskedBox(QLineEdit* box, const QString& inputMask, MessageBox& messages, const QString& caption)
{
    box->setInputMask(inputMask);
    box->installEventFilter(new MaskedEntry(box, inputMask, messages, caption));
}

} // namespace ui
