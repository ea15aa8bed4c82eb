#include "platform/db/DbError.h"

namespace db {

DbError::DbError(const QString& description, const QString& source)
    : std::runtime_error(description.toStdString()), m_description(description), m_source(source)
{
}

} // namespace db
