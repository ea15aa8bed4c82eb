/*
 * Answers questions about patients, items and departments, and looks up codes and rates, by
 * querying through the program's connection. Values are bound as parameters, and each function
 * reads only the first row. When no row comes back, each function has a fixed fallback: false, 0,
 * "", "N" or "A". Check_LocationID is the only function that writes shared state, storing the
 * location it finds in StockLocation.
 */
#include "charges/ChargeChecks.h"
#include "platform/program/ChargeState.h"
#include "platform/text/NumberText.h"
#include "platform/program/Program.h"

namespace charges {

namespace {

db::Recordset open(Program& program, const QString& sql, const QVariantList& params)
{
    return program.connection().openRecordset(sql, params);
}

bool answersRows(Program& program, const QString& procedure, const QString& value)
{
    // True as soon as the procedure returns any row; the row's contents are not read.
    return !program.connection().callProcedure(procedure, {value}).isEmpty();
}

double firstNumber(const db::Recordset& rs, const QString& column)
{
    return rs.isEmpty() ? 0 : rs.number(column);
}

// Shared by the ICU, ER, HMO and socialized rate lookups, each reading a different rate column.
// The ICU and ER lookups always use section "ON".
const QString kOtherRevenue = QStringLiteral(
    "Select * from BUILD_FILE..TbCoOtherRevenue Where OtherSectionID = ? And OtherRevenueID = ?");

} // namespace

bool IsPNFItem(Program& program, const QString& itemCode)
{
    return answersRows(program, QStringLiteral("Station..CheckIfPNF"), itemCode);
}

bool IsValidPHICPatient(Program& program, const QString& idNum)
{
    return answersRows(program, QStringLiteral("Station..CheckIfValidPHICPatient"), idNum);
}

bool CheckClassificationType(Program& program, const QString& itemCode)
{
    return answersRows(program, QStringLiteral("Hemodialysis..CheckClassificationType"), itemCode.trimmed());
}

bool ChargeSlipExists(Program& program, const QString& slipNumber)
{
    return answersRows(program, QStringLiteral("laboratory..Verifiy_Chargeslip"), slipNumber.trimmed());
}

QString GetInventoryType(Program& program, const QString& locationId)
{
    const db::Recordset rs = open(program, QStringLiteral(
        "Select Isnull(InventoryType,'') As InventoryType From INVENTORY..tbInvLocation Where LocationID = ?"),
        {locationId.trimmed()});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("InventoryType"));
}

bool IsBillingDateSet(Program& program, const QString& idNum)
{
    // A numeric idNum is looked up in tbpatient and anything else in tbOutpatient, and only rows
    // with a null dcrdate count.
    const QString sql = text::isNumeric(idNum)
        ? QStringLiteral("Select Idnum, BillingDate from PATIENT_DATA..tbpatient where idnum = ? and dcrdate is null")
        : QStringLiteral("Select Idnum, BillingDate from PATIENT_DATA..tbOutpatient where idnum = ? and dcrdate is null");
    const db::Recordset rs = open(program, sql, {idNum});
    return !rs.isEmpty() && !rs.isNull(QStringLiteral("BillingDate"));
}

bool Check_LocationID(Program& program, const QString& departmentCode)
{
    const db::Recordset rs = open(program, QStringLiteral(
        "Select isnull(locationid,'') AS LocationID from BUILD_FILE..tbCoRevenueCode where revenueid = ?"),
        {departmentCode.trimmed()});
    // On either false path, the CurrentLocationID stored earlier is left as it was.
    if (rs.isEmpty())
        return false;
    const QString location = rs.text(QStringLiteral("LocationID"));
    if (location.isEmpty())
        return false;
    program.state<StockLocation>().CurrentLocationID = location;
    return true;
}

QString GetIPDPriceFlag(Program& program, const QString& idNum)
{
    const db::Recordset rs = open(program, QStringLiteral(
        "SELECT isnull(HEMODIALYSIS.dbo.fn_HemoIPDPrice(?),'N') as IPDPrice"), {idNum});
    // A missing row and a null function result both give "N".
    return rs.isEmpty() ? QStringLiteral("N") : rs.text(QStringLiteral("IPDPrice"));
}

double GetStockOnHand(Program& program, const QString& itemCode, const QString& locationId)
{
    const db::Recordset rs = open(program, QStringLiteral(
        "select isnull(OnHand,0)Onhand from INVENTORY..tbinvent where ItemID = ? and LocationID = ?"),
        {itemCode, locationId});
    return firstNumber(rs, QStringLiteral("Onhand"));
}

bool isRevenueMedicine(Program& program, const QString& departmentCode)
{
    return !open(program, QStringLiteral(
        "SELECT 1 FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = ? AND StockCardRevenueID = 'PH'"),
        {departmentCode}).isEmpty();
}

