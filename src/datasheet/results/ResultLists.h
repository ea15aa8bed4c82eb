#pragma once
#include "datasheet/rules/ResultReads.h"
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <functional>
#include <optional>

struct ResultTabLoadFlags;
struct HospitalInfo;
namespace db {
class Connection;
class Recordset;
}
namespace ui {
class FlexGrid;
}
namespace components {
class clsCodeSearch;
}

// The datasheet's result lists: what each sub-tab reads, how its grid is laid out and filled,
// the texts its detail boxes show, and the values its prints and copies send.
namespace datasheet::results {

// ---- Sub-tabs and when their lists are read ----------------------------------------------------

enum ResultTab { tabXray, tabUltrasound, tabCT, tabLaboratory, tabHeart, tabRehab, tabNuclear, tabPulmonary, ResultTabCount };

// The eight loaders, by sub-tab index.
using ResultLoaders = std::array<std::function<void()>, ResultTabCount>;

// The load-once flag of a sub-tab.
bool& LoadFlag(ResultTabLoadFlags& flags, int tab);

// The sub-tab `tab` was selected: when its flag is set, the radiology sub-tabs first name their
// list in ResultType ("XR", "UL", "CT"), then the loader runs and the flag is cleared.
void SelectResultTab(ResultTabLoadFlags& flags, int tab, const ResultLoaders& loaders);
// The datasheet's "&View  Results" page was selected: the X-ray list is read when its flag is set.
void SelectViewResultsPage(ResultTabLoadFlags& flags, const std::function<void()>& loadXray);

// ---- Grids ----------------------------------------------------------------------------------------

// A result grid's layout: the column count set before the format, the header format, and the
// width of each column from 1 on as column 0's width (1 twip) plus its increment.
struct GridLayout {
    int cols;
    QString format;
    QList<int> increments;
};
// Clears the grid (texts and cell formats), gives it `cols` columns and 2 rows, the format and
// the widths.
void LayOutGrid(ui::FlexGrid& grid, const GridLayout& layout);

// Writes the records into the grid, each into its own row: the first into row 1, every other
// into a row appended at the end. `columns` names the field of grid column 1, 2, ...; an empty
// name leaves its column unwritten, and a field the result lacks reads as empty text. Values are
// written as the windows show them (ui::displayText), a null as empty text.
void FillGrid(ui::FlexGrid& grid, const db::Recordset& rs, const QStringList& columns);

// A grid cell as text; a column (or row) the grid does not have reads as empty.
QString Cell(const ui::FlexGrid& grid, int row, int col);

// ---- Radiology ------------------------------------------------------------------------------------

// The grid of a radiology list (its procedure: RadiologyProcedure).
struct RadiologyList {
    GridLayout layout;
    QStringList columns;  // fields of grid columns 1 to 9 (column 7 unwritten on the X-ray grid)
};
const RadiologyList& RadiologyListOf(Radiology kind);

// Reads the patient's results (hospital number as the box holds it, untrimmed) on a connection
// of its own, opened from the connection string, and lays the grid out and fills it. An empty
// list leaves the grid with one empty row, enabled.
void LoadRadiologyGrid(ui::FlexGrid& grid, Radiology kind, const QString& connectionString, const QString& txtPno);

// The reading doctor's box: column 5, " , ", column 6, a blank and column 7, untrimmed.
QString ReadingDoctorText(const QString& lastName, const QString& firstName, const QString& middleName);

// The three texts the radiology print keeps between prints.
struct RadiologyPrintTexts {
    QString sectionHeading;
    QString examinerTitle;
    QString reportTitle;
};
// Sets the print texts from ResultType and answers the 13 values of "radioresult.rpt".
QVariantList RadiologyPrintValues(RadiologyPrintTexts& texts, const QString& resultType, const HospitalInfo& hospital,
                                  const QString& employeeCode, const QString& transNo, const QString& resultDate,
                                  const QString& idNum);

// ---- Station results ------------------------------------------------------------------------------

// The grid of a station's list (its procedure: StationProcedure).
struct StationList {
    GridLayout layout;
    QStringList columns;
};
const StationList& StationListOf(Station kind);

// Reads the admission's results (admission number untrimmed) on the connection, lays the grid
// out and fills it. An empty list leaves one empty row and disables the grid.
void LoadStationGrid(ui::FlexGrid& grid, Station kind, db::Connection& connection, const QString& txtId);

// A heart-station doctor's box: "DR. " + first name + " " + last name when the code search finds
// the trimmed code (kind 1); empty for a blank code (no search) or a code it does not find.
QString HeartDoctorText(components::clsCodeSearch& search, const QString& code);

// ---- Laboratory -----------------------------------------------------------------------------------

// The list grid's layout and fields.
const GridLayout& LabListLayout();
// The colour of a section's rows (the trimmed name compared exactly); invalid for a section
// without one.
QColor SectionColour(const QString& sectionName);
// Lays the list out and fills it from the results component's records, coloured by section; an
// empty list is disabled. The current cell ends on the last cell of the last row.
void LoadLabList(ui::FlexGrid& grid, const db::Recordset& results);

// The two values of the graph report: the trimmed admission number and the clicked row's
// examination code (the table's hidden last column), trimmed.
QVariantList LabGraphValues(const ChartFields& chart, const QString& labExamId);
// The nine values of the tabular print.
QVariantList LabTabularPrintValues(const ChartFields& chart);

} // namespace datasheet::results
