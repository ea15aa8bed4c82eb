#pragma once
#include "platform/text/Dates.h"
#include <QLineEdit>

class QCalendarWidget;

namespace ui {

// A date box that can also hold no date (blank). The date is typed as the clerks type dates
// (mm/dd/yyyy, two-digit years, see text::readDate) or chosen from a calendar that the button
// at its right end (or Alt+Down, F4) opens: at the date it holds, or at today when it holds none.
// Leaving the box rewrites a date it could read as mm/dd/yyyy; text it cannot read is left as
// typed for the window to refuse (typedDate()).
class DatePicker : public QLineEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);
    // What the box holds: no date, a date, or text that is no date.
    text::TypedDate typedDate() const { return text::readDate(text()); }
    bool hasDate() const { return typedDate().isValid(); }
    // The date, or a null date when it holds none.
    QDate value() const { return typedDate().date; }
    void setValue(const QDate& d);
    void setNoDate() { clear(); }

    void showCalendar();
    QCalendarWidget* calendar() const { return m_calendar; }

signals:
    // The focus went to another control (not to the picker's own calendar).
    void focusLeft();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QCalendarWidget* m_calendar;
};

} // namespace ui
