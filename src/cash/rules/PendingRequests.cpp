#include "cash/rules/PendingRequests.h"
#include "platform/program/rules/NumberArgument.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/numbering/Numbering.h"
#include "platform/text/Dates.h"

namespace cash {

PendingOutcome ProcessPendingRequest(db::Connection& connection, const PendingContext& context, const QStringList& row)
{
    auto col = [&row](int i) { return row.value(i); };
    if (!col(27).isEmpty())
        return {PendingOutcome::Reprinted, col(23)};
    db::Connection& c = connection;
    const QString& employee = context.EmployeeCode;
    // The request's numbers as the list shows them, read before anything is written.
    const QString where = QStringLiteral("The request ") + col(5).trimmed();
    const double quantity = program::numberArgument(col(17), program::quantityField(), where);
    const double amount = program::numberArgument(col(18), program::moneyField(QStringLiteral("amount")), where);
    db::Transaction transaction(c);
    if (numbering::firstChargeSlipRow(c).eof())
        return {PendingOutcome::NoCounter, QString()};
    // Drawn with the other G-slip counters, so no two stations or windows take one number.
    const QString slip = numbering::takeGenericSlip(c, context.SlipSuffix);
    c.execute(QStringLiteral("Delete from Hemodialysis..tbDorvanChargePrint"));
    const QDateTime reqdate = c.openRecordset(QStringLiteral("select getdate() as reqdate")).dateTime(QStringLiteral("reqdate"));
    // The request date as the list shows it, through a box that keeps 23 characters; sent as the
    // date-time it reads as (null when it reads as none).
    const QDateTime requestDate = db::Recordset::toDateTime(col(8).left(23));
    c.callProcedure(QStringLiteral("Hemodialysis..spDorvan_SaveChargePrint"),
                    {col(5), col(28), col(20), QStringLiteral("HD"), col(6)});
    c.callProcedure(QStringLiteral("Hemodialysis..spdorvan_Append_Charging"),
                    {col(0), col(1), col(5), col(28), col(20),
                     text::boundDateTime(context.ServerDateTime), QStringLiteral("HD"),
                     QStringLiteral("X"), employee, col(6), QStringLiteral("I"), QStringLiteral("D"), quantity,
                     QStringLiteral("HD"), amount, slip.trimmed(), QString(), context.HemoRequestNumber, slip, QString()});
    c.callProcedure(QStringLiteral("Hemodialysis..Hemo_UpdateNurse"),
                    {col(1), slip, col(5).trimmed(), reqdate, employee, QString(),
                     requestDate.isValid() ? QVariant(requestDate) : QVariant()});
    transaction.commit();
    return {PendingOutcome::Printed, slip};
}

db::Recordset NurseRequests(db::Connection& connection, bool printed, const QString& lastName)
{
    return connection.callProcedure(QStringLiteral("Hemodialysis..spHemo_NurseRequest"),
                                    {printed ? QStringLiteral("1") : QString(), lastName});
}

} // namespace cash
