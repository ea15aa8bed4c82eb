/*
 * Reads one examination request into a PaidRequest, picks the patient kind a cancellation runs
 * under, and carries out that cancellation. LoadPaidRequest and CancelPaidRequest each build their
 * statements through StoredProcs and run them on the program's connection. The cancellation's two
 * statements run inside one db::Transaction.
 */
#include "cash/PaidRequests.h"
#include "cash/StoredProcs.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/text/NumberText.h"
#include "platform/program/Program.h"

namespace cash {

PaidRequest LoadPaidRequest(db::Connection& connection, const QString& requestNum)
{
    PaidRequest r;
    const db::Recordset rs = StoredProcs::SqlLoadRequest(requestNum).run(connection);
    // With no row, Found stays false and every other field keeps its empty or zero value, so
    // callers test Found first.
    if (rs.eof())
        return r;
    r.Found = true;
    r.PatientType = rs.text(QStringLiteral("PatientType"));
    r.IdNum = rs.text(QStringLiteral("IdNum"));
    r.HospNum = rs.text(QStringLiteral("HospNum"));
    r.RefNum = rs.text(QStringLiteral("RefNum"));
    r.RevenueID = rs.text(QStringLiteral("RevenueID"));
    r.ItemID = rs.text(QStringLiteral("ItemID"));
    r.Exam = rs.text(QStringLiteral("Exam"));
    r.Amount = rs.number(QStringLiteral("Amount"));
    return r;
}

QString CancellationKind(const QString& patientType, const QString& refNum)
{
    // Example: refNum "OR1234" gives "C" whatever the patient type. "or1234" or "PR1" keeps
    // patientType, because the test is case-sensitive and looks only at the start.
    return refNum.startsWith(QLatin1String("OR"), Qt::CaseSensitive) ? QStringLiteral("C") : patientType;
}

void CancelPaidRequest(Program& program, const Cancellation& request)
{
    db::Connection& c = program.connection();
    const StoredProcs procs(program);
    // The transaction is opened before the first statement so the cancel mark and the charge or
    // cash update are committed together; if either run throws, commit is never reached.
    db::Transaction transaction(c);
    StoredProcs::SqlCancelRequest(request.RequestNum).run(c);
    // Any kind but "C" posts a charge whose amount is the amount box's leading value negated, so a
    // box reading 350 posts -350.
    if (request.PatientKind != QLatin1String("C"))
        procs.SqlSaveCharges(request.PatientKind, request.AdmNo, request.HospNo, request.RefNum, request.RevenueID,
                             request.ItemID, 0, -text::leadingValue(request.AmountBox), QString(),
                             request.RoomNo)
            .run(c);
    else
        StoredProcs::SqlCashUpdate(request.RefNum, request.RevenueID, request.ItemID, QString()).run(c);
    transaction.commit();
}

} // namespace cash
