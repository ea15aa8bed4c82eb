// STATION, CLINICAL_AREA and RADIOLOGY: the nurse's patient chart: vital-sign readings, the
// nurse profile and its two saves, the account look-up, the saved summary of medicines, and the
// radiology results that the chart's clinical summary and the datasheet's result tabs read.
#include "hospitaldb/Registry.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include <QDate>
#include <QLocale>

namespace hospitaldb {
namespace {

// Turns a date-time into the text form that Recordset stores. Both the seed rows and the saved
// arguments go through it, so every TransDate and DateEntered has the same stored shape.
QString stored(const QDateTime& when) { return db::Recordset::storedText(when); }

// A date-time argument as the server converts it: "" and null are null; any other text that is
// not a date is refused.
QVariant dateTimeValue(const QString& text)
{
    // Blank or whitespace-only text becomes a null value, so a reading or profile saved with no
    // date keeps a null date.
    if (text.trimmed().isEmpty())
        return {};
    // Whatever this parser cannot read comes back invalid. The throw below then ends the whole
    // procedure before its insert or delete runs, so a bad date writes nothing.
    const QDateTime when = db::Recordset::toDateTime(text);
    if (!when.isValid())
        throw db::DbError(241, QStringLiteral("Conversion failed when converting date and/or time from character string."));
    // Returns the stored text, not the QDateTime, so the bound value compares and sorts the same
    // way as the seeded rows.
    return stored(when);
}

// Creates the chart's tables and seeds them. The vital signs get an integer key that counts up on
// its own, and the (IdNum, TransDate) index serves look-ups of one stay's readings by time. The
// profile table has at most one row per (Hospnum, IDNum) pair because of its primary key.
const RegisterSchema chart([] { return SchemaPart{
    QStringLiteral("STATION.chart"),
    {QStringLiteral("CREATE TABLE IF NOT EXISTS STATION.tbNurseVitalSigns (VitalID integer PRIMARY KEY AUTOINCREMENT,"
                    " IdNum varchar(20), TransDate datetime, BloodPressure varchar(7), Temperature varchar(5),"
                    " PulseRate varchar(10), RespiratoryRate varchar(10), UserID varchar(20))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS STATION.ixVitalSignsIdNum ON tbNurseVitalSigns (IdNum, TransDate)"),
     QStringLiteral("CREATE TABLE IF NOT EXISTS STATION.tbNurseProfile (Hospnum varchar(20), IDNum varchar(20),"
                    " briefhistory varchar(2000), PEskin varchar(500), PEheadneck varchar(500), PEthorax varchar(500),"
                    " PEabdomen varchar(500), PEextremeties varchar(500), PElympnodes varchar(500), PEgenitalia varchar(500),"
                    " PErectal varchar(500), PEneurological varchar(500), PH1 varchar(2), PH2 varchar(2), PH3 varchar(2),"
                    " PH4 varchar(2), PSH1 varchar(1), PSH2 varchar(1), PSH3 varchar(1), FH1 varchar(1), FH2 varchar(1),"
                    " FH3 varchar(1), FH4 varchar(1), DateEntered datetime, UserID varchar(20), FMOthers varchar(500),"
                    " OtherPE varchar(500), PRIMARY KEY (Hospnum, IDNum))")},
    [](db::Connection& c) {
        // Every reading is dated relative to the day the seed runs, so the chart always shows
        // recent readings. For example, daysAgo 3 and hour 8 become three days before today at
        // 08:05.
        const QDate today = QDate::currentDate();
        // One seed reading: the stay, how many days back, the hour, the four measurements as text,
        // and the nurse.
        struct V { const char* id; int daysAgo; int hour; const char *bp, *temp, *pulse, *resp, *user; };
        // Six readings. Stay 240101 gets three, on three different days. The last reading of
        // 240103 passes empty text for pulse and respiration, not null.
        const V readings[] = {
            {"240101", 3, 8, "120/80", "36.80", "78", "18", "N0001"}, {"240101", 2, 8, "130/85", "37.50", "88", "20", "N0001"},
            {"240101", 1, 14, "125/80", "37.10", "80", "19", "N0003"}, {"240102", 1, 9, "110/70", "38.20", "96", "22", "N0001"},
            {"240103", 5, 8, "140/90", "36.60", "72", "16", "N0003"}, {"240103", 0, 6, "135/85", "36.90", "", "", "N0003"},
        };
        // Each reading is its own insert, and VitalID is assigned in insert order.
        for (const V& v : readings)
            c.execute(QStringLiteral("insert into STATION..tbNurseVitalSigns (IdNum, TransDate, BloodPressure, Temperature,"
                                     " PulseRate, RespiratoryRate, UserID) values (?, ?, ?, ?, ?, ?, ?)"),
                      {v.id, stored(QDateTime(today.addDays(-v.daysAgo), QTime(v.hour, 5))), v.bp, v.temp, v.pulse, v.resp,
                       v.user});
        // Both profiles go in one statement. The two placeholders are the DateEntered values in
        // row order: three days ago at 09:00 and one day ago at 10:00. Columns not named here
        // (PH4, PSH2, PSH3, FH3, FH4, FMOthers, OtherPE) stay null. The second row also leaves
        // PH2, PH3 and FH2 null.
        c.execute(QStringLiteral("insert into STATION..tbNurseProfile (Hospnum, IDNum, briefhistory, PEskin, PEheadneck,"
                                 " PEthorax, PEabdomen, PEextremeties, PElympnodes, PEgenitalia, PErectal, PEneurological,"
                                 " PH1, PH2, PH3, FH1, FH2, PSH1, DateEntered, UserID)"
                                 " values ('000123', '240101', 'Diagnosed with breast carcinoma two years ago; third cycle.',"
                                 " 'Pale, no lesions', 'No lymphadenopathy', 'Clear breath sounds', 'Soft, non-tender',"
                                 " 'No edema', 'Not palpable', 'Deferred', 'Deferred', 'Oriented to time, place and person',"
                                 " '1', '4', '12', '1', '5', '2', ?, 'N0001'),"
                                 " ('000456', '240102', 'Lymphoma on R-CHOP; admitted for fever.', 'Warm to touch',"
                                 " 'Cervical nodes palpable', 'Clear', 'Splenomegaly', 'No edema', 'Cervical, 2 cm',"
                                 " 'Normal', 'Deferred', 'Awake, weak', '8', null, null, '3', null, '1', ?, 'N0003')"),
                  {stored(QDateTime(today.addDays(-3), QTime(9, 0))), stored(QDateTime(today.addDays(-1), QTime(10, 0)))});
    },
    {QStringLiteral("PATIENT_DATA.patients")}}; });

// One vital-sign reading: idnum, date and time, blood pressure, temperature, pulse rate,
// respiratory rate, the nurse. Every save adds a reading; none is replaced.
const RegisterProcedure updateVitalSigns(
    u"STATION..Nurse_UpdateVitalSigns",
    {"@IdNum", "@TransDate", "@BloodPressure", "@Temperature", "@PulseRate", "@RespiratoryRate", "@UserID"},
    [](ProcedureCall& call) {
        // Only TransDate is converted: blank becomes null and unreadable text throws. The other
        // six arguments are bound as given, without trimming.
        call.connection.execute(QStringLiteral("insert into STATION..tbNurseVitalSigns (IdNum, TransDate, BloodPressure,"
                                               " Temperature, PulseRate, RespiratoryRate, UserID) values (?, ?, ?, ?, ?, ?, ?)"),
                                {call.arg("@IdNum"), dateTimeValue(call.arg("@TransDate")), call.arg("@BloodPressure"),
                                 call.arg("@Temperature"), call.arg("@PulseRate"), call.arg("@RespiratoryRate"),
                                 call.arg("@UserID")});
        // The procedure returns no rows; the caller only needs the insert to have happened.
        return db::Result{};
    });

// The patient's allergies: hospital number, codes 1 to 5, other allergies, codes 6 to 12.
const RegisterProcedure saveAllergy(
    u"CLINICAL_AREA..Nurse_Save_Allergy",
    {"@Hospnum", "@A1", "@A2", "@A3", "@A4", "@A5", "@Others", "@A6", "@A7", "@A8", "@A9", "@A10", "@A11", "@A12"},
    [](ProcedureCall& call) {
        // The values are collected by name in binding order: A1 to A12, then Others, then Hospnum.
        // This differs from the declared parameter order, where @Others sits between @A5 and @A6.
        // The same list serves both statements below because both place their columns in this
        // order.
        QVariantList v;
        for (const char* n : {"@A1", "@A2", "@A3", "@A4", "@A5", "@A6", "@A7", "@A8", "@A9", "@A10", "@A11", "@A12", "@Others"})
            v << QVariant(call.arg(n));
        v << QVariant(call.arg("@Hospnum"));
        // Allergies are one row per hospital number, with no stay in the key. A later save
        // overwrites all twelve codes and Others together.
        db::Connection& c = call.connection;
        const QString sets = QStringLiteral("AllergyID1 = ?, AllergyID2 = ?, AllergyID3 = ?, AllergyID4 = ?, AllergyID5 = ?,"
                                            " AllergyID6 = ?, AllergyID7 = ?, AllergyID8 = ?, AllergyID9 = ?, AllergyID10 = ?,"
                                            " AllergyID11 = ?, AllergyID12 = ?, Others = ?");
        // The update is tried first, and only when it changes no row is a new row inserted. For
        // example, the first save for hospital number 000123 updates nothing and inserts, and
        // every later save updates that row.
        if (c.execute(QStringLiteral("update PATIENT_DATA..tbMasterAllergies set ") + sets + QStringLiteral(" where Hospnum = ?"), v)
            == 0)
            c.execute(QStringLiteral("insert into PATIENT_DATA..tbMasterAllergies (AllergyID1, AllergyID2, AllergyID3, AllergyID4,"
                                     " AllergyID5, AllergyID6, AllergyID7, AllergyID8, AllergyID9, AllergyID10, AllergyID11,"
                                     " AllergyID12, Others, Hospnum) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      v);
        return db::Result{};
    });

// A function-local static, built once on first use and then shared by the parameter list and the
// save. Its 27 names follow the table's column order. The save depends on Hospnum and IDNum coming
// first.
const QStringList& profileColumns()
{
    static const QStringList columns{
        QStringLiteral("Hospnum"), QStringLiteral("IDNum"), QStringLiteral("briefhistory"), QStringLiteral("PEskin"),
        QStringLiteral("PEheadneck"), QStringLiteral("PEthorax"), QStringLiteral("PEabdomen"), QStringLiteral("PEextremeties"),
        QStringLiteral("PElympnodes"), QStringLiteral("PEgenitalia"), QStringLiteral("PErectal"), QStringLiteral("PEneurological"),
        QStringLiteral("PH1"), QStringLiteral("PH2"), QStringLiteral("PH3"), QStringLiteral("PH4"), QStringLiteral("PSH1"),
        QStringLiteral("PSH2"), QStringLiteral("PSH3"), QStringLiteral("FH1"), QStringLiteral("FH2"), QStringLiteral("FH3"),
        QStringLiteral("FH4"), QStringLiteral("DateEntered"), QStringLiteral("UserID"), QStringLiteral("FMOthers"),
        QStringLiteral("OtherPE")};
    return columns;
}

// The nurse profile of a stay: 27 values in the order of profileColumns(); a second save for the
// same hospital number and stay replaces the first.
const RegisterProcedure saveProfile(u"CLINICAL_AREA..Nurse_Save_Profile", [] { return columnParams(profileColumns()); },
                                    [](ProcedureCall& call) {
    // Each argument is read under its column's name. Only DateEntered is converted, so a bad date
    // throws before the delete and the old profile survives.
    QVariantList v;
    for (const QString& c : profileColumns())
        v << (c == QLatin1String("DateEntered") ? dateTimeValue(call.arg(c)) : QVariant(call.arg(c)));
    db::Connection& c = call.connection;
    // The old profile is removed first because (Hospnum, IDNum) is the primary key. Without this
    // step a second save for the same stay would fail on the key instead of replacing the row.
    c.execute(QStringLiteral("delete from STATION..tbNurseProfile where Hospnum = ? and IDNum = ?"), {v[0], v[1]});
    // One placeholder per value, 27 in all, so the value count and the column count always match.
    QStringList marks;
    for (int i = 0; i < v.size(); ++i)
        marks << QStringLiteral("?");
    // The column list is built from the same profileColumns() as the values, so the position of
    // each value matches its column.
    c.execute(QStringLiteral("insert into STATION..tbNurseProfile (") + profileColumns().join(QStringLiteral(", "))
                  + QStringLiteral(") values (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
              v);
    return db::Result{};
});

// The account of a stay: its account number and the company's name (the patient's own name when
// the account is the patient's).
const RegisterProcedure getAccountName(u"Clinical_Area..spVelmor_GetAccountName", {"@IdNum"},
                                       [](ProcedureCall& call) {
    // The stay is looked up among both in-patients and out-patients, and the trimmed IdNum is
    // bound once for each half of the union. A company's name wins. Otherwise, when the account
    // number equals the hospital number, the name is "LastName, FirstName" with trailing blanks
    // trimmed. Any other account gives a null name. An IdNum found in both tables gives two rows.
    return toResult(call.connection.openRecordset(
        QStringLiteral("select S.AccountNum, coalesce(C.Company, case when S.AccountNum = M.HospNum then"
                       " concat(rtrim(M.LastName), ', ', rtrim(M.FirstName)) end) as AccountName"
                       " from (select IdNum, HospNum, AccountNum from PATIENT_DATA..tbPatient where IdNum = ?"
                       "       union all select IdNum, HospNum, AccountNum from PATIENT_DATA..tbOutPatient where IdNum = ?) S"
                       " left outer join BUILD_FILE..tbCoCompany C on C.AccountNum = S.AccountNum"
                       " left outer join PATIENT_DATA..tbMaster M on M.HospNum = S.HospNum"),
        {call.arg("@IdNum").trimmed(), call.arg("@IdNum").trimmed()}));
});

// The saved summary of medicines of an admission, in line order, in the columns of its list of
// drugs (the first, the admission, is not edited).
const RegisterProcedure loadUpdatedSummary(u"Clinical_Area..spVelmor_LoadupdatedSummary", {"@IdNum"},
                                           [](ProcedureCall& call) {
    // Lines come back in RowNum order, with SummaryID breaking ties, and idnum is renamed IdNum
    // for the reader.
    return toResult(call.connection.openRecordset(
        QStringLiteral("select idnum as IdNum, DateOrdered, DrugName, Dosage, Frequency, DrugDate"
                       " from HEMODIALYSIS..tbhemosummarymeds where idnum = ? order by RowNum, SummaryID"),
        {call.arg("@IdNum").trimmed()}));
});

} // namespace
} // namespace hospitaldb
