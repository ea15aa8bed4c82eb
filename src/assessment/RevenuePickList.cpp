/*
 * Builds the callback that shows the shared search window as a "Revenue Codes" pick list. Each
 * call fills the window's properties, shows it modally, and returns the chosen code only when the
 * window marked the search valid.
 */
#include "assessment/RevenuePickList.h"
#include "platform/ui/WindowHost.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/frmSearch.h"

namespace assessment {

clsRevenueCode::PickList RevenueCodesPickList(Program& program)
{
    return [&program](const QString& criteria) -> std::optional<QString> {
        program::frmSearchProperties& props = program::frmSearch::properties(program);
        props.SearchCaption = QStringLiteral("Revenue Codes");
        props.Criteria = criteria;
        props.DisableSearch = false;
        // Valid is reset before the window is shown, so a result left from an earlier search is
        // never returned when the user leaves without a choice.
        props.Valid = false;
        program::host(program).showModal(&program::window<program::frmSearch>(program));
        return props.Valid ? std::optional<QString>(props.ResultCode) : std::nullopt;
    };
}

} // namespace assessment
