#pragma once
#include <QString>

class QLineEdit;

namespace ui {

class MessageBox;

// A box with an input mask of digit places and literal characters ("000/000" for a blood
// pressure, "00.00" for a temperature; Qt's mask syntax, with the blank as the unfilled place).
// The mask alone would drop every character that does not fit a digit place without a word, so
// that "3x8.5" typed or pasted would show 38.5. Here a typed key other than a digit or one of the
// mask's own literal characters does not go in and is refused in words naming the box
// (`caption`); a text pasted or dropped that holds such a character is refused whole in the same
// words, and the box keeps what it held. Typed and pasted end alike. A text the program sets is
// its own.
void maskedBox(QLineEdit* box, const QString& inputMask, MessageBox& messages, const QString& caption);

// The refusal of a text given for a masked box (a typed key, a paste, a drop), naming the box;
// empty when every character is a digit or one of the mask's literal characters.
QString maskRefusal(const QString& inputMask, const QString& caption, const QString& given);

} // namespace ui
