#include "datasheet/chart/VitalSigns.h"
#include "platform/components/Components.h"
#include "platform/components/NurseActivity.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/program/ProgramAccess.h"
#include "platform/ui/DisplayText.h"

namespace datasheet::chart {

const char* const kVitalSignsFormat =
    "  |<Date / Time         |<Blood Pressure        |<Temperature |<Respiratory Rate|<Pulse Rate |<Encoder";

db::Recordset VitalSignReadings(Program& program, const QString& txtId)
{
    return components::clsRequest::GetRequests(program::connection(program), txtId, QStringLiteral("4"));
}

} // namespace datasheet::chart
