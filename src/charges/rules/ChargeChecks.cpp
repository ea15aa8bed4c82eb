/*
 * Runs the charging checks and lookups, each one statement or procedure with bound parameters, and
 * turns empty results into defaults: false, 0, "" or nothing. It also holds the package-line rules
 * that need no database. These read a line's numbers into refusal messages and decide whether a
 * line keeps the amount its stored package recorded or is repriced as quantity times price. A
 * StoredPackageLine travels in a grid row's data through carried and is given back by carriedBy
 * only while the row shows the same department and item.
 */
#include "charges/rules/ChargeChecks.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/NumberText.h"
#include "platform/text/Numbers.h"

namespace charges {

namespace {

db::Recordset open(db::Connection& connection, const QString& sql, const QVariantList& params)
{
    return connection.openRecordset(sql, params);
}

// A procedure answers yes when it returns at least one row; the row's contents are never read.
bool answersRows(db::Connection& connection, const QString& procedure, const QString& value)
{
    return !connection.callProcedure(procedure, {value}).isEmpty();
}

// No row reads as 0, so callers cannot tell a missing row from a stored zero.
double firstNumber(const db::Recordset& rs, const QString& column)
{
    return rs.isEmpty() ? 0 : rs.number(column);
}

// Shared by the ICU, ER, HMO and socialized lookups; the ICU and ER rates always look in section
// "ON", while HMO and socialized pricing use the caller's department.
const QString kOtherRevenue = QStringLiteral(
    "Select * from BUILD_FILE..TbCoOtherRevenue Where OtherSectionID = ? And OtherRevenueID = ?");

} // namespace

bool IsPNFItem(db::Connection& connection, const QString& itemCode)
{
    return answersRows(connection, QStringLiteral("Station..CheckIfPNF"), itemCode);
}

bool IsValidPHICPatient(db::Connection& connection, const QString& idNum)
{
    return answersRows(connection, QStringLiteral("Station..CheckIfValidPHICPatient"), idNum);
}

bool CheckClassificationType(db::Connection& connection, const QString& itemCode)
{
    // The code is trimmed before the call, while IsPNFItem and IsValidPHICPatient pass their value
    // as given.
    return answersRows(connection, QStringLiteral("Hemodialysis..CheckClassificationType"), itemCode.trimmed());
}

bool ChargeSlipExists(db::Connection& connection, const QString& slipNumber)
{
    return answersRows(connection, QStringLiteral("laboratory..Verifiy_Chargeslip"), slipNumber.trimmed());
}

QString GetInventoryType(db::Connection& connection, const QString& locationId)
{
    const db::Recordset rs = open(connection, QStringLiteral(
        "Select Isnull(InventoryType,'') As InventoryType From INVENTORY..tbInvLocation Where LocationID = ?"),
        {locationId.trimmed()});
    // A missing location gives "", and the query's Isnull turns a null type into "" too.
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("InventoryType"));
}

bool IsBillingDateSet(db::Connection& connection, const QString& idNum)
{
    // The id picks the table: a numeric id such as "12345" is looked up among admissions
    // (tbpatient), any other among out-patient registrations; only rows without a dcrdate count.
    const QString sql = text::isNumeric(idNum)
        ? QStringLiteral("Select Idnum, BillingDate from PATIENT_DATA..tbpatient where idnum = ? and dcrdate is null")
        : QStringLiteral("Select Idnum, BillingDate from PATIENT_DATA..tbOutpatient where idnum = ? and dcrdate is null");
    const db::Recordset rs = open(connection, sql, {idNum});
    // False both when no open row exists and when the open row's BillingDate is null.
    return !rs.isEmpty() && !rs.isNull(QStringLiteral("BillingDate"));
}

std::optional<QString> StockLocationOf(db::Connection& connection, const QString& departmentCode)
{
    const db::Recordset rs = open(connection, QStringLiteral(
        "Select isnull(locationid,'') AS LocationID from BUILD_FILE..tbCoRevenueCode where revenueid = ?"),
        {departmentCode.trimmed()});
    // Isnull turns a null location into "", so no revenue row and a blank location both give
    // nothing.
    if (rs.isEmpty())
        return std::nullopt;
    const QString location = rs.text(QStringLiteral("LocationID"));
    if (location.isEmpty())
        return std::nullopt;
    return location;
}

