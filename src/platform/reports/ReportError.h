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

// A report file's path as messages show it: one kind of separator throughout, the platform's own,
// also where the program wrote it with backslashes ("<program folder>\Reports\Chargeslip.RPT"),
// as a report file is found whichever separator its path is written with.
QString shownPath(const QString& path);

} // namespace reports
