/*
 * Keeps each employee's charge-slip counter in Hemodialysis..tbDorvanChargeSlip and reads employee
 * names. ProposedChargeSlip offers the stored value plus one. SaveChargeSlipSequence validates the
 * typed number with ChargeSlipBoxNumber, then, inside one transaction, moves past every number
 * whose "C…K" slip already exists before handing the counter to Hemodialysis..Update_Chargeslip.
 * EmployeeName builds a display name from the password master.
 */
#include "charges/ChargeSlipSequence.h"
#include "charges/ChargeChecks.h"
#include "platform/db/Transaction.h"
#include "platform/program/Program.h"

namespace charges {

QString ProposedChargeSlip(Program& program, const QString& employeeId)
{
    const db::Recordset rs = program.connection().openRecordset(
        QStringLiteral("Select * from Hemodialysis..tbDorvanChargeSlip where employeeid = ?"), {employeeId});
    // No counter row for the employee gives an empty proposal, not "1".
    if (rs.isEmpty())
        return QString();
    // The stored value is read as a number and cut to an integer before one is added: a stored 120
    // proposes "121".
    return QString::number(qint64(rs.number(QStringLiteral("ChargeSlip"))) + 1);
}

std::optional<qint64> ChargeSlipBoxNumber(const QString& text)
{
    // Digits only: "121/", "121." and "12.1" are not slip numbers (read as their leading digits
    // they would name a number already used, or another one).
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qint64 number = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

std::optional<qint64> SaveChargeSlipSequence(Program& program, const QString& typed, const QString& employeeId)
{
    std::optional<qint64> number = ChargeSlipBoxNumber(typed);
    if (!number)
        return std::nullopt;
    db::Connection& c = program.connection();
    db::Transaction transaction(c);
    // Holds the employee's row until the commit: a second station saving it waits here.
    c.execute(QStringLiteral("update Hemodialysis..tbDorvanChargeSlip set ChargeSlip = ChargeSlip where Employeeid = ?"),
              {employeeId});
    QString text = typed.trimmed();
    // Each number found taken also advances the stored counter, so the row follows the number
    // being tried. Example: typed " 121 " with C121K and C122K on file writes 122, then 123, and
    // stops at 123 because C123K is missing.
    while (ChargeSlipExists(program, QStringLiteral("C") + text + QStringLiteral("K"))) {
        const qint64 next = *ChargeSlipBoxNumber(text) + 1;
        c.execute(QStringLiteral("update Hemodialysis..tbDorvanChargeSlip set ChargeSlip = ? where Employeeid = ?"),
                  {next, employeeId});
        text = QString::number(next);
    }
    const qint64 free = *ChargeSlipBoxNumber(text);
    // The procedure is given one less than the free number, as text: "122" in the example above.
    c.callProcedure(QStringLiteral("Hemodialysis..Update_Chargeslip"), {employeeId, QString::number(free - 1)});
    transaction.commit();
    return free;
}

std::optional<QString> EmployeeName(Program& program, const QString& employeeId)
{
    const db::Recordset rs = program.connection().openRecordset(
        QStringLiteral("SELECT FirstName, MiddleName, LastName FROM PASSWORD..tbPAsswordMaster WHERE EMPLOYEEID = ?"),
        {employeeId.trimmed()});
    if (rs.isEmpty())
        return std::nullopt;
    QStringList parts;
    // Null name parts are left out. No row gives nothing, while a row whose names are all null
    // gives "".
    for (const char* column : {"FirstName", "MiddleName", "LastName"})
        if (!rs.isNull(QString::fromLatin1(column)))
            parts << rs.text(QString::fromLatin1(column));
    return parts.join(QLatin1Char(' '));
}

} // namespace charges