QString GetIPDPriceFlag(db::Connection& connection, const QString& idNum)
{
    const db::Recordset rs = open(connection, QStringLiteral(
        "SELECT isnull(HEMODIALYSIS.dbo.fn_HemoIPDPrice(?),'N') as IPDPrice"), {idNum});
    // A missing row also reads as "N", the same answer the query's Isnull gives for a null result.
    return rs.isEmpty() ? QStringLiteral("N") : rs.text(QStringLiteral("IPDPrice"));
}

double GetStockOnHand(db::Connection& connection, const QString& itemCode, const QString& locationId)
{
    const db::Recordset rs = open(connection, QStringLiteral(
        "select isnull(OnHand,0)Onhand from INVENTORY..tbinvent where ItemID = ? and LocationID = ?"),
        {itemCode, locationId});
    // Isnull turns a null OnHand into 0 and firstNumber gives 0 without a row, so an item unknown
    // at the location reads as nothing on hand.
    return firstNumber(rs, QStringLiteral("Onhand"));
}

QString AboveStockRefusal(double onHand)
{
    return QStringLiteral("Available stockOnhand for this item is : (") + text::plainNumber(onHand)
        + QStringLiteral(") \r\n Please enter quantity not greater than the stock onhand");
}

QString AboveStockRefusalAtRow(int row, const QString& lineName, double onHand)
{
    // The line name is trimmed and set in parentheses after the row's place, ahead of
    // AboveStockRefusal's words.
    return text::rowPlace(row) + QStringLiteral(" (") + lineName.trimmed() + QStringLiteral("): ") + AboveStockRefusal(onHand);
}

bool isRevenueMedicine(db::Connection& connection, const QString& departmentCode)
{
    // A department counts as medicine only when its revenue row has StockCardRevenueID 'PH'.
    return !open(connection, QStringLiteral(
        "SELECT 1 FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = ? AND StockCardRevenueID = 'PH'"),
        {departmentCode}).isEmpty();
}

bool Check_IfICURate(db::Connection& connection, const QString& idNum)
{
    const db::Recordset rs = open(connection, QStringLiteral(
        "Select B.StationID From PATIENT_DATA..tbPatient A INNER JOIN BUILD_FILE..TbCoRoom B ON A.RoomID = B.RoomID"
        " Where A.IdNum = ?"), {idNum});
    // An id with no admission row, or whose room has no room row because of the inner join, is not
    // ICU-rated.
    if (rs.isEmpty())
        return false;
    const QString station = rs.text(QStringLiteral("StationID"));
    // Stations ICU, NUR and PICU all take the ICU rate; the comparison is exact, so any other
    // spelling or case of StationID gives false.
    return station == QLatin1String("ICU") || station == QLatin1String("NUR") || station == QLatin1String("PICU");
}

double GetICURate(db::Connection& connection, const QString& itemCode)
{
    return firstNumber(open(connection, kOtherRevenue, {QStringLiteral("ON"), itemCode}), QStringLiteral("IcuRate"));
}

bool Check_IfERRate(db::Connection& connection, const QString& idNum)
{
    // Any out-patient registration row counts, whatever its ERNum holds.
    return !open(connection, QStringLiteral("Select ERNum from PATIENT_DATA..tboutpatient where IDNum = ?"), {idNum}).isEmpty();
}

double GetERRate(db::Connection& connection, const QString& itemCode)
{
    return firstNumber(open(connection, kOtherRevenue, {QStringLiteral("ON"), itemCode}), QStringLiteral("RateI"));
}

bool Check_IfHMO(db::Connection& connection, const QString& idNum)
{
    const db::Recordset rs = open(connection, QStringLiteral("Select Accountnum from PATIENT_DATA..tboutpatient where IDNum = ?"),
                                  {idNum});
    // Without a registration there is no account to read: not an HMO patient.
    if (rs.isEmpty())
        return false;
    // An account number that reads as numeric, such as "1001", marks a non-HMO patient; one like
    // "ABC" marks an HMO.
    return !text::isNumeric(rs.text(QStringLiteral("AccountNum")));
}

