#pragma once
#include <QDateTime>
#include <QString>
#include <QVariantList>

class Program;

namespace pricing {

// What the System Settings window shows: its switches, its ten rate boxes as typed and its four
// weekend times.
struct SettingsEntries {
    bool stat = false;          // chkOPStatRate
    bool holiday = false;       // chkHolidayRate
    bool afterFive = false;     // chkAfterFivePmRate
    bool weekend = false;       // chkWeekendRate
    bool chemOnly = false;      // optChemOnly selected
    bool assessment = false;    // chkAssessment
    bool postCharge = false;    // chkPostCharge
    bool showSpecimen = false;  // chkShowSpecimen
    QString statRate, holidayRate, afterFivePmRate, weekendRate, maximumRate, statAfterFive, statWeekend,
        holidayWeekend, holidayAfterFive, afterFiveWeekend;
    QDateTime saturdayStart, saturdayEnd, sundayStart, sundayEnd;
};

// The outcome of the checks: the eight switch texts ("1" or "0") and, for the first failing
// check, its message and the box that takes the focus (by objectName).
struct SettingsCheck {
    bool ok = true;
    QString message;
    QString focus;
    QString stat = QStringLiteral("0"), holiday = QStringLiteral("0"), afterFive = QStringLiteral("0"),
            weekend = QStringLiteral("0"), chemOnly = QStringLiteral("0"), allRevenues = QStringLiteral("0"),
            assessment = QStringLiteral("0"), postCharge = QStringLiteral("0");
};

// Every ticked rate needs a value other than the exact text "0", checked in a fixed order; the
// first failure stops the checks.
SettingsCheck ValidateSettings(const SettingsEntries& entries);

// The 23 values of Hemodialysis..spHEmo_SaveSettings, in its order. The weekend times go as
// "MM/dd/yyyy hh:mm:ss AM/PM" whatever the workstation's settings.
QVariantList SaveSettingsArguments(const SettingsEntries& entries, const SettingsCheck& check);

void SaveSettings(Program& program, const QVariantList& arguments);

} // namespace pricing
