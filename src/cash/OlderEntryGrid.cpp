#include "cash/OlderEntryGrid.h"
#include "assessment/RevenuePickList.h"
#include "charges/rules/ChargeChecks.h"
#include "platform/program/CashState.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/text/NumberText.h"
#include "platform/ui/WindowHost.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/frmSearch.h"
#include <QLineEdit>
#include <QSignalBlocker>

namespace cash {

namespace {

ui::FloatingBoxSettings olderGrid(int columns, int lines, QList<int> skip)
{
    ui::FloatingBoxSettings s;
    s.columns = columns;
    s.rowsAtLoad = lines;
    s.skipAtLoad = std::move(skip);
    s.lookupColumns = {2};
    s.upperCaseColumns = {1, 2};
    s.digitColumns = {5};
    s.priceColumns = {4};
    s.digitKeys = QStringLiteral("1234567890.");   // several points pass: 1.2.3 reads as 1.2
    s.boxTextIntoCellWhileTyping = true;
    s.leaveCellHidesBox = false;
    s.growth = ui::FloatingBoxSettings::Growth::Armed;
    s.lastEntryColumn = 6;
    s.dropApostrophe = false;              // values are bound: an apostrophe is data
    s.resetToFirstColumn = true;
    s.resetOnRowMoves = true;
    s.keepBoxCellOnSkipClick = true;
    s.numberRowsOnDelete = false;
    // A line of amount 0 is not saved: a quantity below zero is advised above 0.
    s.quantityAboveZero = true;
    s.enterRefusesEmptyQuantity = true;   // "Input quantity."
    s.headers = {QString(), QStringLiteral("Department"), QStringLiteral("Code"), QStringLiteral("Particular"),
                 QStringLiteral("Price"), QStringLiteral("Quantity"), QStringLiteral("Amount"), QStringLiteral("With Items")};
    s.widths = {200, 1000, 1000, 4000, 1000, 1000, 1000, 0, 0, 0, 0, 0, 0, 0};
    s.widths = s.widths.mid(0, qMin(columns, 14));
    return s;
}

} // namespace

OlderGridSettings OlderGridSettings::Assessment()
{
    OlderGridSettings s;
    s.grid = olderGrid(15, 1, {3, 4, 7, 8, 9, 10});
    s.grid.clearCellsAtInit = true;
    s.boxColour = QColor(0x00, 0xFF, 0xFF);
    s.packageCodes = true;
    s.writesPackageColumns = true;
    s.oneLookupOnly = false;
    s.lookups = LookupSettings::Assessment();
    return s;
}

OlderGridSettings OlderGridSettings::Receivable()
{
    OlderGridSettings s;
    s.grid = olderGrid(13, 8, {3, 7, 8, 9, 10});   // the price is typed
    s.grid.clearCellsAtInit = false;
    s.boxColour = QColor(0xC0, 0xD1, 0xEB);
    s.packageCodes = false;
    s.writesPackageColumns = false;
    s.oneLookupOnly = true;
    s.lookups = LookupSettings::Receivable();
    return s;
}

OlderEntryGrid::OlderEntryGrid(Program& program, ui::FlexGrid* grid, QLineEdit* box, QLineEdit* totalBox,
                               OlderGridSettings settings, OlderGridHooks hooks, QObject* parent)
    : QObject(parent), m_program(program), m_settings(std::move(settings)), m_hooks(std::move(hooks)),
      m_editor(grid, box, program::box(program), m_settings.grid, this)
{
    m_editor.totalBox = totalBox;
    box->setFrame(false);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, m_settings.boxColour);
    box->setPalette(p);
    {
        // The design text of the hidden box is no typing: it stays out of the grid.
        const QSignalBlocker quiet(box);
        box->setText(QStringLiteral("Entry"));
    }
    box->setVisible(false);

    m_editor.onEnter = [this](int column) { return CommitEnter(column); };
    m_editor.onLookup = [this](const QString& text, bool doctorsFee) { LookupCellCode(text, doctorsFee); };
    m_editor.onBoxFocus = [this](int) { SkipAutoColumns(); };
    m_editor.afterKey = [this] {
        if (m_hooks.afterKey)
            m_hooks.afterKey();
    };

