#include "datasheet/chart/VitalSigns.h"
#include "platform/components/Components.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DisplayText.h"
#include "platform/program/Program.h"

namespace datasheet::chart {

const char* const kVitalSignsFormat =
    "  |<Date / Time         |<Blood Pressure        |<Temperature |<Respiratory Rate|<Pulse Rate |<Encoder";

db::Recordset VitalSignReadings(Program& program, const QString& txtId)
{
    return components::clsRequest::GetRequests(program.connection(), txtId, QStringLiteral("4"));
}

bool VitalSignsComplete(const QString& bloodPressure, const QString& temperature)
{
    return bloodPressure != kEmptyBloodPressure && temperature != kEmptyTemperature;
}

bool RateKeyAllowed(QChar c) { return QStringLiteral("1234567890. ").contains(c); }

QVariantList VitalSignValues(const QString& txtId, const QDateTime& serverTime, const QString& bloodPressure,
                             const QString& temperature, const QString& pulse, const QString& respiratory,
                             const QString& employeeCode)
{
    return {txtId, ui::usLocale().toString(serverTime, QStringLiteral("MM/dd/yyyy hh:mm:ss AP")), bloodPressure, temperature,
            pulse, respiratory, employeeCode};
}

void SaveVitalSigns(Program& program, const QVariantList& values)
{
    db::Connection& c = program.connection();
    db::Transaction t(c);
    c.callProcedure(QStringLiteral("STATION..Nurse_UpdateVitalSigns"), values);
    t.commit();
}

} // namespace datasheet::chart
