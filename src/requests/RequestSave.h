#pragma once
#include "requests/rules/RequestRules.h"

class Program;
namespace components {
class clsDrug;
}

// The request windows' prices and their save, as the windows run them.
namespace requests {

// The price of the item the drug component last found, by the account rule: an ID number ending
// in "B" is priced in or out by Check_IfHMO of the trimmed number; any other ID in.
QString AccountPrice(Program& program, const components::clsDrug& drug, const QString& idNum);
// By the patient kind: in for "I", out otherwise.
QString PatientKindPrice(const components::clsDrug& drug, const QString& patInOut);

// How a save ended.
enum class SaveResult { Saved, Refused, Cancelled, Failed };

// The save of a request grid: the checks (no data, bill closed, in the kind's order; a row with
// an item that is not complete), the second sign-in, then WriteRequestLines in one transaction
// on the user's connection, "Successfully Saved...". Messages go through the program's message box.
SaveResult SaveRequest(Program& program, const RequestKind& kind, const QList<RequestLine>& lines, SaveMode mode);

} // namespace requests
