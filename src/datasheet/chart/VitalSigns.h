#pragma once
#include "platform/db/Recordset.h"
#include <QChar>
#include <QDateTime>
#include <QStringList>

class Program;

namespace datasheet::chart {

// The masked boxes' empty forms: what an untouched blood-pressure or temperature box reads.
inline const QString kEmptyBloodPressure = QStringLiteral("   /   ");
inline const QString kEmptyTemperature = QStringLiteral("  .  ");

// The history grid's format text and its column widths beyond column 0's (twips).
extern const char* const kVitalSignsFormat;
inline constexpr int kVitalSignsExtraWidths[6] = {1900, 1200, 1050, 1250, 950, 750};

// Get_VitalSigns's data: the stay's readings (kind "4" of the nurse-activity requests).
db::Recordset VitalSignReadings(Program& program, const QString& txtId);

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
void SaveVitalSigns(Program& program, const QVariantList& values);

} // namespace datasheet::chart
