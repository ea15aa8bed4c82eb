#pragma once
#include <QString>

namespace program {

// A number the windows hold as text (a grid's cell, a box), as a number parameter of the
// hospital's procedures takes it: an empty text is 0; a text that is one plain number (blanks
// around it allowed, as the number reader shows it) goes as that number. Any other text ("3 5 0",
// "1,500.00", "ten%") is refused as the server refuses text it cannot convert to a number
// (db::DbError, error 8114), before anything is sent: text never reaches a number parameter.
double numberArgument(const QString& text);

} // namespace program
