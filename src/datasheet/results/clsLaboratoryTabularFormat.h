#pragma once
#include <QDate>
#include <QString>

class Program;
namespace db {
class Connection;
class Recordset;
}
namespace ui {
class FlexGrid;
}

namespace datasheet::results {

// The cumulative laboratory table of one admission: one row per examination under a title row
// for its section, the examination's normal values beside its name, and one column per calendar
// day from the first result day, each cell holding that examination's results of the day.
class clsLaboratoryTabularFormat {
public:
    // Kept for its callers; the table does not use it.
    QString LabExamID() const { return m_labExamId; }
    void setLabExamID(const QString& value) { m_labExamId = value; }
    // The admission (or registration) whose results are tabulated; trimmed when used.
    QString AdmissionNumber() const { return m_admissionNumber; }
    void setAdmissionNumber(const QString& value) { m_admissionNumber = value; }

    // Builds the table into the grid from the two station procedures, on the signed-in user's
    // connection (the program the shared instance belongs to). Database errors reach the caller.
    void Load_Results(ui::FlexGrid& grid);
    // The same on a given connection.
    void Load_Results(db::Connection& connection, ui::FlexGrid& grid);

    void setProgram(Program& program) { m_program = &program; }

private:
    QString m_labExamId;
    QString m_admissionNumber;
    Program* m_program = nullptr;
};

// The program's one shared table, created when first used.
clsLaboratoryTabularFormat& SharedTabularFormat(Program& program);

// Builds the table into the grid from what the two procedures answered: the day span (maxcol,
// StartDate; no row for none) and the results with their normal values, grouped by section and
// examination.
void FillTabularTable(ui::FlexGrid& grid, const db::Recordset& span, const db::Recordset& records);

// The heading of a day column: the date as "MM/dd/yy".
QString DayHeading(const QDate& day);

} // namespace datasheet::results
