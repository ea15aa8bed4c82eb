#include "platform/ui/DisplayText.h"
#include "platform/db/Recordset.h"
#include "platform/text/Dates.h"
#include <QRegularExpression>

namespace ui {

const QLocale& usLocale() { return text::usLocale(); }


namespace {

bool looksLikeStoredDateTime(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d{1,3})?)?)?$"));
    return re.match(s).hasMatch();
}

} // namespace

QDateTime asDateTime(const QVariant& value)
{
    if (db::Recordset::isNullValue(value))
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QString:
        return looksLikeStoredDateTime(value.toString().trimmed()) ? db::Recordset::toDateTime(value) : QDateTime();
    default:
        return {};
    }
}

namespace {

// "M/d/yyyy", and " h:mm:ss AM" or " PM" after it unless the time is midnight; put together
// directly, as grids show thousands of them.
QString displayDateAndTime(const QDate& date, const QTime& time)
{
    QString text = QString::number(date.month()) + QLatin1Char('/') + QString::number(date.day()) + QLatin1Char('/')
        + QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
    if (time == QTime(0, 0))
        return text;
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    auto twoDigits = [](int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    return text + QLatin1Char(' ') + QString::number(hour) + QLatin1Char(':') + twoDigits(time.minute()) + QLatin1Char(':')
        + twoDigits(time.second()) + (time.hour() < 12 ? QLatin1String(" AM") : QLatin1String(" PM"));
}

} // namespace

QString displayDateTime(const QDateTime& value)
{
    if (!value.isValid())
        return QString();
    return displayDateAndTime(value.date(), value.time());
}

namespace {

// Whether a text can be a stored date at all: four digits and a dash after any leading blanks.
bool mayBeStoredDate(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    if (s.size() - i < 10)
        return false;
    for (qsizetype k = i; k < i + 4; ++k)
        if (!s.at(k).isDigit())
            return false;
    return s.at(i + 4) == u'-';
}

} // namespace

QString displayText(const QVariant& value)
{
    if (db::Recordset::isNullValue(value))
        return QString();
    if (value.typeId() == QMetaType::QString) {
        // Grids show thousands of cells: most texts are told apart from a date at their first
        // characters, and the usual stored form is read without the general parser.
        const QString s = value.toString();
        if (!mayBeStoredDate(s))
            return s;
        QDate date;
        QTime time;
        if (db::Recordset::readStoredDateTime(s.trimmed(), date, time))
            return displayDateAndTime(date, time);
    }
    const QDateTime dt = asDateTime(value);
    if (dt.isValid())
        return displayDateTime(dt);
    return db::Recordset::toText(value);
}

} // namespace ui
