#pragma once
#include "assessment/rules/AssessmentRules.h"

class Program;

namespace assessment {

// The "Revenue Codes" pick list (frmSearch) for a typed department code: the chosen code, or
// nothing when the user left the list without a choice.
clsRevenueCode::PickList RevenueCodesPickList(Program& program);

} // namespace assessment
