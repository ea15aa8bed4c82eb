#pragma once
#include "platform/ui/FloatingBoxEditor.h"

namespace assessment {

// The hidden column 13 of a line the package picker put into the grid holds the package's code
// (column 10 holds it too, where a hand-entered line holds its stock location): the line is the
// package's as long as it keeps the package's department and item.
inline constexpr int kPackageLineColumn = 13;

// The assessment grid's columns: 1 Department, 2 Code, 3 Particular, 4 Price, 5 Quantity,
// 6 Amount, 11 Stat, 12 the specimen (hidden), out of 14. One empty row at load; the box
// opens on Department, Code and Quantity; each commit writes the box text into its cell.
inline ui::FloatingBoxSettings AssessmentGridSettings()
{
    ui::FloatingBoxSettings s;
    s.columns = 14;
    s.rowsAtLoad = 1;
    s.skipAtLoad = {3, 4, 6, 7, 8, 9, 10, 11, 12, 13};
    s.digitKeys = QStringLiteral("1234567890");
    s.boxTextIntoCellWhileTyping = false;
    s.leaveCellHidesBox = false;
    s.quantityAboveZero = true;   // a quantity of 0 is refused ("Invalid Quantity..")
    s.headers = {QString(), QStringLiteral("Department"), QStringLiteral("Code"), QStringLiteral("Particular"),
                 QStringLiteral("Price"), QStringLiteral("Quantity"), QStringLiteral("Amount"), QString(), QString(),
                 QString(), QString(), QStringLiteral("Stat"), QString(), QString()};
    s.widths = {300, 1000, 1200, 3900, 1000, 1000, 1000, 0, 0, 0, 0, 500, 0, 0};
    return s;
}

} // namespace assessment
