#include "platform/ui/DisplayText.h"
#include "platform/db/Recordset.h"
#include <QRegularExpression>

namespace ui {

const QLocale& usLocale()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}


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

QString displayDateTime(const QDateTime& value)
{
    if (!value.isValid())
        return QString();
    if (value.time() == QTime(0, 0))
        return value.date().toString(QStringLiteral("M/d/yyyy"));
    return value.toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

QString displayText(const QVariant& value)
{
    if (db::Recordset::isNullValue(value))
        return QString();
    const QDateTime dt = asDateTime(value);
    if (dt.isValid())
        return displayDateTime(dt);
    return db::Recordset::toText(value);
}

} // namespace ui
