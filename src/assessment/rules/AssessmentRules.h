#pragma once
#include "charges/rules/ChargeChecks.h"
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>
#include <functional>

namespace db {
class Connection;
class Recordset;
}

namespace assessment {

// ---- Department codes --------------------------------------------------------------------

// A department's items flag (`WithItems`, kept in a line's column 7): "Y" says its charges are
// items looked up by their codes and priced. It is read as the server compares text, blind to case
// and to trailing blanks ("y" and "Y " are "Y"); any other value ("N", empty, null) says the
// department is charged by the amount typed. Every entry and every save reads the flag so.
bool HasItems(const QString& withItems);

// The department (revenue code) a grid line was validated against. Each window keeps one and
// reads it only after ValidateRevenue answered Found.
class clsRevenueCode {
public:
    enum class Outcome { Found, NotFound, Cancelled };
    // Shows the "Revenue Codes" pick list for the typed code and answers the chosen code, or
    // nothing when the user cancelled.
    using PickList = std::function<std::optional<QString>(const QString& criteria)>;

    // Mode '1' with the code as typed; one row is the answer. None or several: mode '2' decides
    // between "not found" and the pick list, whose choice is looked up again in mode '1'.
    // A failed validation keeps the fields of the last successful one.
    Outcome ValidateRevenue(db::Connection& connection, const QString& code, const PickList& pickList);

    QString RevenueID() const { return m_revenueId; }
    QString Revenue() const { return m_revenue; }
    QString WithItems() const { return m_withItems; }
    bool SearchInventory() const { return m_searchInventory; }
    QString LocationID() const { return m_locationId; }
    // What the older entry grids write into a line for the department, by column and in this
    // order: the code (1), its name (3), the with-items flag (7), "N" (8), a quantity of 1 (5),
    // "Y" or "N" for the inventory search (9) and the stock location (10).
    QList<QPair<int, QString>> LineCells() const;

private:
    QString m_revenueId, m_revenue, m_withItems, m_locationId;
    bool m_searchInventory = false;
};

// The departments open for assessment (Build_File..tbCoRevenueCode marked OnCoActive 'Y'),
// in the table's order: each one's code and name.
struct Department {
    QString RevenueID;
    QString RevenueName;
};
QList<Department> ActiveDepartments(db::Connection& connection);

// The upper-case key code of a typed character (0 stays 0, Enter stays Enter).
int UpperKeyAscii(int keyAscii);
// True when the doctor master holds the code.
bool DoctorExists(db::Connection& connection, const QString& doctorCode);

// ---- Stat mark-up --------------------------------------------------------------------------

// One grid line as the mark-up and the save see it: the cells' texts.
struct AssessmentLine {
    QString Department;   // column 1
    QString Code;         // column 2
    QString Particular;   // column 3
    QString Price;        // column 4
    QString Quantity;     // column 5
    QString Amount;       // column 6
    QString Stat;         // column 11: "Y" or "N"
    QString Specimen;     // column 12
    QString PackageCode;  // the package the line belongs to; empty for a line entered by hand
    QString Stock;        // column 9: "Y" where the department's entry marked it a stock department
    // A package's line: the stored row it was loaded from (nothing for a line entered by hand).
    std::optional<charges::StoredPackageLine> Stored = std::nullopt;
    QString Items = QString();   // column 7: the department's items flag, as its entry showed it
};

// The value of a cell the program holds, as the grids read it (text::leadingValue): "1,500.00" is
// 1500, "12abc" 12, "" and "abc" 0. What a save binds is read by text::readNumber instead.
double LeadingNumber(const QString& text);
// A cell's text as a number when the whole text is one (blanks around it allowed), else 0.
double NumberOrZero(const QString& text);

// The stat percentages of the settings row (0 when it has no row).
struct StatRates {
    double HemoStatRate = 0, StatAndAfterFivePmRate = 0, StatAndWeekendRate = 0, MaxMarkupRate = 0;
};
StatRates LoadStatRates(db::Connection& connection);

// Re-prices every line with a code. Ticked: every line but doctor's fees ("MD") at the stat
// percentage of the case `markupCase` answers (asked per line), marked "Y"; the holiday cases
// price from `firstRate`. Clear: Quantity x Price, with the plain stat percentage on lines
// marked "Y"/"y". Doctor's fees are only reformatted. Each amount is rounded once as money. An
// amount the Amount column cannot hold is refused at its line: the answer names its row (the
// first such line, counted from 1) and no line changes; empty when every line was priced. A
// package's line takes no mark-up: it is charged the amount of the stored row it carries
// (charges::PackageLineAmount) while it shows the quantity and price stored, else as any line;
// one given without its stored row keeps the amount it shows while that amount gives its price.
QString ApplyStatMarkup(QList<AssessmentLine>& lines, bool statTicked, const StatRates& rates,
                     const std::function<QString()>& markupCase,
                     const std::function<double(const QString& department, const QString& code)>& firstRate);

// ---- Stat days and the rate ticker --------------------------------------------------------

// True when a fixed holiday of Build_File..tbcoHolidays falls on the date's month and day.
bool IsFixedHoliday(db::Connection& connection, const QDate& serverDate);
// The stat weekend days by client code: "PQL" Sunday only, "WRT" Saturday only, else both.
bool IsStatWeekendDay(const QDate& serverDate, const QString& clientName);
// The server's date is a fixed holiday (false when the server answers no date).
bool IsHolidayStatToday(db::Connection& connection);
// The server's date is a stat weekend day of the client; read with the hospital row, so that
// without a hospital row it is none.
bool IsWeekendStatToday(db::Connection& connection, const QString& clientName);

// ---- Specimens -----------------------------------------------------------------------------

// The laboratory section of an exam, trimmed; "" when the exam is unknown or has none.
QString GetLabSectionID(db::Connection& connection, const QString& labExamId);
// The specimens an exam may be taken from (SpecimenID, Specimen), by name.
db::Recordset LabExamSpecimens(db::Connection& connection, const QString& labExamId);
// The ticker's message for a mark-up case ("" for "X" and anything unknown).
QString TickerMessage(const QString& markupCase);
// The caption after one tick: empty after the whole message, else one character more.
QString NextTickerCaption(const QString& caption, const QString& message);

} // namespace assessment
