/*
 * Package pickers for the charge windows. The base dialog lists stored packages in one grid and
 * the clicked package's items in a second grid. Each item row carries a state in column 8: "1"
 * means selected and "2" means unused, and a click flips it. Accept copies the selected items into
 * the entry grid given by setSourceGrid, and Exit or any legend image unloads the dialog.
 * frmListPackage serves Post Charges and announces each choice through packageChosen.
 * frmOPDPackage serves Assessment: it can ask for lab specimens, sends unused items to a second
 * grid, and keeps the accepted code in the shared PackageSelection state.
 */
#include "packages/PackagePickers.h"
#include "assessment/rules/AssessmentRules.h"
#include "assessment/frmSpecimenEntry.h"
#include "charges/rules/ChargeChecks.h"
#include "packages/clsBuildPack.h"
#include "packages/rules/PackageStore.h"
#include "platform/components/Components.h"
#include "platform/components/HemoMainComponent.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/Handlers.h"
#include "pricing/RateSettings.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/SharedState.h"
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace packages {

namespace {
// Title of the information boxes shown when Accept is refused.
const QString kNotification = QStringLiteral("Notification");

QFont pickerFont(const char* family, double size, bool bold = false)
{
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(size);
    f.setBold(bold);
    return f;
}

// Widths are set starting at column 0, and header texts start at column 1 because column 0 is the
// fixed column. Both loops stop at the grid's Cols(), so surplus entries are ignored.
void setHeaders(ui::FlexGrid* grid, const QStringList& headers, const QList<int>& widths)
{
    for (int c = 0; c < widths.size() && c < grid->Cols(); ++c)
        grid->setColWidthTw(c, widths[c]);
    for (int c = 1; c < headers.size() && c < grid->Cols(); ++c)
        grid->setTextMatrix(0, c, headers[c]);
}
} // namespace

// There is no title-bar close button, so the dialog is left only through Exit or the legend
// images. All sizes are in twips, and right sits 120 twips in from the right edge.
PackagePicker::PackagePicker(Program& program, const QString& title, int widthTw, int heightTw) : m_program(program)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setFixedSizeTw(widthTw, heightTw);
    setStyleSheet(QStringLiteral("packages--PackagePicker, QDialog { background: white; }"));
    const int right = widthTw - 120;

    lblPSI = ui::make<QLabel>(this, "lblPSI", {0, 0, widthTw, 420}, title, pickerFont("Arial", 9.75, true));
    lblPSI->setStyleSheet(QStringLiteral("color: white; background: #1F4E99; padding-left: 8px;"));
    // imgLegend[1] is drawn as the exit icon in the title band. The loop below sends clicks on all
    // three legend images to imgLegend_Click, which unloads for any index.
    imgLegend[1] = ui::make<QLabel>(this, "imgLegend1", {right - 300, 60, 300, 300});
    imgLegend[1]->setToolTip(QStringLiteral("Exit"));
    imgLegend[1]->setPixmap(style()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(18, 18));

    lblInfo[0] = ui::make<QLabel>(this, "lblInfo0", {120, 540, 4200, 255}, QStringLiteral("LIST OF PACKAGES"));
    lblInfo[0]->setAlignment(Qt::AlignCenter);
    lblInfo[0]->setStyleSheet(QStringLiteral("color: blue;"));
    mshflexPackage = ui::make<ui::FlexGrid>(this, "mshflexPackage", {120, 840, 4200, 4500});
    lblInfo[1] = ui::make<QLabel>(this, "lblInfo1", {4440, 540, 3600, 255});
    lblInfo[2] = ui::make<QLabel>(this, "lblInfo2", {8040, 540, right - 8040, 255});
    lblInfo[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mshflexPackageItems = ui::make<ui::FlexGrid>(this, "mshflexPackageItems", {4440, 840, right - 4440, 4500});

    lblMessage[4] = ui::make<QLabel>(this, "lblMessage4", {120, 5460, 900, 255}, QStringLiteral("Guideline:"));
    lblMessage[0] = ui::make<QLabel>(this, "lblMessage0", {1020, 5460, 4800, 255},
                                     QStringLiteral("Click on the List of Packages to view the details."));
    lblMessage[3] = ui::make<QLabel>(this, "lblMessage3", {120, 5820, 900, 255}, QStringLiteral("LEGEND:"));
    imgLegend[2] = ui::make<QLabel>(this, "imgLegend2", {1020, 5820, 255, 255});
    imgLegend[2]->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(14, 14));
    lblMessage[1] = ui::make<QLabel>(this, "lblMessage1", {1320, 5820, 1400, 255}, QStringLiteral("Selected Item"));
    imgLegend[0] = ui::make<QLabel>(this, "imgLegend0", {2820, 5820, 255, 255});
    imgLegend[0]->setPixmap(style()->standardIcon(QStyle::SP_DialogCancelButton).pixmap(14, 14));
    lblMessage[2] = ui::make<QLabel>(this, "lblMessage2", {3120, 5820, 1400, 255}, QStringLiteral("Un-used Item"));
    for (QLabel* l : {lblMessage[4], lblMessage[3]})
        l->setStyleSheet(QStringLiteral("color: red;"));

    // Accept stays disabled until a package is shown, and fillItems disables it again when that
    // package has no items.
    cmdOption[1] = ui::make<QPushButton>(this, "cmdOption1", {right - 2760, heightTw - 1020, 1335, 420}, QStringLiteral("Accept "));
    cmdOption[0] = ui::make<QPushButton>(this, "cmdOption0", {right - 1335, heightTw - 1020, 1335, 420}, QStringLiteral("Exit"));
    cmdOption[1]->setEnabled(false);
    for (int i = 0; i < 2; ++i)
        ui::connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    for (int i = 0; i < 3; ++i)
        ui::onClick(imgLegend[i], [this, i] { imgLegend_Click(i); });
    // cellClicked gives the table row counted from 0 under the header. Adding 1 converts it to
    // FlexGrid numbering, where row 0 is the header. For the same reason, item(r - 1, c - 1) below
    // addresses FlexGrid cell (r, c).
    ui::connect(mshflexPackage, &QTableWidget::cellClicked, this, [this](int r, int) { mshflexPackage_Click(r + 1); });
    ui::connect(mshflexPackageItems, &QTableWidget::cellClicked, this, [this](int r, int) { mshflexPackageItems_Click(r + 1); });
    for (ui::FlexGrid* g : {mshflexPackage, mshflexPackageItems})
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// Row 0 (the header) and rows past the end are ignored.
void PackagePicker::mshflexPackage_Click(int row)
{
    if (row < 1 || row >= mshflexPackage->Rows())
        return;
    mshflexPackage->setRow(row);
    ShowPackage(row);
}

// Accept is enabled before LoadPackageItems, so fillItems makes the final decision from the item
// rows. The list grid's column 1 holds the code, column 2 the description and column 3 the gross
// amount.
void PackagePicker::ShowPackage(int row)
{
    lblInfo[1]->clear();
    lblInfo[2]->clear();
    cmdOption[1]->setEnabled(true);
    mshflexPackage->setRedraw(false);
    LoadPackageItems(mshflexPackage->TextMatrix(row, 1));
    m_listRow = row;
    lblInfo[1]->setText(mshflexPackage->TextMatrix(row, 2));
    lblInfo[2]->setText(QStringLiteral("Gross: ") + mshflexPackage->TextMatrix(row, 3).trimmed());
    // The chosen row turns red and underlined, and every other row is reset, so only one row is
    // marked at a time.
    for (int r = 1; r < mshflexPackage->Rows(); ++r)
        for (int c = 1; c < mshflexPackage->Cols(); ++c)
            if (QTableWidgetItem* it = mshflexPackage->item(r - 1, c - 1)) {
                QFont f = it->font();
                f.setUnderline(r == row);
                it->setFont(f);
                it->setForeground(r == row ? QColor(255, 0, 0) : palette().color(QPalette::WindowText));
            }
    mshflexPackage->setRow(row);
    mshflexPackage->setRedraw(true);
    // m_chosenCode is set only after the items are loaded.
    m_chosenCode = mshflexPackage->TextMatrix(row, 1).trimmed();
}

// A state other than "1" or "2" (for example blank) counts as neither selected nor unused.
QString PackagePicker::itemState(int row) const
{
    return mshflexPackageItems->TextMatrix(row, 8).trimmed();
}

// The icon sits in the cell of FlexGrid column 1. When that cell does not exist yet, writing empty
// text creates it. With colour set, the whole row is also recoloured: selected rows in normal
// text, all others in red.
void PackagePicker::paintRow(int row, bool colour)
{
    QTableWidgetItem* pic = mshflexPackageItems->item(row - 1, 0);
    if (!pic) {
        mshflexPackageItems->setTextMatrix(row, 1, QString());
        pic = mshflexPackageItems->item(row - 1, 0);
    }
    const QString state = itemState(row);
    if (pic)
        pic->setIcon(state == QLatin1String("1")   ? style()->standardIcon(QStyle::SP_DialogApplyButton)
                     : state == QLatin1String("2") ? style()->standardIcon(QStyle::SP_DialogCancelButton)
                                                   : QIcon());
    if (!colour)
        return;
    for (int c = 1; c < mshflexPackageItems->Cols(); ++c)
        if (QTableWidgetItem* it = mshflexPackageItems->item(row - 1, c - 1))
            it->setForeground(state == QLatin1String("1") ? palette().color(QPalette::WindowText) : QColor(255, 0, 0));
}

// Only row heights and icons are set here, not colours, so freshly loaded rows keep the default
// text colour until they are toggled.
void PackagePicker::paintItems()
{
    mshflexPackageItems->setRedraw(false);
    for (int r = 1; r < mshflexPackageItems->Rows(); ++r) {
        mshflexPackageItems->setRowHeight(r - 1, ui::px(280));
        paintRow(r, false);
    }
    mshflexPackageItems->setRedraw(true);
}

void PackagePicker::mshflexPackageItems_Click(int row)
{
    TogglePackageItem(row);
}

// Any state other than "1" becomes "1": "2" → "1", blank → "1", and "1" → "2".
void PackagePicker::TogglePackageItem(int row)
{
    // Before any package is shown the grid has no item row: nothing to toggle.
    if (row < 1 || row >= mshflexPackageItems->Rows() || mshflexPackageItems->TextMatrix(row, 2).isEmpty())
        return;
    mshflexPackageItems->setRedraw(false);
    mshflexPackageItems->setRow(row);
    mshflexPackageItems->setCol(1);
    mshflexPackageItems->setTextMatrix(row, 8, itemState(row) == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1"));
    paintRow(row, true);
    mshflexPackageItems->setRedraw(true);
}

// Also returns true when the item grid has no rows.
bool PackagePicker::NoItemSelected() const
{
    for (int r = 1; r < mshflexPackageItems->Rows(); ++r)
        if (itemState(r) == QLatin1String("1"))
            return false;
    return true;
}

void PackagePicker::imgLegend_Click(int)
{
    unload();
}

// Scans the entry grid from row 1 and compares trimmed text. setSourceGrid must be called before
// this is used.
bool PackagePicker::columnHolds(int column, const QString& code) const
{
    for (int r = 1; r < m_sourceGrid->Rows(); ++r)
        if (m_sourceGrid->TextMatrix(r, column).trimmed() == code)
            return true;
    return false;
}

// Returns true if any entry row has non-blank text in the column.
bool PackagePicker::columnUsed(int column) const
{
    for (int r = 1; r < m_sourceGrid->Rows(); ++r)
        if (!m_sourceGrid->TextMatrix(r, column).trimmed().isEmpty())
            return true;
    return false;
}

void PackagePicker::fillItems(const db::Recordset& rs)
{
    // A package without items leaves Accept and the item grid disabled.
    if (!rs.isEmpty())
        mshflexPackageItems->bind(rs);
    mshflexPackageItems->setEnabled(!rs.isEmpty());
    cmdOption[1]->setEnabled(!rs.isEmpty());
}

// Returns true when Accept must stop. The checks run in order: nothing selected; the same package
// already in the entry grid (this also closes the picker); another package already there. The
// first argument is not read.
bool PackagePicker::refuseAccept(const QString&, bool inGrid, bool otherPackage)
{
    ui::MessageBox& box = program::box(m_program);
    if (NoItemSelected()) {
        box.show(QStringLiteral("Please select Package Items!"), ui::Icon::Critical, ui::Buttons::Ok, QStringLiteral("Message"));
        return true;
    }
    if (inGrid) {
        box.show(QStringLiteral("Package was previously added to the list of charges."), ui::Icon::Information,
                 ui::Buttons::Ok, kNotification);
        unload();
        return true;
    }
    if (otherPackage) {
        box.show(QStringLiteral("Please don't mix two or more packages in a single chargeslip."), ui::Icon::Information,
                 ui::Buttons::Ok, kNotification);
        return true;
    }
    return false;
}

// The row data carries the item's revenue (column 3), its code (column 2), and the leading numbers
// of its quantity (column 5) and amount (column 6).
QVariant PackagePicker::storedLine(int row) const
{
    const ui::FlexGrid* items = mshflexPackageItems;
    return charges::StoredPackageLine{items->TextMatrix(row, 3).trimmed(), items->TextMatrix(row, 2).trimmed(),
                                      text::leadingValue(items->TextMatrix(row, 5)), text::leadingValue(items->TextMatrix(row, 6))}
        .carried();
}

// Reuses row 1 while it is blank and appends a row otherwise. Examples: a header-only grid grows
// to 2 rows and returns 1; a 3-row grid with a filled row 1 grows to 4 rows and returns 3. When
// numberIt is set, column 0 gets the line number.
int PackagePicker::nextTargetRow(ui::FlexGrid& grid, bool numberIt)
{
    int row = 1;
    if (grid.Rows() < 2) {
        grid.setRows(2);
    } else if (!grid.TextMatrix(1, 1).trimmed().isEmpty()) {
        grid.setRows(grid.Rows() + 1);
        row = grid.Rows() - 1;
    }
    if (numberIt)
        grid.setTextMatrix(row, 0, QString::number(row == 1 ? grid.Rows() - 1 : row));
    return row;
}

// ---- Post Charges ---------------------------------------------------------------------------

frmListPackage::frmListPackage(Program& program)
    : PackagePicker(program, QStringLiteral("VELMOR PACKAGES"), 10950, 6675)
{
    ListPackages();
}

// With no stored packages the list is disabled and the user is told, and no headers are set.
// Column 0 is hidden at width 0, and column 3 shows the gross total.
void frmListPackage::ListPackages()
{
    lblInfo[1]->clear();
    lblInfo[2]->clear();
    const db::Recordset rs = StoredPackages(program::connection(m_program));
    if (rs.isEmpty()) {
        mshflexPackage->setEnabled(false);
        program::box(m_program).show(QStringLiteral("There is no Package Build in Buildfile Program.."), ui::Icon::Information,
                             ui::Buttons::Ok, QStringLiteral("Information"));
        return;
    }
    mshflexPackage->setEnabled(true);
    mshflexPackage->bind(rs);
    setHeaders(mshflexPackage, {QString(), QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Gross Total")},
               {0, 500, 2500, 1000});
    // The codes show whole, however long.
    mshflexPackage->fitColumnToText(1);
}

// Announces the code and description of each clicked package, so the caller ends up with the last
// one clicked.
void frmListPackage::ShowPackage(int row)
{
    PackagePicker::ShowPackage(row);
    emit packageChosen(m_chosenCode, mshflexPackage->TextMatrix(row, 2));
}

// Nine columns. Location (column 7) and the hidden state (column 8) have width 0.
void frmListPackage::LoadPackageItems(const QString& code)
{
    ui::FlexGrid* g = mshflexPackageItems;
    g->clearAll();
    g->setCols(9);
    g->setRows(2);
    const db::Recordset rs = PackageItemsForCharges(program::connection(m_program), code);
    fillItems(rs);
    setHeaders(g, {QString(), QString(), QStringLiteral("Code"), QStringLiteral("Revenue"), QStringLiteral("Description"),
                   QStringLiteral("Qty"), QStringLiteral("Amt"), QStringLiteral("Location"), QString()},
               {0, 350, 600, 800, 3500, 400, 800, 0, 0});
    g->fitColumnToText(2);
    if (!rs.isEmpty())
        paintItems();
}

bool frmListPackage::IsPackageInGrid(const QString& code) const
{
    return columnHolds(9, code);
}

// Exit announces an empty code, so ShowPostChargesPackagePicker returns a choice with an empty
// code rather than none. On Accept the code comes from the list's current row. Because the
// same-package check runs first, re-adding the same package closes the picker, while a different
// package only shows the "don't mix" message.
void frmListPackage::AcceptOrExit(int index)
{
    if (index == 0) {
        m_chosenCode.clear();
        emit packageChosen(QString(), QString());
        unload();
        return;
    }
    const QString code = mshflexPackage->TextMatrix(mshflexPackage->Row(), 1).trimmed();
    // Any row of another package: one package per charge slip.
    if (refuseAccept(code, IsPackageInGrid(code), columnUsed(9)))
        return;
    ui::FlexGrid& target = *m_sourceGrid;
    const ui::FlexGrid* items = mshflexPackageItems;
    // Entry-grid layout: 1 revenue, 2 code, 3 description, 4 quantity, 5 unit price, 6 amount, 8
    // location, 9 package code, 10 package value, 11 the item's column 10.
    for (int r = 1; r < items->Rows(); ++r) {
        if (itemState(r) != QLatin1String("1"))
            continue;
        const QString amount = items->TextMatrix(r, 6).trimmed();
        const QString quantity = items->TextMatrix(r, 5).trimmed();
        const QString price = UnitPriceText(amount, quantity);
        const int row = nextTargetRow(target, true);
        target.setTextMatrix(row, 1, items->TextMatrix(r, 3).trimmed());
        target.setTextMatrix(row, 2, items->TextMatrix(r, 2).trimmed());
        target.setTextMatrix(row, 3, items->TextMatrix(r, 4).trimmed());
        target.setTextMatrix(row, 4, quantity);
        target.setTextMatrix(row, 5, price);
        target.setTextMatrix(row, 6, amount);
        target.setTextMatrix(row, 7, QString());
        target.setTextMatrix(row, 8, items->TextMatrix(r, 7).trimmed());
        target.setTextMatrix(row, 9, code);
        target.setTextMatrix(row, 10, PackageValueText(amount, quantity));
        target.setTextMatrix(row, 11, items->TextMatrix(r, 10).trimmed());
        target.setRowData(row, storedLine(r));
    }
    // refuseAccept has already made sure at least one row was selected and copied.
    unload();
}

// ---- Assessment -----------------------------------------------------------------------------

frmOPDPackage::frmOPDPackage(Program& program) : PackagePicker(program, QStringLiteral("VELMOR PACKAGE"), 10740, 6690)
{
    ListPackages();
}

void frmOPDPackage::setChargesType(const QVariant& value)
{
    m_chargesType = value.toString();
}

// Unlike Post Charges, the list is cleared to four columns first, headers are set even when empty,
// and the gross column is hidden at width 0.
void frmOPDPackage::ListPackages()
{
    mshflexPackage->clearAll();
    mshflexPackage->setCols(4);
    mshflexPackage->setRows(2);
    lblInfo[1]->clear();
    lblInfo[2]->clear();
    const db::Recordset rs = StoredPackages(program::connection(m_program));
    if (!rs.isEmpty()) {
        mshflexPackage->setEnabled(true);
        mshflexPackage->bind(rs);
        mshflexPackageItems->setEnabled(true);
    } else {
        mshflexPackage->setEnabled(false);
        mshflexPackageItems->setEnabled(false);
    }
    setHeaders(mshflexPackage, {QString(), QStringLiteral("Code"), QStringLiteral("Description"), QString()},
               {0, 500, 2500, 0});
    // The codes show whole, however long.
    mshflexPackage->fitColumnToText(1);
}

// Eleven columns. Column 9 takes the specimen and column 10 the lab section of each laboratory
// item. m_chosenCode is set here once the items are loaded.
void frmOPDPackage::LoadPackageItems(const QString& code)
{
    ui::FlexGrid* g = mshflexPackageItems;
    g->clearAll();
    g->setCols(11);
    g->setRows(2);
    const db::Recordset rs = PackageItemsForOutpatients(program::connection(m_program), code);
    fillItems(rs);
    g->setRedraw(false);
    g->setCols(11);
    setHeaders(g, {QString(), QString(), QStringLiteral("Code"), QStringLiteral("Revenue"), QStringLiteral("Description"),
                   QStringLiteral("Qty"), QStringLiteral("Amt"), QStringLiteral("Location"), QString(), QString(), QString()},
               {0, 350, 600, 800, 3500, 400, 800, 0, 0, 0, 0});
    g->fitColumnToText(2);
    // Only with the OPD lab-specimen rate setting on. Each "LB" item loads its specimens, and the
    // specimen window is shown only when there is more than one. Either way, column 9 takes
    // whatever SpecimenID the shared SpecimenChoice state holds afterwards.
    if (!rs.isEmpty() && program::state<pricing::RateSettings>(m_program).IsAllowOPDShowLabSpecimen) {
        for (int r = 1; r < g->Rows(); ++r) {
            if (g->TextMatrix(r, 3) != QLatin1String("LB"))
                continue;
            assessment::frmSpecimenEntry& picker = program::window<assessment::frmSpecimenEntry>(m_program);
            picker.setItemID(g->TextMatrix(r, 2));
            picker.LoadData();
            if (picker.Morethan1())
                program::host(m_program).showModal(&picker);
            g->setTextMatrix(r, 9, program::state<assessment::SpecimenChoice>(m_program).SpecimenID);
            g->setTextMatrix(r, 10, assessment::GetLabSectionID(program::connection(m_program), g->TextMatrix(r, 2)));
        }
    }
    g->setRedraw(true);
    if (!rs.isEmpty())
        paintItems();
    m_chosenCode = code.trimmed();
}

bool frmOPDPackage::IsPackageInGrid(const QString& code) const
{
    return columnHolds(packageColumn(), code);
}

// In the Post Charges layout, any non-blank value counts as a package. Otherwise a value counts
// only when no hemo component exists or the hemo component recognises it as a package code.
bool frmOPDPackage::holdsOtherPackage() const
{
    // The assessment's column 10 holds a hand-entered line's stock location: only a stored
    // package's code there makes the line a package line.
    components::clshemomain* hemo = program::components(m_program).hemoMain.get();
    for (int r = 1; r < m_sourceGrid->Rows(); ++r) {
        const QString value = m_sourceGrid->TextMatrix(r, packageColumn()).trimmed();
        if (!value.isEmpty() && (postChargesLayout() || !hemo || hemo->IsPackageCode(value, 0)))
            return true;
    }
    return false;
}

// chosen refers to the shared PackageSelection state, not to a copy, so the assignments below
// change what other windows read.
void frmOPDPackage::AcceptOrExit(int index)
{
    QString& chosen = program::state<PackageSelection>(m_program).ChosenPackageCode;
    if (index == 0) {
        // Exit keeps the code while rows of that package are still in the grid.
        if (!m_sourceGrid || !columnHolds(packageColumn(), chosen))
            chosen.clear();
        unload();
        return;
    }
    const QString code = m_chosenCode.trimmed();
    if (refuseAccept(code, IsPackageInGrid(code), holdsOtherPackage()))
        return;
    ui::FlexGrid& target = *m_sourceGrid;
    const ui::FlexGrid* items = mshflexPackageItems;
    // listCode is the list's current row and goes to the last column of each copied row. code is
    // the package whose items were loaded.
    const QString listCode = mshflexPackage->TextMatrix(mshflexPackage->Row(), 1).trimmed();
    for (int r = 1; r < items->Rows(); ++r) {
        const QString state = itemState(r);
        const QString amount = items->TextMatrix(r, 6).trimmed();
        const QString quantity = items->TextMatrix(r, 5).trimmed();
        const QString price = UnitPriceText(amount, quantity);
        if (state == QLatin1String("1")) {
            const int row = nextTargetRow(target, true);
            // Post Charges layout, columns 1–15: revenue, code, description, quantity, unit price,
            // amount, location, two blanks, package value, lab section, specimen, two blanks, list
            // code.
            if (postChargesLayout()) {
                const QString values[16] = {QString(), items->TextMatrix(r, 3).trimmed(), items->TextMatrix(r, 2).trimmed(),
                                            items->TextMatrix(r, 4).trimmed(), quantity, price, amount,
                                            items->TextMatrix(r, 7).trimmed(), QString(), QString(),
                                            PackageValueText(amount, quantity),
                                            items->TextMatrix(r, 10).trimmed(), items->TextMatrix(r, 9).trimmed(), QString(),
                                            QString(), listCode};
                for (int c = 1; c < 16; ++c)
                    target.setTextMatrix(row, c, values[c]);
                target.setRowData(row, storedLine(r));
            } else {
                target.setTextMatrix(row, 1, items->TextMatrix(r, 3).trimmed());
                target.setTextMatrix(row, 2, items->TextMatrix(r, 2).trimmed());
                target.setTextMatrix(row, 3, items->TextMatrix(r, 4).trimmed());
                target.setTextMatrix(row, 4, price);
                target.setTextMatrix(row, 5, quantity);
                target.setTextMatrix(row, 6, amount);
                target.setTextMatrix(row, 10, code);
                target.setTextMatrix(row, 12, items->TextMatrix(r, 9).trimmed());
                target.setRowData(row, storedLine(r));
            }
        } else if (state == QLatin1String("2") && postChargesLayout() && m_packageGrid) {
            ui::FlexGrid& unused = *m_packageGrid;
            const int row = nextTargetRow(unused, false);
            const QString values[8] = {QString(), items->TextMatrix(r, 2).trimmed(), items->TextMatrix(r, 3).trimmed(),
                                       items->TextMatrix(r, 4).trimmed(), quantity, price,
                                       items->TextMatrix(r, 7).trimmed(), listCode};
            for (int c = 1; c < 8; ++c)
                unused.setTextMatrix(row, c, values[c]);
        }
    }
    // The package is the chosen one only once its rows are in the grid.
    chosen = code;
    unload();
}

// ---- Opening the pickers --------------------------------------------------------------------

std::optional<program::PackageChoice> ShowPostChargesPackagePicker(Program& program, ui::FlexGrid& entryGrid)
{
    frmListPackage& picker = program::window<frmListPackage>(program);
    picker.setSourceGrid(&entryGrid);
    // The picker may be gone when the showing ends (Accept and Exit unload it): what it chose is
    // kept here as it announces it.
    std::optional<program::PackageChoice> choice;
    // The connection is made in the context of the picker, and it is dropped before returning so
    // the lambda never writes to choice after choice goes out of scope. The result is none when no
    // package was clicked and the picker was left through a legend image.
    const QMetaObject::Connection chosen = ui::connect(
        &picker, &frmListPackage::packageChosen, &picker,
        [&choice](const QString& code, const QString& name) { choice = program::PackageChoice{code, name}; });
    program::host(program).showModal(&picker);
    QObject::disconnect(chosen);
    return choice;
}

// Nothing is returned. The accepted code is left in the shared PackageSelection state.
void ShowAssessmentPackagePicker(Program& program, ui::FlexGrid& assessmentGrid)
{
    frmOPDPackage& picker = program::window<frmOPDPackage>(program);
    picker.setSourceGrid(&assessmentGrid);
    picker.setChargesType(QStringLiteral("Assessment"));
    program::host(program).showModal(&picker);
}

} // namespace packages
