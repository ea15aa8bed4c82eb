#pragma once
#include "platform/ui/MessageBox.h"
#include <QString>
#include <exception>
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

// The text a message box shows for a failure: for a database error the words a nurse can act on
// (db::DbError::userText: a full disk, a read-only data folder, another station's lock, or the
// server's own message), never the statement; the whole error, statement included, goes to the
// log. Any other error shows its own text.
QString errorText(const std::exception& error);

// Runs a window's save in one transaction on `connection`:
//
//     if (!ui::runSave(program::box(m_program), connection, [&] { ...writes... },
//                      {QStringLiteral("Error While Saving Request  ")}))
//         return;                       // nothing saved; the window keeps its lines
//     // audit lines, printing, clearing the window: after the commit
//
// The writes run inside a db::Transaction (a savepoint when the caller already holds one).
// A db::DbError rolls it back, is shown as prefix + errorText, and the answer is false.
// Anything else is not a database failure and goes on to the program's guard, as every error
// that no routine handles does. True when the save committed.
bool runSave(MessageBox& box, db::Connection& connection, const std::function<void()>& save,
             const SaveFailure& failure = {});

// Runs the reads and checks that come before a save's question, outside any transaction: a
// db::DbError is shown as a failed save is (prefix + errorText) and the answer is false.
bool runChecked(MessageBox& box, const std::function<void()>& work, const SaveFailure& failure = {});

} // namespace ui
