// Post Charges item entry: the Enter key of the entry box on each column of the entry grid.
#include "charges/frmCharge_batch.h"
#include "platform/program/CurrentPatient.h"
#include "charges/frmCharge_stock.h"
#include "charges/frmCharge_hemodialysis.h"
#include "charges/frmCharge_packages.h"
#include "charges/rules/ChargeChecks.h"
#include "charges/rules/ChargeState.h"
#include "charges/frmCharge_pricing.h"
#include "charges/frmCharge.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/components/Drug.h"
#include "platform/components/DrugList.h"
#include "platform/components/PatientSearch.h"
#include "platform/program/Handoffs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/text/NumberText.h"
#include "pricing/RateSettings.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "platform/program/MainFrame.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace charges {

using Outcome = ui::EntryGridEditor::EnterOutcome;
using Next = ui::EntryGridEditor::Next;

namespace {

const Outcome kStop{Next::Stop, -1};
// What was typed is refused, and told: the line shows again what it showed before it.
const Outcome kRefuse{Next::Refuse, -1};
const Outcome kComplete{Next::Complete, -1};

// A number read strictly; a text that is not one counts as 0.
double strictOrZero(const QString& text)
{
    return text::strictNumber(text).value_or(0);
}

} // namespace

bool frmCharge::CheckDepartment(const QString& code) const
{
    for (int r = 0; r < grdRevenue->Rows(); ++r)
        if (grdRevenue->TextMatrix(r, 1) == code)
            return true;
    return false;
}

bool frmCharge::Check_Code(const QString& code) const
{
    const int current = mshflexEntry->Row();
    for (int i = 1; i <= mshflexEntry->Rows() - 2; ++i) {
        if (i == current)
            continue;
        if (cell(i, 1).trimmed() == cell(current, 1).trimmed() && cell(i, 2).trimmed() == code.trimmed())
            return true;
    }
    return false;
}

bool frmCharge::CompleteRowDoctor() const
{
    return cell(mshflexEntry->Row(), 1) == QLatin1String("MD") && mshflexEntry->Col() == 5;
}

bool frmCharge::CompleteRow(int row)
{
    const bool priced = text::leadingValue(cell(row, 5)) > 0 && text::leadingValue(cell(row, 6)) > 0;
    if (priced && !cell(row, 4).isEmpty() && !cell(row, 2).isEmpty() && !cell(row, 1).isEmpty())
        return true;
    const bool stock = Check_LocationID(m_program, cell(mshflexEntry->Row(), 1));
    return priced && !cell(row, 7).isEmpty() && !cell(row, 4).isEmpty() && !cell(row, 2).isEmpty() && stock;
}

void frmCharge::setOlderSaveButtons(bool enabled)
{
    Command1[0]->setEnabled(enabled);
    Command1[5]->setEnabled(enabled);
}

Outcome frmCharge::EnterColumn(int col)
{
    if (col == 4) {
        setOlderSaveButtons(true);
        ComputeGrandTotal();
    }
    switch (col) {
    case 1: return enterDepartment();
    case 2: return enterItem();
    case 4: return enterQuantity();
    case 5: return enterUnitPrice();
    case 7: return enterStat();
    default:
        ComputeGrandTotal();
        return {Next::EnterCell, -1};
    }
}

