#pragma once
#include "platform/ui/MessageBox.h"
#include <QString>
#include <functional>

namespace db {
class Connection;
}

namespace ui {

// How a window tells the user that its save failed: its own lead text (e.g. "Error While
// Saving Request  "), then the server's description of the error.
struct SaveFailure {
    QString prefix;
    Icon icon = Icon::None;
    QString title;   // the program's title when empty
};

// Runs a window's save in one transaction on `connection`:
//
//     if (!ui::runSave(m_program.box(), connection, [&] { ...writes... },
//                      {QStringLiteral("Error While Saving Request  ")}))
//         return;                       // nothing saved; the window keeps its lines
//     // audit lines, printing, clearing the window: after the commit
//
// The writes run inside a db::Transaction (a savepoint when the caller already holds one).
// A db::DbError rolls it back, is shown as prefix + description, and the answer is false.
// Anything else is not a database failure and goes on to the program's guard, as every error
// that no routine handles does. True when the save committed.
bool runSave(MessageBox& box, db::Connection& connection, const std::function<void()>& save,
             const SaveFailure& failure = {});

} // namespace ui
