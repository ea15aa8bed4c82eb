#include "platform/db/DbError.h"

namespace db {

DbError::DbError(const QString& description, const QString& source) : DbError(0, description, source) {}

DbError::DbError(int number, const QString& description, const QString& source)
    : std::runtime_error(description.toStdString()), m_description(description), m_source(source), m_number(number)
{
}

} // namespace db
