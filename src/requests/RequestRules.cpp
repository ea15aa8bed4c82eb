/*
 * Holds the two request kinds' settings, the test for a savable row, the 18-value log-book row,
 * small look-ups and prices. It also holds SaveRequest, which the request windows call with their
 * grid lines. SaveRequest takes the patient from the main window banner or the datasheet and runs
 * the look-ups. It then applies the refusal checks and the second sign-in. Finally it writes each
 * complete line and, for the current save, the audit lines inside one transaction.
 */
#include "requests/RequestRules.h"
#include "charges/ChargeChecks.h"
#include "platform/components/Components.h"
#include "platform/components/UserComponent.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MessageBox.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Save.h"
#include "requests/DatasheetLink.h"
#include "platform/program/Program.h"
#include "platform/program/SharedState.h"
#include "platform/program/clsGlobal.h"
#include "platform/program/frmMain.h"
#include "platform/program/frmUserValidation.h"
#include <QLineEdit>

namespace requests {

const RequestKind& RequestKind::centralSupply()
{
    // A function-local static built once by the lambda on first call; every later call returns the
    // same object.
    static const RequestKind kind = [] {
        RequestKind k;
        k.windowName = QStringLiteral("frmCSREntry");
        k.caption = QStringLiteral("Central Supply Request Entry");
        k.department = QStringLiteral("CS");
        k.requestFlag = QStringLiteral("N");
        k.auditPrefix = QStringLiteral("Request to Central Supply :");
        k.duplicateText = QStringLiteral("Can't Request the Same Supply!");
        // Only central supply sets this; pharmacy keeps the default false.
        k.duplicateEmptiesCode = true;
        k.lookupLocation = QStringLiteral("21");
        k.stockLocation = QStringLiteral("21");
        k.olderSaveTitle = QStringLiteral("Hemodialysis");
        return k;
    }();
    return kind;
}

const RequestKind& RequestKind::pharmacy()
{
    static const RequestKind kind = [] {
        RequestKind k;
        k.windowName = QStringLiteral("frmPHEntry");
        k.caption = QStringLiteral("Pharmacy Request Entry");
        k.department = QStringLiteral("PH");
        k.requestFlag = QStringLiteral("Y");
        // Makes log-book value 18 the trimmed last column, where central supply sends "0".
        k.lastFromColumn7 = true;
        k.auditPrefix = QStringLiteral("Request to Pharmacy :");
        k.failurePrefix = QStringLiteral("Error While Saving Pharmacy Requests  ");
        k.duplicateText = QStringLiteral("Can't Request the Same Medicine!");
        k.stockLocation = QStringLiteral("20");
        // Puts the bill-closed check ahead of the no-data check in SaveRequest.
        k.billCheckFirst = true;
        k.quantityRefusedBelowZero = true;
        k.olderSaveTitle = QStringLiteral("VELMOR DEPARTMENT");
        k.isPharmacy = true;
        return k;
    }();
    return kind;
}

bool CompleteLine(const RequestKind& kind, const RequestLine& line)
{
    // Uses isEmpty without trimming, so a cell holding only a space counts as filled. A pharmacy
    // line with code, quantity and amount but no dosage is incomplete; the same line under central
    // supply is complete.
    return !line.code.isEmpty() && !line.quantity.isEmpty() && !line.amount.isEmpty()
        && (!kind.isPharmacy || !line.dosage.isEmpty());
}

QVariantList LogBookValues(const RequestKind& kind, const RequestHeader& h, const RequestLine& line)
{
    // The order is positional for the log-book procedure. Amount and quantity are reduced to their
    // leading numeric value, positions 8 and 12 are a single space, and the time uses the 12-hour
    // "MM/dd/yyyy hh:mm:ss AP" format.
    return {h.hospNum,
            h.idNum,
            h.patInOut,
            line.code,
            text::leadingValue(line.amount),
            text::leadingValue(line.quantity),
            line.dosage,
            QStringLiteral(" "),
            h.requestedAt.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")),
            kind.department,
            h.doctorId,
            QStringLiteral(" "),
            h.userId,
            line.remarks,
            line.description,
            h.station,
            kind.requestFlag,
            kind.lastFromColumn7 ? line.last.trimmed() : QStringLiteral("0")};
}

namespace {
QString firstText(Program& program, const QString& sql, const QVariantList& params, const QString& field)
{
    // Only the first row's field is read; no row gives a null QString.
    const db::Recordset rs = program.connection().openRecordset(sql, params);
    return rs.isEmpty() ? QString() : rs.text(field);
}
} // namespace

QString GetDoctorID1(Program& program, const QString& idNum)
{
    // The SQL isnull turns a NULL doctor into "", so a row and a missing doctor read the same.
    return firstText(program, QStringLiteral("select isnull(DoctorID1,'')as DoctorID1  from PATIENT_DATA..tbOutPatient where IDnum = ?"),
                     {idNum}, QStringLiteral("DoctorID1"));
}

QString GetHemoPatientType(Program& program, const QString& idNum)
{
    return firstText(program, QStringLiteral("select PatientType  from HEMODIALYSIS..tbHemoMaster where IDnum = ?"), {idNum},
                     QStringLiteral("PatientType"));
}

QString NextRequestNum(Program& program)
{
    // Takes the first row's RequestNum: "41" becomes 42, which text::plainNumber then formats.
    const db::Recordset rs =
        program.connection().openRecordset(QStringLiteral("select RequestNum  as RequestNum from HemoDialysis..tbNurseHemoSlip "));
    if (rs.isEmpty())
        return QString();
    return text::plainNumber(text::leadingValue(rs.text(QStringLiteral("RequestNum"))) + 1);
}

QString AccountPrice(Program& program, const components::clsDrug& drug, const QString& idNum)
{
    // Only an ID whose untrimmed text ends in "B" goes to the HMO check. An HMO account is priced
    // in, any other "B" account out.
    if (idNum.endsWith(QLatin1Char('B')))
        return charges::Check_IfHMO(program, idNum.trimmed()) ? drug.Invent.SellingPriceIn : drug.Invent.SellingPriceOut;
    return drug.Invent.SellingPriceIn;
}

QString PatientKindPrice(const components::clsDrug& drug, const QString& patInOut)
{
    // Exact match only: "i" or "I " get the out price.
    return patInOut == QLatin1String("I") ? drug.Invent.SellingPriceIn : drug.Invent.SellingPriceOut;
}

SaveResult SaveRequest(Program& program, const RequestKind& kind, const QList<RequestLine>& lines, SaveMode mode)
{
    ui::MessageBox& box = program.box();
    RequestHeader h;
    // The current save reads the main window banner; with no main window, both numbers stay empty.
    if (mode == SaveMode::Current) {
        shell::frmMain* main = program.mainWindow();
        if (main) {
            h.hospNum = main->txtHospNum->text();
            h.idNum = main->txtIDNum->text();
        }
    } else {
        // The older save takes the patient from the datasheet, or from its fallback when the
        // datasheet is not loaded.
        const DatasheetPatient patient = datasheetPatient(program);
        h.hospNum = patient.hospNum;
        h.idNum = patient.idNum;
    }
    // Look-ups that fail are errors of the save, shown as a failed save is.
    const ui::SaveFailure failure{kind.failurePrefix};
    // A throw from either look-up ends the save as Failed before any check or message. The patient
    // kind is looked up only for the older save; the current save reads it from the banner later.
    if (!ui::runChecked(box, [&] {
            h.doctorId = GetDoctorID1(program, h.idNum);
            if (mode == SaveMode::Older)
                h.patInOut = GetHemoPatientType(program, h.idNum);
        }, failure))
        return SaveResult::Failed;

    // A line counts as data only when its description is non-empty; a line holding just a code
    // does not.
    const auto noData = [&] {
        for (const RequestLine& line : lines)
            if (!line.description.isEmpty())
                return false;
        box.show(QStringLiteral("Cannot continue. No Data to save !"), ui::Icon::Question, ui::Buttons::Ok,
                 QStringLiteral("Information"));
        return true;
    };
    // True means refused: a set billing date closes the bill.
    const auto billClosed = [&] {
        if (!charges::IsBillingDateSet(program, h.idNum.trimmed()))
            return false;
        box.show(QStringLiteral("Patient's bill has been closed.  Please verify with Billing section."), ui::Icon::Information,
                 ui::Buttons::Ok, QStringLiteral("MESSAGE"));
        return true;
    };
    // The lambdas are short-circuited, so only the first refusal runs its message. Pharmacy checks
    // the bill first, central supply checks for data first.
    if (kind.billCheckFirst ? (billClosed() || noData()) : (noData() || billClosed()))
        return SaveResult::Refused;
    // A row that names an item but lacks its code, quantity, amount (or dosage) would be left
    // out without a word; the save names it instead and writes nothing.
    for (const RequestLine& line : lines) {
        // Only described lines are checked here. A line with a code but no description is not
        // refused, and it is still written below if complete.
        if (!line.description.isEmpty() && !CompleteLine(kind, line)) {
            box.show(QStringLiteral("Row %1 (%2) is not complete. Enter its %3 or delete the row before saving.")
                         .arg(line.row)
                         .arg(line.description.trimmed(),
                              kind.isPharmacy ? QStringLiteral("code, dosage, quantity and amount")
                                              : QStringLiteral("code, quantity and amount")),
                     ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("MESSAGE"));
            return SaveResult::Refused;
        }
    }
    if (mode == SaveMode::Current)
        h.patInOut = program.mainWindow() ? program.mainWindow()->txtPatInOut->text() : QString();
    // Cancelling the second sign-in ends the save before anything is written.
    if (!shell::frmUserValidation::Ask(program))
        return SaveResult::Cancelled;
    // The current save records the validated second user, the older save the signed-in employee.
    h.userId = mode == SaveMode::Current ? program.state<UserValidation>().ValidatedUserId
                                         : program.session.CurrentUser->EmployeeCode();
    h.requestedAt = program.session.ServerDateTime;
    h.station = program.codes.StationCode;

    QStringList saved;
    db::Connection& connection = program.connection();
    // runSave returns false when the block fails. The save then reports Failed, and no success
    // message appears.
    const bool committed = ui::runSave(box, connection, [&] {
        for (const RequestLine& line : lines) {
            // Incomplete lines that passed the check above, such as those without a description,
            // are skipped without a message.
            if (!CompleteLine(kind, line))
                continue;
            // The procedure is chosen by mode, and both take the same 18 values.
            connection.callProcedure(mode == SaveMode::Current ? QStringLiteral("Clinical_Area..spVelmor_AppendVelmorLogBook")
                                                               : QStringLiteral("Clinical_Area..spDorvan_AppendVelmorLogBook"),
                                     LogBookValues(kind, h, line));
            // Collects the trimmed code of each written line, in grid order, for the audit.
            saved << line.code.trimmed();
        }
        // The audit lines go with the rows they record: both land or neither.
        if (mode == SaveMode::Current) {
            QStringList audit;
            for (const QString& code : saved)
                audit << kind.auditPrefix + code;
            // One audit line per written code, recorded under the "OC" type and the validated
            // user.
            shell::clsGlobal::of(program).SaveAuditTrail_UserLogFiles(connection, QStringLiteral("OC"), h.userId, audit);
        }
    }, failure);
    if (!committed)
        return SaveResult::Failed;
    box.show(QStringLiteral("Successfully Saved..."), ui::Icon::Information, ui::Buttons::Ok,
             mode == SaveMode::Current ? QStringLiteral("Hemodialysis") : kind.olderSaveTitle);
    return SaveResult::Saved;
}

} // namespace requests
