#include "platform/db/Recordset.h"
#include "platform/db/DbError.h"

namespace db {

Recordset::Recordset(QStringList fields, QList<QVariantList> rows)
    : m_fields(std::move(fields)), m_rows(std::move(rows))
{
}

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
    if (i < 0)
        throw DbError(QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal. (%1)").arg(name));
    return value(i);
}

QVariant Recordset::value(int column) const
{
    if (column < 0 || column >= m_fields.size())
        throw DbError(QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    if (eof() || bof())
        throw DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record."));
    const QVariantList& row = m_rows[m_pos];
    return column < row.size() ? row[column] : QVariant();
}

bool Recordset::isNullValue(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

QString Recordset::toText(const QVariant& v)
{
    if (isNullValue(v))
        return QString();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

bool Recordset::toFlag(const QVariant& v)
{
    if (isNullValue(v))
        return false;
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

QDateTime Recordset::toDateTime(const QVariant& v)
{
    if (isNullValue(v))
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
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
