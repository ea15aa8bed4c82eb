#pragma once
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

// Keys the pulse and respiratory-rate boxes keep: digits, "." and a blank.
bool RateKeyAllowed(QChar c);

// The 7 values of STATION..Nurse_UpdateVitalSigns, in order.
QVariantList VitalSignValues(const QString& txtId, const QDateTime& serverTime, const QString& bloodPressure,
                             const QString& temperature, const QString& pulse, const QString& respiratory,
                             const QString& employeeCode);
// Saves one reading in a transaction on the user's connection; an error rolls it back and is
// raised again.
void SaveVitalSigns(db::Connection& connection, const QVariantList& values);

} // namespace datasheet::chart
