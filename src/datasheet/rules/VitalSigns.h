#pragma once
#include "platform/text/NumberText.h"
#include <QChar>
#include <QDateTime>
#include <QString>
#include <QVariantList>

namespace db {
class Connection;
}

namespace datasheet::chart {

// The masked boxes' empty forms: what an untouched blood-pressure or temperature box reads.
inline const QString kEmptyBloodPressure = QStringLiteral("   /   ");
inline const QString kEmptyTemperature = QStringLiteral("  .  ");

// A reading may be saved once the blood pressure and the temperature were typed.
bool VitalSignsComplete(const QString& bloodPressure, const QString& temperature);

// The number a pulse or respiratory-rate box holds (`what` it is called): 0 or more, with at most
// two decimals, no longer than the station's text column of ten characters.
text::NumberField VitalRateField(const QString& what);

// The 7 values of STATION..Nurse_UpdateVitalSigns, in order.
QVariantList VitalSignValues(const QString& txtId, const QDateTime& serverTime, const QString& bloodPressure,
                             const QString& temperature, const QString& pulse, const QString& respiratory,
                             const QString& employeeCode);
// Saves one reading in a transaction on the user's connection; an error rolls it back and is
// raised again.
void SaveVitalSigns(db::Connection& connection, const QVariantList& values);

} // namespace datasheet::chart