    LookupHost host;
    host.entryText = [this] { return m_editor.box()->text(); };
    host.setEntryText = [this](const QString& text) { m_editor.box()->setText(text); };
    host.isDuplicateItem = [this](int row, const QString& d, const QString& c) { return m_editor.IsDuplicateItem(row, d, c); };
    host.isItemUnique = [this](const QString& d, const QString& c, int row) { return m_editor.IsItemUnique(d, c, row); };
    host.checkCode = [this](const QString& code) { return m_editor.Check_Code(code); };
    host.setLine = [this](const ui::FloatingBoxEditor::LineCells& cells) { m_editor.SetLine(cells); };
    host.seniorPrice = [this] { return m_hooks.seniorPrice && m_hooks.seniorPrice(); };
    host.admissionNumber = [this] { return m_hooks.admissionNumber ? m_hooks.admissionNumber() : QString(); };
    host.hospitalNumber = [this] { return m_hooks.hospitalNumber ? m_hooks.hospitalNumber() : QString(); };
    m_lookups = std::make_unique<OlderItemLookups>(program, *grid, m_settings.lookups, std::move(host));
}

void OlderEntryGrid::InitEntryGrid()
{
    m_editor.InitEntryGrid();
}

void OlderEntryGrid::moveOn()
{
    m_editor.MoveOn();
}

bool OlderEntryGrid::IsQuantityEntered(int row) const
{
    const QString quantity = m_editor.cell(row, 5);
    return !quantity.trimmed().isEmpty() && quantity != QLatin1String("Quantity");
}

bool OlderEntryGrid::isPackageLine(int row) const
{
    return m_settings.writesPackageColumns && (!m_editor.cell(row, 11).isEmpty() || !m_editor.cell(row, 13).isEmpty());
}

std::optional<double> OlderEntryGrid::pricedAmount(int row) const
{
    const QString price = m_editor.cell(row, 4).trimmed(), quantity = m_editor.cell(row, 5).trimmed();
    if (price.isEmpty() || quantity.isEmpty())
        return std::nullopt;
    const double p = text::leadingValue(price), q = text::leadingValue(quantity);
    if (isPackageLine(row))
        return packageLineAmount(row, q, p);
    return q * p;
}

double OlderEntryGrid::packageLineAmount(int row, double quantity, double price) const
{
    return charges::PackageLineAmount(
        quantity, price, charges::StoredPackageLine::carriedBy(m_editor.grid()->RowData(row), m_editor.cell(row, 1), m_editor.cell(row, 2)));
}

bool OlderEntryGrid::priceLine(int row, int column)
{
    const std::optional<double> amount = pricedAmount(row);
    if (!amount)
        return true;
    if (const QString refusal = text::computedAmountRefusal(*amount, row); !refusal.isEmpty()) {
        // Refused: the line shows again what it showed before the entry, the box over its cell.
        if (m_editor.entry().row == row && m_editor.entry().column == column)
            m_editor.RefuseNumber(refusal, column);
        else
            m_editor.RefuseEntry(refusal);
        return false;
    }
    m_editor.SetLine({{6, text::formatNumber(*amount, QStringLiteral("0.00"))}});
    return true;
}

bool OlderEntryGrid::pricedByQuantity(int row) const
{
    // A doctor's fee, and a line showing no price, are charged by their amount alone.
    return m_editor.cell(row, 1).trimmed() != QLatin1String("MD") && !m_editor.cell(row, 4).trimmed().isEmpty();
}

void OlderEntryGrid::followTypedAmount(int row)
{
    // An amount typed on a line of some quantity stays as typed: the price shown (and saved) becomes
    // what one of it costs at that amount.
    if (!pricedByQuantity(row))
        return;
    const double quantity = text::leadingValue(m_editor.cell(row, 5));
    if (quantity <= 0)
        return;
    m_editor.SetLine({{4, text::priceText(text::leadingValue(m_editor.cell(row, 6)) / quantity, text::PriceOrigin::Read)}});
}

