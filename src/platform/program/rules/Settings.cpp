/*
 * Reads the installation's settings rows: the hospital table for start-up, the main window's
 * extras, the supervisor password and the server clock, and the hemodialysis settings table for
 * the department's switches. Each function opens its own recordset and uses only its first row.
 * readHospitalRow throws when that row is missing, while the others answer nothing or an empty
 * password and leave the decision to their caller.
 */
#include "platform/program/rules/Settings.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/ServerLack.h"

namespace program {

HospitalRow readHospitalRow(db::Connection& connection)
{
    const db::Recordset rs = connection.openRecordset(QStringLiteral("select * from PATIENT_DATA..tbhospitalInfo"));
    // Start-up cannot go on without the hospital's name and address, so a missing row is an error
    // here rather than an empty result.
    if (rs.eof())
        throw db::noRowIn(QStringLiteral("PATIENT_DATA..tbHospitalInfo"), QStringLiteral("the hospital's row (its name, address and settings)"));
    HospitalRow row;
    row.company = rs.text(QStringLiteral("company"));
    row.clientName = rs.text(QStringLiteral("ClientName"));
    row.address1 = rs.text(QStringLiteral("Address1"));
    row.seniorGetsIpdPrice = rs.flag(QStringLiteral("scdgetipdprice"));
    row.byGeneric = rs.flag(QStringLiteral("ByGeneric"));
    // Read by name and not used, but the row must have them.
    rs.value(QStringLiteral("IsAllowWalkinEntry"));
    rs.value(QStringLiteral("TinNo"));
    rs.value(QStringLiteral("isAllowClinicalHmoRate"));
    return row;
}

std::optional<HospitalExtras> readHospitalExtras(db::Connection& connection)
{
    // Top 1 limits the read to a single row. Most of the selected columns are read but not kept;
    // only the two below reach the caller.
    const db::Recordset rs = connection.openRecordset(QStringLiteral(
        "Select top 1 Getdate() [ServerDate],isnull(PhoneNum,'')PhoneNum, Company [Company], Address1 [Address], "
        "isnull(ClientName,'') as ClientName, isnull(ExDiscCashSupply,0) as ExDiscCashSupply, "
        "isnull(AllowZeroOnHand,0) as AllowZeroOnHand, isnull(AllowPriceChange,0) as AllowPriceChange, "
        "isnull(CompanyMarkup,0) as CompanyMarkup, isnull(isPharmaOptDiscountType, 0) as isPharmaOptDiscountType, "
        "isnull(isValidateCardNumber,0) as isValidateCardNumber, isnull(isMarkUpGroup,0) as isMarkUpGroup, "
        "isnull(isEmpOutPrice,0) as isEmpOutPrice  From Patient_Data..tbHospitalInfo"));
    if (rs.eof())
        return std::nullopt;
    return HospitalExtras{rs.text(QStringLiteral("AllowZeroOnHand")), rs.text(QStringLiteral("PhoneNum"))};
}

std::optional<DepartmentSwitches> readDepartmentSwitches(db::Connection& connection)
{
    const db::Recordset rs = connection.openRecordset(QStringLiteral("SELECT * FROM HEMODIALYSIS..tbDorvanSettings"));
    if (rs.eof())
        return std::nullopt;
    DepartmentSwitches d;
    // These two stay text, falling back to "0" when null, while the five switches below are read
    // as flags.
    d.hemoPackageId = rs.textOr(QStringLiteral("HemoPackageId"), QStringLiteral("0"));
    d.showPackagedetail = rs.textOr(QStringLiteral("ShowPackagedetail"), QStringLiteral("0"));
    d.enableAssessment = rs.flag(QStringLiteral("EnableAssessment"));
    d.allowEditAmount = rs.flag(QStringLiteral("AllowEditAmount"));
    d.isAllowAssessmentRateG = rs.flag(QStringLiteral("IsAllowAssessmentRateG"));
    d.allowRegisterPatient = rs.flag(QStringLiteral("AllowRegisterPatient"));
    d.allowPrintRequestForm = rs.flag(QStringLiteral("AllowPrintRequestForm"));
    return d;
}

QString supervisorPassword(db::Connection& connection)
{
    // In SQL Server, concat turns a null into an empty string, so with no OPDPassword the first
    // column would hold the client code alone; PasswordPart exposes that case. For example,
    // ClientName "AB" with OPDPassword "77" gives "AB77", while a null OPDPassword makes this
    // function answer "".
    const db::Recordset rs = connection.openRecordset(QStringLiteral(
        "select concat(cLIENTNAME, OPDPassword) AS OPDPassword, isnull(OPDPassword, '') AS PasswordPart"
        " from PATIENT_DATA..tbHospitalInfo"));
    if (rs.eof() || rs.text(QStringLiteral("PasswordPart")).isEmpty())
        return QString();
    return rs.text(QStringLiteral("OPDPassword"));
}

std::optional<QDateTime> readServerDate(db::Connection& connection)
{
    // GetDate() is evaluated on the server, once per table row, and the first row's value is used.
    // An empty table yields nothing even when the server answers.
    const db::Recordset rs = connection.openRecordset(
        QStringLiteral("Select GetDate() As ServerDate From Patient_Data..tbHospitalInfo"));
    if (rs.eof())
        return std::nullopt;
    return rs.dateTime(QStringLiteral("ServerDate"));
}

} // namespace program
