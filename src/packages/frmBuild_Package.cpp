/*
 * Runs the package builder window, whose two tabs each pair an item grid with a floating entry box
 * driven by its own editor: m_new on the Add Package grid and m_edit on the Edit Package grid. The
 * constructor lays out the widgets and wires the buttons and boxes, builds both editors from
 * BuilderGridSettings, and wireEditor routes each editor's Enter, focus and look-up callbacks back
 * into this class. Enter in column 1 goes to CommitDepartment and in column 5 to CommitQuantity,
 * while columns 4 and 6 are read in wireEditor; code look-ups go through LookupCellCode to
 * LookupItem or LookupDoctorFee, and foundLine puts a found item's price and price flag on the
 * line. Saving copies the package type, name and amount into the hemo main component and then
 * hands the grid to BuildPack's SaveBuildPackage or SaveADDPackage. Both editors share the
 * GrowArmed flag, and a click in the edit grid stores the row's code in PackagesSession.
 */
#include "packages/frmBuild_Package.h"
#include "assessment/RevenuePickList.h"
#include "charges/rules/ChargeChecks.h"
#include "cash/CashWindows.h"
#include "platform/program/CashState.h"
#include "packages/clsBuildPack.h"
#include "packages/rules/PackageStore.h"
#include "packages/rules/UnitPrice.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/components/Drug.h"
#include "platform/components/DrugList.h"
#include "platform/components/HemoMainComponent.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/text/NumberText.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/Save.h"
#include "platform/ui/Handlers.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/SharedState.h"
#include "pricing/rules/DoctorFee.h"
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace packages {

using ui::FloatingBoxEditor;
using After = ui::FloatingBoxEditor::After;

// Both grids use these settings, with eleven columns: 1 department, 2 code, 3 particular, 4 price,
// 5 quantity, 6 amount, 7 with-items, and three zero-width columns, of which 8 holds the price
// flag set by foundLine and 10 the location read by LookupSupplyItem. rows is 8 for the add grid
// and 1 for the edit grid, and only the edit grid clears its cells at init.
ui::FloatingBoxSettings BuilderGridSettings(int rows, bool clearFirst)
{
    ui::FloatingBoxSettings s;
    s.columns = 11;
    s.rowsAtLoad = rows;
    // The box passes over the row header, the particular (filled by a look-up), the with-items
    // column and the hidden columns.
    s.skipAtLoad = {0, 3, 7, 8, 9, 10};
    // Enter in the Code column runs the editor's look-up callback, which wireEditor sends to
    // LookupCellCode.
    s.lookupColumns = {2};
    s.upperCaseColumns = {1, 2};
    s.digitColumns = {5};
    s.priceColumns = {4};
    s.digitKeys = QStringLiteral("1234567890.");
    s.boxTextIntoCellWhileTyping = true;
    s.leaveCellHidesBox = true;
    s.growth = ui::FloatingBoxSettings::Growth::Armed;
    s.dropApostrophe = false;
    s.resetToFirstColumn = true;
    s.clickToFirstColumn = {2, 4, 6};
    s.numberRowsOnDelete = false;
    s.clearCellsAtInit = clearFirst;
    s.quantityAboveZero = true;   // a quantity of 0 is refused, a doctor's fee's excepted
    s.enterRefusesEmptyQuantity = true;   // "Input quantity."
    s.headers = {QString(), QStringLiteral("Department"), QStringLiteral("Code"), QStringLiteral("Particular"),
                 QStringLiteral("Price"), QStringLiteral("Quantity"), QStringLiteral("Amount"), QStringLiteral("With Items"),
                 QString(), QString(), QString()};
    // The visible widths add up to 200 + 1000×2 + 4000 + 1000×3 = 9200, which fits inside the
    // 9360-wide grid; the four hidden columns get 0.
    s.widths = {200, 1000, 1000, 4000, 1000, 1000, 1000, 0, 0, 0, 0};
    return s;
}

namespace {
// The caption of the builder's check and result messages.
const QString kInputCheck = QStringLiteral("Input Check");

// Shows a value with two decimals, so 12.5 shows as 12.50.
QString money(double value)
{
    return text::formatNumber(value, QStringLiteral("0.00"));
}

QFont verdana(double size, bool bold)
{
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(size);
    f.setBold(bold);
    return f;
}
} // namespace

frmBuild_Package::frmBuild_Package(Program& program) : m_program(program)
{
    setWindowTitle(QStringLiteral("Build Package"));
    // Sizes in this window are given in twips, as are the rectangles passed to ui::make below.
    setFixedSizeTw(9975, 6135);
    ui::MessageBox& box = program::box(program);

    // The title, drawn twice as a shadow.
    lblTitle[0] = ui::make<QLabel>(this, "lblTitle0", {0, 30, 9855, 345}, QStringLiteral("Hemodialysis Package  "),
                                   verdana(12, true));
    // The cyan label sits 30 units above the navy one and has a transparent background, so the
    // navy copy shows beneath it as a shadow.
    lblTitle[1] = ui::make<QLabel>(this, "lblTitle1", {0, 0, 9855, 345}, QStringLiteral("Hemodialysis Package  "),
                                   verdana(12, true));
    lblTitle[0]->setStyleSheet(QStringLiteral("color: #000080;"));
    lblTitle[1]->setStyleSheet(QStringLiteral("color: #00FFFF; background: transparent;"));
    for (QLabel* l : lblTitle)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The blue background is chosen by object name so that it goes only on the lower label and the
    // upper one stays transparent.
    setStyleSheet(QStringLiteral("frmBuild_Package > QLabel#lblTitle0 { background: #0000A0; }"));

    SSTab1 = ui::make<QTabWidget>(this, "SSTab1", {30, 420, 9915, 5640});
    auto* add = new QWidget;
    auto* edit = new QWidget;
    SSTab1->addTab(add, QStringLiteral("Add Package"));
    SSTab1->addTab(edit, QStringLiteral("Edit Package"));

    // ---- Add Package ----
    ui::make<QLabel>(add, "", {120, 480, 1200, 255}, QStringLiteral("Package Code:"));
    txtPackageCode = ui::columnBox(add, "txtPackageCode", {1320, 450, 1000, 315}, 5, box, QStringLiteral("Package Code"));
    ui::make<QLabel>(add, "", {2520, 480, 1200, 255}, QStringLiteral("Package Name:"));
    txtPackagename = ui::columnBox(add, "txtPackagename", {3720, 450, 5730, 315}, 50, box, QStringLiteral("Package Name"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9);
    fraExams = ui::make<QGroupBox>(add, "fraExams", {120, 840, 9600, 3720}, QStringLiteral("Examinations"), arial);
    fraExams->setStyleSheet(QStringLiteral("QGroupBox { color: blue; }"));
    grdTable = ui::make<ui::FlexGrid>(fraExams, "grdTable", {120, 240, 9360, 3360});
    // The floating entry box stays hidden and frameless until the add-grid editor shows it over a
    // cell; txtEdit plays the same part for the edit grid.
    txtEntry = ui::make<QLineEdit>(fraExams, "txtEntry", {120, 240, 1000, 255});
    txtEntry->setFrame(false);
    txtEntry->hide();
    fraPackageType = ui::make<QGroupBox>(add, "fraPackageType", {120, 4620, 3000, 735}, QStringLiteral("Package Type"),
                                         verdana(8.25, true));
    // Index 0 is HMO (stored as type "1") and index 1 is NON - HMO (type "0"), as in
    // cmdPackage_Click.
    optPackageType[0] = ui::make<QRadioButton>(fraPackageType, "optPackageType0", {240, 300, 1000, 285}, QStringLiteral("HMO"));
    optPackageType[1] =
        ui::make<QRadioButton>(fraPackageType, "optPackageType1", {1440, 300, 1400, 285}, QStringLiteral("NON - HMO"));
    ui::make<QLabel>(add, "", {3360, 4860, 1400, 255}, QStringLiteral("Package Amount :"));
    txtPackageAmount = ui::make<QLineEdit>(add, "txtPackageAmount", {4800, 4830, 1500, 315});
    ui::showFromStart(txtPackageAmount);
    cmdPackage[0] = ui::make<QPushButton>(add, "cmdPackage0", {6960, 4800, 1335, 420}, QStringLiteral("&Save"));
    cmdPackage[1] = ui::make<QPushButton>(add, "cmdPackage1", {8400, 4800, 1335, 420}, QStringLiteral("&Exit"));

    // ---- Edit Package ----
    ui::make<QLabel>(edit, "Label1_3", {120, 480, 1200, 255}, QStringLiteral("Package Code:"));
    txtEditPack = ui::columnBox(edit, "txtEditPack", {1320, 450, 1000, 315}, 5, box, QStringLiteral("Package Code"));
    ui::make<QLabel>(edit, "Label1_6", {2520, 480, 1200, 255}, QStringLiteral("Package Name:"));
    txtEditPackName = ui::columnBox(edit, "txtEditPackName", {3720, 450, 5730, 315}, 50, box, QStringLiteral("Package Name"));
    Frame1 = ui::make<QGroupBox>(edit, "Frame1", {120, 840, 9600, 3720}, QStringLiteral("Examinations"), arial);
    mshFgEditPackage = ui::make<ui::FlexGrid>(Frame1, "mshFgEditPackage", {120, 240, 9360, 3360});
    txtEdit = ui::make<QLineEdit>(Frame1, "txtEdit", {120, 240, 1000, 255});
    txtEdit->setFrame(false);
    txtEdit->hide();
    Frame2 = ui::make<QGroupBox>(edit, "Frame2", {120, 4620, 3000, 735}, QStringLiteral("Package Type"), verdana(8.25, true));
    optEditPackType[0] = ui::make<QRadioButton>(Frame2, "optEditPackType0", {240, 300, 1000, 285}, QStringLiteral("HMO"));
    optEditPackType[1] = ui::make<QRadioButton>(Frame2, "optEditPackType1", {1440, 300, 1400, 285}, QStringLiteral("NON - HMO"));
    ui::make<QLabel>(edit, "Label1_7", {120, 5430, 1400, 255}, QStringLiteral("Package Amount :"));
    txtEditPackAmount = ui::make<QLineEdit>(edit, "txtEditPackAmount", {1560, 5400, 1500, 315});
    ui::showFromStart(txtEditPackAmount);
    // The button index passed to cmdEditPack_Click is 0 Exit, 1 Update, 2 Add, 3 Delete and 4 View
    // Package Code.
    const char* editCaptions[5] = {"&Exit", "&Update", "&Add", "&Delete", "&View Package Code"};
    // "View Package Code" takes the room its caption needs; the others are narrower.
    const int editLeft[5] = {8700, 7500, 6300, 5100, 3240};
    const int editWidth[5] = {1140, 1140, 1140, 1140, 1800};
    for (int i = 0; i < 5; ++i) {
        cmdEditPack[i] = ui::make<QPushButton>(edit, QStringLiteral("cmdEditPack%1").arg(i), {editLeft[i], 4800, editWidth[i], 420},
                                               QString::fromLatin1(editCaptions[i]));
        ui::connect(cmdEditPack[i], &QPushButton::clicked, this, [this, i] { cmdEditPack_Click(i); });
    }
    for (QWidget* page : {add, edit})
        ui::placeTabPage(SSTab1, page);

    // Events.
    for (int i = 0; i < 2; ++i)
        ui::connect(cmdPackage[i], &QPushButton::clicked, this, [this, i] { cmdPackage_Click(i); });
    for (QRadioButton* o : optPackageType)
        ui::connect(o, &QRadioButton::clicked, this, &frmBuild_Package::optPackageType_Click);
    for (QRadioButton* o : optEditPackType)
        ui::connect(o, &QRadioButton::clicked, this, &frmBuild_Package::optEditPackType_Click);
    // A click on either tab empties the edit grid (SSTab1_Click); the add grid is left as it is.
    ui::connect(SSTab1, &QTabWidget::tabBarClicked, this, [this](int) { SSTab1_Click(); });
    for (ui::TextBox* b : {txtPackageCode, txtPackagename, txtEditPack, txtEditPackName})
        ui::upperCaseTyping(b);
    ui::onEnter(txtPackageCode, [this] { txtPackageCode_Enter(); });
    ui::onEnter(txtPackagename, [this] { txtPackagename_Enter(); });
    ui::onEnter(txtEditPack, [this] { txtEditPack_Enter(); });
    ui::connect(txtPackagename, &QLineEdit::textChanged, this, &frmBuild_Package::txtPackagename_Change);

    // The add editor starts with eight rows and keeps its cells at init; the edit editor starts
    // with one row and clears its cells, because it is refilled per package.
    m_new = std::make_unique<FloatingBoxEditor>(grdTable, txtEntry, box, BuilderGridSettings(8, false), this);
    m_edit = std::make_unique<FloatingBoxEditor>(mshFgEditPackage, txtEdit, box, BuilderGridSettings(1, true), this);
    m_new->closeButtons = {cmdPackage[1]};
    m_edit->closeButtons = {cmdEditPack[0]};
    // The last argument tells LookupCellCode which grid it serves; it is false for the add grid
    // and true for the edit grid.
    wireEditor(*m_new, txtPackageAmount, false);
    wireEditor(*m_edit, txtEditPackAmount, true);
    ui::onClick(mshFgEditPackage->viewport(), [this] { mshFgEditPackage_Click(); });

    // Form_Load runs last because it calls InitEntryGrid on both editors, which must exist by
    // then.
    Form_Load();
}

frmBuild_Package::~frmBuild_Package() = default;

// The callbacks capture the editor by reference, and both editors are owned by this window, so
// they live as long as it does. Only a line whose department is "MD" may keep a zero quantity,
// matching the quantityAboveZero exception in the settings. Both editors share GrowArmed, which
// Form_Load resets to false.
void frmBuild_Package::wireEditor(FloatingBoxEditor& e, QLineEdit* totalBox, bool editGrid)
{
    e.totalBox = totalBox;
    e.takesZeroQuantity = [&e](int row) { return e.cell(row, 1) == QLatin1String("MD"); };
    e.shareGrowFlag(&GrowArmed);
    e.onBoxFocus = [this, &e](int column) { SkipAutoColumns(e, column); };
    e.onLookup = [this, &e, editGrid](const QString& text, bool doctorsFee) { LookupCellCode(e, text, doctorsFee, editGrid); };
    // Columns 1 and 5 return their own outcome; any refusal returns End without continuing. Every
    // other column, including 4 and 6 once accepted, ends with GeneralContinuation and returns
    // Filter.
    e.onEnter = [this, &e](int column) -> After {
        switch (column) {
        case 1: return CommitDepartment(e);
        case 4:
            // A price or an amount that is not one number is refused at entry, naming the row.
            if (!e.TakeNumber(4))
                return After::End;
            // A typed price of 12.5 shows as 12.50.
            e.SetLine({{4, money(text::leadingValue(e.cell(4)))}});
            // The line's amount follows its price at the quantity it shows.
            if (!e.cell(5).trimmed().isEmpty())
                priceAnew(e, e.row());
            break;
        case 5: return CommitQuantity(e);
        case 6: {
            if (!e.TakeNumber(6))
                return After::End;
            // The amount stays as typed; on a priced line (not a doctor's fee) of some quantity the
            // price shown becomes what one of it costs, as a stored line's price shows. Without a
            // quantity no price makes it: refused, the line shows again what it showed before.
            const bool priced = e.cell(1).trimmed() != QLatin1String("MD") && !e.cell(4).trimmed().isEmpty();
            const double amount = text::leadingValue(e.cell(6)), quantity = text::leadingValue(e.cell(5));
            if (const QString refusal = priced ? text::amountWithoutQuantityRefusal(amount, quantity, e.row()) : QString();
                !refusal.isEmpty()) {
                e.RefuseNumber(refusal, 6);
                return After::End;
            }
            FloatingBoxEditor::LineCells cells{{6, money(amount)}};
            // An amount of 100 at quantity 4 puts the cost of one of them into the price cell, as
            // StoredUnitPrice gives it.
            if (priced && quantity > 0)
                cells.append({4, StoredUnitPrice(amount, quantity)});
            e.SetLine(cells);
            break;
        }
        default: break;
        }
        e.GeneralContinuation();
        return After::Filter;
    };
}

// Sets the window's starting state: both grids are reset, growth is disarmed, the Add tab is shown
// and HMO is selected. Both item frames stay disabled until a code is given: fraExams through
// txtPackagename_Change and Frame1 through txtEditPack_Enter.
void frmBuild_Package::Form_Load()
{
    m_new->InitEntryGrid();
    m_edit->InitEntryGrid();
    GrowArmed = false;
    SSTab1->setCurrentIndex(0);
    optPackageType[0]->setChecked(true);
    fraExams->setEnabled(false);
    Frame1->setEnabled(false);
}

void frmBuild_Package::SSTab1_Click()
{
    m_edit->InitEntryGrid();
}

// HMO needs a package amount. NON - HMO disables and empties the amount box, so a later save
// stores "0.00".
void frmBuild_Package::optPackageType_Click()
{
    if (optPackageType[0]->isChecked()) {
        txtPackageAmount->setEnabled(true);
    } else {
        txtPackageAmount->setEnabled(false);
        txtPackageAmount->clear();
        // A refusal later puts back the Package Amount as it shows now, emptied (nothing typed is
        // open: the click took what the box held first).
        if (!m_new->hasOpenEntry())
            m_new->LineSetByProgram();
    }
}

// Unlike the add tab, this checks the second option explicitly, so the box is left alone when
// neither option is checked.
void frmBuild_Package::optEditPackType_Click()
{
    if (optEditPackType[0]->isChecked()) {
        txtEditPackAmount->setEnabled(true);
    } else if (optEditPackType[1]->isChecked()) {
        txtEditPackAmount->setEnabled(false);
        txtEditPackAmount->clear();
        if (!m_edit->hasOpenEntry())
            m_edit->LineSetByProgram();
    }
}

// ---- Add Package ---------------------------------------------------------------------------

void frmBuild_Package::txtPackageCode_Enter()
{
    // With the code box empty, the package look-up runs first and may fill the code, name and
    // amount. The code then shown must be new before the focus moves on; when the hemo component
    // is missing, the code counts as already taken.
    if (txtPackageCode->text().isEmpty())
        LookupPackageCode(txtPackageCode->text(), false);
    components::clshemomain* hemo = program::components(m_program).hemoMain.get();
    if (hemo && hemo->IsNewPackageCode(txtPackageCode->text())) {
        txtPackagename->setFocus();
    } else {
        program::box(m_program).show(QStringLiteral("Package Code Already Exist!"), ui::Icon::Exclamation, ui::Buttons::Ok, kInputCheck);
        txtPackageCode->setFocus();
    }
}

void frmBuild_Package::txtPackagename_Change()
{
    // Typing a name enables the items only when the code box holds text; the name itself is not
    // checked here.
    fraExams->setEnabled(!txtPackageCode->text().isEmpty());
}

// Enter on a non-empty name puts the user into the item grid.
void frmBuild_Package::txtPackagename_Enter()
{
    if (!txtPackagename->text().isEmpty()) {
        m_new->EnterCell();
    } else {
        program::box(m_program).show(QStringLiteral("Input Package Name..."), ui::Icon::Information, ui::Buttons::Ok,
                             QStringLiteral("VELMOR"));
        txtPackagename->setFocus();
    }
}

// Index 1 is Exit and index 0 is Save. The order matters: the open entry is taken first, then the
// name is required, then the component must exist, otherwise an error is thrown. The header goes
// onto the component before the HMO amount check, so a refused save still leaves it there.
void frmBuild_Package::cmdPackage_Click(int index)
{
    if (index == 1) {
        close();
        return;
    }
    // What is typed in the grid's box and not entered is entered first, or nothing is saved.
    if (!m_new->TakeOpenEntry())
        return;
    QString code = txtPackageCode->text();
    ui::MessageBox& box = program::box(m_program);
    if (txtPackagename->text().isEmpty()) {
        box.show(QStringLiteral("Input Package Name..."), ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("VELMOR"));
        txtPackagename->setFocus();
        return;
    }
    components::clshemomain* hemo = program::components(m_program).hemoMain.get();
    if (!hemo)
        throw db::DbError(QStringLiteral("Object variable or With block variable not set"), QStringLiteral("frmBuild_Package"));
    if (optPackageType[0]->isChecked())
        hemo->PackType = QStringLiteral("1");
    else if (optPackageType[1]->isChecked())
        hemo->PackType = QStringLiteral("0");
    hemo->PackName = txtPackagename->text();
    // An empty amount is stored as "0.00"; a NON - HMO package always gets this, because choosing
    // that type empties the box.
    hemo->PackAmount = txtPackageAmount->text().isEmpty() ? QStringLiteral("0.00") : txtPackageAmount->text();
    if (hemo->PackType == QLatin1String("1") && txtPackageAmount->text().isEmpty()) {
        box.show(QStringLiteral("Package Amount Left Blank..."), ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("VELMOR"));
        return;
    }
    // SaveBuildPackage takes the code by reference. On failure the grid and boxes stay as typed so
    // the user can correct them.
    if (!BuildPack(m_program).SaveBuildPackage(*this, code))
        return;
    // After a successful save the grid is hidden, cleared and reset, and the items frame is locked
    // again. The code and name boxes keep their text.
    m_new->HideEntryBox();
    grdTable->clearCells();
    m_new->InitEntryGrid();
    fraExams->setEnabled(false);
}

// ---- Edit Package --------------------------------------------------------------------------

void frmBuild_Package::txtEditPack_Enter()
{
    // The edit grid is emptied before any look-up, so a failed look-up leaves the grid blank.
    m_edit->InitEntryGrid();
    components::clshemomain* hemo = program::components(m_program).hemoMain.get();
    // Without the hemo component every code is handled as new and goes through the look-up.
    const bool isNew = !hemo || hemo->IsNewPackageCode(txtEditPack->text());
    if (isNew) {
        // A code that is not stored is searched with the typed text. When found, the look-up
        // replaces the three boxes; Frame1 is enabled only on the branch for an existing code with
        // non-empty text.
        if (!LookupPackageCode(txtEditPack->text(), true)) {
            program::box(m_program).show(QStringLiteral("Package Does not Exists"), ui::Icon::Information, ui::Buttons::Ok);
            return;
        }
    } else {
        Frame1->setEnabled(!txtEditPack->text().isEmpty());
    }
    // This loads whatever code the box shows now, which the look-up may have replaced.
    BuildPack(m_program).LoadBuildPackage(*this, txtEditPack->text());
}

void frmBuild_Package::cmdEditPack_Click(int index)
{
    // A save reads what is typed in the grid's box and not entered, entered first (or refused).
    if ((index == 1 || index == 2) && !m_edit->TakeOpenEntry())
        return;
    // The entry box is hidden before every button, including Exit and View.
    m_edit->HideEntryBox();
    ui::MessageBox& box = program::box(m_program);
    switch (index) {
    case 0:
        // close() asks QueryUnload and can be cancelled, so the window may still be showing
        // afterwards.
        close();
        // Kept open, the user goes on in the grid.
        if (isVisible())
            m_edit->FocusBox();
        return;
    case 1:
    case 2: {
        components::clshemomain* hemo = program::components(m_program).hemoMain.get();
        if (!hemo)
            throw db::DbError(QStringLiteral("Object variable or With block variable not set"), QStringLiteral("frmBuild_Package"));
        // The header goes to the component first; the package class reads it back per row.
        if (optEditPackType[0]->isChecked())
            hemo->PackType = QStringLiteral("1");
        else if (optEditPackType[1]->isChecked())
            hemo->PackType = QStringLiteral("0");
        hemo->PackName = txtEditPackName->text();
        hemo->PackAmount = txtEditPackAmount->text().isEmpty() ? QStringLiteral("0.00") : txtEditPackAmount->text();
        // The check, the removal of the stored rows and the writes: one unit in the class.
        // Refused, the user mends the lines: the box over the current cell again, with the focus.
        if (!BuildPack(m_program).SaveADDPackage(*this, txtEditPack->text())) {
            m_edit->FocusBox();
            return;
        }
        // After a successful save the grid is reset and locked; the code, name and amount boxes
        // keep their text.
        m_edit->InitEntryGrid();
        Frame1->setEnabled(false);
        return;
    }
    case 3: {
        // A failure (another station's lock past the time-out) deletes nothing and keeps the lines.
        db::Connection& connection = program::sharedConnection(m_program);
        // runSave shows the failure with the given prefix. On success the message confirms the
        // delete and the edit grid is cleared.
        if (!ui::runSave(box, connection, [&] { DeletePackage(connection, txtEditPack->text()); },
                         {QStringLiteral("The package was not deleted: "), ui::Icon::Critical, kInputCheck})) {
            m_edit->FocusBox();
            return;
        }
        box.show(QStringLiteral("Package Successfully Deleted"), ui::Icon::Information, ui::Buttons::Ok, kInputCheck);
        m_edit->InitEntryGrid();
        Frame1->setEnabled(false);
        return;
    }
    case 4:
        // Without the hemo component no list shows, but the focus still goes back to the grid.
        if (components::clshemomain* hemo = program::components(m_program).hemoMain.get())
            hemo->ViewPackageCode();
        // Back from the list of codes, the user goes on in the grid.
        m_edit->FocusBox();
        return;
    default:
        return;
    }
}

// The click first enters the cell, then records the clicked row's Code (column 2). PackagesSession
// keeps it as the old item code for the single-row update.
void frmBuild_Package::mshFgEditPackage_Click()
{
    m_edit->EnterCell();
    program::state<PackagesSession>(m_program).SelectedPackageItemCode = mshFgEditPackage->TextMatrix(mshFgEditPackage->Row(), 2);
}

// Searches the package codes under the department HemoPackageId with search mode 21 and fills the
// chosen tab's code, name and amount boxes. The amount is shown with two decimals from RateA. It
// returns false when the search component is missing, when nothing is chosen, or on a db::DbError,
// which it shows first.
bool frmBuild_Package::LookupPackageCode(const QString& searchText, bool editTab)
{
    auto search = program::components(m_program).codeSearch;
    if (!search)
        return false;
    QString text = searchText;
    try {
        const bool found = db::lookupStep(text, [&] {
            search->SearchMode = true;
            search->OtherSectionID = program::state<DepartmentSettings>(m_program).HemoPackageId;
            return search->SearchListing(text, 21);
        });
        if (!found)
            return false;
    } catch (const db::DbError& e) {
        program::box(m_program).show(ui::errorText(e), ui::Icon::Critical);
        return false;
    }
    const auto& r = search->OtherRevenueRecord;
    (editTab ? txtEditPack : txtPackageCode)->setText(r.ResultCode);
    (editTab ? txtEditPackName : txtPackagename)->setText(r.OtherRevenue);
    (editTab ? txtEditPackAmount : txtPackageAmount)->setText(money(text::leadingValue(r.RateA)));
    return true;
}

// ---- The item grids ------------------------------------------------------------------------

After frmBuild_Package::CommitDepartment(FloatingBoxEditor& e)
{
    const int row = e.row();
    const auto outcome = m_revenue.ValidateRevenue(program::connection(m_program), e.cell(row, 1), assessment::RevenueCodesPickList(m_program));
    if (outcome != assessment::clsRevenueCode::Outcome::Found) {
        // Refused, or the list left without a choice: the line shows again what it showed.
        e.RefuseEntry(outcome == assessment::clsRevenueCode::Outcome::NotFound ? QStringLiteral("Item does not exists.") : QString());
        return After::End;
    }
    const QString code = m_revenue.RevenueID();
    // The department the line showed before this entry: entered again, the line keeps its item,
    // its quantity and its amount; another department begins the line anew, without the item,
    // price and amount of the one it leaves.
    const QString before = e.shownBeforeEntry(row, 1).trimmed();
    // An empty earlier department never matches. The match ignores case, so "lab" entered again
    // over "LAB" keeps the line.
    const bool sameDepartment = !before.isEmpty() && before.compare(code, Qt::CaseInsensitive) == 0;
    FloatingBoxEditor::LineCells cells;
    for (const auto& [column, text] : m_revenue.LineCells())
        if (!sameDepartment || column == 1 || column == 7 || column == 9 || column == 10)
            cells.append({column, text});
    if (!sameDepartment)
        for (int column : {2, 4, 6})
            cells.append({column, QString()});
    e.SetLine(cells);
    // The box moves to Code when the department has items, searches the inventory, or is MD; any
    // other department goes straight to Amount, where the amount is typed by hand.
    const int next = (assessment::HasItems(m_revenue.WithItems()) || m_revenue.SearchInventory() || code == QLatin1String("MD")) ? 2 : 6;
    e.HideEntryBox();
    e.setCell(row, next);
    e.ShowEntryBox();
    return After::End;
}

// An empty or blank box is refused, and the quantity cell gets back what it showed. Otherwise
// ComputeLineAmount sets the amount and may refuse, then the grand total is updated.
After frmBuild_Package::CommitQuantity(FloatingBoxEditor& e)
{
    // A quantity emptied, or left blanks only, is no quantity.
    if (!e.box()->text().trimmed().isEmpty()) {
        // A line of the stored package (a loaded line carries no price flag) keeps its amount
        // while its quantity stays the one it showed. A quantity of 0 keeps it only on a line
        // stored at 0 (its amount shown as its price); typed over a line of some quantity it
        // makes the amount 0, as on any other line, whichever way the box is left.
        const bool stored = &e == m_edit.get() && e.cell(8).isEmpty();
        const QString amountBefore = e.cell(6);
        if (!e.ComputeLineAmount())
            return After::End;
        // A stored line keeps the amount it shows (as it shows it) while it shows the quantity and
        // price stored.
        if (stored) {
            const double amount = storedLineAmount(e, e.row(), text::leadingValue(e.cell(5)), text::leadingValue(e.cell(4)));
            // A stored line whose amount showed "150" and still works out to 150 gets back "150"
            // exactly as shown. If it works out to something else, the value is written with two
            // decimals, but only when it differs from what ComputeLineAmount wrote.
            if (amount == text::leadingValue(amountBefore))
                e.SetLine({{6, amountBefore}});
            else if (amount != text::leadingValue(e.cell(6)))
                e.SetLine({{6, money(amount)}});
        }
        e.ComputeGrandTotal();
        e.GeneralContinuation();
        return After::Filter;
    }
    // Refused: the line shows again what it showed before the quantity was emptied.
    e.RefuseNumber(QStringLiteral("Input quantity."), 5);
    return After::End;
}

// Moves the box past the current column; used for skipped columns and after a successful look-up.
void frmBuild_Package::passOn(FloatingBoxEditor& e)
{
    e.HideEntryBox();
    e.MoveNextCell();
    e.ShowEntryBox();
}

// The price is passed when the shown text and the flag disagree: "0.00" with flag N, or any other
// text with flag Y. A stored line has an empty flag, so its price is never passed; "0" without
// decimals counts as non-zero. The amount is passed when the department has items.
void frmBuild_Package::SkipAutoColumns(FloatingBoxEditor& e, int column)
{
    if (column == 4) {
        const QString flag = e.cell(8);
        const bool zero = e.cell(4) == QLatin1String("0.00");
        if ((zero && flag == QLatin1String("N")) || (!zero && flag == QLatin1String("Y")))
            passOn(e);
    } else if (column == 6 && assessment::HasItems(e.cell(7))) {
        passOn(e);
    }
}

void frmBuild_Package::LookupCellCode(FloatingBoxEditor& e, const QString& text, bool doctorsFee, bool editGrid)
{
    // Look-ups are handled only while the box is in the Code column.
    if (e.column() != 2)
        return;
    if (doctorsFee) {
        // For a doctor's fee, price and quantity are skipped and the amount is not, so passOn
        // lands on Amount. The earlier skip settings are restored whether or not the fee is found.
        const bool s4 = e.SKIP(4), s5 = e.SKIP(5), s6 = e.SKIP(6);
        e.setSKIP(4, true);
        e.setSKIP(5, true);
        e.setSKIP(6, false);
        if (const std::optional<FloatingBoxEditor::LineCells> fee = LookupDoctorFee(e, text)) {
            e.SetLine(*fee);
            passOn(e);
        } else {
            e.RefuseEntry(QStringLiteral("Invalid Code"), ui::Icon::None);
        }
        e.setSKIP(4, s4);
        e.setSKIP(5, s5);
        e.setSKIP(6, s6);
        return;
    }
    // One message for one look-up: a refusal that said why is not followed by "Invalid Code".
    // Refused or not found, the line shows again what it showed: a code no look-up found is never
    // the line's.
    FloatingBoxEditor::LineCells cells;
    const Lookup found = LookupItem(e, text, editGrid, cells);
    if (found == Lookup::Found) {
        e.SetLine(cells);
        passOn(e);
    } else {
        e.RefuseEntry(found == Lookup::NotFound ? QStringLiteral("Invalid Code") : QString(), ui::Icon::None);
    }
}

// Tells whether another row of the same department already has the code. Both are compared after
// trimming; the current row is left out, and rows from 1 up to but not including the last are
// scanned, so a grid with Rows() 5 checks rows 1 to 3.
bool frmBuild_Package::checkCodeOn(const FloatingBoxEditor& e, const QString& code) const
{
    const ui::FlexGrid* g = e.grid();
    const int current = g->Row();
    const QString department = g->TextMatrix(current, 1).trimmed();
    for (int r = 1; r < g->Rows() - 1; ++r)
        if (r != current && g->TextMatrix(r, 1).trimmed() == department && g->TextMatrix(r, 2).trimmed() == code.trimmed())
            return true;
    return false;
}

bool frmBuild_Package::Check_Code(const QString& code) const
{
    return checkCodeOn(*m_new, code);
}

bool frmBuild_Package::Check_CodeEdit(const QString& code) const
{
    return checkCodeOn(*m_edit, code);
}

// Returns Found with cells ready to set, NotFound, or Told when a message was already shown. The
// third argument is not read.
frmBuild_Package::Lookup frmBuild_Package::LookupItem(FloatingBoxEditor& e, const QString& typed, bool, FloatingBoxEditor::LineCells& cells)
{
    bool told = false;
    const auto& c = program::components(m_program);
    auto search = c.codeSearch;
    const int row = e.row();
    QString code = typed;
    struct Found {
        QString code, name, price;
    };
    std::optional<Found> found;
    try {
        if (search)
            search->SearchMode = true;
        // Medicines and supplies: the drug pick list at the store of the line's own department
        // (not the department last entered on another line: a code is looked up under the
        // department its line shows).
        const QString department = e.cell(row, 1).trimmed().toUpper();
        // KM and KU are drug departments; each has its own location code, which is also written to
        // the cash session before the drug list opens.
        if (department == QLatin1String("KM") || department == QLatin1String("KU")) {
            const QString location = department == QLatin1String("KM") ? QStringLiteral("199") : QStringLiteral("200");
            program::state<program::CashSession>(m_program).CurrentLocationID = location;
            // The medicines' list that start-up connected (the drug list by item names).
            auto list = c.listDrugs && c.listDrugs->connection() ? c.listDrugs : c.drugList;
            db::lookupStep(code, [&] {
                const QString listed = list ? list->ShowList(typed, false, location) : typed;
                if (!c.drug || !c.drug->SearchDrug(listed, location))
                    return false;
                // The same drug on another line of the same department is refused by message and
                // nothing is found.
                if (checkCodeOn(e, c.drug->DrugCode)) {
                    program::box(m_program).show(QStringLiteral("Can't charge the same Medicine/Supply !"), ui::Icon::None, ui::Buttons::Ok);
                    told = true;
                } else {
                    found = Found{c.drug->DrugCode, c.drug->DrugName, c.drug->Invent.SellingPriceIn};
                }
                return true;
            });
        }
        // Every department: the other-revenue items of the row's department.
        code = typed;
        if (search && db::lookupStep(code, [&] {
                search->OtherSectionID = e.cell(row, 1);
                return search->SearchListing(code, 21);
            })) {
            const auto& r = search->OtherRevenueRecord;
            found = Found{r.ResultCode, r.OtherRevenue, r.RateA};
        }
    } catch (const db::DbError& err) {
        program::box(m_program).show(ui::errorText(err), ui::Icon::Critical);
        return Lookup::Told;
    }
    if (!found)
        return told ? Lookup::Told : Lookup::NotFound;
    // An item already on another line of the department is refused with the assessment message.
    if (e.IsDuplicateItem(row, e.cell(row, 1), found->code)) {
        program::box(m_program).show(QStringLiteral("Exam already selected."), ui::Icon::Exclamation, ui::Buttons::Ok,
                             QStringLiteral("Assessment"));
        return Lookup::Told;
    }
    cells = {{2, found->code}, {3, found->name}};
    // cells already holds the code and name; foundLine adds the price and the flag, or refuses.
    if (!foundLine(e, row, found->price, cells))
        return Lookup::Told;
    return Lookup::Found;
}

bool frmBuild_Package::foundLine(FloatingBoxEditor& e, int row, const QString& price, FloatingBoxEditor::LineCells& cells)
{
    // The item's price passes the Price cell's reader as a typed price does (refused: the
    // message names the row), then shows with two decimals, with its price flag. A line given
    // another item has no amount until its quantity is entered at the new price.
    const text::NumberReading read = text::readNumber(price, e.numberField(row, 4), text::rowPlace(row));
    if (!read.taken()) {
        program::box(m_program).show(read.refusal, ui::Icon::Exclamation);
        return false;
    }
    // A price of 0 shows "0.00" with flag Y; any other accepted price gets flag N, which
    // SkipAutoColumns reads.
    cells << std::pair{4, money(read.value)} << std::pair{8, read.value == 0 ? QStringLiteral("Y") : QStringLiteral("N")};
    if (!e.cell(row, 6).isEmpty())
        cells.append({6, QString()});
    return true;
}

// Works out a stored line's amount with charges::PackageLineAmount. The stored line is identified
// by the row's data together with its department and code.
double frmBuild_Package::storedLineAmount(FloatingBoxEditor& e, int row, double quantity, double price)
{
    return charges::PackageLineAmount(quantity, price,
                                      charges::StoredPackageLine::carriedBy(e.grid()->RowData(row), e.cell(row, 1), e.cell(row, 2)));
}

// Works out the amount again after a price change. With no quantity the amount is emptied. When
// the quantity does not read, or the product is refused, both quantity and amount are emptied.
void frmBuild_Package::priceAnew(FloatingBoxEditor& e, int row)
{
    const QString quantity = e.cell(row, 5).trimmed();
    QString amount;
    FloatingBoxEditor::LineCells cells;
    if (!quantity.isEmpty()) {
        const text::NumberReading read = text::readNumber(quantity, e.numberField(row, 5), text::rowPlace(row));
        const double price = text::leadingValue(e.cell(row, 4));
        // Price 12.50 at quantity 2 gives 25, shown as 25.00.
        const double value = price * read.value;
        // A line of the stored package keeps its amount while it shows the quantity and price
        // stored.
        const bool stored = &e == m_edit.get() && e.cell(row, 8).isEmpty() && !e.cell(row, 6).isEmpty();
        const double storedAmount = read.taken() && stored ? storedLineAmount(e, row, read.value, price) : 0;
        if (read.taken() && stored && storedAmount == text::leadingValue(e.cell(row, 6)))
            amount = e.cell(row, 6);
        else if (read.taken() && stored)
            amount = money(storedAmount);
        else if (read.taken() && text::computedAmountRefusal(value, row).isEmpty())
            amount = money(value);
        else
            cells.append({5, QString()});
    }
    cells.append({6, amount});
    e.SetLine(cells);
}

// A found fee fills the code and description and empties price and quantity, so only an amount is
// typed; the amount cell is left as it is.
std::optional<FloatingBoxEditor::LineCells> frmBuild_Package::LookupDoctorFee(FloatingBoxEditor&, const QString& code)
{
    const std::optional<pricing::DoctorFeeLine> fee = pricing::SearchDoctorFee(program::components(m_program).codeSearch, code);
    if (!fee)
        return std::nullopt;
    return FloatingBoxEditor::LineCells{{2, fee->code}, {3, fee->description}, {4, QString()}, {5, QString()}};
}

// The drug location comes from hidden column 10. A non-numeric code first goes through a drug
// list: drugList for the edit grid, listDrugs for the add grid. Unlike LookupItem, this sets the
// line itself on success, and any db::DbError shows only a general message.
bool frmBuild_Package::LookupSupplyItem(FloatingBoxEditor& e, QString code, bool editGrid)
{
    const auto& c = program::components(m_program);
    const int row = e.row();
    const QString location = e.cell(row, 10);
    try {
        if (!text::isNumeric(code)) {
            auto list = editGrid ? c.drugList : c.listDrugs;
            if (list) {
                list->DrugsORCSR = false;
                code = list->ShowList(code, false, location);
            }
        }
        if (!c.drug || !db::lookupStep(code, [&] { return c.drug->SearchDrug(code, location); }))
            return false;
    } catch (const db::DbError&) {
        program::box(m_program).show(QStringLiteral("Unknown error occurred."), ui::Icon::None, ui::Buttons::Ok);
        return false;
    }
    // A drug already on another line of the same department is refused and the line shows what it
    // showed before.
    if (!e.IsItemUnique(e.cell(row, 1), c.drug->DrugCode, row)) {
        e.RefuseEntry(QStringLiteral("Supply already selected."), ui::Icon::Exclamation, ui::Buttons::Ok, QStringLiteral("Assessment"));
        return false;
    }
    FloatingBoxEditor::LineCells cells{{2, c.drug->DrugCode}, {3, c.drug->DrugName}};
    if (!foundLine(e, row, c.drug->Invent.SellingPriceIn, cells)) {
        e.RefuseEntry(QString());
        return false;
    }
    e.SetLine(cells);
    return true;
}

// ---- Closing and the uncalled routines ----------------------------------------------------------

bool frmBuild_Package::QueryUnload()
{
    // Any answer other than Cancel allows the close.
    return program::box(m_program).show(QStringLiteral("Are you sure to close this program?"), ui::Icon::Question,
                                ui::Buttons::OkCancel, QStringLiteral("Build Package")) != ui::Answer::Cancel;
}

// m_closing is set after the first confirmation, so later close events do not ask again. The
// function-try-block stops any exception from leaving the Qt event handler and passes it to
// handlerFailed.
void frmBuild_Package::closeEvent(QCloseEvent* event)
try {
    if (!m_closing && !QueryUnload()) {
        event->ignore();
        return;
    }
    m_closing = true;
    ui::FixedDialog::closeEvent(event);
} catch (...) {
    ui::handlerFailed();
}

void frmBuild_Package::CloseWindow()
{
    // Asks, then unloads, whose own question comes next.
    if (QueryUnload())
        close();
}

void frmBuild_Package::EntryKeyPress(int keyAscii)
{
    // 13 is the Enter key's code. It opens the cash walk-in window, and the grid gets the focus
    // only while the items frame is enabled.
    if (keyAscii == 13) {
        cash::ShowCashWalkIn(m_program);
        if (fraExams->isEnabled())
            grdTable->setFocus();
    }
}

void frmBuild_Package::SetPatientKind(int index)
{
    // Indices 0 to 2 set the selected patient's type to these letters; any other index leaves the
    // type unchanged.
    static const char* kinds[] = {"I", "O", "W"};
    if (index >= 0 && index <= 2)
        program::state<SelectedPatient>(m_program).PatientType = QString::fromLatin1(kinds[index]);
}

} // namespace packages
