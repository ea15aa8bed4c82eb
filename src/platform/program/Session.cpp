/*
 * Session helpers: setting the system codes, refreshing the server clock, turning null fields into
 * text and formatting the clock for the status bar.
 */
#include "platform/program/Session.h"
#include "platform/ui/DisplayText.h"
#include "platform/components/UserComponent.h"
#include "platform/db/Recordset.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/rules/Settings.h"
#include <QFileInfo>
#include <QLocale>

namespace program {

void SetSystemCodes(Program& program, const QString& code)
{
    // SystemCodeSet becomes true only here, together with the three codes.
    if (code != QLatin1String("8"))
        return;
    program::codes(program).SystemCode = code;
    program::codes(program).ModuleWord = QStringLiteral("VELMOR");
    program::codes(program).PasswordDeptCode = QStringLiteral("9");
    program::codes(program).SystemCodeSet = true;
}

void RefreshServerDate(Program& program)
{
    if (const std::optional<QDateTime> now = readServerDate(program::connection(program)))
        program::session(program).ServerDateTime = *now;
}

bool FileExists(const QString& path)
{
    const QFileInfo info(path);
    // A directory at the path answers false.
    return info.exists() && info.isFile();
}

QString NullToString(QVariant& value)
{
    if (db::Recordset::isNullValue(value)) {
        value = QStringLiteral(" ");
        return QStringLiteral(" ");
    }
    // A non-null value is replaced in place by its text, so the caller's variant ends up a string
    // either way.
    const QString text = db::Recordset::toText(value);
    value = text;
    return text;
}

QString serviceTitle()
{
    return QStringLiteral("TORVIK HOSPITAL SUITE - CHEMOTHERAPY SERVICE");
}

QString longDate(const QDateTime& dt)
{
    // The clock reads zero (30 December 1899) until its first read.
    const QDate d = dt.isValid() ? dt.date() : QDate(1899, 12, 30);
    // An unread clock therefore prints "Saturday, December 30, 1899".
    return ui::usLocale().toString(d, QStringLiteral("dddd, MMMM dd, yyyy"));
}

QString shortTime(const QDateTime& dt)
{
    // An unread clock shows "12:00 AM": with AP, hh counts hours from 1 to 12.
    const QTime t = dt.isValid() ? dt.time() : QTime(0, 0);
    return ui::usLocale().toString(t, QStringLiteral("hh:mm AP"));
}

} // namespace program
