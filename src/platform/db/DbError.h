#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// A failure reported by the database layer: a statement the server refused,
// a field that is not in a result, a connection that cannot be opened.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& description, const QString& source = QStringLiteral("Database"));
    QString description() const { return m_description; }
    QString source() const { return m_source; }

private:
    QString m_description;
    QString m_source;
};

} // namespace db
