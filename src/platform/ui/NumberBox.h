#pragma once
#include "platform/text/NumberText.h"
#include <QString>

class QLineEdit;

namespace ui {

class MessageBox;

// Gives a box that takes a number the size rule of the grids' number cells: the number is read
// by the one number reader (text::readNumber) for `field` (its column numeric(p, s), the
// decimals it keeps, what it is called). Typing that would give a number the column cannot hold
// or keep (too many digits before the point, more decimals than it keeps) stops; text pasted or
// dropped that would do so is refused whole with the reader's message, naming the box
// (`fieldName`), and the box keeps what it held. What else the box takes is left to the box's own
// validator, set before this call and asked first. A value the program sets is shown whole.
void limitNumber(QLineEdit* box, const text::NumberField& field, MessageBox& messages, const QString& fieldName);

} // namespace ui
