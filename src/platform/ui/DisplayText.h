#pragma once
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace ui {

// A database value as the windows show it by default: null as "", a date-time as
// "M/d/yyyy h:mm:ss AM" (the time left out at midnight), true/false as "True"/"False", numbers
// and text as they are. Text in the embedded databases' stored date-time form counts as a date-time.
QString displayText(const QVariant& value);
QString displayDateTime(const QDateTime& value);

// The locale the program writes dates and times in (month names, AM/PM), whatever the
// workstation's settings: the server and the reports read them this way.
const QLocale& usLocale();

// The value as a date-time when it holds one (a date-time, or text in a date-time form).
QDateTime asDateTime(const QVariant& value);

} // namespace ui
