#pragma once
#include "hemodialysis/rules/TreatmentRecordFields.h"
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace db {
class Connection;
}

namespace hemodialysis {

// The record of one hemodialysis treatment: 203 text fields in a fixed order (see
// TreatmentRecordFields.h), saved through one procedure call and loaded back by admission and
// request number. The record keeps whatever text it is given: no check, trim or conversion.
//
//   clsSaveTreatmentRecord record(userConnection);
//   record.setHospNum(hospNum); ... record.SaveDialysisTreatmentRecord();
//   other.UpdateDialysisTreatmentRecord(idNum, requestNum);
class clsSaveTreatmentRecord {
public:
    static constexpr int FieldCount = 203;

    // The connection a save or a load runs on, asked for at each call: the signed-in user's.
    using ConnectionSource = std::function<db::Connection&()>;
    explicit clsSaveTreatmentRecord(ConnectionSource connection) : m_connection(std::move(connection)) {}

    // Each field's read and write under its own name, in field order.
#define HEMO_FIELD_ACCESSORS(name) \
    QString name() const { return m_fields[Field_##name]; } \
    void set##name(const QString& text) { m_fields[Field_##name] = text; }
    HEMO_TREATMENT_RECORD_FIELDS(HEMO_FIELD_ACCESSORS)
#undef HEMO_FIELD_ACCESSORS

    // Sends the 203 fields, in order, to Hemodialysis..spDorvan_SaveHemodialysisTreatMentRecord on
    // the record's connection (asked for at the call). Database errors reach the caller.
    void SaveDialysisTreatmentRecord();
    // Fills the fields from the first stored row of the admission and request number (a null as
    // ""). No row changes nothing; an error at a later column keeps the fields already read.
    void UpdateDialysisTreatmentRecord(const QString& idNum, const QString& requestNum);

    // By position, 1 to 203.
    QString field(int position) const;
    void setField(int position, const QString& text);
    static QString fieldName(int position);
    // The 203 names in order: the save's arguments and the table's record columns.
    static const QStringList& fieldNames();

private:
    enum FieldIndex {
#define HEMO_FIELD_INDEX(name) Field_##name,
        HEMO_TREATMENT_RECORD_FIELDS(HEMO_FIELD_INDEX)
#undef HEMO_FIELD_INDEX
        Field_Count
    };
    static_assert(Field_Count == FieldCount, "a treatment record has 203 fields");

    ConnectionSource m_connection;
    std::array<QString, FieldCount> m_fields;
};

} // namespace hemodialysis
