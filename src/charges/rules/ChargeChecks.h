#pragma once
#include "platform/text/NumberText.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

namespace charges {

// Item and account checks. Each runs one statement on the connection it is given (the user
// component's), every value bound as a parameter.

bool IsPNFItem(db::Connection& connection, const QString& itemCode);
bool IsValidPHICPatient(db::Connection& connection, const QString& idNum);
bool CheckClassificationType(db::Connection& connection, const QString& itemCode);
bool ChargeSlipExists(db::Connection& connection, const QString& slipNumber);
// "" when the location is not found or its type is null.
QString GetInventoryType(db::Connection& connection, const QString& locationId);
// The open (not discharged) admission or registration has a billing date: its bill is closed.
bool IsBillingDateSet(db::Connection& connection, const QString& idNum);
// The department's inventory location when it keeps stock; nothing when it has no revenue row
// or no location.
std::optional<QString> StockLocationOf(db::Connection& connection, const QString& departmentCode);
// "Y" when the patient is priced at the in-patient selling price; "N" otherwise.
QString GetIPDPriceFlag(db::Connection& connection, const QString& idNum);

// Look-ups of the Post Charges window.
// The item's quantity on hand at the location (0 when there is no stock row).
double GetStockOnHand(db::Connection& connection, const QString& itemCode, const QString& locationId);
// The words that refuse a quantity above what the item's location has on hand.
QString AboveStockRefusal(double onHand);
// The same at a save, naming the grid's row and its line (its code and description).
QString AboveStockRefusalAtRow(int row, const QString& lineName, double onHand);
bool isRevenueMedicine(db::Connection& connection, const QString& departmentCode);
bool Check_IfICURate(db::Connection& connection, const QString& idNum);
double GetICURate(db::Connection& connection, const QString& itemCode);
bool Check_IfERRate(db::Connection& connection, const QString& idNum);
double GetERRate(db::Connection& connection, const QString& itemCode);
// The registration's account number is not numeric. A number without a registration is no HMO.
bool Check_IfHMO(db::Connection& connection, const QString& idNum);
double GetHMORate(db::Connection& connection, const QString& departmentCode, const QString& itemCode);
bool Check_IfPatientHMO(db::Connection& connection, const QString& idNum);
// The socialized rate of the class ("A".."J", "HMOICURATE"); 0 for another class or no row.
double GetSocializedPricing(db::Connection& connection, const QString& departmentCode, const QString& itemCode,
                            const QString& classCode);
// The patient master's senior-citizen mark.
bool IsSeniorCitizen(db::Connection& connection, const QString& hospNum);
// The employee's cancel right; nothing when the employee has no settings row.
std::optional<bool> CancelChargesRight(db::Connection& connection, const QString& employeeId);
// The stat mark-up percentage (0 without a settings row).
double HemoStatRate(db::Connection& connection);

// The requesting doctor the Post Charges window starts with: the stay's doctor code (the
// registration's for an out-patient, the attending doctor's for an admission) and the name
// ("Dr. " and the name; "" when the name is null). Nothing when the stay has no doctor row.
struct StayDoctor {
    QString id;
    QString name;
};
std::optional<StayDoctor> GetStayDoctor(db::Connection& connection, const QString& idNum, bool outPatient);
// The room of an admission; nothing when the admission is not found.
std::optional<QString> GetAdmissionRoom(db::Connection& connection, const QString& idNum);

// A package is charged whole or refused whole. Why one of its lines cannot be charged: each of
// its numbers that its cell's reader refuses (the quantity first, then the amount), and a
// quantity that reads as 0 on any line but a doctor's fee (department "MD"). Empty when the
// line reads.
struct PackageLineNumber {
    QString text;
    text::NumberField field;
};
QStringList PackageLineRefusals(const QString& lineName, const QString& department, const std::optional<PackageLineNumber>& quantity,
                                const std::optional<PackageLineNumber>& amount);
QString PackageZeroQuantityRefusal(const QString& lineName);
// The one message of a refused package, naming each refused line and its cause.
QString PackageRefusedMessage(const QString& packageName, const QStringList& causes);

// A line a stored package put into a grid is charged the amount the package stored. Its unit
// price is shown as that amount over its quantity (over 1 for a quantity of 0) to the price
// column's four decimals, so that the quantity times the price shown may be cents off the amount
// (1,000.00 for 300 shows 3.3333, and 300 times 3.3333 is 999.99). Whenever a window computes the
// line's amount again (its quantity or price entered, a stat mark-up), the line keeps the amount
// it shows while it still shows the quantity and the price of that amount; a quantity or price
// changed since is charged as on any line, the quantity times the price rounded once as money.
// A package line takes no stat mark-up.
bool KeepsStoredAmount(double quantity, double price, double amount);
double PackageLineAmount(double quantity, double price, double amount);

// A line of a stored package as the package kept it when the line was loaded (its own row, not
// another of the same item): its department, its item (empty on a line charged by its amount
// alone), its quantity and its amount. A grid's line loaded from a package carries it beside its
// cells from the load on (ui::FlexGrid::setRowData), whatever the package's rows become meanwhile
// (edited, deleted, another station's builder).
struct StoredPackageLine {
    QString department, itemCode;
    double quantity = 0, amount = 0;
    // The unit price a grid shows for it: the amount over the quantity (over 1 for a quantity of
    // 0), to the price column's four decimals.
    double price() const;
    // As a grid's line carries it.
    QVariant carried() const;
    // The stored row a grid's line carries (its row's data), while the line still shows the
    // department and the item it was loaded with; nothing for a line that carries none (entered by
    // hand) or that shows another department or item since.
    static std::optional<StoredPackageLine> carriedBy(const QVariant& data, const QString& department, const QString& itemCode);
};
// The amount of a package's line that shows this quantity and price: the amount its stored row
// keeps while it shows the quantity stored and the price that amount gives; any other quantity or
// price (a package of 500 units for 10.00 retyped to 501) is charged as any line, the quantity
// times the price rounded once as money. A line that carries no stored row is charged so too.
double PackageLineAmount(double quantity, double price, const std::optional<StoredPackageLine>& stored);

} // namespace charges