bool frmCharge::takeLoadedPackage(int firstLoaded, int rowsBefore, const QString& packageName)
{
    // The quantity and the amount are stored as the cells show them; the unit price a package
    // line shows is its amount over its quantity, which no batch stores. Every line is read
    // before any is written, so that a refused line leaves no other line half taken.
    const QList<int> numberColumns{4, 6};
    const int from = qMax(1, firstLoaded);
    const auto lineName = [this](int row) { return (cell(row, 2).trimmed() + QLatin1Char(' ') + cell(row, 3).trimmed()).trimmed(); };
    // Every line is told with every cause it has: a number its cell's reader refuses, a quantity
    // of 0 (a doctor's fee carries none), a code, unit price or amount it lacks.
    QStringList causes;
    for (int r = from; r < mshflexEntry->Rows(); ++r) {
        if (cell(r, 1).trimmed().isEmpty())
            continue;
        const auto number = [this, r](int c) -> std::optional<PackageLineNumber> {
            if (const std::optional<text::NumberField> field = m_editor->numberFieldAt(r, c))
                return PackageLineNumber{cell(r, c), *field};
            return std::nullopt;
        };
        causes << PackageLineRefusals(lineName(r), cell(r, 1), number(numberColumns.at(0)), number(numberColumns.at(1)));
        if (!CompleteRowSaving(*mshflexEntry, r) && (cell(r, 1).trimmed() == QLatin1String("MD") || strictOrZero(cell(r, 4)) > 0))
            causes << lineName(r)
                          + (cell(r, 2).trimmed().isEmpty() ? QStringLiteral(": the line has no item code.")
                                                            : QStringLiteral(": the line has no unit price or amount."));
    }
    if (causes.isEmpty()) {
        m_editor->TakePutNumbers(from, numberColumns);
        return true;
    }
    // The package's own rows go, its open rows are emptied again.
    mshflexEntry->setRows(qMax(2, rowsBefore));
    for (int r = from; r < mshflexEntry->Rows(); ++r) {
        for (int c = 1; c < mshflexEntry->Cols(); ++c)
            setCell(r, c, QString());
        mshflexEntry->setRowData(r, QVariant());
    }
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        setCell(r, 0, text::rowNumberText(r));
    program::box(m_program).show(PackageRefusedMessage(packageName, causes),
                                 ui::Icon::Exclamation, ui::Buttons::Ok, QStringLiteral("Notification"));
    return false;
}

void frmCharge::goOnAfterPackage()
{
    // The box and the focus on the entry row's department: what is typed next is a new line.
    m_editor->setRow(mshflexEntry->Rows() - 1);
    m_editor->setCol(1);
    m_editor->EnterCell();
}

bool frmCharge::isPackageLine(int row) const
{
    return !cell(row, 9).trimmed().isEmpty();
}

double frmCharge::packageLineAmount(int row, double quantity, double price)
{
    return PackageLineAmount(quantity, price, StoredPackageLine::carriedBy(mshflexEntry->RowData(row), cell(row, 1), cell(row, 2)));
}

ui::EntryGridEditor::LineCells frmCharge::leavePackage()
{
    return {{9, QString()}, {10, QString()}};
}

void frmCharge::dropLoadedDiscounts()
{
    bool dropped = false;
    for (int r = mshflexEntry->Rows() - 1; r >= 1; --r) {
        if (!IsPatientDiscount(cell(r, 1)))
            continue;
        // The last row stays as the grid's open row; it is emptied instead.
        if (mshflexEntry->Rows() > 2)
            mshflexEntry->RemoveItem(r);
        else
            for (int c = 1; c < mshflexEntry->Cols(); ++c)
                setCell(r, c, QString());
        dropped = true;
    }
    if (!dropped)
        return;
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        setCell(r, 0, text::rowNumberText(r));
    program::box(m_program).show(PatientDiscountAdvice(), ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("Message"));
}

