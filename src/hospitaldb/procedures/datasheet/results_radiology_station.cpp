// RADIOLOGY and STATION: the results that the departments enter for a patient, as the nurse
// datasheet reads them. Radiology results (X-ray, ultrasound, CT) by hospital number, across the
// patient's admissions, with the reading as rich text; heart-station, rehabilitation, nuclear and
// pulmonary results by admission; the heart station's report procedures, which prepare a result
// for its printed form; and in CLINICAL_AREA the search and the two copies of an ECG or a
// pulmonary result into the nurse station's report tables.
#include "hospitaldb/Registry.h"
#include "platform/db/Recordset.h"
#include <QDateTime>

namespace hospitaldb {
namespace {

// Creates the tables into which departments enter results, seeds sample results, and registers the
// procedures through which the nurse datasheet reads them and the nurse station stores report
// copies. Radiology results are read by hospital number and kind, newest first, so one list spans
// every admission; heart, rehabilitation and the shared nuclear and pulmonary table are read by
// admission number, oldest first. The four report-preparation procedures return an empty result.
// The heart search returns the detail row for a type code and request number, and the two report
// procedures write their named arguments into the CLINICAL_AREA tables through insertArguments,
// using one column list both for the parameters they declare and for the columns they fill. stamp
// turns each seeded time into the stored text form of db::Recordset.
QString stamp(const QDateTime& t)
{
    return db::Recordset::storedText(t);
}

// The indexes follow the filters below: the radiology lists filter on HospNum and RevenueID, the
// station lists on IdNum. The primary key of tbHeartResultDetail pairs TypeCode with RequestNo, so
// one request number can hold both an ECG and a pulmonary result, and the search gets at most one
// row.
const RegisterSchema results([] { return SchemaPart{
    QStringLiteral("RADIOLOGY.results"),
    {QStringLiteral(
         "CREATE TABLE IF NOT EXISTS RADIOLOGY.tbRadioResult ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, RevenueID varchar(2), TransNo varchar(20), HospNum varchar(20),"
         " IdNum varchar(20), ExamName varchar(100), TransDate datetime, ResultDate datetime, DrLastName varchar(50),"
         " DrFirstName varchar(50), DrMiddleName varchar(50), Interpretation text)"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS RADIOLOGY.ixRadioResultHosp ON tbRadioResult (HospNum, RevenueID)"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS RADIOLOGY.ixRadioResultId ON tbRadioResult (IdNum, RevenueID)"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS STATION.tbHeartResult ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, IdNum varchar(20), RequestNo varchar(20), ExamName varchar(100),"
         " TransDate datetime, ResultDate datetime, Form varchar(2), AttnDoctor varchar(10), Cardiologist varchar(10))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS STATION.ixHeartResultId ON tbHeartResult (IdNum)"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS STATION.tbRehabResult ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, IdNum varchar(20), RefNo varchar(20), RequestNo varchar(20),"
         " ExamName varchar(100), ResultDate datetime, Result text, InitialEvaluation text, Endorsement text)"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS STATION.ixRehabResultId ON tbRehabResult (IdNum)"),
     // Nuclear medicine ("NU") and pulmonary ("PA") results share one shape.
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS STATION.tbStationResult ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, RevenueID varchar(2), IdNum varchar(20), TransNo varchar(20),"
         " ExamName varchar(100), TransDate datetime, ResultDate datetime, DrLastName varchar(50), DrFirstName varchar(50),"
         " DrMiddleName varchar(50), Interpretation text)"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS STATION.ixStationResultId ON tbStationResult (IdNum, RevenueID)"),
     // What the heart station's search finds for an ECG ("E") or pulmonary ("R") request.
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS STATION.tbHeartResultDetail ("
         " TypeCode varchar(1), RequestNo varchar(20), rhythm varchar(50), atrial varchar(20), ventric varchar(20),"
         " pwave varchar(50), pr_inter varchar(20), qrs varchar(20), st_seg varchar(50), twave varchar(50),"
         " qt_inter varchar(20), interpret varchar(500), ExamTime varchar(20), ResidentID varchar(10), bp varchar(20),"
         " WT varchar(20), Transtime varchar(20), Height varchar(20), result varchar(500), PRIMARY KEY (TypeCode, RequestNo))"),
     // The nurse station's copies of ECG and pulmonary results.
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbNurseEcgReport ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, rhythm varchar(51), atrial varchar(21), ventric varchar(21),"
         " pwave varchar(51), pr_inter varchar(21), qrs varchar(21), st_seg varchar(51), twave varchar(51),"
         " qt_inter varchar(21), interpret varchar(501), PatientName varchar(100), IdNum varchar(20), Age varchar(10),"
         " ResultDate varchar(30), ExamTime varchar(21), RoomID varchar(10), AttendingDoctor varchar(120),"
         " Cardiologist varchar(120), ResidentID varchar(11), bp varchar(21), WT varchar(21))"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS CLINICAL_AREA.tbNursePulmoReport ("
         " LineID integer PRIMARY KEY AUTOINCREMENT, PatientName varchar(100), Age varchar(10), Reference varchar(30),"
         " RoomID varchar(10), Sex varchar(10), AttendingDoctor varchar(120), Transtime varchar(21), Height varchar(21),"
         " ResultDate varchar(30), result varchar(501), Cardiologist varchar(120), IdNum varchar(20))")},
    [](db::Connection& c) {
        // Only the date of now is used; day() supplies its own hour.
        const QDateTime now(QDate::currentDate(), QTime(9, 0));
        // Gives the time daysAgo days before today at hour:20 as stored text. For example, day(3,
        // 8) is three days ago at 08:20 and day(0, 14) is today at 14:20.
        auto day = [&](int daysAgo, int hour) { return stamp(QDateTime(now.date().addDays(-daysAgo), QTime(hour, 20))); };
        // Readings are stored as written, RTF control words included; the last radiology entry
        // stores a plain-text reading the same way.
        const QString chestReading = QStringLiteral(
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 {\\b CHEST PA}\\par\\par "
            "The lungs are clear. The heart is not enlarged. No pleural effusion.\\par "
            "{\\b IMPRESSION:} Normal chest.\\par}");
        const QString earlierReading = QStringLiteral(
            "{\\rtf1\\ansi\\f0\\fs20 {\\b CHEST PA AND LATERAL}\\par A 1.2 cm nodule in the right upper lobe.\\par "
            "{\\i Suggest CT correlation.}\\par}");
        // Kind, number, hospital number, admission, exam, days ago (requested, read), doctor, reading.
        struct R { const char *kind, *no, *hosp, *id, *exam; int requested, read; const char *last, *first, *middle; QString reading; };
        // The first two entries share a hospital number but not an admission, so that patient's
        // X-ray list holds both stays. Requested 3 and read 2 give a TransDate three days ago at
        // 08:20 and a ResultDate two days ago at 14:20.
        const R radiology[] = {
            {"XR", "XR-24-0311", "000123", "240101", "CHEST PA", 3, 2, "MARASIGAN", "LUIS", "REYES", chestReading},
            {"XR", "XR-23-1187", "000123", "230871", "CHEST PA AND LATERAL", 94, 93, "O'HARA", "KEVIN", "DIAZ", earlierReading},
            {"US", "US-24-0102", "000123", "240101", "WHOLE ABDOMEN", 2, 1, "BAUTISTA", "ANGELA", "CRUZ",
             QStringLiteral("{\\rtf1\\ansi The liver is normal in size.\\par {\\b IMPRESSION:} Unremarkable study.\\par}")},
            {"CT", "CT-24-0040", "000123", "240101", "CT SCAN CHEST WITH CONTRAST", 2, 1, "O'HARA", "KEVIN", "DIAZ",
             QStringLiteral("{\\rtf1\\ansi No mass seen in the previously noted area.\\par}")},
            {"XR", "XR-24-0320", "000456", "240102", "CHEST PA", 1, 0, "MARASIGAN", "LUIS", "REYES",
             QStringLiteral("Plain reading: no active lung lesion.")},
        };
        // All eleven values bind in column order: the reading as its QString, the other fields
        // from their C strings.
        for (const R& r : radiology)
            c.execute(QStringLiteral("insert into RADIOLOGY..tbRadioResult (RevenueID, TransNo, HospNum, IdNum, ExamName, TransDate,"
                                     " ResultDate, DrLastName, DrFirstName, DrMiddleName, Interpretation)"
                                     " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {r.kind, r.no, r.hosp, r.id, r.exam, day(r.requested, 8), day(r.read, 14), r.last, r.first, r.middle, r.reading});
        // Heart station: one result of each printed form and one of a form without a report.
        struct H { const char *no, *exam, *form, *attn, *cardio; int days; };
        // One entry for each form letter A to E. The last has an empty cardiologist string, stored
        // as empty text rather than null.
        const H heart[] = {
            {"HS-1001", "2D ECHO WITH DOPPLER", "A", "D0107", "D0112", 3},
            {"HS-1002", "VENOUS DUPLEX, LOWER EXTREMITIES", "B", "D0107", "D0112", 3},
            {"HS-1003", "CEREBROVASCULAR DUPLEX", "C", "D0131", "D0112", 2},
            {"HS-1004", "12-LEAD ECG", "D", "D0107", "D0112", 1},
            {"HS-1005", "HOLTER MONITORING", "E", "D0107", "", 1},
        };
        // The result is dated one day after the request, at 11:20. For a one-day-old request that
        // is today; for days = 3 it is two days ago.
        for (const H& h : heart)
            c.execute(QStringLiteral("insert into STATION..tbHeartResult (IdNum, RequestNo, ExamName, TransDate, ResultDate, Form,"
                                     " AttnDoctor, Cardiologist) values ('240101', ?, ?, ?, ?, ?, ?, ?)"),
                      {h.no, h.exam, day(h.days, 8), day(h.days - 1, 11), h.form, h.attn, h.cardio});
        // The only detail row: type E for HS-1004, the 12-lead ECG above. Transtime, Height and
        // result stay null, and no type R row is seeded, so a pulmonary search finds nothing.
        c.execute(QStringLiteral("insert into STATION..tbHeartResultDetail (TypeCode, RequestNo, rhythm, atrial, ventric, pwave,"
                                 " pr_inter, qrs, st_seg, twave, qt_inter, interpret, ExamTime, ResidentID, bp, WT)"
                                 " values ('E', 'HS-1004', 'SINUS', '78', '78', 'NORMAL', '0.16', '0.08', 'ISOELECTRIC',"
                                 " 'UPRIGHT', '0.38', 'NORMAL ECG', '10:40 AM', 'D0131', '120/80', '58')"));
        // A single rehabilitation result for the first admission, one day ago at 15:20.
        c.execute(QStringLiteral("insert into STATION..tbRehabResult (IdNum, RefNo, RequestNo, ExamName, ResultDate, Result,"
                                 " InitialEvaluation, Endorsement) values ('240101', 'PT-55', 'R-2031', 'THERAPEUTIC EXERCISE', ?,"
                                 " 'Tolerated 20 minutes of active exercise.', 'Generalised weakness after the second cycle.',"
                                 " 'Continue twice daily; ambulate with assistance.')"),
                  {day(1, 15)});
        // The four bound times fill the placeholders in order: nuclear requested four days ago and
        // read three days ago, pulmonary requested and read two days ago at 07:20 and 08:20.
        c.execute(QStringLiteral("insert into STATION..tbStationResult (RevenueID, IdNum, TransNo, ExamName, TransDate, ResultDate,"
                                 " DrLastName, DrFirstName, DrMiddleName, Interpretation) values"
                                 " ('NU', '240101', 'NU-301', 'BONE SCAN', ?, ?, 'VILLAREAL', 'CRISTINA', 'TAN',"
                                 " 'No scintigraphic evidence of bony metastasis.'),"
                                 " ('PA', '240101', 'PA-118', 'ARTERIAL BLOOD GAS', ?, ?, 'BAUTISTA', 'ANGELA', 'CRUZ',"
                                 " 'Compensated respiratory alkalosis.')"),
                  {day(4, 8), day(3, 10), day(2, 7), day(2, 8)});
    },
    {QStringLiteral("PATIENT_DATA.patients")}}; });

// Lists one patient's radiology results of one RevenueID, matched by hospital number rather than
// by admission, so it spans every stay; IdNum comes last to tell the stays apart. The newest
// TransDate comes first, and LineID orders results with the same TransDate by entry. The quoted
// aliases are the grid's captions.
db::Result radiology(ProcedureCall& call, const char* kind)
{
    return toResult(call.connection.openRecordset(QStringLiteral(
        "select TransNo as \"TRANS. NO\", ExamName as \"EXAM. NAME\", TransDate as \"TRANS. DATE\", ResultDate as \"RESULT DATE\","
        " DrLastName as \"DR. LASTNAME\", DrFirstName as \"DR. FIRSTNAME\", DrMiddleName as \"Dr. MiddleName\","
        " Interpretation as \"INTERPRETATION\", IdNum as \"IdNum\" from RADIOLOGY..tbRadioResult"
        " where HospNum = ? and RevenueID = ? order by TransDate desc, LineID"),
        {call.arg("@HospNum"), QString::fromLatin1(kind)}));
}

// The patient's results of one kind (hospital number), every admission.
const RegisterProcedure getXray(u"Clinical_Area..spVelmor_getxray", {"@HospNum"},
                                [](ProcedureCall& call) { return radiology(call, "XR"); });
// Ultrasound and CT differ from the X-ray list only in the RevenueID passed to the helper.
const RegisterProcedure getUltra(u"Clinical_Area..spVelmor_getultra", {"@HospNum"},
                                 [](ProcedureCall& call) { return radiology(call, "US"); });
const RegisterProcedure getCT(u"Clinical_Area..spVelmor_GetCT", {"@HospNum"},
                              [](ProcedureCall& call) { return radiology(call, "CT"); });


// Heart-station results of one admission, oldest first. Form passes through as stored, and an
// empty cardiologist comes back as an empty string.
const RegisterProcedure getHeart(u"STATION..Nurse_GetHrt", {"@IdNum"}, [](ProcedureCall& call) {
    return toResult(call.connection.openRecordset(QStringLiteral(
        "select RequestNo as \"REQUEST NO.\", ExamName as \"EXAMINATION NAME\", TransDate as \"TRANS. DATE\","
        " ResultDate as \"RESULT DATE\", Form as \"Form\", AttnDoctor as \"ATTN. DOCTOR\", Cardiologist as \"CARDIOLOGIST\""
        " from STATION..tbHeartResult where IdNum = ? order by TransDate, LineID"),
        {call.arg("@IdNum")}));
});

// Rehabilitation results of one admission, oldest first, with the evaluation and endorsement texts
// beside the result.
const RegisterProcedure getPT(u"STATION..Nurse_GetPT", {"@IdNum"}, [](ProcedureCall& call) {
    return toResult(call.connection.openRecordset(QStringLiteral(
        "select RefNo as \"REF. NO\", RequestNo as \"REQ. NO\", ExamName as \"EXAM. NAME\", ResultDate as \"RESULT DATE\","
        " Result as \"result\", InitialEvaluation as \"INITIALEVALUATION\", Endorsement as \"Endorsement\""
        " from STATION..tbRehabResult where IdNum = ? order by ResultDate, LineID"),
        {call.arg("@IdNum")}));
});

// Reads the shared table for nuclear or pulmonary results of one admission. Unlike the radiology
// helper it matches IdNum, lists oldest first, leaves IdNum out of the columns, and captions the
// number "TRANS. NO." with a final period.
db::Result stationResults(ProcedureCall& call, const char* kind)
{
    return toResult(call.connection.openRecordset(QStringLiteral(
        "select TransNo as \"TRANS. NO.\", ExamName as \"EXAM. NAME\", TransDate as \"TRANS. DATE\", ResultDate as \"RESULT DATE\","
        " DrLastName as \"DR. LASTNAME\", DrFirstName as \"DR. FIRSTNAME\", DrMiddleName as \"Dr. MiddleName\","
        " Interpretation as \"INTERPRETATION\" from STATION..tbStationResult where IdNum = ? and RevenueID = ?"
        " order by TransDate, LineID"),
        {call.arg("@IdNum"), QString::fromLatin1(kind)}));
}
// NU and PA are the RevenueID values the seed writes into tbStationResult; any other kind would
// list nothing.
const RegisterProcedure getNuclear(u"STATION..Nurse_GetNuclear", {"@IdNum"},
                                   [](ProcedureCall& call) { return stationResults(call, "NU"); });
const RegisterProcedure getPulmo(u"STATION..Nurse_GetPulmo", {"@IdNum"},
                                 [](ProcedureCall& call) { return stationResults(call, "PA"); });

// The heart station's preparation of a result for its printed form. The printed forms read the
// result tables themselves; the preparation answers nothing.
const RegisterProcedure get2decho(u"STATION..sp_Nurse_Get_2dechoResults",
    {"@RequestNo", "@Cardiologist", "@PatientName", "@Age", "@Sex", "@Status", "@RoomID", "@Address"},
    [](ProcedureCall&) { return db::Result{}; });
// Like the 2D echo procedure, these accept their request number, touch no table, and return a
// result with no fields and no rows.
const RegisterProcedure getVenous(u"STATION..sp_Nurse_GetVenousDuplexResult", {"@RequestNo"},
                                  [](ProcedureCall&) { return db::Result{}; });
const RegisterProcedure getCerebro(u"STATION..sp_Nurse_GetCerebroResult", {"@RequestNo"},
                                   [](ProcedureCall&) { return db::Result{}; });
const RegisterProcedure getEcg(u"STATION..sp_Nurse_GetECGResult", {"@RequestNo"},
                               [](ProcedureCall&) { return db::Result{}; });

// The heart station's result of a type ("E" ECG, "R" pulmonary) and request number.
const RegisterProcedure searchHeart(u"CLINICAL_AREA..sp_hrtsearchresult", {"@TypeCode", "@RequestNo"},
                                    [](ProcedureCall& call) {
    // Returns every column of tbHeartResultDetail in table order. Both arguments must match
    // exactly, so with the seed only E with HS-1004 yields a row.
    return toResult(call.connection.openRecordset(
        QStringLiteral("select * from STATION..tbHeartResultDetail where TypeCode = ? and RequestNo = ?"),
        {call.arg("@TypeCode"), call.arg("@RequestNo")}));
});

// Writes one row of a nurse-station report table: each named argument into its column.
db::Result insertArguments(ProcedureCall& call, const QString& table, const QStringList& names)
{
    // Values are collected in the order of names, the same order used for the column list and the
    // placeholders.
    QVariantList values;
    for (const QString& n : names)
        values << call.arg(n);
    // Builds the statement from the table and column names, with one ? per name: the names rhythm
    // and atrial give insert into T (rhythm, atrial) values (?, ?). The names come from the fixed
    // lists below and not from the call, while the values travel as bound parameters.
    call.connection.execute(QStringLiteral("insert into %1 (%2) values (%3)")
                                .arg(table, names.join(QStringLiteral(", ")),
                                     QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                            values);
    return db::Result{};
}

// Built once, on first use, and shared by addEcg's parameter declaration and its insert. A name
// added here becomes both a parameter and a column of tbNurseEcgReport, so that column must exist
// in the table.
const QStringList& ecgColumns()
{
    static const QStringList columns{"rhythm", "atrial", "ventric", "pwave", "pr_inter", "qrs", "st_seg", "twave", "qt_inter",
                                     "interpret", "PatientName", "IdNum", "Age", "ResultDate", "ExamTime", "RoomID",
                                     "AttendingDoctor", "Cardiologist", "ResidentID", "bp", "WT"};
    return columns;
}
// The same rule holds for addPulmo and tbNursePulmoReport. The list follows the table's column
// order, though the insert names its columns and does not rely on that order.
const QStringList& pulmoColumns()
{
    static const QStringList columns{"PatientName", "Age", "Reference", "RoomID", "Sex", "AttendingDoctor", "Transtime", "Height",
                                     "ResultDate", "result", "Cardiologist", "IdNum"};
    return columns;
}

// The nurse station's copy of an ECG result (21 values) and of a pulmonary result (12 values).
const RegisterProcedure addEcg(u"CLINICAL_AREA..Nurse_addecg_rep", [] { return columnParams(ecgColumns()); },
                               [](ProcedureCall& call) {
    // Each parameter lands in the tbNurseEcgReport column of the same name; LineID is left to the
    // table's autoincrement.
    return insertArguments(call, QStringLiteral("CLINICAL_AREA..tbNurseEcgReport"), ecgColumns());
});
const RegisterProcedure addPulmo(u"CLINICAL_AREA..Nurse_addpulmo_rep", [] { return columnParams(pulmoColumns()); },
                                 [](ProcedureCall& call) {
    // Each parameter lands in the tbNursePulmoReport column of the same name, with LineID likewise
    // left to autoincrement.
    return insertArguments(call, QStringLiteral("CLINICAL_AREA..tbNursePulmoReport"), pulmoColumns());
});

} // namespace
} // namespace hospitaldb
