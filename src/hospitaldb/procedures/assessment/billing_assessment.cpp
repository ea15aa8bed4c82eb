// BILLING: the assessment counter and the procedures that save, list and revoke cash
// assessments; BUILD_FILE: the doctor master and the laboratory specimen tables.
#include "hospitaldb/Registry.h"
#include "platform/db/PrefixSearch.h"
#include "platform/db/Recordset.h"
#include <QDateTime>

namespace hospitaldb {
namespace {

const RegisterSchema assessmentNumber([] { return SchemaPart{
    QStringLiteral("BILLING.tbAssessmentNum"),
    {QStringLiteral("CREATE TABLE IF NOT EXISTS BILLING.tbAssessmentNum (AssessmentNum integer NOT NULL)")},
    [](db::Connection& c) {
        c.execute(QStringLiteral("insert into BILLING..tbAssessmentNum (AssessmentNum) values (1001)"));
        // Beside the open and the paid demo assessments, one that was revoked.
        c.execute(QStringLiteral(
            "insert into BILLING..tbCashAssessment (RefNum, TransDate, IdNum, HospNum, PatientName, RevenueID, ItemID,"
            " Description, Quantity, Amount, UserID, TransType, DoctorCode, Status, RevokeDate)"
            " values ('OC1000', getdate(), 'OC24-0001', '001011', 'SANTOS, ELENA GARCIA', 'XR', 'CXRPA', 'Chest X-ray PA',"
            " 1, 520, 'C0002', 'OC', 'D001', 'R', getdate())"));
    },
    {QStringLiteral("BILLING.reports")}}; });

// More doctors in the build file's doctor table, which the charging build file creates.
const RegisterSchema doctors([] { return SchemaPart{
    QStringLiteral("BUILD_FILE.assessmentDoctors"),
    {},
    [](db::Connection& c) {
        struct D { const char *id, *last, *first, *middle, *spec; };
        const D rows[] = {
            {"D001", "REYES", "MARIA", "LOPEZ", "MEDICAL ONCOLOGY"},
            {"D002", "DELA CRUZ", "JOSE", "SANTOS", "HEMATOLOGY"},
            {"D003", "O'BRIEN", "PATRICK", "", "RADIATION ONCOLOGY"},
            {"D004", "VILLANUEVA", "CARMEN", "TAN", "INTERNAL MEDICINE"},
        };
        for (const D& d : rows)
            c.execute(QStringLiteral("insert into BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization)"
                                     " values (?, ?, ?, ?, ?)"),
                      {d.id, d.last, d.first, d.middle, d.spec});
    },
    {QStringLiteral("BUILD_FILE.TbCoOtherRevenue")}}; });

// Laboratory exams (the IDs are the laboratory's item codes) and the specimens each allows:
// CBC one, CREA three, MISC none.
const RegisterSchema specimens([] { return SchemaPart{
    QStringLiteral("BUILD_FILE.tbcoLabExam"),
    {QStringLiteral("CREATE TABLE IF NOT EXISTS BUILD_FILE.tbcoLabExam (LabExamID varchar(20) PRIMARY KEY,"
                    " LabExamName varchar(100), LabSectionID varchar(5))"),
     QStringLiteral("CREATE TABLE IF NOT EXISTS BUILD_FILE.tbcoLabSpecimen (SpecimenID varchar(10) PRIMARY KEY,"
                    " Specimen varchar(50))"),
     QStringLiteral("CREATE TABLE IF NOT EXISTS BUILD_FILE.tbcoLabSpecimenExam (LabExamID varchar(20), SpecimenID varchar(10),"
                    " PRIMARY KEY (LabExamID, SpecimenID))")},
    [](db::Connection& c) {
        const char* exams[][3] = {{"CBC", "Complete Blood Count", "HEM"}, {"CREA", "Creatinine", "CHE"},
                                  {"MISC", "Laboratory Send-out Test", nullptr}};
        for (const auto& e : exams)
            c.execute(QStringLiteral("insert into BUILD_FILE..tbcoLabExam (LabExamID, LabExamName, LabSectionID) values (?, ?, ?)"),
                      {e[0], e[1], e[2] ? QVariant(e[2]) : QVariant()});
        const char* specimenRows[][2] = {{"WB", "WHOLE BLOOD"}, {"SR", "SERUM"}, {"PL", "PLASMA"}, {"UR", "URINE"}};
        for (const auto& s : specimenRows)
            c.execute(QStringLiteral("insert into BUILD_FILE..tbcoLabSpecimen (SpecimenID, Specimen) values (?, ?)"), {s[0], s[1]});
        const char* links[][2] = {{"CBC", "WB"}, {"CREA", "SR"}, {"CREA", "PL"}, {"CREA", "UR"}};
        for (const auto& l : links)
            c.execute(QStringLiteral("insert into BUILD_FILE..tbcoLabSpecimenExam (LabExamID, SpecimenID) values (?, ?)"), {l[0], l[1]});
    }}; });

// The department catalogues of the code search's exam kinds, codes as the price listing has
// them (the laboratory's and the X-ray's masters are the build file's catalogues). The 2D
// echo's listing is priced 0.
const RegisterSchema examCatalogues([] { return SchemaPart{
    QStringLiteral("BUILD_FILE.examCatalogues"),
    {QStringLiteral("CREATE TABLE IF NOT EXISTS BUILD_FILE.tbcoAudioExam (AudioExamID varchar(20) PRIMARY KEY,"
                    " AudioExam varchar(100), RateA numeric)"),
     QStringLiteral("CREATE TABLE IF NOT EXISTS BUILD_FILE.tbcoCTExam (CTExamID varchar(20) PRIMARY KEY,"
                    " CTExam varchar(100), RateA numeric)"),
     QStringLiteral("CREATE TABLE IF NOT EXISTS BUILD_FILE.tbcoHSExam (HSExamID varchar(20) PRIMARY KEY,"
                    " HSExam varchar(100), RateA numeric)"),
     QStringLiteral("CREATE TABLE IF NOT EXISTS BUILD_FILE.tbcoNuclearExam (NuclearExamID varchar(20) PRIMARY KEY,"
                    " NuclearExam varchar(100), RateA numeric)"),
     QStringLiteral("CREATE TABLE IF NOT EXISTS BUILD_FILE.tbcoPTExam (PTExamID varchar(20) PRIMARY KEY,"
                    " PTExam varchar(100), RateA numeric)"),
     QStringLiteral("CREATE TABLE IF NOT EXISTS BUILD_FILE.tbcoRTSExam (RTSExamID varchar(20) PRIMARY KEY,"
                    " RTSExam varchar(100), RateA numeric)")},
    [](db::Connection& c) {
        struct E { const char *table, *id, *name; double rate; };
        const E rows[] = {
            {"AudioExam", "PTA", "Pure Tone Audiometry", 800},
            {"CTExam", "CTCHEST", "CT Scan Chest with Contrast", 9800},
            {"HSExam", "ECG", "12-Lead ECG", 450},
            {"HSExam", "2DECHO", "2D Echo with Doppler", 0},
            {"NuclearExam", "BONESCAN", "Whole Body Bone Scan", 8500},
            {"PTExam", "PTSESS", "Physical Therapy Session", 600},
            {"RTSExam", "SPIRO", "Spirometry", 1500},
            {"XrayExam", "CXRPA", "Chest X-ray PA", 520},
        };
        for (const E& e : rows)
            c.execute(QStringLiteral("insert into BUILD_FILE..tbco%1 (%1ID, %1, RateA) values (?, ?, ?)").arg(QLatin1String(e.table)),
                      {e.id, e.name, e.rate});
        // A department charged by amount only: no items, no stock, the amount typed.
        c.execute(QStringLiteral("insert into BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, WithItems, SearchInventory,"
                                 " OnCoActive, DorvanActive) values ('ER', 'EMERGENCY ROOM FEE', 'N', 0, 'Y', 'N')"));
    },
    {QStringLiteral("BUILD_FILE.catalogues"), QStringLiteral("BUILD_FILE.tbCoRevenueCode")}}; });

// One assessment line: number, patient name, item, department, quantity, amount, kind ("OC"),
// user, admission, hospital number, doctor code and name, specimen, package code. The
// description comes from the department's catalogue (the item code when it has none).
const RegisterProcedure saveLine(
    u"Patient_Data..spPatient_data_Assessment",
    {"@RefNum", "@PatientName", "@ItemID", "@RevenueID", "@Quantity", "@Amount", "@TransType", "@UserID", "@IdNum",
     "@HospNum", "@DoctorCode", "@DoctorName", {"@SpecimenID", ""}, {"@PackageCode", ""}},
    [](ProcedureCall& call) {
        db::Connection& c = call.connection;
        const db::Recordset catalogue = c.openRecordset(
            QStringLiteral("select Description from BILLING..tbBillExamListing where RevenueID = ? and ItemID = ?"),
            {call.arg("@RevenueID"), call.arg("@ItemID")});
        const QString description = catalogue.eof() ? call.arg("@ItemID") : catalogue.value(QStringLiteral("Description")).toString();
        c.execute(QStringLiteral(
            "insert into BILLING..tbCashAssessment (RefNum, TransDate, IdNum, HospNum, PatientName, RevenueID, ItemID,"
            " Description, Quantity, Amount, UserID, TransType, DoctorCode, DoctorName, SpecimenID, PackageCode)"
            " values (?, getdate(), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {call.arg("@RefNum"), call.arg("@IdNum"), call.arg("@HospNum"), call.arg("@PatientName"), call.arg("@RevenueID"),
             call.arg("@ItemID"), description, quantityArg(call.value("@Quantity")), moneyArg(call.value("@Amount")),
             call.arg("@UserID"), call.arg("@TransType"), call.arg("@DoctorCode"), call.arg("@DoctorName"),
             call.arg("@SpecimenID"), call.arg("@PackageCode")});
        return db::Result();
    });

// Search text (the start of the patient's name), "Y" for every assessment or "N" for today's:
// one row per assessment. Status: "REVOKED", the official receipt number once paid, otherwise
// the date saved as "MM/dd/yyyy".
const RegisterProcedure statusList(
    u"Clinical_Area..spVelmor_AssessmentStatusNew", {"@Search", {"@Previous", "N"}},
    [](ProcedureCall& call) {
        const bool previous = call.arg("@Previous").trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
        const QString today = db::Recordset::toDateTime(
            call.connection.openRecordset(QStringLiteral("select getdate() as Today")).value(QStringLiteral("Today")))
                                  .date().toString(QStringLiteral("yyyy-MM-dd"));
        const db::Condition name = db::startsWith(call.connection, QStringLiteral("PatientName"), call.arg("@Search").trimmed());
        return toResult(call.connection.openRecordset(QStringLiteral(
            "select max(HospNum) as HospNum, max(PatientName) as PatientName, max(IdNum) as IdNum,"
            " max(DoctorName) as Doctor, RefNum as AssessmentNo, sum(Amount) as Amount,"
            " case when max(Status) = 'R' then 'REVOKED' when max(ORNumber) is not null then max(ORNumber)"
            " else substr(min(TransDate), 6, 2) || '/' || substr(min(TransDate), 9, 2) || '/' || substr(min(TransDate), 1, 4) end as Status,"
            " max(UserID) as UserID, max(IdNum) as AdmissionNo, min(TransDate) as TransDate"
            " from BILLING..tbCashAssessment where %1 and (? = 1 or substr(TransDate, 1, 10) = ?)"
            " group by RefNum order by min(TransDate) desc, RefNum desc").arg(name.sql),
            name.params + QVariantList{previous ? 1 : 0, today}));
    });

// Hospital number, assessment number, user: marks the assessment revoked unless it is paid.
const RegisterProcedure revoke(
    u"Hemodialysis..spDorvan_AssessRevoke", {"@HospNum", "@RefNum", {"@UserID", ""}},
    [](ProcedureCall& call) {
        call.connection.execute(QStringLiteral(
            "update BILLING..tbCashAssessment set Status = 'R', RevokeDate = getdate(), RevokeUserID = ?"
            " where RefNum = ? and ORNumber is null"),
            {call.arg("@UserID"), call.arg("@RefNum").trimmed()});
        return db::Result();
    });

} // namespace
} // namespace hospitaldb
