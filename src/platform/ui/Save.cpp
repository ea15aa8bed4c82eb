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

bool runChecked(MessageBox& box, const std::function<void()>& work, const SaveFailure& failure)
{
    try {
        work();
        return true;
    } catch (const db::DbError& e) {
        box.show(failure.prefix + errorText(e), failure.icon, Buttons::Ok, failure.title);
        return false;
    }
}

bool runSave(MessageBox& box, db::Connection& connection, const std::function<void()>& save, const SaveFailure& failure)
{
    // The transaction rolls back on leaving the work, before the user sees the text.
    return runChecked(box, [&] {
        db::Transaction transaction(connection);
        save();
        transaction.commit();
    }, failure);
}

} // namespace ui
