#pragma once
#include <QString>
#include <QVariantList>

namespace db::servertext {

// The text SQL Server receives for what db::Connection does besides plain statements: the
// ODBC backend sends exactly these, and the statement log records them, whatever backend runs
// them, so that the check reads what the server would be sent.

QString begin();                                   // BEGIN TRANSACTION
QString commit();                                  // COMMIT TRANSACTION
QString rollback();                                // the outermost rollback, harmless when the server already rolled back
QString savepoint(const QString& name);            // SAVE TRANSACTION <name>
QString rollbackToSavepoint(const QString& name);  // back to a saved point while the transaction can still commit
QString use(const QString& database);              // USE [<database>]
QString dateFormat();                              // SET DATEFORMAT mdy: text dates read month first
// An application lock of the session in `database` (the server's own sp_getapplock, exclusive,
// owned by the session): its resource the first marker, how long to wait for it (ms) the
// second; answers one row, Granted (0 or 1 when held, below 0 when not).
QString applicationLock(const QString& database);
// Lets the session's application lock in `database` go (sp_releaseapplock): its resource the marker.
QString releaseApplicationLock(const QString& database);
// A statement as SQL Server receives it. Text is bound as nvarchar, which ranks above varchar:
// compared with a varchar key column, the server would convert the column and scan its index.
// Every marker compared with a key the contract names (its textkey lines: `alias.Column = ?`,
// a marker after `like`, `? = Column`, the table told by the statement's DB..table names and aliases)
// is cast to varchar, cast(? as varchar(8000)); nothing else changes.
QString statement(const QString& sql);
// A procedure call with its arguments bound in order.
QString exec(const QString& procedure, qsizetype argumentCount);
// A counter advanced by the first marker on the rows of `where` (its own markers follow),
// answering the new value through a table variable.
QString counter(const QString& table, const QString& column, const QString& where);

// The type each value is bound with, as the ODBC backend binds it: "nvarchar", "int", "bigint",
// "float", "datetime", "varbinary", or "null" for a null (it matches any column). Comma-separated,
// in the order of the markers; never a value.
QString argumentTypes(const QVariantList& values);

} // namespace db::servertext
