#include "platform/ui/DatePicker.h"

namespace ui {

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    setCalendarPopup(true);
    // The lowest date stands for "no date" and shows as a blank.
    setMinimumDate(QDate(1752, 9, 14));
    setSpecialValueText(QStringLiteral(" "));
    setNoDate();
}

void DatePicker::setValue(const QDate& d)
{
    if (d.isValid() && d > minimumDate())
        setDate(d);
    else
        setNoDate();
}

} // namespace ui
