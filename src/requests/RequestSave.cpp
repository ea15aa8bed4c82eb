/*
 * Prices request items and runs the request save. The save takes the patient from the
 * current-patient state, or from the datasheet link for the older buttons. Look-ups run inside a
 * checked run. Then come the refusal checks (no data or bill closed in the kind's order, an
 * incomplete row, a line short of stock), then the second sign-in, then WriteRequestLines in one
 * save transaction. Each refusal shows one message and returns before anything is written.
 */
#include "requests/RequestSave.h"
#include "platform/program/CurrentPatient.h"
#include "charges/frmCharge_stock.h"
#include "charges/rules/ChargeChecks.h"
#include "datasheet/rules/HemoSlipReads.h"
#include "platform/components/Components.h"
#include "platform/components/Drug.h"
#include "platform/components/UserComponent.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Save.h"
#include "platform/text/Numbers.h"
#include "requests/DatasheetLink.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "platform/program/MainFrame.h"
#include "platform/program/frmUserValidation.h"
#include <QLineEdit>

namespace requests {

QString AccountPrice(Program& program, const components::clsDrug& drug, const QString& idNum)
{
    // Only an untrimmed ID ending in "B" is checked against the HMO rule on the program's
    // connection; other IDs take the in-price.
    if (idNum.endsWith(QLatin1Char('B')))
        return charges::Check_IfHMO(program::connection(program), idNum.trimmed()) ? drug.Invent.SellingPriceIn : drug.Invent.SellingPriceOut;
    return drug.Invent.SellingPriceIn;
}

QString PatientKindPrice(const components::clsDrug& drug, const QString& patInOut)
{
    // Exact match only: any other kind text, including "i", gets the out price.
    return patInOut == QLatin1String("I") ? drug.Invent.SellingPriceIn : drug.Invent.SellingPriceOut;
}

SaveResult SaveRequest(Program& program, const RequestKind& kind, const QList<RequestLine>& lines, SaveMode mode)
{
    ui::MessageBox& box = program::box(program);
    RequestHeader h;
    if (mode == SaveMode::Current) {
        // With no main frame, the patient numbers stay empty.
        if (program::mainFrame(program)) {
            h.hospNum = program::currentPatient(program).HospNum;
            h.idNum = program::currentPatient(program).IdNum;
        }
    } else {
        const DatasheetPatient patient = datasheetPatient(program);
        h.hospNum = patient.hospNum;
        h.idNum = patient.idNum;
    }
    // Look-ups that fail are errors of the save, shown as a failed save is.
    const ui::SaveFailure failure{kind.failurePrefix};
    if (!ui::runChecked(box, [&] {
            // A throw from either look-up turns into Failed, shown with the kind's failure prefix.
            h.doctorId = GetDoctorID1(program::connection(program), h.idNum);
            if (mode == SaveMode::Older)
                h.patInOut = datasheet::GetHemoPatientType(program::connection(program), h.idNum);
        }, failure))
        return SaveResult::Failed;

    // A row shows a line once it names an item (its description) or holds a code (a row coded
    // "00" and typed by hand).
    const auto shown = [](const RequestLine& line) { return !line.description.isEmpty() || !line.code.trimmed().isEmpty(); };
    // Unlike a description-only test, a line holding just a code counts as data here.
    const auto noData = [&] {
        for (const RequestLine& line : lines)
            if (shown(line))
                return false;
        box.show(QStringLiteral("Cannot continue. No Data to save !"), ui::Icon::Question, ui::Buttons::Ok,
                 QStringLiteral("Information"));
        return true;
    };
    const auto billClosed = [&] {
        if (!charges::IsBillingDateSet(program::connection(program), h.idNum.trimmed()))
            return false;
        box.show(QStringLiteral("Patient's bill has been closed.  Please verify with Billing section."), ui::Icon::Information,
                 ui::Buttons::Ok, QStringLiteral("MESSAGE"));
        return true;
    };
    // Short-circuited, so only the first refusal's message shows; pharmacy tests the bill first.
    if (kind.billCheckFirst ? (billClosed() || noData()) : (noData() || billClosed()))
        return SaveResult::Refused;
    // A row that names an item but lacks its code, quantity, amount (or dosage) would be left
    // out without a word; the save names it instead and writes nothing.
    for (const RequestLine& line : lines) {
        if (shown(line) && !CompleteLine(kind, line)) {
            box.show(QStringLiteral("Row %1 (%2) is not complete. Enter its %3 or delete the row before saving.")
                         .arg(line.row)
                         .arg(line.description.trimmed().isEmpty() ? line.code.trimmed() : line.description.trimmed(),
                              kind.isPharmacy ? QStringLiteral("code, dosage, quantity and amount")
                                              : QStringLiteral("code, quantity and amount")),
                     ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("MESSAGE"));
            return SaveResult::Refused;
        }
    }
    // What a line shows is held to the stock again: another station may have taken from it, and
    // a quantity the program wrote passed no Enter. A line above it is named, and nothing saved.
    for (const RequestLine& line : lines) {
        // Only shown lines that IsStockLine accepts are held to the stock.
        if (!shown(line) || !IsStockLine(kind, line))
            continue;
        if (const std::optional<double> onHand
            = charges::StockShortOf(program, line.code.trimmed(), kind.stockLocation, text::leadingValue(line.quantity))) {
            box.show(charges::AboveStockRefusalAtRow(line.row, line.code.trimmed() + QLatin1Char(' ') + line.description.trimmed(), *onHand),
                     ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("MESSAGE"));
            return SaveResult::Refused;
        }
    }
    // Taken only after every check has passed.
    if (mode == SaveMode::Current)
        h.patInOut = program::currentPatient(program).Kind;
    if (!program::frmUserValidation::Ask(program))
        return SaveResult::Cancelled;
    h.userId = mode == SaveMode::Current ? program::state<UserValidation>(program).ValidatedUserId
                                         : program::session(program).CurrentUser->EmployeeCode();
    h.requestedAt = program::session(program).ServerDateTime;
    h.station = program::codes(program).StationCode;

    db::Connection& connection = program::connection(program);
    // The writes themselves are done by WriteRequestLines inside the transaction; a false result
    // returns Failed with no success message.
    const bool committed = ui::runSave(box, connection, [&] { WriteRequestLines(connection, kind, h, lines, mode); }, failure);
    if (!committed)
        return SaveResult::Failed;
    box.show(QStringLiteral("Successfully Saved..."), ui::Icon::Information, ui::Buttons::Ok,
             mode == SaveMode::Current ? QStringLiteral("Hemodialysis") : kind.olderSaveTitle);
    return SaveResult::Saved;
}

} // namespace requests