ui::FloatingBoxEditor::After OlderEntryGrid::CommitEnter(int column)
{
    using After = ui::FloatingBoxEditor::After;
    switch (column) {
    case 1:
        return departmentCommit();
    case 4: {
        // The price as the line showed it before this entry (the cell shows the box's text while
        // it is typed): a refused price puts it back.
        if (!m_editor.TakeNumber(4))
            return After::End;
        m_editor.SetLine({{4, text::priceText(text::leadingValue(m_editor.cell(4)), text::PriceOrigin::Read)}});
        // A price typed anew on a line that shows an amount prices its quantity at once (a new
        // line is priced when its quantity is entered); refused, the line shows its price again.
        if (!m_editor.cell(6).isEmpty() && !priceLine(m_editor.row(), 4))
            return After::End;
        break;
    }
    case 5: {
        const int row = m_editor.row();
        if (!IsQuantityEntered(row)) {
            // Refused: the line shows again what it showed before the quantity was emptied.
            m_editor.RefuseNumber(QStringLiteral("Input quantity."), 5);
            return After::End;
        }
        if (!m_editor.ComputeLineAmount())
            return After::End;
        // A package's line keeps the package's amount while it shows the quantity and price stored.
        if (isPackageLine(row))
            m_editor.SetLine({{6, text::formatNumber(packageLineAmount(row, text::leadingValue(m_editor.cell(5)),
                                                                       text::leadingValue(m_editor.cell(4))),
                                                     QStringLiteral("0.00"))}});
        m_editor.ComputeGrandTotal();
        break;
    }
    case 6: {
        if (!m_editor.TakeNumber(6))
            return After::End;
        // A priced line without a quantity has no price that makes the amount typed: refused, the
        // line shows again what it showed before.
        const int row = m_editor.row();
        if (pricedByQuantity(row))
            if (const QString refusal = text::amountWithoutQuantityRefusal(text::leadingValue(m_editor.cell(6)),
                                                                           text::leadingValue(m_editor.cell(5)), row);
                !refusal.isEmpty()) {
                m_editor.RefuseNumber(refusal, 6);
                return After::End;
            }
        m_editor.SetLine({{6, text::formatNumber(text::leadingValue(m_editor.cell(6)), QStringLiteral("0.00"))}});
        followTypedAmount(row);
        break;
    }
    default:
        break;
    }
    m_editor.GeneralContinuation();
    return After::Filter;
}

ui::FloatingBoxEditor::After OlderEntryGrid::departmentCommit()
{
    using After = ui::FloatingBoxEditor::After;
    const int row = m_editor.row();
    const QString text = m_editor.cell(row, 1);
    if (m_settings.packageCodes && m_hooks.isPackageCode && m_hooks.isPackageCode(text)) {
        if (m_hooks.loadPackage)
            m_hooks.loadPackage(text);
        // The package's lines stand from this row down: the entry goes on at the empty row after
        // the grid's last line, so that no line typed next types over one of them.
        if (m_editor.cell(row, 1) != text) {
            // The lines the package put are the program's: the total follows them.
            m_editor.ComputeGrandTotal();
            m_editor.LineSetByProgram();
            m_editor.HoldMove();
            m_editor.setCell(m_editor.grid()->Rows() - 1, 1);
            m_editor.EnterCell();
            return After::Filter;
        }
        // Not placed (a second package, one refused whole; the loader said why): the code is no
        // department of the line, which shows again what it showed.
        m_editor.RefuseEntry(QString());
        return After::End;
    }
    const auto outcome =
        m_revenue.ValidateRevenue(program::connection(m_program), text, assessment::RevenueCodesPickList(m_program));
    if (outcome != assessment::clsRevenueCode::Outcome::Found) {
        // Refused, or the list left without a choice: the line shows again what it showed.
        m_editor.RefuseEntry(outcome == assessment::clsRevenueCode::Outcome::NotFound ? QStringLiteral("Item does not exists.")
                                                                                      : QString());
        return After::End;
    }
    // The line's own department entered again keeps the line whole (its item, its numbers, its
    // package). Another department begins the line anew: the department's name, a quantity of
    // 1, and no item, price or amount of an earlier entry on it (which its name and quantity no
    // longer show).
    const QString before = m_editor.shownBeforeEntry(row, 1).trimmed();
    const bool sameDepartment = !before.isEmpty() && before.compare(m_revenue.RevenueID().trimmed(), Qt::CaseInsensitive) == 0
                                && !m_editor.cell(row, 2).trimmed().isEmpty();
    if (sameDepartment) {
        m_editor.SetLine({{1, m_editor.shownBeforeEntry(row, 1)}});
    } else {
        ui::FloatingBoxEditor::LineCells cells;
        for (const auto& [column, text] : m_revenue.LineCells())
            cells.append({column, text});
        for (int column : {2, 4, 6})
            cells.append({column, QString()});
        if (m_settings.writesPackageColumns)
            cells << std::pair{11, QString()} << std::pair{13, QString()} << std::pair{12, QStringLiteral("0")};
        m_editor.SetLine(cells);
    }
    LastDepartment = m_editor.cell(row, 1);
    program::state<program::CashSession>(m_program).countEntryLine();
    const int next = assessment::HasItems(m_revenue.WithItems()) || m_revenue.SearchInventory() || m_revenue.RevenueID() == QLatin1String("MD")
                         ? 2
                         : 6;
    m_editor.setCell(row, next);
    m_editor.ShowEntryBox();
    return After::End;
}

