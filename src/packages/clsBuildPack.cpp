/*
 * Reads stored packages into grids and writes the package builder's grids back through stored
 * procedures. BuildPack gives one clsBuildPack per program session, so the last loaded package
 * name and LocationID stay on it between calls. A package loads in three ways: as charge lines for
 * Post Charges (LoadPackage), into the builder's edit grid (LoadBuildPackage), and into the
 * assessment grid (LoadAssessPackage), where a shared counter allows one package per patient. A
 * save first checks every line of the editor's grid, then builds one procedure call per line, and
 * finally hands all the calls to StorePackage in a single transaction.
 */
#include "packages/clsBuildPack.h"
#include "assessment/rules/AssessmentRules.h"
#include "packages/frmBuild_Package.h"
#include "charges/rules/ChargeChecks.h"
#include "platform/components/Components.h"
#include "platform/components/HemoMainComponent.h"
#include "platform/components/UserComponent.h"
#include "platform/db/Recordset.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FloatingBoxEditor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Save.h"
#include "platform/text/NumberText.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include <QLineEdit>
#include <QRadioButton>

namespace packages {

clsBuildPack::clsBuildPack(Program& program) : m_program(program) {}

namespace {

// The package's row the recordset stands on, as the grid's line loaded from it carries it.
QVariant storedLine(const db::Recordset& rs)
{
    // Holds the department, item, quantity and amount of the current record. The rows filled from
    // it carry this as row data, so each loaded line keeps the stored values it was read with.
    return charges::StoredPackageLine{rs.text(QStringLiteral("Revenueid")), rs.text(QStringLiteral("Itemid")),
                                      rs.number(QStringLiteral("Quantity")), rs.number(QStringLiteral("Amount"))}
        .carried();
}

} // namespace

clsBuildPack& BuildPack(Program& program)
{
    // The object is created on first use and kept in the session state. Every later call for the
    // same program returns that same object, so its strDescription and LocationID outlive a single
    // call.
    PackagesSession& session = program::state<PackagesSession>(program);
    if (!session.buildPack)
        session.buildPack = std::make_shared<clsBuildPack>(program);
    return *session.buildPack;
}

db::Connection& clsBuildPack::userConnection()
{
    return program::connection(m_program);
}

QString clsBuildPack::employeeCode()
{
    const auto& user = program::session(m_program).CurrentUser;
    // When no user is signed in, the code is empty, and that empty code goes into the procedures'
    // employee argument.
    return user ? user->EmployeeCode() : QString();
}

clsBuildPack::Call clsBuildPack::spBuildPackage(const QString& code, const QString& itemCode, const QString& department,
                                                double quantity, double amount, const QString&,
                                                const QString& description, const QString& packType,
                                                const QString& packName, double packAmount) const
{
    auto* self = const_cast<clsBuildPack*>(this);
    // The sixth parameter is unnamed and not used: its place in the argument list takes the
    // current user's employee code.
    return {QStringLiteral("Hemodialysis..spDorvan_BuildPackage"),
            {code, itemCode, department, quantity, amount, self->employeeCode(), description, packType, packName,
             packAmount}};
}

clsBuildPack::Call clsBuildPack::spUpdatePackage(const QString& code, const QString& itemCode, const QString& department,
                                                 double quantity, double amount, const QString&,
                                                 const QString& description, const QString& oldItemCode,
                                                 const QString& packType, const QString& packName,
                                                 double packAmount) const
{
    auto* self = const_cast<clsBuildPack*>(this);
    // The update call has the same arguments as the build call, plus the old item code placed
    // between the description and the pack type.
    return {QStringLiteral("Hemodialysis..spDorvan_UpdatePackage"),
            {code, itemCode, department, quantity, amount, self->employeeCode(), description, oldItemCode, packType,
             packName, packAmount}};
}

bool clsBuildPack::CheckPackCode(const QString& code, bool)
{
    // The second argument is ignored.
    return packages::CheckPackCode(userConnection(), code);
}

bool clsBuildPack::ValidateCode(const QString& code)
{
    return packages::ValidateCode(userConnection(), code);
}

bool clsBuildPack::GetLocationID(const QString& department)
{
    const std::optional<QString> location = DepartmentLocation(userConnection(), department);
    // When no location is found, false is returned and LocationID keeps its earlier value.
    if (!location)
        return false;
    LocationID = *location;
    return true;
}

QList<program::PackageLine> clsBuildPack::LoadPackage(const QString& code)
{
    // The name is cleared first, so a code with no lines leaves it empty.
    strDescription.clear();
    QList<program::PackageLine> lines;
    db::Recordset rs = PackageLinesForCharges(userConnection(), code);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        program::PackageLine line;
        line.department = rs.text(QStringLiteral("Revenueid"));
        line.itemCode = rs.text(QStringLiteral("Itemid"));
        line.description = rs.text(QStringLiteral("ItemDescription"));
        line.quantity = rs.text(QStringLiteral("Quantity"));
        // The unit price is derived rather than read: a stored amount of 300 for quantity 3 gives
        // 100.
        line.unitPrice = StoredUnitPrice(rs.number(QStringLiteral("Amount")), rs.number(QStringLiteral("Quantity")));
        line.amount = rs.text(QStringLiteral("Amount"));
        // The stock location only of the hemodialysis stock.
        line.location = line.department == QLatin1String("KM")   ? QStringLiteral("199")
                        : line.department == QLatin1String("KU") ? QStringLiteral("200")
                                                                 : QString();
        line.packageCode = rs.text(QStringLiteral("PackageCode"));
        line.packageAmount = rs.text(QStringLiteral("PackageAmount"));
        strDescription = rs.text(QStringLiteral("PackageName"));
        lines << line;
    }
    return lines;
}

