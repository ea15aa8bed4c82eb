#pragma once
#include "datasheet/rules/VitalSigns.h"
#include <QString>

class Program;
namespace db {
class Recordset;
}

namespace datasheet::chart {

// The history grid's format text and its column widths beyond column 0's (twips).
extern const char* const kVitalSignsFormat;
inline constexpr int kVitalSignsExtraWidths[6] = {1900, 1200, 1050, 1250, 950, 750};

// Get_VitalSigns's data: the stay's readings (kind "4" of the nurse-activity requests).
db::Recordset VitalSignReadings(Program& program, const QString& txtId);

} // namespace datasheet::chart