void OlderEntryGrid::LookupCellCode(const QString& typed, bool doctorsFee)
{
    if (m_editor.column() != 2)
        return;
    QString text = typed;
    const int row = m_editor.row();
    // A package's line passed through by Enter on its own item keeps the line whole: the package's
    // description, price, quantity and amount (the item looked up again would show its own).
    const QString itemBefore = m_editor.shownBeforeEntry(row, 2);
    if (isPackageLine(row) && !text.trimmed().isEmpty() && text.trimmed().compare(itemBefore.trimmed(), Qt::CaseInsensitive) == 0) {
        m_editor.SetLine({{2, itemBefore}});
        moveOn();
        return;
    }
    bool kept[3] = {m_editor.SKIP(4), m_editor.SKIP(5), m_editor.SKIP(6)};
    if (doctorsFee) {
        m_editor.setSKIP(4, true);
        m_editor.setSKIP(5, true);
        m_editor.setSKIP(6, false);
    }
    // A code refused by a look-up (on another line, an error) is told once, in the look-up's words.
    m_lookups->told = false;
    const bool stockLine = m_editor.cell(9) == QLatin1String("Y");
    // Each look-up that finds the line moves the box on once.
    int found = 0;
    if (doctorsFee) {
        found = m_lookups->LookupDoctorFee(text) ? 1 : 0;
    } else if (m_settings.oneLookupOnly) {
        found = (stockLine ? m_lookups->LookupSupplyItem(text) : m_lookups->LookupItem(text)) ? 1 : 0;
    } else {
        // The item look-up, then on a stock line the stock's: the stock item found is the line's.
        found = m_lookups->LookupItem(text) ? 1 : 0;
        if (stockLine && !m_lookups->told && m_lookups->LookupSupplyItem(text))
            ++found;
    }
    if (found > 0) {
        // A line found shows no amount of an earlier entry: it is priced when its quantity is entered.
        if (!m_editor.cell(row, 6).isEmpty())
            m_editor.SetLine({{6, QString()}});
        // A package's line given another item is entered by hand from now on.
        if (isPackageLine(row)
            && m_editor.cell(row, 2).trimmed().compare(m_editor.shownBeforeEntry(row, 2).trimmed(), Qt::CaseInsensitive) != 0)
            m_editor.SetLine({{11, QString()}, {12, QStringLiteral("0")}, {13, QString()}});
        for (int move = 0; move < found; ++move)
            moveOn();
    } else {
        // Nothing found, or refused: a code no look-up found is never the line's.
        m_editor.RefuseEntry(m_lookups->told ? QString() : QStringLiteral("Invalid Code"));
    }
    if (doctorsFee) {
        m_editor.setSKIP(4, kept[0]);
        m_editor.setSKIP(5, kept[1]);
        m_editor.setSKIP(6, kept[2]);
    }
}

void OlderEntryGrid::SkipAutoColumns()
{
    const int column = m_editor.column();
    if ((column == 4 && m_editor.cell(8) == QLatin1String("N")) || (column == 6 && assessment::HasItems(m_editor.cell(7))))
        moveOn();
}

} // namespace cash
