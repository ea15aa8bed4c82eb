/*
 * Rules behind the assessment windows: validating a department code through the search-revenue
 * procedure, pricing grid lines with or without the stat mark-up, deciding from the server's date
 * whether a holiday or weekend rate applies, listing an exam's specimens, and stepping the rate
 * ticker's text. The free functions take the connection they need and keep no state between calls;
 * clsRevenueCode holds the fields of its last successful validation. ApplyStatMarkup gets the
 * mark-up case and the holiday price from its caller through callbacks, so it runs no query
 * itself.
 */
#include "assessment/rules/AssessmentRules.h"
#include "charges/rules/ChargeChecks.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/NumberText.h"
#include "platform/text/Numbers.h"
#include <QRegularExpression>

namespace assessment {

namespace {
const QString kSearchRevenue = QStringLiteral("Clinical_Area..spVelmor_SearchRevenue");
}

bool HasItems(const QString& withItems)
{
    return withItems.trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
}

QList<QPair<int, QString>> clsRevenueCode::LineCells() const
{
    return {{1, m_revenueId},
            {3, m_revenue},
            {7, m_withItems},
            {8, QStringLiteral("N")},
            {5, QStringLiteral("1")},
            {9, m_searchInventory ? QStringLiteral("Y") : QStringLiteral("N")},
            {10, m_locationId}};
}

clsRevenueCode::Outcome clsRevenueCode::ValidateRevenue(db::Connection& connection, const QString& code,
                                                        const PickList& pickList)
{
    // Example: a typed code that matches two rows in mode '1' goes on to mode '2'; if mode '2'
    // also returns nothing, the answer is NotFound and no pick list is shown.
    db::Recordset rs = connection.callProcedure(kSearchRevenue, {QStringLiteral("1"), code});
    if (rs.recordCount() != 1) {
        if (connection.callProcedure(kSearchRevenue, {QStringLiteral("2"), code}).eof())
            return Outcome::NotFound;
        // With no pick list given, a code that mode '2' finds is answered Cancelled, as if the
        // user had closed the list.
        const std::optional<QString> chosen = pickList ? pickList(code) : std::nullopt;
        if (!chosen)
            return Outcome::Cancelled;
        rs = connection.callProcedure(kSearchRevenue, {QStringLiteral("1"), *chosen});
        // A chosen code that is no longer there is as unknown as a typed one.
        if (rs.eof())
            return Outcome::NotFound;
    }
    m_revenueId = rs.value(QStringLiteral("RevenueID")).toString();
    m_revenue = rs.value(QStringLiteral("Revenue")).toString();
    m_withItems = rs.value(QStringLiteral("WithItems")).toString();
    // Any non-zero SearchInventory value counts as true; LineCells later writes it as "Y" or "N".
    m_searchInventory = rs.value(QStringLiteral("SearchInventory")).toInt() != 0;
    m_locationId = rs.value(QStringLiteral("LocationID")).toString();
    return Outcome::Found;
}

QList<Department> ActiveDepartments(db::Connection& connection)
{
    const db::Recordset rs = connection.openRecordset(QStringLiteral(
        "SELECT REVENUEID, ItemName as RevenueName FROM Build_File..tbCoRevenueCode where OnCoActive =  'Y'"));
    QList<Department> departments;
    // Columns are read by position, 0 the code and 1 the name, in the order the SELECT lists them.
    for (const QVariantList& row : rs.rows())
        departments.append({db::Recordset::toText(row.value(0)), db::Recordset::toText(row.value(1))});
    return departments;
}

int UpperKeyAscii(int keyAscii)
{
    // Zero and negative codes pass through unchanged; others are upper-cased as one UTF-16 unit,
    // so 97 ('a') gives 65 ('A').
    if (keyAscii <= 0)
        return keyAscii;
    return QChar(keyAscii).toUpper().unicode();
}

bool DoctorExists(db::Connection& connection, const QString& doctorCode)
{
    // The code is bound as a parameter, and any matching row counts as found.
    return !connection.openRecordset(QStringLiteral("Select DoctorID from Build_File..tbCoDoctor Where DoctorID = ?"),
                                     {doctorCode}).eof();
}

double LeadingNumber(const QString& text)
{
    return text::leadingValue(text);
}

double NumberOrZero(const QString& text)
{
    // Unlike LeadingNumber, "12abc" gives 0 here, because wholeValue yields no value and value_or
    // supplies 0.
    return text::wholeValue(text).value_or(0.0);
}

StatRates LoadStatRates(db::Connection& connection)
{
    StatRates r;
    const db::Recordset rs = connection.openRecordset(QStringLiteral(
        "select top 1 HemoStatRate, StatAndAfterFivePmRate, StatAndWeekendRate, MaxMarkupRate from HEMODIALYSIS..tbHemo_settings"));
    // With no settings row all four rates stay 0, so neither a ticked stat nor a line marked "Y"
    // adds any percentage.
    if (rs.eof())
        return r;
    r.HemoStatRate = rs.value(QStringLiteral("HemoStatRate")).toDouble();
    r.StatAndAfterFivePmRate = rs.value(QStringLiteral("StatAndAfterFivePmRate")).toDouble();
    r.StatAndWeekendRate = rs.value(QStringLiteral("StatAndWeekendRate")).toDouble();
    r.MaxMarkupRate = rs.value(QStringLiteral("MaxMarkupRate")).toDouble();
    return r;
}

QString ApplyStatMarkup(QList<AssessmentLine>& lines, bool statTicked, const StatRates& rates,
                        const std::function<QString()>& markupCase,
                        const std::function<double(const QString&, const QString&)>& firstRate)
{
    // Pricing works on a copy: the caller's lines are replaced only at the end, and only when no
    // amount was refused.
    QList<AssessmentLine> priced = lines;
    QString refusal;
    // A line's amount, rounded once as money; the first one the Amount column cannot hold is
    // refused, naming its row.
    const auto money = [&refusal](double amount, int row) {
        // Only the first refusal is kept; later lines are still priced into the copy, and the copy
        // is then dropped.
        if (refusal.isEmpty())
            refusal = text::computedAmountRefusal(amount, row);
        return text::formatNumber(amount, QStringLiteral("0.00"));
    };
    for (int i = 0; i < priced.size(); ++i) {
        AssessmentLine& line = priced[i];
        const int row = i + 1;
        if (line.Code.isEmpty())
            continue;
        // A doctor's fee keeps its typed amount, only re-read and reformatted to two decimals; its
        // Stat is left as it was.
        const bool doctorsFee = line.Department == QLatin1String("MD");
        if (doctorsFee) {
            line.Amount = money(LeadingNumber(line.Amount), row);
            continue;
        }
        const double q = LeadingNumber(line.Quantity);
        double p = LeadingNumber(line.Price);
        if (!line.PackageCode.isEmpty()) {
            // A package's line keeps the package's amount and is not marked up.
            line.Amount = money(line.Stored ? charges::PackageLineAmount(q, p, line.Stored) : charges::PackageLineAmount(q, p, LeadingNumber(line.Amount)),
                                row);
            // Forcing Stat to "N" keeps a package line from being counted as stat even when the
            // box is ticked.
            line.Stat = QStringLiteral("N");
            continue;
        }
        if (statTicked) {
            // The case is asked again for each line. "2" takes the after-five rate and "3" the
            // weekend rate. "1" and "4" to "7" replace the price with firstRate's and take the
            // maximum rate. Anything else keeps the line's own price at the hemo stat rate.
            // Example: quantity 2, price 100, rate 30 gives 200 + 60 = 260.00.
            const QString c = markupCase();
            double rate = rates.HemoStatRate;
            if (c == QLatin1String("2"))
                rate = rates.StatAndAfterFivePmRate;
            else if (c == QLatin1String("3"))
                rate = rates.StatAndWeekendRate;
            else if (c == QLatin1String("1") || c == QLatin1String("4") || c == QLatin1String("5") || c == QLatin1String("6")
                     || c == QLatin1String("7")) {
                p = firstRate(line.Department, line.Code);
                rate = rates.MaxMarkupRate;
            }
            line.Amount = money(q * p + p * q * rate / 100.0, row);
            line.Stat = QStringLiteral("Y");
        } else {
            const double base = q * p;
            // Unticked, a line marked "y" or "Y" still gets the hemo stat rate and is stored back
            // as upper-case "Y": quantity 1, price 50 and rate 10 give 55.00.
            if (line.Stat.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0) {
                line.Amount = money(base + base * rates.HemoStatRate / 100.0, row);
                line.Stat = QStringLiteral("Y");
            } else {
                line.Amount = money(base, row);
                line.Stat = QStringLiteral("N");
            }
        }
    }
    if (refusal.isEmpty())
        lines = priced;
    return refusal;
}

bool IsFixedHoliday(db::Connection& connection, const QDate& serverDate)
{
    db::Recordset rs = connection.openRecordset(
        QStringLiteral("Select HolidayDate from Build_File..tbcoHolidays where isFixed = 1"));
    // Only month and day are compared, so a fixed holiday recorded in any year matches; null or
    // unreadable dates are skipped.
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant v = rs.value(QStringLiteral("HolidayDate"));
        if (v.isNull())
            continue;
        const QDate d = db::Recordset::toDateTime(v).date();
        if (d.isValid() && d.month() == serverDate.month() && d.day() == serverDate.day())
            return true;
    }
    return false;
}

