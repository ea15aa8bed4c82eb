/*
 * Fills a lab results grid with one row per examination and one column per day, grouped under
 * section title rows. Load_Results reads the lab result table for the held admission number,
 * through the program's connection or a given one, and passes its span and records to
 * FillTabularTable. The span gives the day count and the first day. The records, taken in the
 * order they arrive, go into rows that the grid grows one spare row at a time. SharedTabularFormat
 * returns the program-wide instance already pointed at the program, so the one-argument
 * Load_Results can reach a connection.
 */
#include "datasheet/results/clsLaboratoryTabularFormat.h"
#include "datasheet/rules/LabResultTable.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DisplayText.h"
#include "platform/ui/FlexGrid.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include <QHash>
#include <optional>
#include <vector>

namespace datasheet::results {

namespace {

const QString ExaminationHeading = QStringLiteral("             EXAMINATION");   // 13 blanks
const QString NormalValuesHeading = QStringLiteral("NORMAL VALUES");
// The data cells' colour once a result is placed: 0xC0C0FF in blue-green-red order.
const QColor TableColour(255, 192, 192);

} // namespace

// An invalid date gives an empty string. The same text is used as a column heading and as the key
// that finds a result's column, so both must be made here.
QString DayHeading(const QDate& day)
{
    return day.isValid() ? day.toString(QStringLiteral("MM/dd/yy")) : QString();
}

clsLaboratoryTabularFormat& SharedTabularFormat(Program& program)
{
    // Setting the program on each call gives any instance reached through here the program that
    // the one-argument Load_Results asserts on.
    auto& table = program::state<clsLaboratoryTabularFormat>(program);
    table.setProgram(program);
    return table;
}

void clsLaboratoryTabularFormat::Load_Results(ui::FlexGrid& grid)
{
    Q_ASSERT(m_program);
    Load_Results(program::connection(*m_program), grid);
}

// Grouping below relies on the order in which the loaded table returns its records.
void clsLaboratoryTabularFormat::Load_Results(db::Connection& connection, ui::FlexGrid& grid)
{
    const LabResultTableData data = LoadLabResultTable(connection, m_admissionNumber);
    FillTabularTable(grid, data.span, data.records);
}

void FillTabularTable(ui::FlexGrid& grid, const db::Recordset& span, const db::Recordset& rs)
{
    // How many day columns, and the first day; no row: none.
    int maxCol = 0;
    QDate startDate;
    if (!span.isEmpty()) {
        maxCol = qMax(0, int(span.number(QStringLiteral("maxcol"))));
        startDate = ui::asDateTime(span.value(QStringLiteral("StartDate"))).date();
    }

    grid.setRedraw(false);
    grid.clearAll();
    // Column 0 holds the examination, 1 its normal value, 2 through cols-2 the days, and the last
    // one the zero-width exam ID. For example, maxcol 4 gives 7 columns, with days in 2–5 and the
    // ID in 6.
    const int cols = maxCol + 3;
    grid.setCols(cols);
    // With no records the grid keeps 3 rows, and step 8 hides every column from 2 on because
    // nothing is filled.
    grid.setRows(rs.isEmpty() ? 3 : 2);
    grid.setFixedCols(2);
    grid.setColWidthTw(0, 3500);
    grid.setColWidthTw(1, 2000);
    grid.setColWidthTw(cols - 1, 0);
    std::vector<bool> filled(size_t(cols), false);   // the columns that hold text below the heading

    if (!rs.isEmpty()) {
        // 5. The day columns: consecutive days from the start date, unless it reads "01/01/00".
        QHash<QString, int> dayColumn;   // heading -> column
        // Without headings dayColumn stays empty, so no result finds a day column and only names
        // and normal values are placed.
        const bool headings = DayHeading(startDate) != QLatin1String("01/01/00") && startDate.isValid();
        for (int c = 2; c <= cols - 2; ++c) {
            grid.setColWidthTw(c, 800);
            if (!headings)
                continue;
            const QString heading = DayHeading(startDate.addDays(c - 2));
            grid.setTextMatrix(0, c, heading);
            dayColumn.insert(heading, c);
        }
        grid.setTextMatrix(0, 0, ExaminationHeading);
        grid.setTextMatrix(0, 1, NormalValuesHeading);

        // 6. The records, grouped by section and examination as the procedure orders them.
        const int fSection = rs.fieldIndex(QStringLiteral("Section"));
        const int fExam = rs.fieldIndex(QStringLiteral("Exam"));
        const int fNormal = rs.fieldIndex(QStringLiteral("NormalValue"));
        const int fExamId = rs.fieldIndex(QStringLiteral("LabExamID"));
        const int fDate = rs.fieldIndex(QStringLiteral("ResultDate"));
        const int fResult = rs.fieldIndex(QStringLiteral("result"));
        auto text = [](const QVariantList& record, int field) {
            return field < 0 ? QString() : db::Recordset::toText(record.value(field));
        };
        // Starting from the first record's section keeps the first record from adding a row the
        // way a later section change does.
        QString currentSection = text(rs.rows().first(), fSection);
        bool titled = false;
        std::optional<QString> lastExam;   // none placed yet
        // This follows the spare bottom row. A section title lands in the row left spare, and the
        // AddItem on a section change gives the examination its own row below. Trace: first title
        // in row 1, first examination in row 2, grid grows to 4 rows.
        int nextTitleRow = 1;
        auto write = [&](int row, int col, const QString& value) {
            grid.setTextMatrix(row, col, value);
            if (!value.isEmpty())
                filled[size_t(col)] = true;
        };
        for (const QVariantList& record : rs.rows()) {
            const QString section = text(record, fSection);
            if (section.trimmed() != currentSection.trimmed()) {
                currentSection = section;
                titled = false;
                // A new section starts its own examination rows, even with the name that closed
                // the section before.
                lastExam.reset();
                grid.AddItem();
            }
            if (!titled) {
                write(nextTitleRow, 0, section.trimmed());
                ++nextTitleRow;
                titled = true;
            }
            // The first record takes the grid from 2 to 3 rows, so row 2 can serve as the spare
            // row.
            if (grid.Rows() == 2)
                grid.setRows(3);
            grid.setBackColor(TableColour);

            const QString exam = text(record, fExam);
            const QDateTime when = fDate < 0 ? QDateTime() : ui::asDateTime(record.value(fDate));
            // This is -1 when the date is missing or its day has no heading, either outside the
            // span or with headings off. The row is still written, without a result cell.
            const int dayCol = when.isValid() ? dayColumn.value(DayHeading(when.date()), -1) : -1;
            const QString result = text(record, fResult).trimmed();
            if (lastExam && exam == *lastExam) {
                // Another result of the examination placed last, the row above the spare row.
                const int row = grid.Rows() - 2;
                write(row, 0, QLatin1Char(' ') + exam);
                write(row, 1, text(record, fNormal).trimmed());
                if (dayCol >= 0) {
                    const QString held = grid.TextMatrix(row, dayCol);
                    // A second result for the same examination and day joins the first in one
                    // cell, so 7.1 then 6.9 reads "7.1, 6.9".
                    write(row, dayCol, held.isEmpty() ? result : held.trimmed() + QStringLiteral(", ") + result);
                }
            } else {
                const int row = grid.Rows() - 1;
                lastExam = exam;
                write(row, 0, QLatin1Char(' ') + exam);
                write(row, 1, text(record, fNormal));
                write(row, cols - 1, text(record, fExamId));
                if (dayCol >= 0)
                    write(row, dayCol, result);
                ++nextTitleRow;
                // Adds the next spare row that a new examination or section title will use.
                grid.AddItem();
            }
        }
        // 7. The spare row that no record filled.
        if (grid.Rows() > 2)
            grid.RemoveItem(grid.Rows() - 1);
    }
    // 8. Days without a result do not show.
    for (int c = 2; c < cols; ++c)
        if (!filled[size_t(c)])
            grid.setColWidthTw(c, 0);
    grid.setRedraw(true);
}

} // namespace datasheet::results
