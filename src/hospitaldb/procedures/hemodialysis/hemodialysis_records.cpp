// HEMODIALYSIS: the treatment records and dialysis sheets, the monitor readings, the dialysis
// master file and log book, the request-number counter, the saved summaries of medicines, and the
// procedures of the hemodialysis service that write and read them.
#include "hospitaldb/Registry.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include <QDateTime>

namespace hospitaldb {

namespace {

// The treatment record's columns of HEMODIALYSIS..tbHemodialysisResultEntry, in their fixed
// order: the order of the save procedure's parameters. Like-named columns are separate: BFR and
// Bfr1-Bfr4; Time1-Time4 and TIMETIME1-TIMETIME10. The odd spellings (HeartRhyth...,
// PDEvalDcrOThers) are the hospital's.
constexpr char kTreatmentRecordColumns[] =
    // 1-30: Treatment and prescription
    "HospNum IdNum RequestNum DialysisNumber MachineNumber PatientType ResultDate UserId HdStartTime HdEndTime "
    "DryWeight WtPreHD WtPostHD PostHDRemarks HdNursePatient1 HdNursePatient2 HdNurseMachine1 HdNurseMachine2 UFV "
    "BFR DFR Duration Bath Heparin TxParameters DialyzerType DialyzerUse BloodLineUse PhysiciansOrders "
    "SignificantData "
    // 31-100: Intradialytic readings: four machine readings, then ten vital-sign readings, family by family
    "Time1 Time2 Time3 Time4 Bfr1 Bfr2 Bfr3 Bfr4 AP1 AP2 AP3 AP4 VP1 VP2 VP3 VP4 TMP1 TMP2 TMP3 TMP4 TIMETIME1 "
    "TIMETIME2 TIMETIME3 TIMETIME4 TIMETIME5 TIMETIME6 TIMETIME7 TIMETIME8 TIMETIME9 TIMETIME10 BP1 BP2 BP3 BP4 "
    "BP5 BP6 BP7 BP8 BP9 BP10 CR1 CR2 CR3 CR4 CR5 CR6 CR7 CR8 CR9 CR10 RR1 RR2 RR3 RR4 RR5 RR6 RR7 RR8 RR9 RR10 "
    "TEMP1 TEMP2 TEMP3 TEMP4 TEMP5 TEMP6 TEMP7 TEMP8 TEMP9 TEMP10 "
    // 101-155: Pre-dialysis assessment
    "Arrived ArrAmbulatory ArrWheelChair ArrOther ArrText GaitSteady GaitAssisted GaitOther GaitText LOCAlert "
    "LOCConfused LOCDrowsy LOCStupor LOCOthers LOCText NVENone NVEProminent NVEOthers NVEText BreathingNormal "
    "BreathingDyspneic BreathingOthers BreathingText LungsClear LungsRales LungsRalesText LungsOthers LungsText "
    "HeartRhythRegular HeartRhythIrregular HeartRhythOthers HeartRhythText EdemaNone EdemaFaceEyes EdemaAscites "
    "EdemaUpperExt EdemaLowerExt EdemaText EmotionalAppropriate EmotionalIndifferent EmotionalOthers EmotionalText "
    "SleepGood SleepFair SleepPoor AppetiteGood AppetiteFair AppetitePoor AccessCondGood AccessCondOthers "
    "AccessCondText ComplaintsNone ComplaintsOthers ComplaintsText PreDialysisNurse "
    // 156-186: Machine checks, dialysate and intradialytic events
    "SCCond SCTemp SCIntrlk SCByPass SCBleak SCAirDTK DialysateNa DialysateBIC DialysateK DialysateCa DialysateDex "
    "DialysateT DialysateCond Prime Resid ID1 ID2 TreatmentUneventful TreatmentEventful IntraDialyticTime1 "
    "IntraDialyticTime2 IntraDialyticTime3 IntraDialyticTime4 IntraDialyticTime5 IntraDialyticTime6 "
    "IntraDialyticEvent1 IntraDialyticEvent2 IntraDialyticEvent3 IntraDialyticEvent4 IntraDialyticEvent5 "
    "IntraDialyticEvent6 "
    // 187-203: Post-dialysis evaluation
    "PDEvalAccessCare PDEvalAccessText PDEvalEPO PDEvalEPOText PDEvalPxCondFair PDEvalPxCondOthers "
    "PDEvalPxCondText PDEvalBreathNormal PDEvalBreathDysp PDEvalBreathOthers PDEvalBreathText PDEvalDischarge "
    "PDEvalDcrAmbulatory PDEvalDcrWheel PDEvalDcrOThers PDEvalDcrText PDEvalNurse ";

// Built once, on the first call, from the space-separated text above, and returned by reference so
// every caller shares the one list. The save procedure's parameters, the table's leading columns
// and the values bound in a save all come from this list, so a name's position here is its
// position everywhere.
const QStringList& treatmentRecordColumns()
{
    // SkipEmptyParts drops the empty piece that the text's trailing space leaves at the end.
    // Without it, the list would end in an empty name, which would appear in the table definition
    // and in every save's column list.
    static const QStringList columns = QString::fromLatin1(kTreatmentRecordColumns).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return columns;
}

// The columns of a dialysis sheet, in the order the sheet procedure takes them (after the keys).
const QStringList& sheetColumns()
{
    // DialysisNumber, MachineNumber and Heparin are also treatment-record columns. The sheet and
    // the record therefore write the same three columns, and the save made last wins. The other 17
    // names exist only for the sheet.
    static const QStringList columns{
        QStringLiteral("DialysisNumber"), QStringLiteral("MachineNumber"), QStringLiteral("PreviousDryWt"),
        QStringLiteral("PreHDWt"), QStringLiteral("WeightGain"), QStringLiteral("PostHDWt"), QStringLiteral("PreHDBP"),
        QStringLiteral("PostHDBP"), QStringLiteral("VascularAccess"), QStringLiteral("PhysicalFindings"),
        QStringLiteral("OrderTargetUF"), QStringLiteral("OrderOthers"), QStringLiteral("Dialyzer"), QStringLiteral("New"),
        QStringLiteral("Reuse"), QStringLiteral("Heparin"), QStringLiteral("DialysisBath"), QStringLiteral("Additives"),
        QStringLiteral("Dialysate"), QStringLiteral("FlowRate")};
    return columns;
}

// The nine readings of a monitor row.
const QStringList& monitorReadings()
{
    // DialysisTime must stay first: updateDialysisMonitor starts at index 1 and matches rows by
    // the time instead of setting it.
    static const QStringList columns{
        QStringLiteral("DialysisTime"), QStringLiteral("DialysisBP"), QStringLiteral("DialysisCR"),
        QStringLiteral("PressureArterial"), QStringLiteral("PressureVenous"), QStringLiteral("BloodFlowRate"),
        QStringLiteral("DialysisNP"), QStringLiteral("DialysisTMP"), QStringLiteral("AssessmentInterventions")};
    return columns;
}

// The treatment-record table: the record's columns, then the sheet's columns that are not
// among them. Every column holds text.
QString resultEntryTable()
{
    QStringList columns;
    for (const QString& name : treatmentRecordColumns()) {
        // Only the three keys get nvarchar(50); every other column gets nvarchar(4000). Every
        // value the procedures bind is text.
        const bool key = name == QLatin1String("HospNum") || name == QLatin1String("IdNum") || name == QLatin1String("RequestNum");
        columns << name + (key ? QStringLiteral(" nvarchar(50)") : QStringLiteral(" nvarchar(4000)"));
    }
    // The check ignores case, so a sheet name that differs from a record name only in case does
    // not add a second column. DialysisNumber, MachineNumber and Heparin come from the record
    // list, and only the 17 sheet-only names are appended here.
    for (const QString& name : sheetColumns())
        if (!treatmentRecordColumns().contains(name, Qt::CaseInsensitive))
            columns << name + QStringLiteral(" nvarchar(4000)");
    // Because of IF NOT EXISTS, a table already created keeps its columns even if the two lists
    // later differ from it.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS HEMODIALYSIS.tbHemodialysisResultEntry (") + columns.join(QStringLiteral(", "))
           + QStringLiteral(")");
}

// The procedure's arguments in the order of the names.
QVariantList valuesOf(const ProcedureCall& call, const QStringList& names)
{
    // Each name's argument is wrapped as a text QVariant, in the order of `names`. The result
    // lines up with a column list built from the same names, so callers must keep the two in
    // matching order.
    QVariantList values;
    values.reserve(names.size());
    for (const QString& name : names)
        values << QVariant(call.arg(name));
    return values;
}

// Gives n comma-separated ? marks for an insert's values list: 3 gives "?, ?, ?", and 0 gives an
// empty string.
QString placeholders(int n)
{
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// Replaces `columns` of the treatment row of (IdNum, RequestNum), or adds the row. The key
// columns are among `columns`.
void writeResultEntry(db::Connection& c, const QString& idNum, const QString& requestNum, const QStringList& columns,
                      const QVariantList& values)
{
    // Existence is checked first because nothing in the table makes (IdNum, RequestNum) unique;
    // the index on those columns is not unique. This lookup alone decides between update and
    // insert, and an update changes every row that has the pair.
    const bool stored = !c.openRecordset(QStringLiteral("select top 1 IdNum from HEMODIALYSIS..tbHemodialysisResultEntry"
                                                        " where IdNum = ? and RequestNum = ?"),
                                         {idNum, requestNum})
                             .isEmpty();
    // Only the listed columns are set, so every other column keeps its stored value. This is how a
    // record save leaves the 17 sheet-only columns alone, and how a sheet save leaves the record's
    // readings alone.
    if (stored) {
        QStringList sets;
        for (const QString& column : columns)
            sets << column + QStringLiteral(" = ?");
        // The where clause's two keys are bound after the set values. A 25-column sheet save binds
        // 25 values, then IdNum and RequestNum: 27 parameters in all.
        QVariantList params = values;
        params << idNum << requestNum;
        c.execute(QStringLiteral("update HEMODIALYSIS..tbHemodialysisResultEntry set ") + sets.join(QStringLiteral(", "))
                      + QStringLiteral(" where IdNum = ? and RequestNum = ?"),
                  params);
    } else {
        // A new row gets null in every column not listed. `values` needs one entry per column, in
        // the same order.
        c.execute(QStringLiteral("insert into HEMODIALYSIS..tbHemodialysisResultEntry (") + columns.join(QStringLiteral(", "))
                      + QStringLiteral(") values (") + placeholders(int(columns.size())) + QStringLiteral(")"),
                  values);
    }
}

// The treatment record: 203 values in the record's field order. A second save of the same
// admission and request number replaces the record's values (the sheet's own columns stay).
const RegisterProcedure saveTreatmentRecord(
    u"Hemodialysis..spDorvan_SaveHemodialysisTreatMentRecord", [] { return columnParams(treatmentRecordColumns()); },
    [](ProcedureCall& call) {
        // Uses the full column list. A repeat save therefore overwrites every record column,
        // including those the client sends empty, while the sheet-only columns are left untouched.
        const QStringList& columns = treatmentRecordColumns();
        writeResultEntry(call.connection, call.arg("@IdNum"), call.arg("@RequestNum"), columns, valuesOf(call, columns));
        return db::Result{};
    });

// The dialysis sheet, 25 values: IdNum, RequestNum, HospNum, PatientType, the 20 sheet values
// (DialysisNumber ... FlowRate), UserId.
const RegisterProcedure saveDialysisSheet(
    u"Hemodialysis..spDorvan_SaveDialysisSheet",
    {"@IdNum", "@RequestNum", "@HospNum", "@PatientType", "@DialysisNumber", "@MachineNumber", "@PreviousDryWt", "@PreHDWt",
     "@WeightGain", "@PostHDWt", "@PreHDBP", "@PostHDBP", "@VascularAccess", "@PhysicalFindings", "@OrderTargetUF",
     "@OrderOthers", "@Dialyzer", "@New", "@Reuse", "@Heparin", "@DialysisBath", "@Additives", "@Dialysate", "@FlowRate",
     "@UserId"},
    [](ProcedureCall& call) {
    // The four keys, the 20 sheet columns and UserId make the 25 parameters, in order. HospNum,
    // PatientType, UserId, DialysisNumber, MachineNumber and Heparin are shared with the treatment
    // record, so saving a sheet replaces those record values too.
    const QStringList columns = QStringList{QStringLiteral("IdNum"), QStringLiteral("RequestNum"), QStringLiteral("HospNum"),
                                            QStringLiteral("PatientType")}
                                + sheetColumns() + QStringList{QStringLiteral("UserId")};
    writeResultEntry(call.connection, call.arg("@IdNum"), call.arg("@RequestNum"), columns, valuesOf(call, columns));
    return db::Result{};
});

// A monitor reading, 14 values: idnum, requestnum, HospNum, the nine readings, UserId, EntryDate.
const RegisterProcedure saveDialysisMonitor(
    u"Hemodialysis..spDorvan_SaveDialysisMonitor",
    {"@IdNum", "@RequestNum", "@HospNum", "@DialysisTime", "@DialysisBP", "@DialysisCR", "@PressureArterial", "@PressureVenous",
     "@BloodFlowRate", "@DialysisNP", "@DialysisTMP", "@AssessmentInterventions", "@UserId", "@EntryDate"},
    [](ProcedureCall& call) {
    // Always inserts a new row. A repeat save with the same DialysisTime adds a second row instead
    // of replacing the first. The lower-case idnum and requestnum are the monitor table's declared
    // names.
    const QStringList columns = QStringList{QStringLiteral("idnum"), QStringLiteral("requestnum"), QStringLiteral("HospNum")}
                                + monitorReadings() + QStringList{QStringLiteral("UserId"), QStringLiteral("EntryDate")};
    call.connection.execute(QStringLiteral("insert into HEMODIALYSIS..tbHemodialysisMonitor (") + columns.join(QStringLiteral(", "))
                                + QStringLiteral(") values (") + placeholders(int(columns.size())) + QStringLiteral(")"),
                            valuesOf(call, columns));
    return db::Result{};
});

// A monitor reading corrected, 10 values: idnum and the nine readings; the reading is the
// admission's reading of the same DialysisTime.
const RegisterProcedure updateDialysisMonitor(
    u"Hemodialysis..spDorvan_UpdateDialysisMonitor",
    {"@IdNum", "@DialysisTime", "@DialysisBP", "@DialysisCR", "@PressureArterial", "@PressureVenous", "@BloodFlowRate",
     "@DialysisNP", "@DialysisTMP", "@AssessmentInterventions"},
    [](ProcedureCall& call) {
    QStringList sets;
    QVariantList params;
    // Starts at 1 to leave DialysisTime out of the set list: the eight other readings are set, and
    // the time, together with IdNum, selects the rows. requestnum is not in the filter, so
    // same-time readings under two requests of one admission are both changed. In the seed,
    // 240101's 08:30 reading exists only under KS1518.
    for (int i = 1; i < monitorReadings().size(); ++i) {
        sets << monitorReadings()[i] + QStringLiteral(" = ?");
        params << QVariant(call.arg(monitorReadings()[i]));
    }
    // The keys are bound after the eight set values, matching the where clause: 10 parameters in
    // all.
    params << QVariant(call.arg("@IdNum")) << QVariant(call.arg("@DialysisTime"));
    call.connection.execute(QStringLiteral("update HEMODIALYSIS..tbHemodialysisMonitor set ") + sets.join(QStringLiteral(", "))
                                + QStringLiteral(" where idnum = ? and DialysisTime = ?"),
                            params);
    return db::Result{};
});

// The dialysis master file, 4 values: hospnum, DialysisNumber, filenumber, UserId. One entry per
// patient: a second save replaces it.
const RegisterProcedure dialysisFile(u"Hemodialysis..spDorvan_DialysisFile",
                                     {"@HospNum", "@DialysisNumber", "@FileNumber", "@UserId"}, [](ProcedureCall& call) {
    const QVariantList v = valuesOf(call, {QStringLiteral("@HospNum"), QStringLiteral("@DialysisNumber"),
                                           QStringLiteral("@FileNumber"), QStringLiteral("@UserId")});
    db::Connection& c = call.connection;
    // Tries an update first and inserts only when no row changed. hospnum is the table's primary
    // key, so a patient keeps one entry. v[0], the hospital number, is bound last because it sits
    // in the where clause; DateEntered becomes the time of the latest save.
    const int changed = c.execute(QStringLiteral("update HEMODIALYSIS..tbhemodialysismasterfile set DialysisNumber = ?,"
                                                 " filenumber = ?, UserId = ?, DateEntered = getdate() where hospnum = ?"),
                                  {v[1], v[2], v[3], v[0]});
    if (changed == 0)
        c.execute(QStringLiteral("insert into HEMODIALYSIS..tbhemodialysismasterfile (hospnum, DialysisNumber, filenumber,"
                                 " UserId, DateEntered) values (?, ?, ?, ?, getdate())"),
                  v);
    return db::Result{};
});

// One line of a saved summary of medicines, 7 values: idnum, DateOrdered, DrugName, Dosage,
// Frequency, DrugDate, the line number.
const RegisterProcedure saveSummaryMeds(u"Hemodialysis..spDorvan_SaveSummaryMeds",
                                        {"@IdNum", "@DateOrdered", "@DrugName", "@Dosage", "@Frequency", "@DrugDate", "@RowNum"},
                                        [](ProcedureCall& call) {
    const QVariantList v = valuesOf(call, {QStringLiteral("@IdNum"), QStringLiteral("@DateOrdered"), QStringLiteral("@DrugName"),
                                           QStringLiteral("@Dosage"), QStringLiteral("@Frequency"), QStringLiteral("@DrugDate"),
                                           QStringLiteral("@RowNum")});
    // Always appends. Saving the same line number again adds another row with that RowNum.
    call.connection.execute(QStringLiteral("insert into HEMODIALYSIS..tbhemosummarymeds (idnum, DateOrdered, DrugName, Dosage,"
                                           " Frequency, DrugDate, RowNum) values (?, ?, ?, ?, ?, ?, ?)"),
                            v);
    return db::Result{};
});

// An admission's list of drugs: its pharmacy charges still standing, one line per charge, in the
// columns of the summary of medicines (ItemID, DateOrdered, DrugName, Dosage, Frequency, DrugDate).
db::Result listOfDrugs(ProcedureCall& call)
{
    // Matches only pharmacy charges (RevenueID 'PH') with no Status, after trimming the IdNum.
    // Sorting by ChargeID after TransDate keeps charges with the same date-time in ChargeID order.
    const db::Recordset rs = call.connection.openRecordset(
        QStringLiteral("select ItemID, TransDate, Description from BILLING..tbBillCharges"
                       " where IdNum = ? and RevenueID = 'PH' and Status is null order by TransDate, ChargeID"),
        {call.arg("@IdNum").trimmed()});
    db::Result r;
    r.fields = QStringList{QStringLiteral("ItemID"), QStringLiteral("DateOrdered"), QStringLiteral("DrugName"),
                           QStringLiteral("Dosage"), QStringLiteral("Frequency"), QStringLiteral("DrugDate")};
    for (const QVariantList& row : rs.rows()) {
        // The charge's date-time is cut to its day as MM/dd/yyyy and used for both DateOrdered and
        // DrugDate, so a charge posted at 14:15 shows only its day. Dosage and Frequency are left
        // empty because the charges carry neither.
        const QString date = db::Recordset::toDateTime(row[1]).toString(QStringLiteral("MM/dd/yyyy"));
        r.rows << QVariantList{row[0], date, row[2], QString(), QString(), date};
    }
    return r;
}
// One handler is registered under two procedure names, one in Hemodialysis and one in
// Clinical_Area. Both return identical rows for an admission.
const RegisterProcedure hemoListOfDrugs(u"Hemodialysis..spDorvan_ListOfDrugs", {"@IdNum"}, listOfDrugs);
const RegisterProcedure chartListOfDrugs(u"Clinical_Area..spVelmor_ListOfDrugs", {"@IdNum"}, listOfDrugs);

// A cash patient's particulars by hospital number and registration (or admission) number.
const RegisterProcedure loadCashPatient(u"hemodialysis..spDorvan_LoadCashPatient", {"@HospNum", "@IdNum"},
                                        [](ProcedureCall& call) {
    // Admissions and out-patient registrations are unioned into one shape. An out-patient's Room
    // is 'OPD' and its Doctor is null, while an admission gives its RoomID and the AttendingDr ID,
    // not a name. Both keys are trimmed before matching.
    const db::Recordset rs = call.connection.openRecordset(
        QStringLiteral("select M.LastName, M.FirstName, M.MiddleName, M.Sex, M.CivilStatus, M.Age, V.HospNum, V.IdNum,"
                       " V.Room, V.Doctor, V.TransDate"
                       " from (select IdNum, HospNum, RoomID as Room, AttendingDr as Doctor, AdmDate as TransDate"
                       "       from PATIENT_DATA..tbPatient"
                       "       union all"
                       "       select IdNum, HospNum, 'OPD', null, AdmDate from PATIENT_DATA..tbOutPatient) V"
                       " inner join PATIENT_DATA..tbMaster M on M.HospNum = V.HospNum"
                       " where V.HospNum = ? and V.IdNum = ?"),
        {call.arg("@HospNum").trimmed(), call.arg("@IdNum").trimmed()});
    return toResult(rs);
});

void seedRecords(db::Connection& c)
{
    // Request numbers KS1518 and KS1519 were drawn; the next is KS1520.
    for (const char* employee : {"C0002", "N0001", "N0003"})
        c.execute(QStringLiteral("insert into HEMODIALYSIS..tbDorvanChargeSlip (Employeeid, ChargeSlip, Labnum) values (?, 0, '1520')"),
                  {QString::fromLatin1(employee)});

    // The session dates are built as MM/dd/yyyy text, matching the text ResultDate and EntryDate
    // columns. The first record takes yesterday and the second takes today, through dates[r++].
    const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("MM/dd/yyyy"));
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    struct Record { const char *hosp, *id, *request, *dialysisNumber, *machine, *kind, *date, *nurse; };
    const QString dates[] = {yesterday, today};
    const Record records[] = {
        {"000123", "240101", "KS1518", "D-0007", "M-03", "I", nullptr, "N0001"},
        {"000789", "240103", "KS1519", "D-0012", "M-01", "I", nullptr, "N0003"},
    };
    // r is bumped as each record takes its date, so inside the loop it is 1 for the first record
    // and 2 for the second. The monitor loop uses it to decide how many readings each record gets.
    int r = 0;
    for (const Record& rec : records) {
        const QString date = dates[r++];
        // These are 24 treatment-record columns followed by 11 sheet columns, 35 names matched one
        // for one by the values below.
        const QStringList columns{QStringLiteral("HospNum"), QStringLiteral("IdNum"), QStringLiteral("RequestNum"),
                                  QStringLiteral("DialysisNumber"), QStringLiteral("MachineNumber"), QStringLiteral("PatientType"),
                                  QStringLiteral("ResultDate"), QStringLiteral("UserId"), QStringLiteral("HdStartTime"),
                                  QStringLiteral("HdEndTime"), QStringLiteral("DryWeight"), QStringLiteral("WtPreHD"),
                                  QStringLiteral("WtPostHD"), QStringLiteral("UFV"), QStringLiteral("BFR"), QStringLiteral("DFR"),
                                  QStringLiteral("Duration"), QStringLiteral("Bath"), QStringLiteral("Heparin"),
                                  QStringLiteral("DialyzerType"), QStringLiteral("LOCAlert"), QStringLiteral("TreatmentUneventful"),
                                  QStringLiteral("PreDialysisNurse"), QStringLiteral("PDEvalNurse"),
                                  // the sheet
                                  QStringLiteral("PreviousDryWt"), QStringLiteral("PreHDWt"), QStringLiteral("WeightGain"),
                                  QStringLiteral("PostHDWt"), QStringLiteral("PreHDBP"), QStringLiteral("PostHDBP"),
                                  QStringLiteral("VascularAccess"), QStringLiteral("Dialyzer"), QStringLiteral("New"),
                                  QStringLiteral("DialysisBath"), QStringLiteral("FlowRate")};
        // WeightGain 2.5 is PreHDWt 61.0 less PreviousDryWt 58.5. The record's DryWeight, WtPreHD
        // and WtPostHD repeat the sheet's 58.5, 61.0 and 58.7.
        const QVariantList values{rec.hosp, rec.id, rec.request, rec.dialysisNumber, rec.machine, rec.kind, date, rec.nurse,
                                  QStringLiteral("08:00 AM"), QStringLiteral("12:00 PM"), QStringLiteral("58.5"),
                                  QStringLiteral("61.0"), QStringLiteral("58.7"), QStringLiteral("2300"), QStringLiteral("300"),
                                  QStringLiteral("500"), QStringLiteral("4 hrs"), QStringLiteral("Bicarbonate"),
                                  QStringLiteral("2000 u"), QStringLiteral("F8 HPS"), QStringLiteral("X"), QStringLiteral("X"),
                                  rec.nurse, rec.nurse, QStringLiteral("58.5"), QStringLiteral("61.0"), QStringLiteral("2.5"),
                                  QStringLiteral("58.7"), QStringLiteral("150/90"), QStringLiteral("130/80"),
                                  QStringLiteral("AV fistula, left arm"), QStringLiteral("F8 HPS"), QStringLiteral(""),
                                  QStringLiteral("Bicarbonate"), QStringLiteral("500")};
        // On a newly created table this takes writeResultEntry's insert path, so every column not
        // listed stays null.
        writeResultEntry(c, QString::fromLatin1(rec.id), QString::fromLatin1(rec.request), columns, values);

        const char* times[] = {"08:30", "09:30", "10:30"};
        const char* pressures[] = {"150/90", "140/85", "130/80"};
        // 240101 gets three readings (08:30, 09:30, 10:30) and 240103 gets two (08:30, 09:30).
        // Blood pressure falls from 150/90 toward 130/80, and only the first reading notes the
        // start.
        for (int i = 0; i < (r == 1 ? 3 : 2); ++i)
            c.execute(QStringLiteral("insert into HEMODIALYSIS..tbHemodialysisMonitor (idnum, requestnum, HospNum, DialysisTime,"
                                     " DialysisBP, DialysisCR, PressureArterial, PressureVenous, BloodFlowRate, DialysisNP,"
                                     " DialysisTMP, AssessmentInterventions, UserId, EntryDate)"
                                     " values (?, ?, ?, ?, ?, '78', '-150', '140', '300', '', '60', ?, ?, ?)"),
                      {rec.id, rec.request, rec.hosp, times[i], pressures[i],
                       i == 0 ? QStringLiteral("Started without incident") : QStringLiteral("Comfortable"), rec.nurse, date});
    }

    // Each seeded patient gets one master-file entry, carrying the same dialysis number as that
    // patient's treatment record.
    c.execute(QStringLiteral("insert into HEMODIALYSIS..tbhemodialysismasterfile (hospnum, DialysisNumber, filenumber, UserId,"
                             " DateEntered) values ('000123', 'D-0007', 'F-1021', 'N0001', getdate()),"
                             " ('000789', 'D-0012', 'F-1033', 'N0003', getdate())"));

    // The log book of the hemodialysis requests: results entered ("R") and pending ones.
    c.execute(QStringLiteral("insert into HEMODIALYSIS..tbhemodialysisLogbook (idnum, hospnum, requestnum, ItemID, Description,"
                             " RequestDate, recordstatus, UserId) values"
                             " ('240101', '000123', 'KS1517', 'HD001', 'Hemodialysis Session', getdate(), 'R', 'N0001'),"
                             " ('240101', '000123', 'KS1518', 'HD001', 'Hemodialysis Session', getdate(), 'R', 'N0001'),"
                             " ('240103', '000789', 'KS1519', 'HD001', 'Hemodialysis Session', getdate(), 'P', 'N0003'),"
                             " ('240103', '000789', 'KS1519', 'HD002', 'Dialyzer Reprocessing', getdate(), null, 'N0003')"));

    // A saved summary of medicines for the first patient; the second has only the drugs charged.
    const char* drugs[][3] = {{"Ondansetron 8mg/4ml amp", "8 mg IV", "q8h"},
                              {"Paclitaxel 300mg/50ml vial", "175 mg/m2", "once"},
                              {"Dexamethasone 4mg amp", "4 mg IV", "q12h"}};
    // RowNum runs from 1 to 3. Each line was ordered yesterday and is dated today.
    for (int i = 0; i < 3; ++i)
        c.execute(QStringLiteral("insert into HEMODIALYSIS..tbhemosummarymeds (idnum, DateOrdered, DrugName, Dosage, Frequency,"
                                 " DrugDate, RowNum) values ('240101', ?, ?, ?, ?, ?, ?)"),
                  {yesterday, drugs[i][0], drugs[i][1], drugs[i][2], today, i + 1});
}

// The result-entry definition is generated from the two column lists when the schema part is
// built. The index on (IdNum, RequestNum) serves writeResultEntry's lookup but does not make the
// pair unique. This part lists no other schema parts it depends on.
const RegisterSchema records([] { return SchemaPart{
    QStringLiteral("HEMODIALYSIS.records"),
    {resultEntryTable(),
     QStringLiteral("CREATE INDEX IF NOT EXISTS HEMODIALYSIS.ixResultEntryKeys ON tbHemodialysisResultEntry (IdNum, RequestNum)"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS HEMODIALYSIS.tbHemodialysisMonitor ("
         " MonitorID integer PRIMARY KEY AUTOINCREMENT, idnum nvarchar(20), requestnum nvarchar(20), HospNum nvarchar(20),"
         " DialysisTime nvarchar(20), DialysisBP nvarchar(20), DialysisCR nvarchar(20), PressureArterial nvarchar(20),"
         " PressureVenous nvarchar(20), BloodFlowRate nvarchar(20), DialysisNP nvarchar(20), DialysisTMP nvarchar(20),"
         " AssessmentInterventions nvarchar(1000), UserId nvarchar(20), EntryDate nvarchar(30))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS HEMODIALYSIS.ixMonitorKeys ON tbHemodialysisMonitor (idnum, requestnum)"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS HEMODIALYSIS.tbhemodialysismasterfile ("
         " hospnum nvarchar(20) PRIMARY KEY, DialysisNumber nvarchar(20), filenumber nvarchar(20), UserId nvarchar(20),"
         " DateEntered datetime)"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS HEMODIALYSIS.tbhemodialysisLogbook ("
         " LogID integer PRIMARY KEY AUTOINCREMENT, idnum nvarchar(20), hospnum nvarchar(20), requestnum nvarchar(20),"
         " ItemID nvarchar(20), Description nvarchar(100), RequestDate datetime, recordstatus nvarchar(1), UserId nvarchar(20))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS HEMODIALYSIS.ixHemoLogbookIdNum ON tbhemodialysisLogbook (idnum, requestnum)"),
     // One counter row per employee: the last generic charge slip (ChargeSlip) and the
     // department's request-number counter (Labnum), which every row shares.
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS HEMODIALYSIS.tbDorvanChargeSlip ("
         " Employeeid nvarchar(20) PRIMARY KEY, ChargeSlip int, Labnum nvarchar(20))"),
     QStringLiteral(
         "CREATE TABLE IF NOT EXISTS HEMODIALYSIS.tbhemosummarymeds ("
         " SummaryID integer PRIMARY KEY AUTOINCREMENT, idnum nvarchar(20), RowNum int, DateOrdered nvarchar(30),"
         " DrugName nvarchar(100), Dosage nvarchar(50), Frequency nvarchar(50), DrugDate nvarchar(30))"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS HEMODIALYSIS.ixSummaryMedsIdNum ON tbhemosummarymeds (idnum)")},
    [](db::Connection& c) { seedRecords(c); },
    {}}; });

} // namespace
} // namespace hospitaldb
