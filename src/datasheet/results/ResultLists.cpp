/*
 * Turns each result sub-tab's records into a grid and detail texts. A table per list
 * (RadiologyList, StationList, the lab layout) gives the column count, the header format, the
 * width increments and the field behind each column. LayOutGrid applies the layout and FillGrid
 * then writes the records beneath it. Every load function runs those two steps in that order,
 * because LayOutGrid clears the grid and resets it to two rows. SelectResultTab and
 * SelectViewResultsPage run each loader only while its load-once flag in the shared
 * ResultTabLoadFlags is set. The print and graph helpers put together the values their reports
 * take.
 */
#include "datasheet/results/ResultLists.h"
#include "platform/components/CodeSearch.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DisplayText.h"
#include "platform/ui/FlexGrid.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"

namespace datasheet::results {

namespace {

// Gives n blanks, used to pad header captions; blanks(15) is fifteen spaces.
QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The first sections of the radiology, nuclear and pulmonary formats.
QString resultHeadings()
{
    return QStringLiteral(" |<Trans. No |<Exam. Name") + blanks(15) + QStringLiteral("|<Trans. Date") + blanks(8)
         + QStringLiteral("|<Result Date") + blanks(7) + QStringLiteral("|");
}

QString doctorHeadings()
{
    return QStringLiteral("<DR. Lastname |<DR. Firstname |<DR. Middlename |<Interpretation");
}

// Width increments for radiology columns 1 to 8. The ninth entry is never reached, because
// LayOutGrid stops at the grid's last column and 9 columns leave only 8 to widen.
const QList<int> radiologyIncrements{1000, 3000, 2000, 2000, 1500, 1500, 1500, 1500, 1500};

} // namespace

// ---- Sub-tabs ---------------------------------------------------------------------------------

bool& LoadFlag(ResultTabLoadFlags& flags, int tab)
{
    // Any tab outside the enum falls through to the pulmonary flag, so callers must check the
    // range first, as SelectResultTab does.
    switch (tab) {
    case tabXray: return flags.xray;
    case tabUltrasound: return flags.ultrasound;
    case tabCT: return flags.ctScan;
    case tabLaboratory: return flags.laboratory;
    case tabHeart: return flags.heartStation;
    case tabRehab: return flags.rehabilitation;
    case tabNuclear: return flags.nuclear;
    default: return flags.pulmonary;
    }
}

void SelectResultTab(ResultTabLoadFlags& flags, int tab, const ResultLoaders& loaders)
{
    // The range test comes before LoadFlag so an out-of-range index cannot reach the pulmonary
    // flag. A cleared flag means the list was already read, and nothing happens.
    if (tab < 0 || tab >= ResultTabCount || !LoadFlag(flags, tab))
        return;
    // Indexed by tab, so only tabs 0 to 2 may use it; the test below keeps the laboratory and
    // later tabs from reading past its end.
    static const char* radiologyTypes[] = {"XR", "UL", "CT"};
    if (tab <= tabCT)
        flags.ResultType = QString::fromLatin1(radiologyTypes[tab]);
    if (loaders[tab])
        loaders[tab]();
    // Cleared after the loader runs, and also when no loader is set, so selecting the same tab
    // again does not read the list again.
    LoadFlag(flags, tab) = false;
}

void SelectViewResultsPage(ResultTabLoadFlags& flags, const std::function<void()>& loadXray)
{
    if (!flags.xray)
        return;
    // The View Results page opens on the X-ray list, so ResultType gets its code, as
    // SelectResultTab would set it for tab 0.
    flags.ResultType = QStringLiteral("XR");
    if (loadXray)
        loadXray();
    flags.xray = false;
}

// ---- Grids ------------------------------------------------------------------------------------

void LayOutGrid(ui::FlexGrid& grid, const GridLayout& layout)
{
    // clearAll comes first so a reload starts from a blank grid. The column count is set before
    // the format string, which names each column's header.
    grid.clearAll();
    grid.setCols(layout.cols);
    grid.setRows(2);
    grid.setFormatString(layout.format);
    // Column 0 is shrunk to 1 twip, and the other columns are measured from the width the grid
    // reports back. Example: with 1 read back, radiology column 1 gets 1 + 1000 = 1001 and column
    // 2 gets 3001.
    grid.setColWidthTw(0, 1);
    const int first = grid.colWidthTw(0);
    // Stops at whichever runs out first, the increments or the columns after 0. The heart layout's
    // 8 columns use all 7 increments; the radiology layout's 9 columns use 8 of its 9.
    for (int c = 0; c < layout.increments.size() && c + 1 < grid.Cols(); ++c)
        grid.setColWidthTw(c + 1, first + layout.increments[c]);
}

void FillGrid(ui::FlexGrid& grid, const db::Recordset& rs, const QStringList& columns)
{
    // One field index per grid column; an empty name gets -1, and that column is skipped below.
    QList<int> fields;
    for (const QString& name : columns)
        fields << (name.isEmpty() ? -1 : rs.fieldIndex(name));
    // Every record gets a row of its own: the first row 1, the others appended below it.
    if (rs.recordCount() > 1)
        grid.setRows(grid.Rows() + rs.recordCount() - 1);
    // row starts at 0 and is raised before each use, so records land on rows 1, 2, and so on. With
    // 3 records the grid grows from 2 rows to 4, and rows 1 to 3 hold them; with none, row 1 stays
    // empty.
    int row = 0;
    for (const QVariantList& record : rs.rows()) {
        ++row;
        // A negative field index is written as empty text. record.value answers an invalid
        // QVariant for an index past the end of the record.
        for (int c = 0; c < fields.size(); ++c)
            if (!columns[c].isEmpty())
                grid.setTextMatrix(row, c + 1, fields[c] < 0 ? QString() : ui::displayText(record.value(fields[c])));
    }
}

QString Cell(const ui::FlexGrid& grid, int row, int col)
{
    // Every index is checked, so callers can ask for a column a layout does not have and get empty
    // text instead of an out-of-range grid read.
    if (row < 0 || col < 0 || row >= grid.Rows() || col >= grid.Cols())
        return {};
    return grid.TextMatrix(row, col);
}

// ---- Radiology --------------------------------------------------------------------------------

const RadiologyList& RadiologyListOf(Radiology kind)
{
    // Fields for grid columns 1 to 9 in order; the interpretation is column 8 and the ID number
    // column 9, which the print reads.
    static const QStringList fields{QStringLiteral("TRANS. NO"), QStringLiteral("EXAM. NAME"), QStringLiteral("TRANS. DATE"),
                                    QStringLiteral("RESULT DATE"), QStringLiteral("DR. LASTNAME"), QStringLiteral("DR. FIRSTNAME"),
                                    QStringLiteral("Dr. MiddleName"), QStringLiteral("INTERPRETATION"), QStringLiteral("IdNum")};
    // The X-ray list copies the shared fields with entry 6 (grid column 7, the middle name)
    // emptied. FillGrid therefore leaves that column blank, and the reading doctor text ends in a
    // blank.
    static const RadiologyList xray{
        {9, resultHeadings() + doctorHeadings() + QStringLiteral(" | <Idnum"), radiologyIncrements},
        [] { QStringList f = fields; f[6].clear(); return f; }()};
    static const RadiologyList ultra{
        {9, resultHeadings() + doctorHeadings() + QStringLiteral(" |<Idnum"), radiologyIncrements}, fields};
    static const RadiologyList ct{
        {9, resultHeadings() + doctorHeadings() + QStringLiteral(" |<Idnum"), radiologyIncrements}, fields};
    switch (kind) {
    case Radiology::Xray: return xray;
    case Radiology::Ultrasound: return ultra;
    default: return ct;
    }
}

void LoadRadiologyGrid(ui::FlexGrid& grid, Radiology kind, const QString& connectionString, const QString& txtPno)
{
    const RadiologyList& list = RadiologyListOf(kind);
    LayOutGrid(grid, list.layout);
    // The radiology lists are read on a connection of their own, opened from the connection string.
    const db::Recordset rs = ReadRadiologyResults(connectionString, kind, txtPno);
    // FillGrid must follow LayOutGrid: the layout resets the grid to two rows, and FillGrid then
    // adds rows as needed.
    FillGrid(grid, rs, list.columns);
    // A text longer than its column widens it, the interpretation's included: none shows cut.
    grid.fitColumnsToText();
    // Enabled whatever the read returns, unlike the station grids.
    grid.setEnabled(true);
}

QString ReadingDoctorText(const QString& lastName, const QString& firstName, const QString& middleName)
{
    return lastName + QStringLiteral(" , ") + firstName + QLatin1Char(' ') + middleName;
}

QVariantList RadiologyPrintValues(RadiologyPrintTexts& texts, const QString& resultType, const HospitalInfo& hospital,
                                  const QString& employeeCode, const QString& transNo, const QString& resultDate,
                                  const QString& idNum)
{
    // The heading and the report title change only for the three known codes, compared exactly.
    // Any other ResultType leaves both as the previous print set them, since texts persists
    // between calls.
    if (resultType == QLatin1String("CT"))
        texts.sectionHeading = QStringLiteral("CT-SCAN SECTION");
    else if (resultType == QLatin1String("XR"))
        texts.sectionHeading = QStringLiteral("RADIOLOGY SECTION");
    else if (resultType == QLatin1String("UL"))
        texts.sectionHeading = QStringLiteral("ULTRASOUND SECTION");
    if (resultType == QLatin1String("CT") || resultType == QLatin1String("XR") || resultType == QLatin1String("UL"))
        texts.reportTitle = QStringLiteral("INTERPRETATION");
    // Only the examiner title trims and upper-cases the code first, so " ul" gives Ultrasonologist
    // while the heading stays unchanged. Every other code gives Radiologist.
    texts.examinerTitle = resultType.trimmed().toUpper() == QLatin1String("UL") ? QStringLiteral("Ultrasonologist")
                                                                                 : QStringLiteral("Radiologist");
    // The report's 13 values in its parameter order; the employee code, the transaction number and
    // the result date each appear twice.
    return {texts.sectionHeading, hospital.Company, hospital.Address1, employeeCode, transNo, employeeCode,
            texts.examinerTitle, resultDate, idNum, resultType, transNo, texts.reportTitle, resultDate};
}

// ---- Station results ----------------------------------------------------------------------------

const StationList& StationListOf(Station kind)
{
    // Eight columns, so the seven increments cover columns 1 to 7. REQUEST NO., ATTN. DOCTOR and
    // CARDIOLOGIST land in columns 1, 6 and 7, which the heart row click reads.
    static const StationList heart{
        {8, resultHeadings() + QStringLiteral("<FORM |<ATTN. DOCTOR") + blanks(13) + QStringLiteral("|<CARDIOLOGIST") + blanks(13)
                + QStringLiteral("|"),
         {1000, 3000, 2000, 2000, 1000, 4000, 4000}},
        {QStringLiteral("REQUEST NO."), QStringLiteral("EXAMINATION NAME"), QStringLiteral("TRANS. DATE"),
         QStringLiteral("RESULT DATE"), QStringLiteral("Form"), QStringLiteral("ATTN. DOCTOR"), QStringLiteral("CARDIOLOGIST")}};
    static const StationList rehab{
        {8, QStringLiteral(" |<REF. NO |<REQ. NO |<EXAM. NAME |<RESULT DATE |<RESULT |<INITIALEVALUATION |<ENDORSEMENT "),
         {1000, 1000, 2500, 1200, 2000, 2000, 2000}},
        {QStringLiteral("REF. NO"), QStringLiteral("REQ. NO"), QStringLiteral("EXAM. NAME"), QStringLiteral("RESULT DATE"),
         QStringLiteral("result"), QStringLiteral("INITIALEVALUATION"), QStringLiteral("Endorsement")}};
    // Nuclear and pulmonary share these fields and this layout, so a change here changes both
    // lists; the interpretation is column 8.
    static const QStringList doctorFields{
        QStringLiteral("TRANS. NO."), QStringLiteral("EXAM. NAME"), QStringLiteral("TRANS. DATE"), QStringLiteral("RESULT DATE"),
        QStringLiteral("DR. LASTNAME"), QStringLiteral("DR. FIRSTNAME"), QStringLiteral("Dr. MiddleName"),
        QStringLiteral("INTERPRETATION")};
    static const GridLayout doctorLayout{9, resultHeadings() + doctorHeadings(),
                                         {1000, 3000, 2000, 2000, 1500, 1500, 1500, 1500}};
    static const StationList nuclear{doctorLayout, doctorFields};
    static const StationList pulmonary{doctorLayout, doctorFields};
    switch (kind) {
    case Station::Heart: return heart;
    case Station::Rehab: return rehab;
    case Station::Nuclear: return nuclear;
    default: return pulmonary;
    }
}

void LoadStationGrid(ui::FlexGrid& grid, Station kind, db::Connection& connection, const QString& txtId)
{
    const StationList& list = StationListOf(kind);
    LayOutGrid(grid, list.layout);
    const db::Recordset rs = ReadStationResults(connection, kind, txtId);
    // Enabled or disabled from the read's emptiness before the fill, so an empty list leaves a
    // disabled grid with one blank row.
    grid.setEnabled(!rs.isEmpty());
    FillGrid(grid, rs, list.columns);
    // An examination's name or a doctor's longer than its column widens it: none shows cut.
    grid.fitColumnsToText();
}

QString HeartDoctorText(components::clsCodeSearch& search, const QString& code)
{
    const QString trimmed = code.trimmed();
    // No search runs for a blank code. DoctorRecord is read only after SearchListing reports a
    // find for kind 1.
    if (trimmed.isEmpty() || !search.SearchListing(trimmed, 1))
        return {};
    return QStringLiteral("DR. ") + search.DoctorRecord.FirstName + QLatin1Char(' ') + search.DoctorRecord.LastName;
}

// ---- Laboratory ---------------------------------------------------------------------------------

const GridLayout& LabListLayout()
{
    // Seven columns and six increments. The fill in LoadLabList puts SectionName in column 5,
    // which sets the row colour, and Reference in column 6.
    static const GridLayout layout{7,
                                   QStringLiteral(" |<Request No.|<Result Date/Time  |<Exam. Code  |<Exam. Name") + blanks(15)
                                       + QStringLiteral("|<Section Name") + blanks(13) + QStringLiteral("|<Reference"),
                                   {1000, 2000, 1000, 4000, 2000, 1000}};
    return layout;
}

QColor SectionColour(const QString& sectionName)
{
    // The colours as the sections are known by, in blue-green-red order.
    static const QList<QPair<QString, unsigned>> colours{
        {QStringLiteral("BLOOD CHEMISTRY"), 0xC0C0FF}, {QStringLiteral("HEMATOLOGY"), 0x8080FF},
        {QStringLiteral("SEROLOGY"), 0x0080FF},        {QStringLiteral("HISTOPATHOLOGY"), 0x80FFFF},
        {QStringLiteral("MICBIOLOGY"), 0x80FF80},      {QStringLiteral("BLOOD BANK"), 0xFFFF80},
        {QStringLiteral("VIROLOGY"), 0xFF8080},        {QStringLiteral("CLINICAL MICROSCOPY"), 0xFF80FF}};
    // Only an exact match of the trimmed name counts; case and inner spacing must agree.
    const QString name = sectionName.trimmed();
    // Each value is unpacked with its lowest byte as red: 0x112233 gives red 0x33, green 0x22 and
    // blue 0x11.
    for (const auto& [section, bgr] : colours)
        if (section == name)
            return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
    return {};
}

void LoadLabList(ui::FlexGrid& grid, const db::Recordset& results)
{
    LayOutGrid(grid, LabListLayout());
    // Redraw stays off while the rows are filled and coloured and is turned back on at the end, so
    // the grid paints only once.
    grid.setRedraw(false);
    grid.setEnabled(!results.isEmpty());
    FillGrid(grid, results,
             {QStringLiteral("RequestNum"), QStringLiteral("ResultDate"), QStringLiteral("LabExamID"), QStringLiteral("LabExam"),
              QStringLiteral("SectionName"), QStringLiteral("Reference")});
    // Each row in its section's colour, columns 1 on; the current cell is set once, at the end.
    for (int r = 1; r < grid.Rows(); ++r) {
        // Column 5 holds the section name; a section with no colour keeps its row's default
        // background.
        const QColor colour = SectionColour(grid.TextMatrix(r, 5));
        if (!colour.isValid())
            continue;
        for (int c = 1; c < grid.Cols(); ++c)
            grid.setCellBackColor(r, c, colour);
    }
    // Row and column are set last, after colouring, so the current cell ends on the last cell of
    // the last row.
    grid.setRow(grid.Rows() - 1);
    grid.setCol(grid.Cols() - 1);
    grid.setRedraw(true);
}

QVariantList LabGraphValues(const ChartFields& chart, const QString& labExamId)
{
    // Both values are trimmed and given in the graph report's parameter order.
    return {chart.txtId.trimmed(), labExamId.trimmed()};
}

QVariantList LabTabularPrintValues(const ChartFields& chart)
{
    // Nine values in the report's order: positions 6 to 8 are sent as empty texts, and txtBT comes
    // last.
    return {chart.txtPno.trimmed(), chart.PatientFullName.trimmed(), chart.txtSex.trimmed(), chart.txtAge.trimmed(),
            chart.txtDoctor2.trimmed(), QString(), QString(), QString(), chart.txtBT.trimmed()};
}

} // namespace datasheet::results
