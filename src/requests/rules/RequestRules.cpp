/*
 * Describes the two request windows as data and turns their grid rows into log-book writes. Each
 * window picks one RequestKind. CompleteLine filters the rows, and LogBookValues builds each row's
 * 18 procedure arguments. WriteRequestLines runs those two over every row, then calls the stored
 * procedure once per row and, for the current save, writes the audit lines, all on the caller's
 * connection.
 */
#include "requests/rules/RequestRules.h"
#include "platform/audit/AuditLines.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/program/rules/NumberArgument.h"
#include "platform/text/Dates.h"
#include "platform/text/NumberText.h"

namespace requests {

const RequestKind& RequestKind::centralSupply()
{
    // A function-local static built by a lambda is initialised once, on the first call, and the
    // reference it returns stays valid for the program's life.
    static const RequestKind kind = [] {
        RequestKind k;
        k.windowName = QStringLiteral("frmCSREntry");
        k.caption = QStringLiteral("Central Supply Request Entry");
        k.department = QStringLiteral("CS");
        k.requestFlag = QStringLiteral("N");
        k.auditPrefix = QStringLiteral("Request to Central Supply :");
        k.duplicateText = QStringLiteral("Can't Request the Same Supply!");
        // Central supply looks items up and counts stock at the same location; pharmacy leaves its
        // look-up location empty.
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
        // Pharmacy sends the row's column 7 as value 18 and switches on the bill-check order and
        // the quantity rule; central supply keeps these at their false defaults.
        k.lastFromColumn7 = true;
        k.auditPrefix = QStringLiteral("Request to Pharmacy :");
        k.failurePrefix = QStringLiteral("Error While Saving Pharmacy Requests  ");
        k.duplicateText = QStringLiteral("Can't Request the Same Medicine!");
        k.stockLocation = QStringLiteral("20");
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
    // Emptiness is tested on the raw cell text, so a cell holding only spaces counts as filled.
    // Dosage matters only for pharmacy.
    return !line.code.isEmpty() && !line.quantity.isEmpty() && !line.amount.isEmpty()
        && (!kind.isPharmacy || !line.dosage.isEmpty());
}

bool IsStockLine(const RequestKind& kind, const RequestLine& line)
{
    // Every central-supply row is a stock line. A pharmacy row is not when its trimmed code is
    // "00" or its untrimmed column 7 is exactly "1".
    return !(kind.isPharmacy && (line.code.trimmed() == QLatin1String("00") || line.last == QLatin1String("1")));
}

QVariantList LogBookValues(const RequestKind& kind, const RequestHeader& h, const RequestLine& line)
{
    // The amount and the quantity are read whole, as an entered cell is: "2+3" or "12abc" is
    // refused in the reader's words, naming the row.
    const QList<double> numbers = program::rowNumberArguments(
        line.row, {{line.amount, program::moneyField(QStringLiteral("amount"))}, {line.quantity, program::quantityField()}});
    // numbers.at(0) is the amount and numbers.at(1) the quantity, in the order the pairs were
    // passed. The two single spaces fill values 8 and 12.
    return {h.hospNum,
            h.idNum,
            h.patInOut,
            line.code,
            numbers.at(0),
            numbers.at(1),
            line.dosage,
            QStringLiteral(" "),
            text::boundDateTime(h.requestedAt),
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
// Gives the named field of the query's result, or an empty string when the query returns no row.
QString firstText(db::Connection& connection, const QString& sql, const QVariantList& params, const QString& field)
{
    const db::Recordset rs = connection.openRecordset(sql, params);
    return rs.isEmpty() ? QString() : rs.text(field);
}
} // namespace

QString GetDoctorID1(db::Connection& connection, const QString& idNum)
{
    // isnull turns a missing doctor into "" inside the query, and a missing out-patient row also
    // gives "" through firstText.
    return firstText(connection, QStringLiteral("select isnull(DoctorID1,'')as DoctorID1  from PATIENT_DATA..tbOutPatient where IDnum = ?"),
                     {idNum}, QStringLiteral("DoctorID1"));
}

QStringList WriteRequestLines(db::Connection& connection, const RequestKind& kind, const RequestHeader& h,
                              const QList<RequestLine>& lines, SaveMode mode)
{
    // Every row's values are read before anything is written: a row that does not read
    // leaves the log book as it was.
    QStringList saved;
    QList<QVariantList> values;
    // Incomplete rows are skipped without a message and take no part in either the writes or the
    // audit.
    for (const RequestLine& line : lines) {
        if (!CompleteLine(kind, line))
            continue;
        values << LogBookValues(kind, h, line);
        // saved and values grow together, so the nth code belongs to the nth write.
        saved << line.code.trimmed();
    }
    // There is one procedure call per complete row, in grid order; with no complete row, no
    // procedure is called here.
    for (const QVariantList& v : values)
        connection.callProcedure(mode == SaveMode::Current ? QStringLiteral("Clinical_Area..spVelmor_AppendVelmorLogBook")
                                                           : QStringLiteral("Clinical_Area..spDorvan_AppendVelmorLogBook"),
                                 v);
    // The audit lines go with the rows they record: both land or neither.
    if (mode == SaveMode::Current) {
        // Each line is the prefix joined to the code with no space added: "Request to Pharmacy :"
        // and "AMX1" give "Request to Pharmacy :AMX1".
        QStringList audit;
        for (const QString& code : saved)
            audit << kind.auditPrefix + code;
        audit::WriteAuditLines(connection, QStringLiteral("OC"), h.userId, audit);
    }
    // The older save writes no audit lines but still answers the codes it saved.
    return saved;
}

} // namespace requests