double GetHMORate(db::Connection& connection, const QString& departmentCode, const QString& itemCode)
{
    return firstNumber(open(connection, kOtherRevenue, {departmentCode, itemCode}), QStringLiteral("RateH"));
}

bool Check_IfPatientHMO(db::Connection& connection, const QString& idNum)
{
    const db::Recordset rs = open(connection, QStringLiteral("select Clinical_Area.dbo.fn_IsHMO(?)  as IsHmo"), {idNum.trimmed()});
    // Only the exact text "Y" counts; any other value is false.
    return !rs.isEmpty() && rs.text(QStringLiteral("IsHmo")) == QLatin1String("Y");
}

double GetSocializedPricing(db::Connection& connection, const QString& departmentCode, const QString& itemCode,
                            const QString& classCode)
{
    const db::Recordset rs = open(connection, kOtherRevenue, {departmentCode, itemCode});
    if (rs.isEmpty())
        return 0;
    // "HMOICURATE" reads that column, and a single upper-case letter A to J reads "HMORate" plus
    // the letter, so "C" reads HMORateC; lower case, longer codes and anything else give 0.
    if (classCode == QLatin1String("HMOICURATE"))
        return rs.number(QStringLiteral("HMOICURATE"));
    if (classCode.size() == 1 && classCode[0] >= QLatin1Char('A') && classCode[0] <= QLatin1Char('J'))
        return rs.number(QStringLiteral("HMORate") + classCode);
    return 0;
}

bool IsSeniorCitizen(db::Connection& connection, const QString& hospNum)
{
    const db::Recordset rs = open(connection, QStringLiteral("SELECT * FROM PATIENT_DATA..tbMaster Where HospNum = ?"), {hospNum});
    // A hospital number with no master row is not a senior citizen.
    return !rs.isEmpty() && rs.flag(QStringLiteral("SeniorCitizen"));
}

std::optional<bool> CancelChargesRight(db::Connection& connection, const QString& employeeId)
{
    const db::Recordset rs = open(connection, QStringLiteral("Select * from Clinical_Area..tbVelmorUserSetting where EmpID = ?"),
                                  {employeeId});
    // Keeps no settings row (nothing) apart from a row whose flag is off (false), so the caller
    // can treat the two differently.
    if (rs.isEmpty())
        return std::nullopt;
    return rs.flag(QStringLiteral("isCancelCharges"));
}

double HemoStatRate(db::Connection& connection)
{
    return firstNumber(open(connection, QStringLiteral("select HemoStatRate from Clinical_Area..tbVelmor_settings"), {}),
                       QStringLiteral("HemoStatRate"));
}

std::optional<StayDoctor> GetStayDoctor(db::Connection& connection, const QString& idNum, bool outPatient)
{
    const db::Recordset doctor = connection.callProcedure(QStringLiteral("Clinical_Area..spVelmor_GetDoctor"), {idNum});
    if (doctor.isEmpty())
        return std::nullopt;
    return StayDoctor{doctor.text(outPatient ? QStringLiteral("DoctorID1") : QStringLiteral("attendingdr1")),
                      doctor.isNull(QStringLiteral("Doctor")) ? QString() : QStringLiteral("Dr. ") + doctor.text(QStringLiteral("Doctor"))};
}

std::optional<QString> GetAdmissionRoom(db::Connection& connection, const QString& idNum)
{
    const db::Recordset room = open(connection, QStringLiteral("Select roomid from patient_data..tbpatient where idnum = ?"), {idNum});
    if (room.isEmpty())
        return std::nullopt;
    // Only a missing admission gives nothing; a found row always yields its room column as text.
    return room.text(QStringLiteral("RoomID"));
}