bool IsStatWeekendDay(const QDate& serverDate, const QString& clientName)
{
    const int day = serverDate.dayOfWeek();   // 6 Saturday, 7 Sunday
    if (clientName == QLatin1String("PQL"))
        return day == Qt::Sunday;
    if (clientName == QLatin1String("WRT"))
        return day == Qt::Saturday;
    return day == Qt::Saturday || day == Qt::Sunday;
}

bool IsHolidayStatToday(db::Connection& connection)
{
    // The date comes from the database server's clock, not the workstation's.
    const db::Recordset rs = connection.openRecordset(QStringLiteral("Select getdate() as Date"));
    if (rs.eof())
        return false;
    return IsFixedHoliday(connection, db::Recordset::toDateTime(rs.value(QStringLiteral("Date"))).date());
}

bool IsWeekendStatToday(db::Connection& connection, const QString& clientName)
{
    const db::Recordset rs = connection.openRecordset(QStringLiteral("select getdate() as Time from patient_data..tbhospitalinfo"));
    if (rs.eof())
        return false;
    return IsStatWeekendDay(db::Recordset::toDateTime(rs.value(QStringLiteral("Time"))).date(), clientName);
}

QString GetLabSectionID(db::Connection& connection, const QString& labExamId)
{
    const db::Recordset rs = connection.openRecordset(
        QStringLiteral("Select isnull(LabSectionID,'') LabSectionID from Build_File..tbcoLabExam where LabExamID = ?"), {labExamId});
    return rs.eof() ? QString() : rs.text(QStringLiteral("LabSectionID")).trimmed();
}

