/*
 * Implements the reading side of Recordset: looking up a cell by name or column at the current
 * row, and converting a cell to text, flag, number or date-time. A name lookup goes through
 * fieldIndex and then value(int), which checks the column range and that the cursor sits on a row.
 * Each typed accessor calls value(name) before one of the static converters, so a missing field or
 * no current row raises a DbError before any conversion happens. Date-times are written in one
 * stored form by storedText and read back by readStoredDateTime, and two fast parsers are tried
 * before Qt's general one.
 */
#include "platform/db/Recordset.h"
#include <cstdio>
#include "platform/db/DbError.h"

namespace db {

Recordset::Recordset(QStringList fields, QList<QVariantList> rows)
    : m_fields(std::move(fields)), m_rows(std::move(rows))
{
}

// A linear scan that ignores case; if two fields share a name, the first one wins, and -1 means
// the field is absent.
int Recordset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Recordset::value(const QString& name) const
{
    const int i = fieldIndex(name);
    // The name is put in trailing parentheses, which serverLackText pulls out with its
    // \(([^)]+)\)$ pattern to name the missing column.
    if (i < 0)
        throw DbError(errors::ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal. (%1)").arg(name));
    return value(i);
}

QVariant Recordset::value(int column) const
{
    // The column range is checked before the cursor, so a bad ordinal is reported even when there
    // are no rows.
    if (column < 0 || column >= m_fields.size())
        throw DbError(QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    if (eof() || bof())
        throw DbError(errors::NoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record."));
    const QVariantList& row = m_rows[m_pos];
    // A row shorter than the field list yields an invalid QVariant for its missing cells, which
    // isNullValue counts as null.
    return column < row.size() ? row[column] : QVariant();
}

bool Recordset::isNullValue(const QVariant& v)
{
    // Both an invalid variant (a missing cell) and a typed null from the driver count as null.
    return !v.isValid() || v.isNull();
}

QString Recordset::toText(const QVariant& v)
{
    if (isNullValue(v))
        return QString();
    if (v.typeId() == QMetaType::QDateTime)
        return storedText(v.toDateTime());
    // This gives capitalised "True"/"False" rather than QVariant's lowercase "true"/"false".
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

bool Recordset::toFlag(const QVariant& v)
{
    if (isNullValue(v))
        return false;
    // Numbers are true when nonzero. Text is true for "true" in any case, or for any text that
    // reads as a nonzero number: " 2 " gives true, while "yes" and "0.0" give false.
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Double:
        return v.toDouble() != 0;
    default: {
        const QString s = v.toString().trimmed();
        if (s.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok && d != 0;
    }
    }
}

namespace {

// "yyyy-MM-dd HH:mm:ss" with an optional ".zzz"; anything else gives an invalid date-time.
QDateTime storedDateTime(const QString& s)
{
    QDate date;
    QTime time;
    if (!Recordset::readStoredDateTime(s, date, time))
        return {};
    return QDateTime(date, time);
}

// "M/d/yyyy", optionally followed by " h:mm:ss AM" or " h:mm:ss PM" (one or two digits for the
// month, day and hour); anything else gives an invalid date-time.
QDateTime displayedDateTime(const QString& s)
{
    qsizetype i = 0;
    // Reads at most maxDigits digits from position i and advances i past them. It fails if fewer
    // than minDigits were read, so the year must have exactly four digits.
    auto number = [&s, &i](int minDigits, int maxDigits, int* out) {
        int v = 0, digits = 0;
        while (i < s.size() && digits < maxDigits && s.at(i) >= u'0' && s.at(i) <= u'9') {
            v = v * 10 + (s.at(i).unicode() - u'0');
            ++i;
            ++digits;
        }
        *out = v;
        return digits >= minDigits;
    };
    auto expect = [&s, &i](char16_t c) {
        if (i >= s.size() || s.at(i) != c)
            return false;
        ++i;
        return true;
    };
    int mo, d, y, h = 0, mi = 0, sec = 0;
    if (!number(1, 2, &mo) || !expect(u'/') || !number(1, 2, &d) || !expect(u'/') || !number(4, 4, &y))
        return {};
    if (i < s.size()) {
        // A time part needs a single space before it, an hour of one or two digits from 1 to 12,
        // two-digit minutes and seconds, and exactly two trailing letters after a space.
        if (!expect(u' ') || !number(1, 2, &h) || !expect(u':') || !number(2, 2, &mi) || !expect(u':') || !number(2, 2, &sec)
            || !expect(u' ') || s.size() - i != 2 || h < 1 || h > 12)
            return {};
        const QString half = s.mid(i).toUpper();
        if (half != QLatin1String("AM") && half != QLatin1String("PM"))
            return {};
        // Converts the 12-hour clock to 24 hours: 12 AM gives 0, 12 PM gives 12, and 3 PM gives
        // 15.
        h = h % 12 + (half == QLatin1String("PM") ? 12 : 0);
    }
    const QDate date(y, mo, d);
    const QTime time(h, mi, sec);
    // QDate and QTime reject parts out of range, such as month 13, day 31 of a 30-day month, or
    // minute 75.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

} // namespace

QString Recordset::storedText(const QDateTime& value)
{
    if (!value.isValid())
        return QString();
    // Written out directly: every date bound to a statement passes through here.
    const QDate d = value.date();
    const QTime t = value.time();
    char text[32];
    // For a four-digit year the text is 23 characters long, which is the length readStoredDateTime
    // accepts with milliseconds. n is the count written.
    const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", d.year(), d.month(), d.day(), t.hour(),
                                t.minute(), t.second(), t.msec());
    return QString::fromLatin1(text, n);
}

bool Recordset::readStoredDateTime(const QString& s, QDate& date, QTime& time)
{
    // Only 19 characters (no milliseconds) or 23 are accepted. The size check also keeps every
    // fixed index that follows inside the string.
    if (s.size() != 19 && s.size() != 23)
        return false;
    auto number = [&s](int from, int digits, int* out) {
        int v = 0;
        for (int i = from; i < from + digits; ++i) {
            const char16_t c = s.at(i).unicode();
            if (c < u'0' || c > u'9')
                return false;
            v = v * 10 + (c - u'0');
        }
        *out = v;
        return true;
    };
    int y, mo, d, h, mi, sec, ms = 0;
    if (s.at(4) != u'-' || s.at(7) != u'-' || s.at(10) != u' ' || s.at(13) != u':' || s.at(16) != u':')
        return false;
    if (!number(0, 4, &y) || !number(5, 2, &mo) || !number(8, 2, &d) || !number(11, 2, &h) || !number(14, 2, &mi)
        || !number(17, 2, &sec))
        return false;
    // The milliseconds must be exactly three digits after a dot. When they are absent, ms stays 0.
    if (s.size() == 23 && (s.at(19) != u'.' || !number(20, 3, &ms)))
        return false;
    date = QDate(y, mo, d);
    time = QTime(h, mi, sec, ms);
    return date.isValid() && time.isValid();
}

QDateTime Recordset::toDateTime(const QVariant& v)
{
    if (isNullValue(v))
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    // A bare date becomes midnight of that day.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    // The stored form, "yyyy-MM-dd HH:mm:ss[.zzz]", is read directly: a report over thousands
    // of lines reads one per line, and the general parser costs several microseconds each.
    if (const QDateTime dt = storedDateTime(s); dt.isValid())
        return dt;
    // The display form "M/d/yyyy h:mm:ss AP" (or its date alone), as the program passes the
    // server's time to procedures, is read directly too.
    if (const QDateTime dt = displayedDateTime(s); dt.isValid())
        return dt;
    // The fallback formats are tried in order and the first that parses wins. This still accepts
    // text separated by "T" and zero-padded month-first dates.
    for (const char* f : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
                          "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd", "MM/dd/yyyy hh:mm:ss AP",
                          "M/d/yyyy h:mm:ss AP", "MM/dd/yyyy", "M/d/yyyy"}) {
        const QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(f));
        if (dt.isValid())
            return dt;
    }
    return {};
}

QString Recordset::text(const QString& name) const { return toText(value(name)); }

QString Recordset::textOr(const QString& name, const QString& ifNull) const
{
    const QVariant v = value(name);
    // Only a null takes ifNull; an empty string stays empty.
    return isNullValue(v) ? ifNull : toText(v);
}

double Recordset::number(const QString& name) const
{
    const QVariant v = value(name);
    return isNullValue(v) ? 0.0 : v.toDouble();
}

bool Recordset::flag(const QString& name) const { return toFlag(value(name)); }

QDateTime Recordset::dateTime(const QString& name) const { return toDateTime(value(name)); }

} // namespace db
