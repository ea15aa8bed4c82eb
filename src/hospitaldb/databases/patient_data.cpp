// PATIENT_DATA: the hospital row, the patient master, admissions and out-patient registrations.
#include "hospitaldb/Demo.h"
#include "hospitaldb/Registry.h"

namespace hospitaldb {
namespace {

// Registers the hospital-settings table as its own schema part with a seed that writes one row;
// the table has no primary key, so each run of this seed adds a row rather than replacing one.
const RegisterSchema hospitalInfo([] { return SchemaPart{
    QStringLiteral("PATIENT_DATA.tbHospitalInfo"),
    {QStringLiteral(
        "CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbHospitalInfo ("
        " Company varchar(100), Address1 varchar(200), TinNo varchar(30), ClientName varchar(20),"
        " PhoneNum varchar(50), scdgetipdprice bit, ByGeneric bit, IsAllowWalkinEntry bit,"
        " isAllowClinicalHmoRate bit, ExDiscCashSupply bit, AllowZeroOnHand bit, AllowPriceChange bit,"
        " CompanyMarkup numeric, isPharmaOptDiscountType bit, isValidateCardNumber bit, isMarkUpGroup bit,"
        " isEmpOutPrice bit, OPDPassword varchar(50), dtWeekendStartMarkup datetime, dtWeekendEndMarkup datetime)")},
    [](db::Connection& c) {
        // The twenty placeholders bind in column order: five text identity fields, then twelve
        // flag and markup values that are all 0 except IsAllowWalkinEntry (the eighth value, 1),
        // then the OPD password, then the weekend markup start and end as times on a 1900-01-01
        // date, 17:00 and 08:00.
        c.execute(QStringLiteral(
            "insert into PATIENT_DATA..tbHospitalInfo (Company, Address1, TinNo, ClientName, PhoneNum, scdgetipdprice,"
            " ByGeneric, IsAllowWalkinEntry, isAllowClinicalHmoRate, ExDiscCashSupply, AllowZeroOnHand, AllowPriceChange,"
            " CompanyMarkup, isPharmaOptDiscountType, isValidateCardNumber, isMarkUpGroup, isEmpOutPrice, OPDPassword,"
            " dtWeekendStartMarkup, dtWeekendEndMarkup) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {QStringLiteral("SAINT BRIGID MEDICAL CENTER"), QStringLiteral("1200 Riverside Avenue, Port Alder"),
             QStringLiteral("004-221-908-000"), QStringLiteral("SBMC"), QStringLiteral("(045) 961-2200"), 0, 0, 1, 0, 0,
             0, 0, 0, 0, 0, 0, 0, QStringLiteral("oncology"), QStringLiteral("1900-01-01 17:00:00.000"),
             QStringLiteral("1900-01-01 08:00:00.000")});
    }}; });

// Registers the patient master, admissions (tbPatient), out-patient registrations and tbPatient2
// as one part. Each older index is dropped by name before its wider replacement is created, so a
// database built earlier and a fresh one end with the same indexes; the DROP IF EXISTS steps do
// nothing on a fresh build. The name index ends in HospNum and each stay index starts with
// HospNum, which lets a name search find its patients and then their stays. The seed is
// seedDemoPatients, and the part names the rooms and zip-code parts of the build file as the parts
// it depends on.
const RegisterSchema patients([] { return SchemaPart{
    QStringLiteral("PATIENT_DATA.patients"),
    {QStringLiteral(
         "CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbMaster ("
         " HospNum varchar(20) PRIMARY KEY, LastName varchar(50), FirstName varchar(50), MiddleName varchar(50),"
         " Sex varchar(1), BirthDate datetime, CivilStatus varchar(1), Address varchar(200), ZipCode varchar(10),"
         " SeniorCitizen bit, PatientType varchar(1),"
         // Registration details kept for walk-in and out-patient records.
         " Age varchar(10), HouseStreet varchar(100), Barangay varchar(100))"),
     // The name searches read a last-name range from this index alone (it covers the columns
     // they list), and reach each patient's stays through the stays' hospital-number indexes,
     // which cover what the searches filter on and list.
     QStringLiteral("DROP INDEX IF EXISTS PATIENT_DATA.ixMasterName"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS PATIENT_DATA.ixMasterNameSearch ON tbMaster (LastName, FirstName, MiddleName, HospNum)"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbPatient ("
         " IdNum varchar(20) PRIMARY KEY, HospNum varchar(20), AdmDate datetime, DcrDate datetime, BillingDate datetime,"
         " RoomID varchar(10), AccountNum varchar(20), AttendingDr varchar(20), Latecharges bit,"
         " Okeylab bit, Okeyxray bit, Okeyultra bit, OkeyPT bit, OkeyCT bit, OkeyRTS bit, OkeyAU bit, OkeyNU bit, OkeyHS bit)"),
     QStringLiteral("DROP INDEX IF EXISTS PATIENT_DATA.ixPatientHosp"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS PATIENT_DATA.ixPatientHospSearch ON tbPatient (HospNum, DcrDate, IdNum, AdmDate, BillingDate)"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbOutPatient ("
         " IdNum varchar(20) PRIMARY KEY, HospNum varchar(20), AdmDate datetime, DcrDate datetime, BillingDate datetime,"
         " AccountNum varchar(20), PatientType varchar(1), Latecharges bit)"),
     QStringLiteral("DROP INDEX IF EXISTS PATIENT_DATA.ixOutPatientHosp"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS PATIENT_DATA.ixOutPatientHospSearch"
                    " ON tbOutPatient (HospNum, DcrDate, PatientType, IdNum, AdmDate, BillingDate)"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbPatient2 ("
         " IdNum varchar(20) PRIMARY KEY, Okeylab bit, Okeyxray bit, Okeyultra bit, OkeyCS bit, OkeyPH bit, OkeyDI bit)")},
    [](db::Connection& c) { seedDemoPatients(c); },
    {QStringLiteral("BUILD_FILE.rooms"), QStringLiteral("BUILD_FILE.tbCoZipCode")}}; });

} // namespace
} // namespace hospitaldb