QStringList PackageLineRefusals(const QString& lineName, const QString& department, const std::optional<PackageLineNumber>& quantity,
                                const std::optional<PackageLineNumber>& amount)
{
    QStringList causes;
    std::optional<double> quantityValue;
    // Quantity and amount go through the same reader in that order, so refusals keep that order;
    // an absent number is skipped rather than refused.
    for (const std::optional<PackageLineNumber>* number : {&quantity, &amount}) {
        if (!*number)
            continue;
        const text::NumberReading reading = text::readNumber((*number)->text, (*number)->field, lineName);
        if (!reading.taken())
            causes << reading.refusal;
        else if (number == &quantity)
            quantityValue = reading.value;
    }
    // A quantity that reads as 0, whatever the amount's reading: each cause is named.
    if (quantityValue && department.trimmed() != QLatin1String("MD") && *quantityValue <= 0)
        causes << PackageZeroQuantityRefusal(lineName);
    return causes;
}

QString PackageZeroQuantityRefusal(const QString& lineName)
{
    return lineName + QStringLiteral(": the quantity must be greater than zero.");
}

bool KeepsStoredAmount(double quantity, double price, double amount)
{
    // The amount over the quantity (over 1 for 0) and the price are formatted with the same
    // kPriceColumn.scale decimal pattern and compared as text. For example, 1,000.00 over 300 and
    // a shown price of 3.3333 agree, so 1,000.00 is kept.
    const QString priceDecimals = QStringLiteral("0.") + QString(text::kPriceColumn.scale, QLatin1Char('#'));
    return text::formatNumber(amount / (quantity == 0 ? 1 : quantity), priceDecimals) == text::formatNumber(price, priceDecimals);
}

double PackageLineAmount(double quantity, double price, double amount)
{
    // A line that no longer agrees is repriced: 301 at 3.3333 is roundedMoney(1003.3233), not a
    // share of the stored amount.
    return KeepsStoredAmount(quantity, price, amount) ? amount : text::roundedMoney(quantity * price);
}

double StoredPackageLine::price() const
{
    // The zero-padded pattern always gives the full price scale before leadingValue reads it back;
    // amount 10.00 with quantity 0 gives 10.0000, that is 10.
    return text::leadingValue(text::formatNumber(amount / (quantity == 0 ? 1 : quantity),
                                                 QStringLiteral("0.") + QString(text::kPriceColumn.scale, QLatin1Char('0'))));
}

QVariant StoredPackageLine::carried() const
{
    return QVariant::fromValue(*this);
}

std::optional<StoredPackageLine> StoredPackageLine::carriedBy(const QVariant& data, const QString& department, const QString& itemCode)
{
    // Row data of any other type, including the empty data of a hand-entered line, gives nothing.
    if (data.metaType() != QMetaType::fromType<StoredPackageLine>())
        return std::nullopt;
    const StoredPackageLine stored = data.value<StoredPackageLine>();
    // Compared as the server compares codes: blind to case and to the blanks around them.
    const auto same = [](const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; };
    // Department and item must both match after trimming and ignoring case, so a stored " md "
    // matches "MD".
    if (!same(stored.department, department) || !same(stored.itemCode, itemCode))
        return std::nullopt;
    return stored;
}

double PackageLineAmount(double quantity, double price, const std::optional<StoredPackageLine>& stored)
{
    // Numbers are compared by their text at a fixed scale, so differences below that scale do not
    // break the match.
    const auto same = [](double a, double b, int scale) {
        return text::formatNumber(a, QStringLiteral("0.") + QString(scale, QLatin1Char('0')))
               == text::formatNumber(b, QStringLiteral("0.") + QString(scale, QLatin1Char('0')));
    };
    // The quantity is compared to two decimals and the price to the price scale against the stored
    // price(). A package of 500 for 10.00 gives 0.0200, so 500 at 0.02 keeps 10.00, while 501 is
    // charged roundedMoney(501 × 0.02), which is 10.02.
    if (stored && same(quantity, stored->quantity, 2) && same(price, stored->price(), text::kPriceColumn.scale))
        return stored->amount;
    return text::roundedMoney(quantity * price);
}

QString PackageRefusedMessage(const QString& packageName, const QStringList& causes)
{
    // The package name is trimmed, and each cause starts a new line, indented by one space, after
    // the opening sentence.
    return QStringLiteral("The package ") + packageName.trimmed()
           + QStringLiteral(" was not added: a package is charged whole, and these lines cannot be charged:\r\n ")
           + causes.join(QStringLiteral("\r\n "));
}

} // namespace charges
