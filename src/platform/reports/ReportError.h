#pragma once
#include <QString>
#include <stdexcept>

namespace reports {

// A failure of the report engine: a report file that cannot be found or read, a table location
// that cannot be rewritten, a subreport the report does not have, a value of the wrong type.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& description)
        : std::runtime_error(description.toLocal8Bit().toStdString()), m_description(description)
    {
    }
    QString description() const { return m_description; }

private:
    QString m_description;
};

} // namespace reports