void clsBuildPack::LoadBuildPackage(frmBuild_Package& builder, const QString& code)
{
    db::Recordset rs = PackageLinesForEditing(userConnection(), code);
    // When the code has no lines, the builder's fields and grid stay as they were.
    if (rs.isEmpty())
        return;
    rs.moveFirst();
    const QString type = rs.text(QStringLiteral("PackageType"));
    // Type "1" checks the first option and enables the amount box, and type "0" checks the second
    // and disables it. Any other type leaves both untouched.
    if (type == QLatin1String("1")) {
        builder.optEditPackType[0]->setChecked(true);
        builder.txtEditPackAmount->setEnabled(true);
    } else if (type == QLatin1String("0")) {
        builder.optEditPackType[1]->setChecked(true);
        builder.txtEditPackAmount->setEnabled(false);
    }
    builder.txtEditPackName->setText(rs.text(QStringLiteral("PackageName")));
    builder.txtEditPackAmount->setText(rs.text(QStringLiteral("packageamount")));
    ui::FlexGrid& grid = *builder.mshFgEditPackage;
    // The grid gains a row on each pass, and the final setRows trims it back. Three records fill
    // rows 1 to 3 and leave row 4 as the single blank row.
    int row = 1;
    for (; !rs.eof(); rs.moveNext(), ++row) {
        if (row >= grid.Rows())
            grid.setRows(row + 1);
        grid.setTextMatrix(row, 1, rs.text(QStringLiteral("Revenueid")));
        grid.setTextMatrix(row, 2, rs.text(QStringLiteral("Itemid")));
        grid.setTextMatrix(row, 3, rs.text(QStringLiteral("ItemDescription")));
        grid.setTextMatrix(row, 5, rs.text(QStringLiteral("Quantity")));
        grid.setTextMatrix(row, 4, StoredUnitPrice(rs.number(QStringLiteral("Amount")), rs.number(QStringLiteral("Quantity"))));
        grid.setTextMatrix(row, 6, rs.text(QStringLiteral("Amount")));
        grid.setRowData(row, storedLine(rs));
        grid.setRows(grid.Rows() + 1);
    }
    // One empty row after the last loaded one.
    grid.setRows(row + 1);
    // The stored quantities and amounts pass the cells' reader as typed ones do (the price is
    // their quotient, shown with all its decimals, and is not stored).
    builder.editEditor().TakePutNumbers(1, {5, 6});
}

