#include "platform/ui/Guard.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Save.h"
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
        const QString text = Guard::currentExceptionText();
        if (m_box)
            Guard::reportUnhandled(*m_box, text);
        std::_Exit(1);
    }
}

} // namespace ui
