/*
 * A date box with its own popup calendar, opened by the trailing arrow action, F4 or Alt+Down at
 * the held date or today. A date clicked or activated in the calendar is written back through
 * setValue, which blanks anything invalid or before the first server date. Leaving the box
 * rewrites a readable date as MM/dd/yyyy and emits focusLeft, except when the focus went to the
 * calendar.
 */
#include "platform/ui/DatePicker.h"
#include "platform/ui/Handlers.h"
#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QStyle>

namespace ui {

namespace {
// The server keeps date-times from 1 January 1753 on.
const QDate firstServerDate(1753, 1, 1);
}

DatePicker::DatePicker(QWidget* parent) : QLineEdit(parent)
{
    // As a Qt::Popup child, the calendar shows as its own top-level window yet is owned and
    // deleted with the picker.
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setWindowFlags(Qt::Popup);
    m_calendar->setMinimumDate(firstServerDate);
    m_calendar->setGridVisible(true);
    m_calendar->hide();
    // Returning the focus with PopupFocusReason keeps focusOutEvent from reporting this as leaving
    // the box.
    auto choose = [this](const QDate& d) {
        setValue(d);
        m_calendar->hide();
        setFocus(Qt::PopupFocusReason);
    };
    ui::connect(m_calendar, &QCalendarWidget::clicked, this, choose);
    ui::connect(m_calendar, &QCalendarWidget::activated, this, choose);
    QAction* open = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    open->setObjectName(QStringLiteral("openCalendar"));
    ui::connect(open, &QAction::triggered, this, &DatePicker::showCalendar);
}

void DatePicker::setValue(const QDate& d)
{
    // A null date or one before 1753, such as 12/31/1752, leaves the box blank.
    if (d.isValid() && d >= firstServerDate)
        setText(d.toString(QStringLiteral("MM/dd/yyyy")));
    else
        setNoDate();
}

void DatePicker::showCalendar()
{
    const QDate shown = hasDate() ? value() : QDate::currentDate();
    m_calendar->setSelectedDate(shown);
    m_calendar->setCurrentPage(shown.year(), shown.month());
    m_calendar->adjustSize();
    // A popup is top-level, so the box's bottom-left corner is mapped to screen coordinates.
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void DatePicker::keyPressEvent(QKeyEvent* event)
try {
    if (event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
        showCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
} catch (...) {
    ui::handlerFailed();
}

void DatePicker::focusOutEvent(QFocusEvent* event)
try {
    if (hasDate())
        setValue(value());
    QLineEdit::focusOutEvent(event);
    // The focus passing to the calendar does not count as leaving.
    if (event->reason() != Qt::PopupFocusReason && !m_calendar->isVisible())
        emit focusLeft();
} catch (...) {
    ui::handlerFailed();
}

} // namespace ui
