/*
 * Runs one stored-procedure call and turns its result into rows of display text for a pick list.
 * Field positions are looked up once against the result's field names and reused for every record,
 * so a missing or empty field name costs only a -1 check per row.
 */
#include "cash/rules/PickLists.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include <QDateTime>

namespace cash {

QList<QStringList> pickListRows(db::Connection& connection, const ProcCall& call, const QStringList& fields,
                                const QString& dateField)
{
    const db::Recordset rs = call.run(connection);
    QList<int> columns;
    for (const QString& field : fields)
        columns << (field.isEmpty() ? -1 : int(rs.fieldNames().indexOf(field)));
    QList<QStringList> rows;
    for (const QVariantList& record : rs.rows()) {
        QStringList texts;
        for (int f = 0; f < fields.size(); ++f) {
            const int index = columns.at(f);
            QString text;
            if (index >= 0) {
                const QVariant value = record.value(index);
                // Only the field named exactly like dateField is formatted as a date; a null value
                // in that field takes the plain-text path instead.
                text = fields.at(f) == dateField && !value.isNull() ? value.toDateTime().toString(QStringLiteral("MM/dd/yyyy"))
                                                                   : db::Recordset::toText(value);
            }
            texts << text;
        }
        rows << texts;
    }
    return rows;
}

} // namespace cash
