#include "platform/ui/Save.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include <QDebug>

namespace ui {

QString errorText(const std::exception& error)
{
    if (const auto* e = dynamic_cast<const db::DbError*>(&error)) {
        qWarning().noquote() << e->logText();
        return e->userText();
    }
    return QString::fromUtf8(error.what());
}

bool runSave(MessageBox& box, db::Connection& connection, const std::function<void()>& save, const SaveFailure& failure)
{
    try {
        db::Transaction transaction(connection);
        save();
        transaction.commit();
        return true;
    } catch (const db::DbError& e) {
        // The transaction has rolled back on leaving the block, before the user sees the text.
        box.show(failure.prefix + errorText(e), failure.icon, Buttons::Ok, failure.title);
        return false;
    }
}

} // namespace ui