bool clsBuildPack::saveGrid(const ui::FloatingBoxEditor& editor, const QString& code, SaveKind kind)
{
    const ui::FlexGrid& grid = *editor.grid();
    ui::MessageBox& box = program::box(m_program);
    // The editor's settings name the quantity and amount columns. The department (1), code (2) and
    // description (3) columns are fixed.
    const int quantityColumn = editor.settings().quantityColumn, amountColumn = editor.settings().amountColumn;
    // Check pass, before anything is written: every line with a department has a quantity and
    // an amount that the grid's number reader takes whole (the numbers bound are the numbers
    // read), an amount, and a quantity unless it is a doctor's fee; and some line must.
    struct Line {
        int row = 0;
        double quantity = 0, amount = 0;
    };
    QList<Line> lines;
    // A row with an empty department cell is skipped, so blank trailing rows never block a save.
    for (int r = 1; r < grid.Rows(); ++r) {
        if (grid.TextMatrix(r, 1).isEmpty())
            continue;
        Line line{r};
        // Each number is read with its row named in any refusal, and the first refusal stops the
        // save before anything is written.
        for (const auto& [column, value] : {std::pair{quantityColumn, &line.quantity}, std::pair{amountColumn, &line.amount}}) {
            const text::NumberReading reading = text::readNumber(grid.TextMatrix(r, column), editor.numberField(r, column), text::rowPlace(r));
            if (!reading.taken()) {
                box.show(reading.refusal, ui::Icon::Exclamation);
                return false;
            }
            *value = reading.value;
        }
        // A zero amount always refuses. A zero quantity refuses except on an "MD" line: MD with
        // quantity 0 and amount 500 passes. The message names the line's description.
        if (line.amount == 0 || (line.quantity == 0 && grid.TextMatrix(r, 1) != QLatin1String("MD"))) {
            box.show(QStringLiteral("Please enter the quantity for the exam ") + grid.TextMatrix(r, 3) + QStringLiteral("."),
                     ui::Icon::Exclamation, ui::Buttons::Ok, QStringLiteral("Assessment"));
            return false;
        }
        // A line of a department with items or stock, or a doctor's fee, is stored only with the
        // item (or doctor) its look-up found: one that shows none is told, naming its row.
        const bool needsItem = assessment::HasItems(grid.TextMatrix(r, 7))
                               || grid.TextMatrix(r, 9).trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0
                               || grid.TextMatrix(r, 1).trimmed() == QLatin1String("MD");
        if (needsItem && grid.TextMatrix(r, 2).trimmed().isEmpty()) {
            box.show(text::rowPlace(r) + QStringLiteral(": the line has no Code. Type it and press Enter in the cell."),
                     ui::Icon::Exclamation, ui::Buttons::Ok, QStringLiteral("Input Check"));
            return false;
        }
        lines << line;
    }
    // This is reached when every row had an empty department.
    if (lines.isEmpty()) {
        box.show(QStringLiteral("Cannot continue. No Data to save !"), ui::Icon::Exclamation, ui::Buttons::Ok,
                 QStringLiteral("Input Check"));
        return false;
    }

    // The header's package type, name and amount come from the shared hemodialysis component. When
    // it is missing, the save stops with a thrown error instead of a message.
    components::clshemomain* hemo = program::components(m_program).hemoMain.get();
    if (!hemo)
        throw db::DbError(QStringLiteral("Object variable or With block variable not set"), QStringLiteral("clsBuildPack"));
    // The package amount the header carries (its box's text, "0.00" when empty) is read the same way.
    const text::NumberReading packAmount =
        text::readNumber(hemo->PackAmount, editor.numberField(amountColumn), QStringLiteral("Package Amount"));
    if (!packAmount.taken()) {
        box.show(packAmount.refusal, ui::Icon::Exclamation);
        return false;
    }
    // The lines' calls, then the write pass: one transaction in the store; a failure rolls it
    // back and is told, and the builder keeps its lines.
    const QString oldItem = program::state<PackagesSession>(m_program).SelectedPackageItemCode;
    QList<Call> calls;
    for (const Line& line : std::as_const(lines)) {
        const int r = line.row;
        calls << (kind == SaveKind::Update
                      ? spUpdatePackage(code, grid.TextMatrix(r, 2), grid.TextMatrix(r, 1), line.quantity, line.amount, QString(),
                                        grid.TextMatrix(r, 3), oldItem, hemo->PackType, hemo->PackName, packAmount.value)
                      : spBuildPackage(code, grid.TextMatrix(r, 2), grid.TextMatrix(r, 1), line.quantity, line.amount, QString(),
                                       grid.TextMatrix(r, 3), hemo->PackType, hemo->PackName, packAmount.value));
    }
    bool stored = false;
    db::Connection& connection = program::sharedConnection(m_program);
    // When runSave returns false, the store failed and the user has already been told, so the
    // method returns with no further message.
    if (!ui::runSave(box, connection, [&] { stored = StorePackage(connection, code, kind, calls); },
                     {QStringLiteral("The package was not saved: "), ui::Icon::Critical, QStringLiteral("Input Check")}))
        return false;
    // StorePackage ran but did not store, and that case is reported as a package code that already
    // exists.
    if (!stored) {
        box.show(QStringLiteral("Package Code Already Exist!"), ui::Icon::Exclamation, ui::Buttons::Ok,
                 QStringLiteral("Input Check"));
        return false;
    }
    const QString done = kind == SaveKind::Build ? QStringLiteral("Package Successfully Saved")
                         : kind == SaveKind::Add ? QStringLiteral("Package Successfully Added")
                                                 : QStringLiteral("Package Successfully Updated");
    box.show(done, ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("Input Check"));
    return true;
}

