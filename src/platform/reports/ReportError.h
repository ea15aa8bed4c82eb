#pragma once
#include "platform/ui/ToldError.h"
#include <QString>

namespace reports {

// A failure of the report engine: a report file that cannot be found or read, a table location
// that cannot be rewritten, a subreport the report does not have, a value of the wrong type.
// Nothing of the report was printed: a handler that meets one tells it and the program goes on.
class ReportError : public ui::ToldError {
public:
    explicit ReportError(const QString& description) : ui::ToldError(description) {}
    QString description() const { return text(); }
};

// A report file's path as messages show it: one kind of separator throughout, the platform's own,
// also where the program wrote it with backslashes ("<program folder>\Reports\Chargeslip.RPT"),
// as a report file is found whichever separator its path is written with.
QString shownPath(const QString& path);

} // namespace reports
