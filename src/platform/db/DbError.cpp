/*
 * Builds database failures and their texts: userText chooses the user's words by priority and
 * number, logText joins everything for the log, withRetryAdvice swaps the closing advice.
 */
#include "platform/db/DbError.h"

namespace db {

// Number 0 matches none of the is… checks, so userText falls back to the description.
DbError::DbError(const QString& description, const QString& source) : DbError(0, description, source) {}

DbError::DbError(int number, const QString& description, const QString& source)
    : std::runtime_error(description.toStdString()), m_description(description), m_source(source), m_number(number)
{
}

QString DbError::userText() const
{
    // Words given by tellAs win over any number, a lock conflict included.
    if (!m_told.isEmpty())
        return m_told;
    if (isDiskFull())
        return QStringLiteral("The disk holding the data folder is full.");
    if (isReadOnly())
        return QStringLiteral("The data folder is read-only.");
    if (isLockConflict())
        return QStringLiteral("Another station is saving; try again.");
    return m_description;
}

QString DbError::logText() const
{
    QString text = QStringLiteral("%1 error %2: %3").arg(m_source).arg(m_number).arg(m_description);
    if (!m_statement.isEmpty())
        text += QStringLiteral(" [statement: %1]").arg(m_statement);
    return text;
}

QString startAgainAdvice()
{
    return QStringLiteral("then start the program again.");
}

QString withRetryAdvice(const QString& text, const QString& retry)
{
    QString told = text;
    // replace changes every occurrence in the copy; a text without the advice comes back
    // unchanged.
    return told.replace(startAgainAdvice(), retry);
}

} // namespace db
