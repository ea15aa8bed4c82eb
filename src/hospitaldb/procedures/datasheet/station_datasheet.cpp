// STATION: what the nurse datasheet orders from. The examination catalogues of the departments
// (one table, read through one procedure per department), the exam prices by room class, the
// pending and processed-today checks and the room check over the department log book, the
// cancel of a pending request, and the user's stat-laboratory rows. BILLING's summarised
// hospital bill of an admission.
#include "hospitaldb/Registry.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include <QDateTime>

namespace hospitaldb {
namespace {

// Creates the catalogue, the price table by room class, the named list of other departments and
// the stat-request rows. Exams are keyed by (RevenueID, Code), so the same code can exist in two
// departments, such as code 1 in LB and in PT. Prices add the room class to that key.
const RegisterSchema catalogues([] { return SchemaPart{
    QStringLiteral("STATION.tbNurseExams"),
    {QStringLiteral(
         "CREATE TABLE IF NOT EXISTS STATION.tbNurseExams ("
         " RevenueID varchar(2), Code varchar(8), Description varchar(100), sectioncode varchar(3),"
         " Status varchar(1), Common varchar(1), PRIMARY KEY (RevenueID, Code))"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS STATION.tbNurseExamPrices ("
         " RevenueID varchar(2), Code varchar(8), RoomClassID varchar(1), Amount numeric(15,2),"
         " PRIMARY KEY (RevenueID, Code, RoomClassID))"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS STATION.tbNurseOtherDepartments ("
         " RevenueID varchar(2) PRIMARY KEY, ItemName varchar(50))"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS STATION.tbNurse_StatRequest ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, UserID varchar(20), Code varchar(8), ListIndex varchar(10),"
         " SectionCode varchar(3), RequestBy varchar(20), StatFlag varchar(1), StationID varchar(10), RequestDate datetime)"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS STATION.ixNurseStatRequestUser ON tbNurse_StatRequest (UserID)")},
    [](db::Connection& c) {
        // Department, code, name, laboratory section, status, common; prices for classes A to D.
        struct E { const char *dept, *code, *description, *section, *status, *common; double a, b, c, d; };
        // Status 'I' marks the inactive bleeding time. Departments outside LB, XR and US seed an
        // empty Common.
        const E exams[] = {
            {"LB", "1", "COMPLETE BLOOD COUNT", "HE", "A", "Y", 350, 320, 300, 280},
            {"LB", "12", "PLATELET COUNT", "HE", "A", "Y", 180, 160, 150, 140},
            {"LB", "45", "CREATININE", "CC", "A", "Y", 280, 250, 240, 230},
            {"LB", "46", "BLOOD UREA NITROGEN", "CC", "A", "Y", 250, 230, 220, 210},
            {"LB", "47", "SERUM POTASSIUM", "CC", "A", "Y", 260, 240, 230, 220},
            {"LB", "52", "SGPT (ALT)", "CC", "A", "Y", 300, 280, 270, 260},
            {"LB", "120", "CARCINOEMBRYONIC ANTIGEN (CEA)", "IS", "A", "N", 1500, 1400, 1350, 1300},
            {"LB", "9", "URINALYSIS", "CM", "A", "Y", 125.5, 120, 110, 100},
            {"LB", "88", "BLEEDING TIME", "HE", "I", "Y", 90, 90, 90, 90},
            {"XR", "345", "CHEST PA", "", "A", "Y", 520, 480, 450, 420},
            {"XR", "346", "CHEST PA AND LATERAL", "", "A", "Y", 780, 720, 690, 650},
            {"XR", "400", "SKULL APL", "", "A", "N", 650, 600, 580, 550},
            {"US", "10", "WHOLE ABDOMEN", "", "A", "Y", 2100, 1900, 1800, 1700},
            {"US", "11", "BREAST, BOTH", "", "A", "Y", 1600, 1500, 1400, 1300},
            {"PT", "1", "THERAPEUTIC EXERCISE", "", "A", "", 400, 380, 360, 340},
            {"CT", "20", "CT SCAN CHEST WITH CONTRAST", "", "A", "", 9800, 9000, 8800, 8500},
            {"CT", "21", "CT SCAN WHOLE ABDOMEN", "", "A", "", 12500, 12000, 11500, 11000},
            {"PA", "5", "ARTERIAL BLOOD GAS", "", "A", "", 1200, 1100, 1050, 1000},
            {"AU", "3", "PURE TONE AUDIOMETRY", "", "A", "", 800, 750, 700, 650},
            {"HS", "7", "12-LEAD ECG", "", "A", "", 450, 400, 380, 360},
            {"HS", "8", "2D ECHO WITH DOPPLER", "", "A", "", 3500, 3300, 3200, 3000},
            {"NU", "2", "BONE SCAN", "", "A", "", 7800, 7500, 7200, 7000},
        };
        // Each exam writes one catalogue row and four price rows, so the 22 exams give 88 prices.
        for (const E& e : exams) {
            c.execute(QStringLiteral("insert into STATION..tbNurseExams (RevenueID, Code, Description, sectioncode, Status, Common)"
                                     " values (?, ?, ?, ?, ?, ?)"),
                      {e.dept, e.code, e.description, e.section, e.status, e.common});
            const double prices[] = {e.a, e.b, e.c, e.d};
            // The letter at position i is the class for prices[i]. For example, COMPLETE BLOOD
            // COUNT is seeded as A 350, B 320, C 300 and D 280.
            const char* classes = "ABCD";
            for (int i = 0; i < 4; ++i)
                c.execute(QStringLiteral("insert into STATION..tbNurseExamPrices (RevenueID, Code, RoomClassID, Amount)"
                                         " values (?, ?, ?, ?)"),
                          {e.dept, e.code, QString(QLatin1Char(classes[i])), prices[i]});
        }
        // These are the six departments whose catalogue procedures return neither sectioncode nor
        // Common; OtherExams lists them by name.
        const char* departments[][2] = {{"PT", "Physical Therapy"}, {"CT", "CT Scan"}, {"PA", "Pulmonary"},
                                        {"AU", "Audiometry"}, {"HS", "Heart Station"}, {"NU", "Nuclear Medicine"}};
        for (const auto& d : departments)
            c.execute(QStringLiteral("insert into STATION..tbNurseOtherDepartments (RevenueID, ItemName) values (?, ?)"),
                      {d[0], d[1]});
        // One in-patient whose ultrasound charges the billing officer put under cash basis.
        c.execute(QStringLiteral("update PATIENT_DATA..tbPatient set Okeyultra = 0 where IdNum = '240106'"));
    },
    {QStringLiteral("PATIENT_DATA.patients")}}; });

// Builds the column list from the flags: Status, Description and Code always come back, then
// sectioncode, then Common. Rows are not filtered by Status, so inactive exams appear, sorted by
// Description. For LB the result is five columns and nine rows.
db::Result catalogue(db::Connection& c, const char* department, bool withSection, bool withCommon)
{
    QString sql = QStringLiteral("select Status, Description, Code");
    if (withSection)
        sql += QStringLiteral(", sectioncode");
    if (withCommon)
        sql += QStringLiteral(", Common");
    sql += QStringLiteral(" from STATION..tbNurseExams where RevenueID = ? order by Description");
    // The department code is bound as a parameter and not spliced into the SQL.
    return toResult(c.openRecordset(sql, {QString::fromLatin1(department)}));
}

// Defines NameCatalogue and registers it as "STATION..Name", formed by joining the u"STATION.."
// literal with the stringised name. For example, XrayExams becomes STATION..XrayExams, which lists
// XR with Common. The procedure takes no arguments.
#define VELMOR_CATALOGUE(name, dept, section, common)                                                                  \
    const RegisterProcedure name##Catalogue(u"STATION.." #name, {},                                                   \
                                            [](ProcedureCall& call) { return catalogue(call.connection, dept, section, common); });
// Only the laboratory catalogue returns the section code. Note that RTSExams below reads
// department "PA".
VELMOR_CATALOGUE(LaboratoryExams, "LB", true, true)
VELMOR_CATALOGUE(XrayExams, "XR", false, true)
VELMOR_CATALOGUE(UltraExams, "US", false, true)
VELMOR_CATALOGUE(PTExams, "PT", false, false)
VELMOR_CATALOGUE(CTExams, "CT", false, false)
VELMOR_CATALOGUE(RTSExams, "PA", false, false)
VELMOR_CATALOGUE(AudioExams, "AU", false, false)
VELMOR_CATALOGUE(HSExams, "HS", false, false)
VELMOR_CATALOGUE(NuclearExams, "NU", false, false)
#undef VELMOR_CATALOGUE

const RegisterProcedure otherExams(u"STATION..OtherExams", {}, [](ProcedureCall& call) {
    // Lists the six named departments in ItemName order, paired with the RevenueID their catalogue
    // uses.
    return toResult(call.connection.openRecordset(
        QStringLiteral("select RevenueID, ItemName from STATION..tbNurseOtherDepartments order by ItemName")));
});

// Department, room class, code: the examination's price for that class as Amount.
const RegisterProcedure examAmount(u"STATION..Nurse_GetExamAmount", {"@RevenueID", "@RoomClassID", "@Code"},
                                   [](ProcedureCall& call) {
    // All three keys are trimmed, and a class without a seeded price, anything other than A to D,
    // returns no row rather than zero.
    return toResult(call.connection.openRecordset(
        QStringLiteral("select Amount from STATION..tbNurseExamPrices where RevenueID = ? and RoomClassID = ? and Code = ?"),
        {call.arg("@RevenueID").trimmed(), call.arg("@RoomClassID").trimmed(), call.arg("@Code").trimmed()}));
});

// A look-up of one admission's examination (admission, code, department) in the log book.
db::Result examInLogBook(ProcedureCall& call, const QString& column, const QString& condition)
{
    // %1 and %2 are spliced into the SQL text, so callers pass only fixed text. The patient values
    // stay bound. The condition follows "and" and may carry its own order by. The exam code is
    // matched against ItemID, and cancelled requests never match.
    return toResult(call.connection.openRecordset(
        QStringLiteral("select %1 from CLINICAL_AREA..tbVelmorlogbook where IdNum = ? and ItemID = ? and RevenueID = ?"
                       " and CancelDate is null and %2").arg(column, condition),
        {call.arg("@IdNum").trimmed(), call.arg("@Code").trimmed(), call.arg("@RevenueID").trimmed()}));
}

// The open request of that examination (not processed, not cancelled), newest first.
const RegisterProcedure examStatus(u"STATION..Nurse_CheckExamStatus", {"@IdNum", "@Code", "@RevenueID"}, [](ProcedureCall& call) {
    // A pending request is one not yet processed. When several are pending, the newest RequestDate
    // comes first.
    return examInLogBook(call, QStringLiteral("RequestDate as Requestdate"),
                         QStringLiteral("ProcessDate is null order by RequestDate desc"));
});

// The request of that examination processed today.
const RegisterProcedure examPosted(u"STATION..Nurse_CheckExam_Posted", {"@IdNum", "@Code", "@RevenueID"}, [](ProcedureCall& call) {
    // "Today" is the half-open range from the server's midnight up to the next midnight, so a
    // request processed yesterday at 23:59 does not match.
    return examInLogBook(call, QStringLiteral("ProcessDate"),
                         QStringLiteral("ProcessDate >= date(getdate()) and ProcessDate < date(getdate(), '+1 day')"
                                        " order by ProcessDate desc"));
});

// Admission, hospital number, room on screen: a row naming the admission's room and station
// when the patient lies elsewhere now. Out-patients have no room and never answer a row.
const RegisterProcedure patientRoom(u"STATION..Nurse_CheckPatientRoom", {"@IdNum", "@HospNum", "@RoomID"},
                                    [](ProcedureCall& call) {
    // A row comes back only when the stored room differs from the one on screen. A null RoomID
    // fails the <> test and gives no row. A room missing from tbCoRoom gives an empty StationID.
    return toResult(call.connection.openRecordset(
        QStringLiteral("select P.RoomID, isnull(R.StationID, '') as StationID from PATIENT_DATA..tbPatient P"
                       " left outer join BUILD_FILE..tbCoRoom R on R.RoomID = P.RoomID"
                       " where P.IdNum = ? and P.HospNum = ? and P.RoomID <> ?"),
        {call.arg("@IdNum").trimmed(), call.arg("@HospNum").trimmed(), call.arg("@RoomID").trimmed()}));
});

// 7 values: code, list position, section, requesting user, stat flag, station, request date-time.
const RegisterProcedure statRequest(u"STATION..sp_Nurse_SaveStatRequest",
                                    {"@Code", "@ListIndex", "@SectionCode", "@UserID", "@StatFlag", "@StationID", "@RequestDate"},
                                    [](ProcedureCall& call) {
    // The request time is taken from the server's getdate() at insert, and @RequestDate is not
    // bound. @UserID fills both UserID and RequestBy. Only Code is trimmed.
    call.connection.execute(
        QStringLiteral("insert into STATION..tbNurse_StatRequest (UserID, Code, ListIndex, SectionCode, RequestBy, StatFlag,"
                       " StationID, RequestDate) values (?, ?, ?, ?, ?, ?, ?, getdate())"),
        {call.arg("@UserID"), call.arg("@Code").trimmed(), call.arg("@ListIndex"), call.arg("@SectionCode"), call.arg("@UserID"),
         call.arg("@StatFlag"), call.arg("@StationID")});
    return db::Result{};
});

// Admission: the hospital bill so far, the sum of its standing charges, as HospitalBillSummarized.
const RegisterProcedure billSummary(u"BILLING..sp_pars_computehospitalbillsummarized", {"@IdNum"},
                                    [](ProcedureCall& call) {
    // Revoked charges are left out. An admission with no charges still gets one row, with
    // HospitalBillSummarized null rather than zero.
    return toResult(call.connection.openRecordset(
        QStringLiteral("select sum(Amount) as HospitalBillSummarized from BILLING..tbBillCharges"
                       " where IdNum = ? and RevokeDate is null"),
        {call.arg("@IdNum").trimmed()}));
});

} // namespace
} // namespace hospitaldb
