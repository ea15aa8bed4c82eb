#pragma once
#include <QString>
#include <QVariantList>
#include <optional>

namespace db {
class Connection;
class Recordset;
}

// What the datasheet's result lists read and write: the procedure of each list, the reads, and
// the heart station's reports and copies.
namespace datasheet::results {

// The datasheet's patient fields, read at the moment a list loads or a button is pressed.
struct ChartFields {
    QString txtId;             // admission or registration number: keys the station and laboratory lists
    QString txtPno;            // hospital number: keys the radiology lists
    QString txtPatient, txtAge, txtSex, txtStatus, txtRoom;
    QString txtDoctor2;        // the second attending doctor's complete name
    QString txtBT;             // blood type
    QString CompleteAddress;   // the patient's complete address, from the patient master
    QString PatientFullName;   // the in-patient's first, middle and last name
};

// ---- Radiology and station lists ------------------------------------------------------------------

enum class Radiology { Xray, Ultrasound, CT };
enum class Station { Heart, Rehab, Nuclear, Pulmonary };

// The procedure each list runs, as the statement names it.
QString RadiologyProcedure(Radiology kind);
QString StationProcedure(Station kind);

// The patient's radiology results (hospital number as the box holds it, untrimmed), read on a
// connection of their own, opened from the connection string.
db::Recordset ReadRadiologyResults(const QString& connectionString, Radiology kind, const QString& txtPno);
// The admission's results of a station (admission number untrimmed), read on the connection.
db::Recordset ReadStationResults(db::Connection& connection, Station kind, const QString& txtId);

// ---- Heart-station reports and copies ---------------------------------------------------------------

// The heart grid's row the View button and the double-click read.
struct HeartRow {
    QString requestNo;      // column 1
    QString resultDate;     // column 4
    QString form;           // column 5
    QString cardiologist;   // column 7
    QString typeCode;       // column 8
    QString column10;       // column 10 (the grid has none: empty)
};

struct HeartView {
    QString procedure;        // run first, its result not read
    QVariantList arguments;
    QString reportFile;
    QString caption;
    QVariantList parameters;  // the report's values by position
};
// What View does for the row's form code (compared exactly): "A" to "D" give a view; any other
// code none.
std::optional<HeartView> HeartViewFor(const HeartRow& row, const ChartFields& chart, const QString& employeeName);
// View: the view of the row's form with its procedure run on the connection, for the window to
// open its report; none (and nothing run) for a form without one.
std::optional<HeartView> RunHeartView(db::Connection& connection, const HeartRow& row, const ChartFields& chart,
                                      const QString& employeeName);

struct StatementCall {
    QString procedure;
    QVariantList arguments;
};
// The search of a double-clicked row's result: none unless the trimmed type code is "E" or "R".
std::optional<StatementCall> HeartSearchFor(const HeartRow& row);
// The copy of the searched result (its current record) for the type code: the ECG copy for "E",
// the pulmonary copy for "R". Values read from the search get one trailing blank (null: " ").
StatementCall HeartCopyFor(const HeartRow& row, const db::Recordset& found, const ChartFields& chart,
                           const QString& attendingShown, const QString& cardiologistShown);
// The double-click: the row's result searched and, when found, copied. False when the type code
// has no search or the search finds nothing (nothing copied).
bool CopyHeartResult(db::Connection& connection, const HeartRow& row, const ChartFields& chart, const QString& attendingShown,
                     const QString& cardiologistShown);

} // namespace datasheet::results
