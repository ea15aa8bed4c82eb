#pragma once
#include <QString>

class QLineEdit;

namespace ui {

class MessageBox;

// A box with an input mask of digit places and literal characters ("000/000" for a blood
// pressure, "00.00" for a temperature; Qt's mask syntax, with the blank as the unfilled place).
// The mask alone would drop every character that does not fit a digit place without a word, so
// that "3x8.5" typed or pasted would show 38.5. Here an entry that holds a character other than a
// digit or one of the mask's own literal characters is refused whole in words naming the box
// (`caption`), typed or pasted alike: the first such key typed (with the keys typed after it
// before its message is up), or the text pasted or dropped; the box is back to what it held when
// the entry began (when it took the focus). A text the program sets is its own.
void maskedBox(QLineEdit* box, const QString& inputMask, MessageBox& messages, const QString& caption);

// The refusal of a text given for a masked box (a typed key, a paste, a drop), naming the box;
// empty when every character is a digit or one of the mask's literal characters.
QString maskRefusal(const QString& inputMask, const QString& caption, const QString& given);

} // namespace ui
