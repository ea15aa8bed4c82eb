/*
 * Holds a treatment record as a fixed array of 203 strings ordered by the
 * HEMO_TREATMENT_RECORD_FIELDS list. The same list builds the name list here, so names, array
 * slots and the save's argument order line up. Positional access is 1-based and range-checked. The
 * save passes every slot as a procedure argument, and the load fills the slots from the matching
 * columns of the first stored row.
 */
#include "hemodialysis/rules/clsSaveTreatmentRecord.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include <stdexcept>
#include <QVariantList>

namespace hemodialysis {

namespace {

// Accepts 1 to 203; 0 or 204 throws std::out_of_range.
void checkPosition(int position)
{
    if (position < 1 || position > clsSaveTreatmentRecord::FieldCount)
        throw std::out_of_range("treatment record field position out of range");
}

} // namespace

const QStringList& treatmentRecordFieldNames()
{
    // Built once, on the first call, from the stringized field names.
    static const QStringList names{
#define HEMO_FIELD_NAME(name) QStringLiteral(#name),
        HEMO_TREATMENT_RECORD_FIELDS(HEMO_FIELD_NAME)
#undef HEMO_FIELD_NAME
    };
    return names;
}

const QStringList& clsSaveTreatmentRecord::fieldNames()
{
    return treatmentRecordFieldNames();
}

QString clsSaveTreatmentRecord::fieldName(int position)
{
    checkPosition(position);
    // Position 1 is index 0, so fieldName(1) gives "HospNum".
    return fieldNames().at(position - 1);
}

QString clsSaveTreatmentRecord::field(int position) const
{
    checkPosition(position);
    // The unchecked indexing relies on checkPosition above.
    return m_fields[std::size_t(position - 1)];
}

void clsSaveTreatmentRecord::setField(int position, const QString& text)
{
    checkPosition(position);
    m_fields[std::size_t(position - 1)] = text;
}

void clsSaveTreatmentRecord::SaveDialysisTreatmentRecord()
{
    QVariantList args;
    args.reserve(FieldCount);
    // A field never written goes as empty text, not as a null.
    for (const QString& value : m_fields)
        args << (value.isNull() ? QStringLiteral("") : value);
    m_connection().callProcedure(QStringLiteral("Hemodialysis..spDorvan_SaveHemodialysisTreatMentRecord"), args);
}

void clsSaveTreatmentRecord::UpdateDialysisTreatmentRecord(const QString& idNum, const QString& requestNum)
{
    const db::Recordset rs = m_connection().openRecordset(
        QStringLiteral("select * from hemodialysis..tbHemodialysisResultEntry where idnum = ? and requestnum = ?"),
        {idNum, requestNum});
    if (rs.eof())
        return;
    // Column by column, in field order: a missing column stops here with the earlier fields read.
    const QStringList& names = fieldNames();
    for (int i = 0; i < FieldCount; ++i)
        m_fields[std::size_t(i)] = db::Recordset::toText(rs.value(names[i]));
}

} // namespace hemodialysis