QString GetRoomClass(Program& program, const QString& idNum)
{
    const db::Recordset rs = open(program, QStringLiteral(
        "select Isnull(B.RoomClassID,'A')RoomClassID from Patient_data..tbPatient A "
        "Left Outer Join BUILD_FILE..TbCoRoom B on A.RoomID = B.RoomID where A.Idnum = ?"), {idNum});
    // The left join keeps patients whose room has no class, and those, like an unknown idNum, get
    // class "A".
    return rs.isEmpty() ? QStringLiteral("A") : rs.text(QStringLiteral("RoomClassID"));
}

bool Check_IfICURate(Program& program, const QString& idNum)
{
    const db::Recordset rs = open(program, QStringLiteral(
        "Select B.StationID From PATIENT_DATA..tbPatient A INNER JOIN BUILD_FILE..TbCoRoom B ON A.RoomID = B.RoomID"
        " Where A.IdNum = ?"), {idNum});
    if (rs.isEmpty())
        return false;
    const QString station = rs.text(QStringLiteral("StationID"));
    // Only the exact station codes ICU, NUR and PICU count. Any other station, or no room row,
    // gives false.
    return station == QLatin1String("ICU") || station == QLatin1String("NUR") || station == QLatin1String("PICU");
}

double GetICURate(Program& program, const QString& itemCode)
{
    return firstNumber(open(program, kOtherRevenue, {QStringLiteral("ON"), itemCode}), QStringLiteral("IcuRate"));
}

bool Check_IfERRate(Program& program, const QString& idNum)
{
    // Any outpatient row with this IDNum counts, whatever its ERNum holds.
    return !open(program, QStringLiteral("Select ERNum from PATIENT_DATA..tboutpatient where IDNum = ?"), {idNum}).isEmpty();
}

double GetERRate(Program& program, const QString& itemCode)
{
    return firstNumber(open(program, kOtherRevenue, {QStringLiteral("ON"), itemCode}), QStringLiteral("RateI"));
}

bool Check_IfHMO(Program& program, const QString& idNum)
{
    const db::Recordset rs = open(program, QStringLiteral("Select Accountnum from PATIENT_DATA..tboutpatient where IDNum = ?"),
                                  {idNum});
    // Without a registration there is no account to read: not an HMO patient.
    if (rs.isEmpty())
        return false;
    // A non-numeric account number marks an HMO patient; for example, "12345" gives false and
    // "A12" gives true.
    return !text::isNumeric(rs.text(QStringLiteral("AccountNum")));
}

double GetHMORate(Program& program, const QString& departmentCode, const QString& itemCode)
{
    return firstNumber(open(program, kOtherRevenue, {departmentCode, itemCode}), QStringLiteral("RateH"));
}

bool Check_IfPatientHMO(Program& program, const QString& idNum)
{
    const db::Recordset rs = open(program, QStringLiteral("select Clinical_Area.dbo.fn_IsHMO(?)  as IsHmo"), {idNum.trimmed()});
    return !rs.isEmpty() && rs.text(QStringLiteral("IsHmo")) == QLatin1String("Y");
}

double GetSocializedPricing(Program& program, const QString& departmentCode, const QString& itemCode,
                            const QString& classCode)
{
    const db::Recordset rs = open(program, kOtherRevenue, {departmentCode, itemCode});
    if (rs.isEmpty())
        return 0;
    if (classCode == QLatin1String("HMOICURATE"))
        return rs.number(QStringLiteral("HMOICURATE"));
    // Only a single capital letter from A to J selects a column; for example, "C" reads HMORateC.
    // "K", "c" or "AB" give 0.
    if (classCode.size() == 1 && classCode[0] >= QLatin1Char('A') && classCode[0] <= QLatin1Char('J'))
        return rs.number(QStringLiteral("HMORate") + classCode);
    return 0;
}

bool IsSeniorCitizen(Program& program, const QString& hospNum)
{
    const db::Recordset rs = open(program, QStringLiteral("SELECT * FROM PATIENT_DATA..tbMaster Where HospNum = ?"), {hospNum});
    return !rs.isEmpty() && rs.flag(QStringLiteral("SeniorCitizen"));
}

std::optional<bool> CancelChargesRight(Program& program, const QString& employeeId)
{
    const db::Recordset rs = open(program, QStringLiteral("Select * from Clinical_Area..tbVelmorUserSetting where EmpID = ?"),
                                  {employeeId});
    if (rs.isEmpty())
        return std::nullopt;
    // No settings row gives nullopt, kept apart from a false flag, so an unknown employee can be
    // told from one who lacks the right.
    return rs.flag(QStringLiteral("isCancelCharges"));
}

double HemoStatRate(Program& program)
{
    // The settings table's first row supplies the rate, and an empty table gives 0.
    return firstNumber(open(program, QStringLiteral("select HemoStatRate from Clinical_Area..tbVelmor_settings"), {}),
                       QStringLiteral("HemoStatRate"));
}

} // namespace charges
