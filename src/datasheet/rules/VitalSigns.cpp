/*
 * Checks that a vital-signs reading was typed, describes the numbers the pulse and
 * respiratory-rate boxes may hold, puts the seven values of the station's update procedure in
 * order and sends them in a transaction.
 */
#include "datasheet/rules/VitalSigns.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/text/Dates.h"

namespace datasheet::chart {

bool VitalSignsComplete(const QString& bloodPressure, const QString& temperature)
{
    // A box still equal to its mask's empty form was not typed in; a partly typed box such as "
    // 12/   " differs from "   /   " and so counts as complete.
    return bloodPressure != kEmptyBloodPressure && temperature != kEmptyTemperature;
}

text::NumberField VitalRateField(const QString& what)
{
    // Nine digits with two decimals are written in at most ten characters ("9999999.99").
    return {text::NumericColumn{9, 2}, 2, what};
}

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
