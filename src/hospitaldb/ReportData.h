#pragma once
// Pieces shared by the stand-in procedures behind the department's reports.
#include "hospitaldb/Registry.h"
#include "platform/db/Recordset.h"
#include <QDateTime>
#include <QString>

namespace hospitaldb::reportdata {

// The first instant of the day an argument names (a date, a date-time or a text such as
// "06/01/2023"); invalid when it names none.
inline QDateTime dayStart(const QVariant& v)
{
    const QDateTime dt = db::Recordset::toDateTime(v);
    return dt.isValid() ? dt.date().startOfDay() : QDateTime();
}

// The bound below which a period that ends on the day lies: the first instant of the next day.
// The last day a date-time holds (12/31/9999) has no next day; its bound is an instant past
// the last one a date-time holds that day (23:59:59.997), so the whole day still counts.
inline QDateTime endOfPeriod(const QDate& lastDay)
{
    if (!lastDay.isValid())
        return QDateTime();
    if (lastDay >= QDate(9999, 12, 31))
        return QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999));
    return lastDay.addDays(1).startOfDay();
}

// The first instant after the day an argument names: periods include their whole last day.
inline QDateTime dayAfter(const QVariant& v)
{
    const QDateTime dt = db::Recordset::toDateTime(v);
    return dt.isValid() ? endOfPeriod(dt.date()) : QDateTime();
}

// A text argument as a value the server compares: never null ("" when missing), so that a
// condition such as "? = ''" holds for a missing argument.
inline QString textArg(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

// The patient's name as the reports print it: "LAST, FIRST MIDDLE".
inline QString patientNameSql(const QString& master)
{
    return QStringLiteral("rtrim(concat(%1.LastName, ', ', %1.FirstName, ' ', isnull(%1.MiddleName, '')))").arg(master);
}

inline db::Result select(ProcedureCall& call, const QString& sql, const QVariantList& params)
{
    return toResult(call.connection.openRecordset(sql, params));
}

} // namespace hospitaldb::reportdata
