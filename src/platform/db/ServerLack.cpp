/*
 * Turns a DbError that comes from the server's setup into advice a hospital's IT can act on. The
 * setup failures covered are a refused right, a missing procedure, table, view or column, a
 * database the login cannot open, and an empty table the program needs. serverLackText switches on
 * the error number and takes object names from the server's description with regular expressions,
 * or from the failing statement. advice() then joins the lack, the action to take and the server's
 * own text. noRowIn builds a NoCurrentRecord error with the source "Server setup", the only kind
 * of NoCurrentRecord that serverLackText reports.
 */
#include "platform/db/ServerLack.h"
#include "platform/db/DbError.h"
#include <QRegularExpression>

namespace db {

namespace {

// The first quoted name of the server's text ('name').
QString quoted(const QString& text, const QString& pattern)
{
    const QRegularExpressionMatch m = QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption).match(text);
    // If the pattern does not match, the name is empty and leaves a gap in the sentence instead of
    // failing.
    return m.hasMatch() ? m.captured(1) : QString();
}

// The tables and procedures a statement names (DB..object), to say where a column was looked for.
QString namedObjects(const QString& statement)
{
    QStringList names;
    // Matches both DB..table and DB.dbo.table. A name repeated in any case is listed once, in
    // order of its first appearance.
    auto it = QRegularExpression(QStringLiteral("\\b(\\w+\\.(?:dbo)?\\.\\w+)")).globalMatch(statement);
    while (it.hasNext()) {
        const QString name = it.next().captured(1);
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names.join(QStringLiteral(", "));
}

QString advice(const QString& lack, const QString& action, const DbError& error)
{
    return QStringLiteral("%1\n%2\n\nThe server says: %3").arg(lack, action, error.description());
}

} // namespace

QString serverLackText(const DbError& error)
{
    const QString text = error.description();
    const QString grant = QStringLiteral(
        "Ask the hospital's IT to grant it to the program's login (sql/rights.sql grants the program's rights to "
        "the role VelmorProgram; a table reached through a synonym needs the right on the table it names).");
    const QString install = QStringLiteral(
        "Ask the hospital's IT to check the server against the program's needs (sql/check.sql) and install "
        "what it lists (sql/README.md).");
    switch (error.number()) {
    case errors::PermissionDenied:
    case errors::ColumnPermissionDenied: {
        // Capture 1 is the right, 3 the object or column, 4 the object that owns a column, and 5
        // the database. For example, "The SELECT permission was denied on the column 'Ward' of the
        // object 'Beds', database 'Main'" gives "the column Ward of Main..Beds".
        const QRegularExpressionMatch m = QRegularExpression(
            QStringLiteral("The (\\w+(?: \\w+)?) permission was denied on the (object|column) '([^']+)'"
                           "(?: of the object '([^']+)')?(?:, database '([^']+)')?"),
            QRegularExpression::CaseInsensitiveOption).match(text);
        const QString right = m.hasMatch() ? QStringLiteral("the %1 right").arg(m.captured(1).toUpper()) : QStringLiteral("a right");
        // Without a match, the object is named from the tables in the failing statement, which may
        // be empty.
        QString object = namedObjects(error.statement());
        if (m.hasMatch()) {
            const QString table = m.captured(4).isEmpty() ? m.captured(3) : m.captured(4);
            // The database is prefixed only when the server named one.
            object = m.captured(5).isEmpty() ? table : m.captured(5) + QStringLiteral("..") + table;
            if (!m.captured(4).isEmpty())
                object = QStringLiteral("the column %1 of %2").arg(m.captured(3), object);
        }
        return advice(QStringLiteral("The server refuses the program's login %1 on %2.").arg(right, object), grant, error);
    }
    case errors::ProcedureNotFound:
        return advice(QStringLiteral("The server has no procedure %1.")
                          .arg(quoted(text, QStringLiteral("stored procedure '([^']+)'"))), install, error);
    case errors::InvalidObject:
        return advice(QStringLiteral("The server has no table or view %1.").arg(quoted(text, QStringLiteral("object name '([^']+)'"))),
                      install, error);
    case errors::InvalidColumn: {
        // The server names the column but not its table, so the statement's tables tell IT where
        // the column was looked for.
        const QString where = namedObjects(error.statement());
        return advice(QStringLiteral("The server has no column %1%2.")
                          .arg(quoted(text, QStringLiteral("column name '([^']+)'")),
                               where.isEmpty() ? QString() : QStringLiteral(" in ") + where),
                      install, error);
    }
    case errors::ItemNotFound:
        // A column the program reads by name that the server's table does not send.
        return advice(QStringLiteral("The server sent no column %1 where the program reads it.")
                          .arg(quoted(text, QStringLiteral("\\(([^)]+)\\)$"))),
                      install, error);
    case errors::DatabaseNotAccessible:
    case errors::CannotOpenDatabase:
        return advice(QStringLiteral("The program's login may not open the database %1.")
                          .arg(quoted(text, QStringLiteral("database [\"']([^\"']+)[\"']"))),
                      QStringLiteral("Ask the hospital's IT to give the login a user in that database (sql/README.md, "
                                     "\"Logins and rights\")."),
                      error);
    case errors::NoCurrentRecord:
        // Only a read that names its table says which row is missing.
        return error.source() == QLatin1String("Server setup") ? error.description() : QString();
    default:
        // An empty result tells callers that the error is not a lack in the server's setup.
        return QString();
    }
}

DbError noRowIn(const QString& table, const QString& what)
{
    // The source "Server setup" is what serverLackText checks for before passing this description
    // on.
    return DbError(errors::NoCurrentRecord,
                   QStringLiteral("The server's table %1 holds no row: the program needs %2 there. Ask the hospital's IT to add it.")
                       .arg(table, what),
                   QStringLiteral("Server setup"));
}

} // namespace db
