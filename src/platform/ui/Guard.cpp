#include "platform/ui/Guard.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Save.h"
#include <QDebug>
#include <QScopeGuard>
#include <QSet>
#include <cstdlib>
#include <exception>

namespace ui {

QString Guard::currentExceptionText()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return errorText(e);
    } catch (...) {
        return QStringLiteral("Unexpected error");
    }
}

bool Guard::reportDatabaseError(MessageBox& box)
{
    try {
        throw;
    } catch (const db::DbError& e) {
        if (!e.isDamagedFile()) {
            // One message at a time: a timer that meets the same lock while it is open adds none
            // (its failure goes to the log).
            static bool open = false;
            const QString text = errorText(e);
            if (!open) {
                open = true;
                const auto closed = qScopeGuard([] { open = false; });
                box.show(text, Icon::Critical, Buttons::Ok);
            }
            return true;
        }
        static QSet<QString> shown;
        // Marked before it shows: a timer that meets the file while the box is open adds none.
        if (!shown.contains(e.description())) {
            shown.insert(e.description());
            qWarning().noquote() << e.logText();
            box.show(e.description(), Icon::Critical, Buttons::Ok);
        }
        return true;
    } catch (...) {
        return false;
    }
}

void Guard::reportUnhandled(MessageBox& box, const QString& text)
{
    box.show(text, Icon::Critical, Buttons::Ok);
    QCoreApplication::exit(1);
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (m_box && Guard::reportDatabaseError(*m_box))
            return false;
        const QString text = Guard::currentExceptionText();
        if (m_box)
            Guard::reportUnhandled(*m_box, text);
        std::_Exit(1);
    }
}

} // namespace ui
