#pragma once
#include "platform/db/Forward.h"
#include <QString>

namespace program {

// The main window's patient look-ups shared with the datasheet's side buttons.

// An admission (`admission`: the table of in-patients) or a registration (out-patients) with
// this number exists.
bool patientAccountExists(db::Connection& connection, bool admission, const QString& idNum);

// The room class of an admission's room: "A" when the admission is not found, "" when its room
// has no class (or it has no room). The one room-class look-up: the main window's work buttons
// and Post Charges' class prices both ask it.
QString GetRoomClass(db::Connection& connection, const QString& idNum);

} // namespace program
