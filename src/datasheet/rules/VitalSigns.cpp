#include "datasheet/rules/VitalSigns.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/text/Dates.h"

namespace datasheet::chart {

bool VitalSignsComplete(const QString& bloodPressure, const QString& temperature)
{
    return bloodPressure != kEmptyBloodPressure && temperature != kEmptyTemperature;
}

bool RateKeyAllowed(QChar c) { return QStringLiteral("1234567890. ").contains(c); }

QVariantList VitalSignValues(const QString& txtId, const QDateTime& serverTime, const QString& bloodPressure,
                             const QString& temperature, const QString& pulse, const QString& respiratory,
                             const QString& employeeCode)
{
    return {txtId, text::boundDateTime(serverTime), bloodPressure, temperature,
            pulse, respiratory, employeeCode};
}

void SaveVitalSigns(db::Connection& c, const QVariantList& values)
{
    db::Transaction t(c);
    c.callProcedure(QStringLiteral("STATION..Nurse_UpdateVitalSigns"), values);
    t.commit();
}

} // namespace datasheet::chart