bool clsBuildPack::SaveBuildPackage(frmBuild_Package& builder, QString& code)
{
    // The code is written back through the reference even when it is blank. Only Build takes its
    // code from the form; Add and Update receive theirs from the caller.
    code = builder.txtPackageCode->text();
    if (code.trimmed().isEmpty()) {
        program::box(m_program).show(QStringLiteral("Input Package Code..."), ui::Icon::Information, ui::Buttons::Ok,
                             QStringLiteral("VELMOR"));
        return false;
    }
    // Build checks the new-package editor's grid, while Add and Update below use the edit editor's
    // grid.
    return saveGrid(builder.newEditor(), code, SaveKind::Build);
}

bool clsBuildPack::SaveADDPackage(frmBuild_Package& builder, const QString& code)
{
    return saveGrid(builder.editEditor(), code, SaveKind::Add);
}

bool clsBuildPack::SaveUpdatePackage(frmBuild_Package& builder, const QString& code)
{
    return saveGrid(builder.editEditor(), code, SaveKind::Update);
}

void clsBuildPack::LoadAssessPackage(ui::FlexGrid& grid, const QString& code)
{
    // The counter is raised before any check, so a refused attempt leaves it above 1 and every
    // later call is refused too.
    int& loaded = program::state<PackageSelection>(m_program).PackageLoadCount;
    ++loaded;
    if (loaded > 1) {
        program::box(m_program).show(QStringLiteral("You have already entered a package for this patient..."), ui::Icon::Information,
                             ui::Buttons::Ok, QStringLiteral("VELMOR"));
        return;
    }
    db::Recordset rs = PackageLinesForAssessment(userConnection(), code);
    if (rs.isEmpty()) {
        // A code without lines places nothing and leaves the one package the window allows.
        --loaded;
        return;
    }
    // The cursor is restored at the end. Filling starts at the cursor's row, or at row 1 when the
    // cursor is on row 0.
    const int keepRow = grid.Row(), keepCol = grid.Col();
    const int start = qMax(1, keepRow);
    // A row holds a line when any of columns 1 to 6 is not blank.
    auto holdsLine = [&grid](int row) {
        for (int c = 1; c <= 6; ++c)
            if (!grid.TextMatrix(row, c).trimmed().isEmpty())
                return true;
        return false;
    };
    grid.setRedraw(false);
    int row = start;
    // The first package line overwrites the start row. Each later line goes into the next row,
    // which is appended at the end or inserted when that row already holds a line. For example,
    // starting at row 3 with two lines and a typed line at row 4: row 3 is overwritten and the
    // typed line ends up at row 5.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++row) {
        if (row >= grid.Rows())
            grid.setRows(row + 1);
        else if (row > start && holdsLine(row)) {
            // The line below moves down: nothing is overwritten.
            grid.insertRow(row - 1);
            grid.setVerticalHeaderItem(row - 1, new QTableWidgetItem());
        }
        grid.setTextMatrix(row, 0, QStringLiteral("*"));
        // A line typed over keeps nothing of what its department's entry marked on it (items,
        // price entry, stock and its store): a package's line is the package's, as every line
        // it adds below is.
        for (int c = 7; c <= 10; ++c)
            grid.setTextMatrix(row, c, QString());
        grid.setTextMatrix(row, 1, rs.text(QStringLiteral("Revenueid")));
        grid.setTextMatrix(row, 2, rs.text(QStringLiteral("Itemid")));
        grid.setTextMatrix(row, 3, rs.text(QStringLiteral("ItemDescription")));
        grid.setTextMatrix(row, 4, StoredUnitPrice(rs.number(QStringLiteral("Amount")), rs.number(QStringLiteral("Quantity"))));
        grid.setTextMatrix(row, 5, rs.text(QStringLiteral("Quantity")));
        grid.setTextMatrix(row, 6, rs.text(QStringLiteral("Amount")));
        // Column 11 carries the package code except when PackageType is "0", where it stays blank.
        // Columns 12 and 13 carry the package's amount and name.
        grid.setTextMatrix(row, 11, rs.text(QStringLiteral("PackageType")) == QLatin1String("0")
                                        ? QString()
                                        : rs.text(QStringLiteral("PackageCode")));
        grid.setTextMatrix(row, 12, rs.text(QStringLiteral("PackageAmount")));
        grid.setTextMatrix(row, 13, rs.text(QStringLiteral("PackageName")));
        grid.setRowData(row, storedLine(rs));
    }
    // One empty line after the last line of the grid.
    if (holdsLine(grid.Rows() - 1))
        grid.setRows(grid.Rows() + 1);
    // The cursor is put back before redrawing is switched on again, so the grid repaints once.
    grid.setRow(keepRow);
    grid.setCol(keepCol);
    grid.setRedraw(true);
}

} // namespace packages
