// Item entry of the supply and pharmacy request windows: what Enter does in each column.
#include "charges/frmCharge_stock.h"
#include "charges/rules/ChargeChecks.h"
#include "platform/program/CurrentPatient.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/components/Drug.h"
#include "platform/components/DrugList.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/program/rules/NumberArgument.h"
#include "platform/text/NumberText.h"
#include "pricing/RateSettings.h"
#include "requests/RequestSave.h"
#include "requests/frmRequestEntry.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/MainFrame.h"
#include <QLineEdit>

namespace requests {

using Outcome = ui::EntryGridEditor::EnterOutcome;
using Next = ui::EntryGridEditor::Next;

namespace {
// What was typed is refused, and told: the line shows again what it showed before it.
Outcome refuse()
{
    return {Next::Refuse};
}
Outcome complete()
{
    return {Next::Complete};
}
} // namespace

QString frmRequestEntry::bannerIdNum() const
{
    return program::currentPatient(m_program).IdNum;
}

QString frmRequestEntry::bannerPatInOut() const
{
    return program::currentPatient(m_program).Kind;
}

bool frmRequestEntry::byGeneric() const
{
    return m_kind.isPharmacy && program::hospital(m_program).ByGenericSearch;
}

void frmRequestEntry::GetStockOnHand(const QString& itemId)
{
    StockOnHand = 0;
    StockOnHand = charges::GetStockOnHand(program::connection(m_program), itemId, m_kind.stockLocation);
}

Outcome frmRequestEntry::EnterColumn(int col)
{
    switch (col) {
    case 1:
        return enterCode();
    case 2:
        if (m_kind.isPharmacy)
            m_editor->SetLine({{2, txtEntry->text()}});
        return complete();
    case 3:
        return m_kind.isPharmacy ? enterDosage() : complete();
    case 4:
        return enterQuantity();
    case 5:
        // The box reaches Amount only on a pharmacy row coded "00": the typed amount is kept.
        if (m_kind.isPharmacy)
            m_editor->SetLine({{5, txtEntry->text()}});
        return complete();
    case 6:
        m_editor->SetLine({{6, txtEntry->text()}});
        return complete();
    default:
        return complete();
    }
}

Outcome frmRequestEntry::enterCode()
{
    const QString text = txtEntry->text();
    if (m_kind.isPharmacy) {
        if (text.trimmed() == QLatin1String("00")) {
            // An item typed by hand: no look-up, every column of its row open.
            m_editor->SetLine({{1, text}});
            return complete();
        }
        m_editor->ExemptCols[1] = 2;
    }
    // The line takes what a look-up finds, or shows again what it showed.
    if (text::leadingValue(text) > 0)
        return codePath(text);
    return namePath(text);
}

bool frmRequestEntry::stockAllows(const QString& itemId)
{
    if (!charges::StockSwitchOn(m_program))
        return true;
    GetStockOnHand(itemId);
    if (StockOnHand > 0)
        return true;
    program::box(m_program).show(program::components(m_program).drug->DrugName +
                             QStringLiteral(" has no stocks left. The system can't process the specified item."),
                         ui::Icon::Information);
    return false;
}

bool frmRequestEntry::pnfAllows()
{
    pricing::LoadRateSettings(m_program);
    components::clsDrug& drug = *program::components(m_program).drug;
    if (!program::state<pricing::RateSettings>(m_program).ActivatePNF || !charges::IsValidPHICPatient(program::connection(m_program), bannerIdNum())
        || charges::IsPNFItem(program::connection(m_program), drug.DrugCode))
        return true;
    if (program::box(m_program).show(drug.DrugName + QStringLiteral(" is not under PNF List. Do you want to Proceed?"), ui::Icon::Question,
                             ui::Buttons::YesNo) == ui::Answer::Yes)
        return true;
    return false;
}

std::optional<ui::EntryGridEditor::LineCells> frmRequestEntry::takeItem(const QString& price, double quantity)
{
    components::clsDrug& drug = *program::components(m_program).drug;
    const int row = mshflexEntry->Row();
    if (drug.Status) {
        program::box(m_program).show(QStringLiteral("Record is inactive...please reenter..."), ui::Icon::Exclamation, ui::Buttons::Ok,
                             QStringLiteral("Message"));
        return std::nullopt;
    }
    txtEntry->setText(drug.DrugCode);
    if (Check_Code(txtEntry->text())) {
        program::box(m_program).show(m_kind.duplicateText);
        return std::nullopt;
    }
    // A line that shows a quantity already (another item typed over its code) keeps it, and the
    // new item's stock holds it as it holds a typed one.
    if (!quantityInStock(txtEntry->text(), quantity))
        return std::nullopt;
    const std::optional<QString> amount = amountFor(row, quantity, price);
    if (!amount)
        return std::nullopt;
    return ui::EntryGridEditor::LineCells{{1, txtEntry->text()}, {2, drug.DrugName}, {5, *amount}};
}

std::optional<QString> frmRequestEntry::amountFor(int row, double quantity, const QString& price)
{
    const text::NumberReading unit = text::readNumber(price, program::priceField(), text::rowPlace(row));
    if (!unit.taken()) {
        program::box(m_program).show(unit.refusal, ui::Icon::Exclamation);
        return std::nullopt;
    }
    if (price.trimmed().isEmpty())
        return QString();
    return m_editor->NumberForCell(row, 5, text::plainNumber(text::roundedMoney(quantity * unit.value)));
}

ui::EntryGridEditor::LineCells frmRequestEntry::genericCells()
{
    const components::clsDrug& drug = *program::components(m_program).drug;
    const int row = mshflexEntry->Row();
    return {{1, txtEntry->text()},
            {2, drug.Generic.GenericName + QStringLiteral("(") + drug.Generic.ClassificationName + QStringLiteral(")")},
            {5, m_editor->NumberForCell(row, 5, QStringLiteral("0")).value_or(QString())},
            {7, QStringLiteral("1")}};
}

// The amount of one item until its quantity is typed; a line that shows a quantity already (its
// item typed again) is priced at that quantity.
double frmRequestEntry::shownQuantity(int row) const
{
    const std::optional<double> quantity = text::wholeValue(cell(row, 4));
    return quantity && *quantity > 0 ? *quantity : 1;
}

Outcome frmRequestEntry::codePath(const QString& text)
{
    components::clsDrug& drug = *program::components(m_program).drug;
    const int row = mshflexEntry->Row();
    if (byGeneric()) {
        if (drug.Generic.search(text)) {
            m_editor->SetLine(genericCells());
            return complete();
        }
        if (!drug.SearchDrug(text, m_kind.lookupLocation)) {
            program::box(m_program).show(QStringLiteral("Code Not Exists!"));
            return refuse();
        }
        return takeOneItem();
    }
    if (!drug.SearchDrug(text, m_kind.lookupLocation)) {
        program::box(m_program).show(QStringLiteral("Code Not Exists!"));
        return refuse();
    }
    if (!stockAllows(text))
        return refuse();
    if (m_kind.isPharmacy && !pnfAllows())
        return refuse();
    return takeAccountItem(row);
}

Outcome frmRequestEntry::takeOneItem()
{
    // The line is one item: its amount is one item's.
    std::optional<ui::EntryGridEditor::LineCells> cells = takeItem(PatientKindPrice(*program::components(m_program).drug, bannerPatInOut()), 1);
    if (!cells)
        return refuse();
    cells->append({4, QStringLiteral("1")});
    cells->append({3, QStringLiteral("PRN")});
    m_editor->SetLine(*cells);
    return complete();
}

Outcome frmRequestEntry::takeAccountItem(int row)
{
    std::optional<ui::EntryGridEditor::LineCells> cells =
        takeItem(AccountPrice(m_program, *program::components(m_program).drug, bannerIdNum()), shownQuantity(row));
    if (!cells)
        return refuse();
    if (m_kind.isPharmacy)
        cells->append({7, QStringLiteral("0")});
    m_editor->SetLine(*cells);
    return complete();
}

Outcome frmRequestEntry::namePath(const QString& text)
{
    components::SharedComponents& shared = program::components(m_program);
    components::clsDrug& drug = *shared.drug;
    const int row = mshflexEntry->Row();
    // The pharmacy's pick list is the one start-up chose by the hospital's ByGeneric setting.
    components::clsListDrugs* list = m_kind.isPharmacy && shared.drugList ? shared.drugList.get() : shared.listDrugs.get();
    if (list && !list->connection())
        list->setConnection(program::connectionPtr(m_program));
    const QString chosen = list ? list->ShowList(text, false, m_kind.lookupLocation) : QString();
    if (chosen.isEmpty()) {
        // The list left without a choice: no item is found, and the line shows again what it
        // showed (a text no look-up found is never the line's code).
        if (!m_kind.isPharmacy)
            program::box(m_program).show(QStringLiteral("Code Not Exists!"));
        else
            program::box(m_program).show(QStringLiteral("Please Enter Quantity!"), ui::Icon::Information);
        return refuse();
    }
    txtEntry->setText(chosen);
    if (byGeneric() && drug.Generic.search(chosen)) {
        m_editor->SetLine(genericCells());
        return complete();
    }
    // The chosen item is looked up before the PNF prompt and the stock check, so that both
    // concern it and name it.
    if (!drug.SearchDrug(chosen, m_kind.lookupLocation)) {
        program::box(m_program).show(QStringLiteral("Code Not Exists!"));
        return refuse();
    }
    if (m_kind.isPharmacy && !pnfAllows())
        return refuse();
    if (!stockAllows(chosen))
        return refuse();
    if (byGeneric())
        return takeOneItem();
    return takeAccountItem(row);
}

Outcome frmRequestEntry::enterDosage()
{
    components::clsCodeSearch* search = program::components(m_program).codeSearch.get();
    const int row = mshflexEntry->Row();
    if (!search || !search->SearchListing(txtEntry->text(), 16)) {
        program::box(m_program).show(QStringLiteral("Dosage Code Does not Exist !"));
        return refuse();
    }
    // The dosage's frequency becomes the quantity, held to the item's stock as a typed one is;
    // above it, the dosage is refused and the line shows what it showed.
    const std::optional<double> frequency = text::wholeValue(search->DosageRecord.Frequency);
    if (frequency && !cell(row, 1).trimmed().isEmpty() && isStockItem(row) && !quantityInStock(cell(row, 1), *frequency))
        return refuse();
    // The amount is that quantity's; one the Quantity cell would refuse leaves it empty, and the
    // box goes on to it.
    const std::optional<QString> quantity = quantityFor(row, search->DosageRecord.Frequency);
    m_editor->SetLine({{3, search->DosageRecord.ResultCode}, {4, quantity.value_or(QString())}});
    if (quantity && text::leadingValue(*quantity) > 0)
        priceAtQuantity(row, text::leadingValue(*quantity));
    return complete();
}

std::optional<QString> frmRequestEntry::quantityFor(int row, const QString& quantity)
{
    const std::optional<QString> read = m_editor->NumberForCell(row, 4, quantity);
    if (!read || quantity.trimmed().isEmpty() || text::leadingValue(*read) > 0)
        return read;
    program::box(m_program).show(text::rowPlace(row) + QStringLiteral(": the quantity ") + quantity.trimmed()
                                 + QStringLiteral(" should be greater than zero!"));
    return std::nullopt;
}

Outcome frmRequestEntry::enterQuantity()
{
    const int row = mshflexEntry->Row();
    const QString typed = txtEntry->text();
    const double value = text::leadingValue(typed);
    if (value == 0 || (m_kind.quantityRefusedBelowZero && value < 0)) {
        program::box(m_program).show(QStringLiteral("Quantity should be greater than zero!"));
        return refuse();
    }
    // A quantity is a whole number of items, the whole text read by the one number reader: "1/2"
    // would reach the log book as text it refuses, and "1e5" or "2+3" are not what is stored.
    const std::optional<double> whole = text::wholeValue(typed);
    if (!whole || *whole != qint64(*whole)) {
        program::box(m_program).show(QStringLiteral("Quantity should be a whole number!"));
        return refuse();
    }
    if (isStockItem(row) && !quantityInStock(cell(row, 1), *whole))
        return refuse();
    m_editor->SetLine({{4, text::plainNumber(*whole)}});
    priceAtQuantity(row, *whole);
    return complete();
}

bool frmRequestEntry::quantityInStock(const QString& itemId, double quantity)
{
    const std::optional<double> onHand = charges::StockShortOf(m_program, itemId, m_kind.stockLocation, quantity);
    if (!onHand)
        return true;
    program::box(m_program).show(charges::AboveStockRefusal(*onHand), ui::Icon::Information);
    return false;
}

bool frmRequestEntry::isStockItem(int row) const
{
    RequestLine line;
    line.code = cell(row, 1);
    line.last = cell(row, 7);
    return IsStockLine(m_kind, line);
}

void frmRequestEntry::priceAtQuantity(int row, double quantity)
{
    if (!isStockItem(row))
        return;
    // The row's own item, looked up again: the component may describe another item by now.
    components::clsDrug& drug = *program::components(m_program).drug;
    if (drug.SearchDrug(cell(row, 1), m_kind.lookupLocation))
        m_editor->SetLine({{5, amountFor(row, quantity, AccountPrice(m_program, drug, bannerIdNum())).value_or(QString())}});
}

} // namespace requests
