/*
 * Hands out the program's slip, assessment and request numbers from counter tables, each draw
 * wrapped in a db::Transaction that commits only after the counter has been advanced. Each draw
 * first locks its counter rows with no-op updates, then reads them, then writes the new value, so
 * a second station blocks until the first one commits. takeGenericSlipNumber is the shared core:
 * takeGenericSlip, takeChargeSlip and takeCashSlipNumber all reach it and nest their own
 * transaction around it. counterValue, private to this file, serves only takeRequestNumber.
 */
#include "platform/numbering/Numbering.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/text/NumberText.h"
#include <algorithm>

namespace numbering {

namespace {

// The request-number counter as a whole number; null or anything but a number is an error.
qint64 counterValue(const QVariant& v)
{
    if (db::Recordset::isNullValue(v))
        throw db::DbError(QStringLiteral("Invalid use of Null: the request-number counter (Labnum) is empty."));
    bool ok = false;
    // Integer text parses directly, so "41" gives 41.
    qint64 n = v.toString().trimmed().toLongLong(&ok);
    if (!ok) {
        // Failing that, a decimal form is accepted only when it is whole: "41.0" gives 41, while
        // "41.5" fails the round-trip check below and "abc" fails the parse itself.
        const double d = v.toString().trimmed().toDouble(&ok);
        ok = ok && d == double(qint64(d));
        n = qint64(d);
    }
    if (!ok)
        throw db::DbError(QStringLiteral("Type mismatch: the request-number counter (Labnum) holds \"%1\".")
                              .arg(v.toString()));
    return n;
}

} // namespace

// The transaction opened here joins the caller's when one is open, so the outer callers below roll
// back this draw along with their own work.
qint64 takeGenericSlipNumber(db::Connection& c)
{
    db::Transaction transaction(c);
    // Touching the rows first holds them until the commit: a second station waits here.
    const QString first = QStringLiteral("(select min(Employeeid) from Hemodialysis..tbDorvanChargeSlip)");
    c.execute(QStringLiteral("update Clinical_Area..tbGenericChargeslip set ChargeSlip = ChargeSlip"));
    c.execute(QStringLiteral("update STATION..tbDorvanSlip set RefNum = RefNum"));
    // Only the receivables row with the lowest Employeeid takes part, the same row
    // firstChargeSlipRow picks; other employees' rows keep their values.
    c.execute(QStringLiteral("update Hemodialysis..tbDorvanChargeSlip set ChargeSlip = ChargeSlip where Employeeid = ") + first);
    const db::Recordset rs = c.openRecordset(QStringLiteral(
        "select (select max(ChargeSlip) from Clinical_Area..tbGenericChargeslip) as GenericSlip,"
        " (select max(RefNum) from STATION..tbDorvanSlip) as CashSlip,"
        " (select ChargeSlip from Hemodialysis..tbDorvanChargeSlip where Employeeid = ") + first + QStringLiteral(") as ReceivableSlip"));
    if (rs.isNull(QStringLiteral("GenericSlip")))
        throw db::DbError(QStringLiteral("There is no generic charge-slip counter."));
    // Example: generic 100, cash 105, receivable null gives n = 105. All three counters are then
    // set to 106, so the number returned is the largest value any counter held.
    qint64 number = qint64(rs.number(QStringLiteral("GenericSlip")));
    for (const char* other : {"CashSlip", "ReceivableSlip"})
        if (!rs.isNull(QString::fromLatin1(other)))
            number = std::max(number, qint64(rs.number(QString::fromLatin1(other))));
    // A counter table with no row is left unchanged by its update, so it quietly stays out of the
    // sequence.
    c.execute(QStringLiteral("update Clinical_Area..tbGenericChargeslip set ChargeSlip = ?"), {number + 1});
    c.execute(QStringLiteral("update STATION..tbDorvanSlip set RefNum = ?"), {number + 1});
    c.execute(QStringLiteral("update Hemodialysis..tbDorvanChargeSlip set ChargeSlip = ? where Employeeid = ") + first, {number + 1});
    transaction.commit();
    return number;
}

QString genericSlip(qint64 number, const QString& suffix)
{
    return QStringLiteral("G") + QString::number(number) + suffix;
}

QString takeGenericSlip(db::Connection& connection, const QString& suffix)
{
    return genericSlip(takeGenericSlipNumber(connection), suffix);
}

QString takeChargeSlip(db::Connection& connection, const QString& suffix)
{
    db::Transaction transaction(connection);
    const QString slip = takeGenericSlip(connection, suffix);
    // Clearing the print table inside the same transaction means a rollback restores both the slip
    // counter and the print table's lines.
    connection.execute(QStringLiteral("Delete from Clinical_Area..tbVelmorChargePrint"));
    transaction.commit();
    return slip;
}

qint64 takeCashSlipNumber(db::Connection& connection)
{
    db::Transaction transaction(connection);
    // Touching the row first holds it until the commit: a second station waits here.
    if (connection.execute(QStringLiteral("update STATION..tbDorvanSlip set RefNum = RefNum")) < 1)
        throw db::DbError(QStringLiteral("The slip reference counter (STATION..tbDorvanSlip) has no row; nothing was saved."));
    // The row check above refuses before any counter moves; the generic counter's own check still
    // applies inside this call.
    const qint64 n = takeGenericSlipNumber(connection);
    transaction.commit();
    return n;
}

QString slipClass(const QString& idNum)
{
    return text::isNumeric(idNum.trimmed()) ? QStringLiteral("I") : QStringLiteral("O");
}

QString reserveServerSlip(db::Connection& connection, const QString& departmentCode, const QString& slipClass)
{
    db::Transaction transaction(connection);
    const QString counter = slipClass == QLatin1String("I") ? QStringLiteral("IPDSlip") : QStringLiteral("OPDSlip");
    // Touching the set-up row first holds it until the commit: a second station waits here
    // instead of reading the same value through the procedure.
    const int setUpRows = connection.execute(
        QStringLiteral("update CLINICAL_AREA..tbChargeSlipSetUp set %1 = %1 where DepartmentCode = ?").arg(counter), {departmentCode});
    // The procedure runs after the set-up row is locked, so the value it formats cannot be read by
    // another station until this commit.
    const db::Recordset rs = connection.callProcedure(QStringLiteral("Clinical_Area..spGenerateChargeSlipFormat"),
                                                      {departmentCode, slipClass});
    const QString number = rs.isEmpty() ? QString() : rs.text(QStringLiteral("ChargeSlip"));
    if (number.trimmed().isEmpty())
        throw db::DbError(QStringLiteral("The charge-slip format gave no number for \"%1\".").arg(departmentCode));
    // The missing set-up row is checked only after the procedure runs, so an empty number from the
    // procedure is the error reported first.
    if (setUpRows < 1)
        throw db::DbError(QStringLiteral("There is no charge-slip set-up row \"%1\".").arg(departmentCode));
    // The advance is done here rather than by the procedure, on the IPDSlip or OPDSlip column
    // chosen from the class.
    connection.advanceCounter(QStringLiteral("CLINICAL_AREA..tbChargeSlipSetUp"), counter, QStringLiteral("DepartmentCode = ?"),
                              {departmentCode});
    transaction.commit();
    return number;
}

db::Recordset firstChargeSlipRow(db::Connection& connection)
{
    return connection.openRecordset(
        QStringLiteral("select top 1 * from Hemodialysis..tbDorvanChargeSlip order by Employeeid"));
}

qint64 takeAssessmentNumber(db::Connection& connection)
{
    try {
        // The counter is left one higher, so one less than advanceCounter's result is the number
        // taken.
        return connection.advanceCounter(QStringLiteral("BILLING..tbAssessmentNum"), QStringLiteral("AssessmentNum"),
                                         QStringLiteral("1 = 1")) - 1;
    } catch (const db::DbError& e) {
        // If the table still has a row, the failure has some other cause and the original error is
        // rethrown; only an empty table gets the explicit message.
        if (!connection.openRecordset(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum")).eof())
            throw;
        throw db::DbError(QStringLiteral("The assessment counter (BILLING..tbAssessmentNum) has no row; nothing was saved."));
    }
}

QString takeRequestNumber(db::Connection& c)
{
    db::Transaction transaction(c);
    // Touching the rows first holds them until the commit: a second station waits here.
    c.execute(QStringLiteral("update Hemodialysis..tbDorvanChargeSlip set Labnum = Labnum"));
    const db::Recordset rs = firstChargeSlipRow(c);
    if (rs.eof())
        throw db::DbError(QStringLiteral("The request-number counter (Hemodialysis..tbDorvanChargeSlip) has no row."));
    // The value is read from the first row only, even though every row is overwritten below.
    const qint64 value = counterValue(rs.value(QStringLiteral("labnum")));
    // Every row of the table receives the same new value.
    c.execute(QStringLiteral("update hemodialysis..tbdorvanchargeslip set Labnum = ?"), {QString::number(value + 1)});
    transaction.commit();
    // Example: a Labnum of 507 returns "KS507", and every row is left holding "508", written as
    // text.
    return QStringLiteral("KS") + QString::number(value);
}

} // namespace numbering