db::Recordset LabExamSpecimens(db::Connection& connection, const QString& labExamId)
{
    // The left join keeps a specimen ID that has no name row; its Specimen then comes back null.
    return connection.openRecordset(
        QStringLiteral("Select A.SpecimenID, B.Specimen from Build_File..tbcoLabSpecimenExam A "
                       "Left Outer Join Build_File..tbcoLabSpecimen B on A.SpecimenID = B.SpecimenID "
                       "where A.LabExamID = ? order by Specimen"),
        {labExamId});
}

QString TickerMessage(const QString& markupCase)
{
    if (markupCase == QLatin1String("7"))
        return QStringLiteral("Holiday Rate, Weekend Rate and After 5PM Rate are activated.");
    if (markupCase == QLatin1String("6"))
        return QStringLiteral("Holiday Rate and After 5PM Rate are activated.");
    if (markupCase == QLatin1String("5"))
        return QStringLiteral("Holiday Rate And Weekend Rate are activated.");
    if (markupCase == QLatin1String("4"))
        return QStringLiteral("Weekend Rate and After 5PM Rate are activated.");
    if (markupCase == QLatin1String("3"))
        return QStringLiteral("Weekend Rate is activated.");
    if (markupCase == QLatin1String("2"))
        return QStringLiteral("After 5PM Rate is activated.");
    if (markupCase == QLatin1String("1"))
        return QStringLiteral("Holiday Rate is activated.");
    return QString();
}

QString NextTickerCaption(const QString& caption, const QString& message)
{
    // Each tick shows one more character of the message: "" gives the first character, then the
    // first two. A caption equal to the whole message turns back to empty, so the ticker starts
    // over.
    if (caption == message)
        return QString();
    return message.left(caption.size() + 1);
}

} // namespace assessment
