#include "platform/program/rules/NumberArgument.h"
#include "platform/db/DbError.h"
#include "platform/text/NumberText.h"

namespace program {

double numberArgument(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0;
    if (const std::optional<double> value = text::strictNumber(text))
        return *value;
    throw db::DbError(db::errors::ConversionFailed, QStringLiteral("Error converting data type varchar to numeric."));
}

} // namespace program
