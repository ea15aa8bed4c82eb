#pragma once
#include <QString>
#include <optional>

namespace db {
class Connection;
class Recordset;
}

namespace datasheet::chart {

// The master record as the patient search of the admission finds it by hospital number.
struct MasterSearchRow {
    QString LastName, FirstName, MiddleName, BirthDate, Age;
};
std::optional<MasterSearchRow> MasterPatientSearch(db::Connection& connection, const QString& hospNum);

// The patient's out-patient consultations, for a grid to show as they come.
db::Recordset LoadConsultations(db::Connection& connection, const QString& hospNum);

} // namespace datasheet::chart
