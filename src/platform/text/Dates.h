#pragma once
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>

// Dates as the clerks type them and the ages the patient records keep.
namespace text {

// The locale the program writes dates and times in (month names, AM/PM), whatever the
// workstation's settings: the server and the reports read them this way.
const QLocale& usLocale();

// A date and time as the program binds it to a date-time column or procedure parameter: to the
// whole second, as the program showed it and as the rows the program wrote before it keep it.
// Bound as a date-time, never as text, so that no login's date format can misread it.
QDateTime boundDateTime(const QDateTime& value);

// A date (a birth date) as the program binds it to a date-time column or procedure parameter:
// the day at midnight, or null when there is none.
QVariant boundDate(const QDate& date);

// The age on `today` of someone born on `birth`: the number of birthdays passed (one born on
// 29 February has the birthday on 1 March in other years). 0 before the first birthday, and
// for a birth date after `today` or no date at all.
int ageInYears(const QDate& birth, const QDate& today);

// A typed date: month, day and year separated by "/" or "-" ("3/14/1961", "03-14-61"), the
// year first with "-" ("1961-03-14"), or eight digits "03141961". A two-digit year reads as the
// workstations' date settings read it: 30 to 99 in the 1900s, 00 to 29 in the 2000s. Blanks
// at either end do not count.
struct TypedDate {
    enum Status { Empty, Valid, Invalid };
    Status status = Empty;
    QDate date;   // when Valid
    bool isEmpty() const { return status == Empty; }
    bool isValid() const { return status == Valid; }
};
// A date that does not exist (02/30/2020, 13/45/99), or one that the server cannot store
// (before 1753), is Invalid.
TypedDate readDate(const QString& typed);

// A birth date: as readDate, and Invalid when it is after `today`.
TypedDate readBirthDate(const QString& typed, const QDate& today);

// The four-digit year of a two-digit one (1930-2029).
int fullYear(int twoDigitYear);

// The message that refuses a typed date: names the box and shows what was typed.
QString invalidDateMessage(const QString& boxCaption, const QString& typed);

} // namespace text