Outcome frmCharge::enterDepartment()
{
    ui::EntryGridEditor& e = *m_editor;
    const int row = mshflexEntry->Row();
    lblMessage->setText(QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key"));
    const QString text = txtEntry->text();
    if (IsPackageCode(m_program, text)) {
        const int rowsBefore = mshflexEntry->Rows();
        const int firstLoaded = rowsBefore - 1;
        const program::LoadedPackage package = program::handoffs().loadPackage(m_program, text);
        AppendPackageLines(*mshflexEntry, package.lines);
        const QString earlierName = m_packageName;
        m_packageName = package.name;
        program::box(m_program).show(QStringLiteral("You have selected ") + m_packageName, ui::Icon::Information, ui::Buttons::Ok,
                             QStringLiteral("Notification"));
        dropLoadedDiscounts();
        if (!takeLoadedPackage(firstLoaded, rowsBefore, package.name)) {
            m_packageName = earlierName;
            // The user goes on from the open row, as before the package was typed.
            txtEntry->clear();
            ComputeGrandTotal();
            goOnAfterPackage();
            return kStop;
        }
        txtEntry->clear();
        txtEntry->setVisible(false);
        e.PutTextBox(6, mshflexEntry->Row());
        for (int r = 1; r < mshflexEntry->Rows(); ++r)
            setCell(r, 0, text::rowNumberText(r));
        txtEntry->clear();
        ComputeGrandTotal();
        goOnAfterPackage();
        // The package's lines show before anything is posted: a save that took the code goes
        // no further.
        e.holdCommand();
        return kStop;
    }
    const QString department = cell(row, 1);
    if (!CheckDepartment(text.trimmed())) {
        program::box(m_program).show(QStringLiteral("Department Code Not Exist!!!"), ui::Icon::None, ui::Buttons::Ok);
        return kRefuse;
    }
    // No batch can post a discount row (it has no item and no unit price): said now, while
    // the user can still act on it, instead of after the save.
    if (IsPatientDiscount(text)) {
        program::box(m_program).show(PatientDiscountAdvice(), ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("Message"));
        return kRefuse;
    }
    ui::EntryGridEditor::LineCells cells;
    if (isPackageLine(row) && text.trimmed() != department.trimmed())
        cells << leavePackage();
    if (text.trimmed() == QLatin1String("MD")) {
        e.ExemptCols[1] = 3;
        e.ExemptCols[2] = 7;
        e.ExemptCols[3] = 7;
        e.SkipCol[5] = false;
    } else {
        e.ExemptCols[1] = 3;
        e.ExemptCols[2] = 6;
        e.ExemptCols[3] = 5;
    }
    // Another department on a line that held an item: the item, its price and its amount were
    // the other department's, and the line is typed again from its item code.
    const ui::EntryGridEditor::Entry& entry = e.entry();
    if (entry.row == row && !entry.line.value(1).trimmed().isEmpty() && entry.line.value(1).trimmed() != text.trimmed())
        for (int c = 2; c < mshflexEntry->Cols(); ++c)
            cells.append({c, QString()});
    cells.append({1, text});
    e.SetLine(cells);
    ComputeGrandTotal();
    e.LastDepartment = text;
    if (cell(row, 1).isEmpty()) {
        if (e.onClick)
            e.onClick();
        return kStop;
    }
    e.ExemptCols[7] = 7;
    e.SkipCol[7] = false;
    return kComplete;
}

Outcome frmCharge::enterItem()
{
    const int row = mshflexEntry->Row();
    lblMessage->setText(QStringLiteral("Type how many quantity to charge..."));
    // A package's line entered again with its own item stays as the package gave it: its
    // price and amount are the package's, not the item's price for this patient today. Another
    // item takes the line out of the package once it is looked up; a look-up that ends without
    // one leaves the line the package's.
    const bool packageLine = isPackageLine(row);
    if (packageLine && txtEntry->text().trimmed().compare(cell(row, 2).trimmed(), Qt::CaseInsensitive) == 0)
        return kComplete;
    const ChargeContext& context = program::state<ChargeContext>(m_program);
    const QString flag = GetIPDPriceFlag(program::connection(m_program), context.FromMainWindow ? context.ChargeIdNum : txtIdnum->text().trimmed());
    program::components(m_program).listDrugs->ListTitle.clear();
    if (!CheckDepartment(cell(row, 1))) {
        if (packageLine)
            m_editor->SetLine(leavePackage());
        return kComplete;
    }
    const QString department = cell(row, 1).trimmed();
    Outcome outcome = kComplete;
    if (!Check_LocationID(m_program, department)) {
        outcome = enterService(department);
    } else {
        setProperty("priceFlag", flag);
        outcome = enterStockItem();
    }
    if (packageLine && outcome.next == Next::Complete)
        m_editor->SetLine(leavePackage());
    // An item looked up over a line that was priced before: the line's amount is its shown
    // quantity at the item's price from now on, never the earlier item's (marked up, on a line
    // that keeps its stat mark).
    if (outcome.next == Next::Complete && department != QLatin1String("MD") && department != QLatin1String("SM")
        && !cell(row, 6).isEmpty()) {
        const double product = text::leadingValue(cell(row, 4)) * strictOrZero(cell(row, 5));
        m_editor->SetLine({{6, text::plainNumber(isStatLine(row) ? statAmount(product) : text::roundedMoney(product))}});
        ComputeGrandTotal();
    }
    return outcome;
}

Outcome frmCharge::enterStockItem()
{
    const int row = mshflexEntry->Row();
    const QString flag = property("priceFlag").toString();
    const QString location = program::state<StockLocation>(m_program).CurrentLocationID;
    auto& drug = program::components(m_program).drug;
    auto& list = program::components(m_program).listDrugs;
    // 1. A text that starts with a number is an item code; anything else opens the pick list.
    const bool typed = text::leadingValue(txtEntry->text()) > 0;
    if (!typed) {
        if (!list->connection())
            list->setConnection(program::connectionPtr(m_program));
        txtEntry->setText(list->ShowList(txtEntry->text(), false, location));
        if (txtEntry->text().isEmpty())
            return kStop;
    }
    // 2, 3.
    if (!drug->SearchDrug(txtEntry->text(), location)) {
        program::box(m_program).show(QStringLiteral("Code Not Exists!"), ui::Icon::None, ui::Buttons::Ok);
        return kRefuse;
    }
    txtEntry->setText(drug->DrugCode);
    // 4. The PNF question.
    pricing::LoadRateSettings(m_program);
    if (program::state<pricing::RateSettings>(m_program).ActivatePNF) {
        const QString bannerId = program::mainFrame(m_program) ? program::currentPatient(m_program).IdNum : QString();
        if (CheckClassificationType(program::connection(m_program), drug->DrugCode) && IsValidPHICPatient(program::connection(m_program), bannerId)
            && !IsPNFItem(program::connection(m_program), drug->DrugCode)) {
            if (program::box(m_program).show(drug->DrugName + QStringLiteral(" is not under PNF List. Do you want to Proceed?"),
                                     ui::Icon::Question, ui::Buttons::YesNo) == ui::Answer::No)
                return kRefuse;
        }
    }
    // 5. Nothing on hand.
    if (StockSwitchOn(m_program)) {
        GetStockOnHand(txtEntry->text(), location);
        if (StockOnHand <= 0) {
            program::box(m_program).show(drug->DrugName + QStringLiteral(" has no stocks left. The system can't process the specified item."),
                                 ui::Icon::Information, ui::Buttons::Ok);
            return kRefuse;
        }
    }
    // 6. The same item twice under one department.
    if (Check_Code(txtEntry->text())) {
        program::box(m_program).show(QStringLiteral("Can't charge the same Medicine/Supply !"), ui::Icon::None, ui::Buttons::Ok);
        return kRefuse;
    }
    // The quantity the line goes on showing (the one it held before this item, or the pick
    // list's 1) is held to this item's stock as a typed one is.
    if (!quantityInStock(drug->DrugCode, location, typed ? text::leadingValue(cell(row, 4)) : 1))
        return kRefuse;
    // 7. The row and its price: what the look-up found is the line's only once every check
    // has taken it.
    ui::EntryGridEditor::LineCells cells{{2, drug->DrugCode}, {3, drug->DrugName}};
    QString quantity = cell(row, 4);
    if (typed) {
        const std::optional<QString> first =
            m_editor->NumberForCell(row, 5, flag == QLatin1String("Y") ? drug->Invent.SellingPriceIn : drug->Invent.SellingPriceOut);
        if (!first)
            return kRefuse;
        if (strictOrZero(*first) == 0) {
            program::box(m_program).show(QStringLiteral("Cant proceed with zero amount. Please contact MIS department."), ui::Icon::Question,
                                 ui::Buttons::Ok, QStringLiteral("Information"));
            return kRefuse;
        }
    } else {
        quantity = QStringLiteral("1");
        cells.append({4, quantity});
    }
    // The price the item carries passes the number reader as a typed one would.
    const QString carried = txtIdnum->text().endsWith(QLatin1Char('B'))
                                ? (Check_IfHMO(program::connection(m_program), txtIdnum->text().trimmed()) ? drug->Invent.SellingPriceIn
                                                                                                            : drug->Invent.SellingPriceOut)
                                : drug->Invent.SellingPriceIn;
    const std::optional<QString> price = m_editor->NumberForCell(row, 5, carried);
    if (!price)
        return kRefuse;
    cells.append({5, *price});
    cells.append({8, location});
    // 8. The dosage of a medicine: its frequency is the quantity (one the reader refuses is told,
    // and the quantity is left for the user to type).
    if (isRevenueMedicine(program::connection(m_program), cell(row, 1))) {
        auto& search = program::components(m_program).codeSearch;
        if (search->SearchListing(QString(), 16)) {
            cells.append({11, search->DosageRecord.ResultCode});
            quantity = m_editor->NumberForCell(row, 4, search->DosageRecord.Frequency).value_or(QString());
            cells.append({4, quantity});
        }
        if (drug->Invent.stockOnhand < text::leadingValue(quantity)) {
            program::box(m_program).show(QStringLiteral("There is no stock left for ") + drug->DrugName
                                     + QStringLiteral(". The system can't process the specified item."),
                                 ui::Icon::Critical, ui::Buttons::Ok, QStringLiteral("Notification"));
            return kRefuse;
        }
    }
    m_editor->SetLine(cells);
    return kComplete;
}

Outcome frmCharge::enterService(const QString& department)
{
    const int row = mshflexEntry->Row();
    const QString typed = txtEntry->text().trimmed();
    auto& search = program::components(m_program).codeSearch;
    // A code no look-up finds (the list left without a choice) is told, and the line shows again
    // what it showed: it is never the line's code.
    const auto notFound = [this] {
        program::box(m_program).show(QStringLiteral("Code Not Exists!"), ui::Icon::None, ui::Buttons::Ok);
        return kRefuse;
    };
    if (department == QLatin1String("MD")) {
        if (!search->SearchListing(typed, 1))
            return notFound();
        txtEntry->setText(search->DoctorRecord.ResultCode);
        if (Check_Code(txtEntry->text())) {
            program::box(m_program).show(QStringLiteral("Can't charge the same Service !"), ui::Icon::None, ui::Buttons::Ok);
            return kRefuse;
        }
        m_editor->SetLine({{2, search->DoctorRecord.ResultCode},
                           {3, QStringLiteral("DR. ") + search->DoctorRecord.FirstName + QLatin1Char(' ') + search->DoctorRecord.LastName},
                           {4, QStringLiteral("1")},
                           {5, QStringLiteral("0")},
                           {6, QStringLiteral("0")}});
        return kComplete;
    }
    if (department == QLatin1String("SM")) {
        m_editor->setCol(3);
        m_editor->SetLine({{3, QStringLiteral("PATIENT DISCOUNT ")}});
        m_editor->PutTextBox(6, row);
        m_editor->AddRow1(row);
        return {Next::Complete, 6};
    }
    search->OtherSectionID = department;
    if (!search->SearchListing(typed, 21))
        return notFound();
    txtEntry->setText(search->OtherRevenueRecord.ResultCode);
    if (Check_Code(txtEntry->text())) {
        program::box(m_program).show(QStringLiteral("Can't charge the same Service !"), ui::Icon::None, ui::Buttons::Ok);
        return kRefuse;
    }
    if (auto& patients = program::components(m_program).patientSearch)
        patients->RefreshAdmission();
    ServicePriceQuery in;
    in.department = department;
    in.itemCode = search->OtherRevenueRecord.ResultCode;
    in.patInOut = patInOut();
    in.idNum = txtIdnum->text();
    in.roomClassId = program::state<SelectedPatient>(m_program).RoomClassID;
    in.currentPrice = cell(row, 5);
    SetClassRates(in, search->OtherRevenueRecord);
    const std::optional<QString> price = m_editor->NumberForCell(row, 5, ServiceUnitPrice(m_program, in));
    if (!price)
        return kRefuse;
    m_editor->SetLine({{2, search->OtherRevenueRecord.ResultCode},
                       {3, search->OtherRevenueRecord.OtherRevenue},
                       {4, QStringLiteral("1")},
                       {5, *price},
                       {7, QStringLiteral("N")}});
    return kComplete;
}

bool frmCharge::quantityInStock(const QString& item, const QString& location, double quantity)
{
    const std::optional<double> onHand = StockShortOf(m_program, item, location, quantity);
    if (!onHand)
        return true;
    program::box(m_program).show(AboveStockRefusal(*onHand), ui::Icon::Information, ui::Buttons::Ok);
    return false;
}

bool frmCharge::refusedNumber(const QString& refusal)
{
    if (refusal.isEmpty())
        return false;
    program::box(m_program).show(refusal, ui::Icon::Exclamation);
    return true;
}

Outcome frmCharge::enterQuantity()
{
    lblMessage->setText(QStringLiteral(
        "Type the Charging Code..(See Department Codes for the list) click View help Code to view list of code"));
    int row = mshflexEntry->Row();
    const QString text = txtEntry->text();
    const QString department = cell(row, 1);
    // The typed number has passed the editor's number reader (a discount's is its amount).
    if (department != QLatin1String("MD")) {
        if (department != QLatin1String("SM")) {
            if (text::leadingValue(text) <= 0) {
                program::box(m_program).show(QStringLiteral("Quantity should be greater than Zero!"), ui::Icon::None, ui::Buttons::Ok);
                setOlderSaveButtons(false);
                return kRefuse;
            }
        } else {
            // A discount: what was typed is its amount. The box moves down to the next row's
            // amount cell, and the key's handling ends there.
            m_editor->SetLine({{6, text}});
            if (row < mshflexEntry->Rows() - 1)
                m_editor->setRow(row + 1);
            m_editor->PutTextBox1(6, mshflexEntry->Row());
            return kStop;
        }
    }
    if (StockSwitchOn(m_program) && Check_LocationID(m_program, cell(row, 1).trimmed())
        && !quantityInStock(cell(row, 2), program::state<StockLocation>(m_program).CurrentLocationID, strictOrZero(text.trimmed())))
        return kRefuse;
    if (department != QLatin1String("MD") && strictOrZero(cell(row, 5)) == 0) {
        program::box(m_program).show(QStringLiteral("Unable to proceed Zero Unit Price, Please Contact MIS Department \n for further instruction!"),
                             ui::Icon::Information, ui::Buttons::Ok);
        return kRefuse;
    }
    // The amount: the quantity times the unit price (of up to four decimals), rounded once as money.
    double amount = 0;
    if (isPackageLine(row))
        amount = packageLineAmount(row, text::leadingValue(text), strictOrZero(cell(row, 5)));
    else if (isStatLine(row))
        amount = statAmount(text::leadingValue(text) * strictOrZero(cell(row, 5)));
    else if (department == QLatin1String("KS"))
        amount = strictOrZero(cell(row, 5)) * text::leadingValue(text)
                 + text::leadingValue(cell(row, 5)) * text::leadingValue(txtVisa->text()) / 100;
    else
        amount = text::leadingValue(text) * strictOrZero(cell(row, 5));
    amount = text::roundedMoney(amount);
    if (refusedNumber(text::computedAmountRefusal(amount, row)))
        return kRefuse;
    m_editor->SetLine({{6, text::plainNumber(amount)}, {4, text}});
    return kComplete;
}

Outcome frmCharge::enterUnitPrice()
{
    const int row = mshflexEntry->Row();
    const QString text = txtEntry->text();
    if (text::leadingValue(text) <= 0) {
        program::box(m_program).show(QStringLiteral("Quantity should be greater than Zero!"), ui::Icon::None, ui::Buttons::Ok,
                             QStringLiteral("Message"));
        setOlderSaveButtons(false);
        return kRefuse;
    }
    if (strictOrZero(cell(row, 5)) > text::leadingValue(text)) {
        program::box(m_program).show(QStringLiteral("Quantity should be greater than original value!"), ui::Icon::None, ui::Buttons::Ok);
        setOlderSaveButtons(false);
        txtEntry->setText(cell(row, 5));
        return kRefuse;
    }
    if (refusedNumber(text::computedAmountRefusal(text::leadingValue(cell(row, 4)) * text::leadingValue(text), row)))
        return kRefuse;
    const double quantity = text::leadingValue(cell(row, 4)), price = text::leadingValue(text);
    m_editor->SetLine({{5, text},
                       {6, text::plainNumber(isPackageLine(row) ? packageLineAmount(row, quantity, price)
                                             : isStatLine(row)  ? statAmount(quantity * price)
                                                                : text::roundedMoney(quantity * price))}});
    const QString department = cell(row, 1);
    if (department == QLatin1String("MD"))
        m_editor->SkipCol[5] = false;
    else if (department != QLatin1String("KS"))
        m_editor->SkipCol[5] = true;
    ComputeGrandTotal();
    return kComplete;
}

Outcome frmCharge::enterStat()
{
    const int row = mshflexEntry->Row();
    const QString stat = txtEntry->text();
    if (stat != QLatin1String("N") && stat != QLatin1String("Y")) {
        program::box(m_program).show(QStringLiteral("Invalid Stat Code!"), ui::Icon::Question, ui::Buttons::Ok, QStringLiteral("Information"));
        return kRefuse;
    }
    // The lines are priced again by their stat marks: a line given "Y" is marked up, one whose
    // mark is taken back ("N" over a "Y") is charged as quantity times price again. Refused, the
    // line stays as it was priced, without the mark-up.
    const QString before = m_editor->entry().row == row && m_editor->entry().col == 7 ? m_editor->entry().cellText() : QString();
    const bool takenBack = stat == QLatin1String("N") && before.trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
    if (stat == QLatin1String("Y") || takenBack) {
        if (refusedNumber(ApplyStatMarkup()))
            return kRefuse;
    } else {
        m_editor->SetLine({{7, stat}});
    }
    return kComplete;
}

bool frmCharge::isStatLine(int row) const
{
    const QString mark = cell(row, 7).trimmed();
    return cell(row, 1) != QLatin1String("MD") && !isPackageLine(row)
           && (mark == QLatin1String("Y") || mark == QLatin1String("y"));
}

double frmCharge::statAmount(double product)
{
    return text::roundedMoney(product + product * HemoStatRate(program::connection(m_program)) / 100);
}

QString frmCharge::ApplyStatMarkup()
{
    const double rate = HemoStatRate(program::connection(m_program));
    // The stat typed over the line under the box is that line's mark; the editor gives the line
    // what it comes to, every other line is written here.
    const int current = mshflexEntry->Row();
    const bool typedMark = mshflexEntry->Col() == 7;
    const auto markOf = [&](int r) { return r == current && typedMark ? txtEntry->text() : cell(r, 7); };
    // The marked-up amounts first: one the Amount column cannot hold is refused at its line,
    // naming its row, and no amount changes.
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        const bool stat = markOf(r) == QLatin1String("Y") || markOf(r) == QLatin1String("y");
        if (cell(r, 2).isEmpty() || cell(r, 1) == QLatin1String("MD") || !stat || isPackageLine(r))
            continue;
        const double product = text::leadingValue(cell(r, 4)) * text::leadingValue(cell(r, 5));
        if (const QString refusal = text::computedAmountRefusal(product + product * rate / 100, r); !refusal.isEmpty())
            return refusal;
    }
    // The stat typed is the current cell's before any line is marked up: a package's line then
    // shows "N", as it takes no mark-up, whatever was typed over it.
    ui::EntryGridEditor::LineCells underBox;
    if (typedMark)
        underBox.append({7, txtEntry->text()});
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        if (cell(r, 2).isEmpty())
            continue;
        const auto write = [&](int c, const QString& value) {
            if (r == current)
                underBox.append({c, value});
            else
                setCell(r, c, value);
        };
        if (cell(r, 1) != QLatin1String("MD") && isPackageLine(r)) {
            // A package's line keeps the package's amount and is not marked up.
            const double amount = packageLineAmount(r, text::leadingValue(cell(r, 4)), text::leadingValue(cell(r, 5)));
            write(6, text::formatNumber(amount, QStringLiteral("0.00")));
            write(7, QStringLiteral("N"));
        } else if (cell(r, 1) != QLatin1String("MD")) {
            const double product = text::leadingValue(cell(r, 4)) * text::leadingValue(cell(r, 5));
            const bool stat = markOf(r) == QLatin1String("Y") || markOf(r) == QLatin1String("y");
            write(6, stat ? text::formatNumber(product + product * rate / 100, QStringLiteral("######0.00"))
                          : text::formatNumber(product, QStringLiteral("0.00")));
            write(7, stat ? QStringLiteral("Y") : QStringLiteral("N"));
        } else {
            // A doctor's fee only has its amount written again, when it is a number.
            if (text::isNumeric(cell(r, 6)))
                write(6, text::formatNumber(text::leadingValue(cell(r, 6)), QStringLiteral("0.00")));
        }
    }
    m_editor->SetLine(underBox);
    return QString();
}

} // namespace charges
