#pragma once
#include "platform/program/ChartValues.h"
#include <QMap>
#include <QString>

class Program;
namespace db {
class Connection;
}

// The nurse's patient chart on the datasheet: its banner, its profile, vital-sign, clinical
// summary and summary-of-medicines tabs.
namespace datasheet::chart {

// The hospital's name and address as the datasheet prints them (the clinical summary's title).
// Nothing writes them, so both stay empty.
struct DatasheetTexts {
    QString HospitalNameText;
    QString HospitalAddressText;
};

// Texts for the chart's boxes and labels, by the box's name ("txtPatient", "txtAdiet", ...).
// A box that is not named keeps what it shows.
using BoxTexts = QMap<QString, QString>;

// Empties the hidden values for a new opening of the datasheet.
void ResetChartValues(Program& program);

// The banner's patient name: last name, " ,", first name, " ", middle name, each right-trimmed
// (REYES ,ANA LIM).
QString BannerName(const QString& last, const QString& first, const QString& middle);

} // namespace datasheet::chart
