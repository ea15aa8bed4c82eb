// PATIENT_DATA and BUILD_FILE: what the nurse's patient chart reads of a patient and a stay
// besides their owners' columns: personal particulars, blood type and five master allergies,
// the stay's doctors, history and diet, the hospital-wide allergy table, the diet list, and the
// master search and consultation list of the clinical information window.
#include "hospitaldb/Registry.h"
#include "platform/db/Recordset.h"
#include <QDate>

namespace hospitaldb {
namespace {

// Extends the patient schema for the nurse's chart, seeds sample values, and registers two
// admitting-office procedures that read them. The schema part adds blood type, personal
// particulars and five allergy columns to tbMaster, second and admitting doctor columns to the
// stay tables, and a diet column to tbPatient2. It also creates the per-stay history table and the
// twelve-slot allergy table. Its seed step mostly updates rows it does not insert, so it changes
// something only once the rows of the two parts named at its end exist. The consultation list
// joins out-patient stays to doctors in BUILD_FILE and to tbPatientHistory, so a registration
// shows a complaint or diagnosis only when a history row carries its IdNum.
const RegisterSchema chartColumns([] { return SchemaPart{
    QStringLiteral("PATIENT_DATA.chartColumns"),
    {QStringLiteral("ALTER TABLE PATIENT_DATA.tbMaster ADD COLUMN BloodType varchar(5)"),
     QStringLiteral("ALTER TABLE PATIENT_DATA.tbMaster ADD COLUMN BirthPlace varchar(60)"),
     QStringLiteral("ALTER TABLE PATIENT_DATA.tbMaster ADD COLUMN Nationality varchar(30)"),
     QStringLiteral("ALTER TABLE PATIENT_DATA.tbMaster ADD COLUMN Religion varchar(30)"),
     QStringLiteral("ALTER TABLE PATIENT_DATA.tbMaster ADD COLUMN SpouseName varchar(60)"),
     QStringLiteral("ALTER TABLE PATIENT_DATA.tbMaster ADD COLUMN FatherName varchar(60)"),
     QStringLiteral("ALTER TABLE PATIENT_DATA.tbMaster ADD COLUMN MotherName varchar(60)"),
     QStringLiteral("ALTER TABLE PATIENT_DATA.tbMaster ADD COLUMN Allergy1 varchar(5)"),
     QStringLiteral("ALTER TABLE PATIENT_DATA.tbMaster ADD COLUMN Allergy2 varchar(5)"),
     QStringLiteral("ALTER TABLE PATIENT_DATA.tbMaster ADD COLUMN Allergy3 varchar(5)"),
     QStringLiteral("ALTER TABLE PATIENT_DATA.tbMaster ADD COLUMN Allergy4 varchar(5)"),
     QStringLiteral("ALTER TABLE PATIENT_DATA.tbMaster ADD COLUMN Allergy5 varchar(5)"),
     QStringLiteral("ALTER TABLE PATIENT_DATA.tbPatient ADD COLUMN AttendingDr2 varchar(20)"),
     QStringLiteral("ALTER TABLE PATIENT_DATA.tbPatient ADD COLUMN AdmittingDr varchar(20)"),
     QStringLiteral("ALTER TABLE PATIENT_DATA.tbOutPatient ADD COLUMN DoctorID2 varchar(8)"),
     QStringLiteral("ALTER TABLE PATIENT_DATA.tbPatient2 ADD COLUMN DietID varchar(10)"),
     // The history of a stay, admission or registration alike (an out-patient's OPD history).
     QStringLiteral("CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbPatientHistory (IdNum varchar(20) PRIMARY KEY,"
                    " HowAdmitted varchar(30), AdmittingDiagnosis varchar(250), ChiefComplaint varchar(250),"
                    " AdmittingImpression varchar(250), FinalDiagnosis varchar(250), BloodPressure varchar(10),"
                    " Temperature varchar(10), Weight varchar(10))"),
     QStringLiteral("CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbMasterAllergies (Hospnum varchar(20) PRIMARY KEY,"
                    " AllergyID1 varchar(5), AllergyID2 varchar(5), AllergyID3 varchar(5), AllergyID4 varchar(5),"
                    " AllergyID5 varchar(5), AllergyID6 varchar(5), AllergyID7 varchar(5), AllergyID8 varchar(5),"
                    " AllergyID9 varchar(5), AllergyID10 varchar(5), AllergyID11 varchar(5), AllergyID12 varchar(5),"
                    " Others varchar(250))")},
    [](db::Connection& c) {
        // Particulars of the demo in-patients and out-patients.
        struct M { const char *hosp, *blood, *place, *nation, *religion, *spouse, *father, *mother, *a1, *a2; };
        // One entry per hospital number. The last two fields fill only Allergy1 and Allergy2, so
        // Allergy3 to Allergy5 keep the null that a newly added column holds. A nullptr allergy
        // binds as SQL null, while an empty spouse name binds as an empty string, so the two read
        // differently.
        const M masters[] = {
            {"000123", "O+", "San Fernando, Pampanga", "Filipino", "Roman Catholic", "DELA CRUZ, PEDRO", "SANTOS, JUAN",
             "SANTOS, LUZ", "M1", "F1"},
            {"000456", "A+", "Angeles City", "Filipino", "Iglesia ni Cristo", "REYES, AMPARO", "REYES, JOSE SR.",
             "BAUTISTA, LITA", "F3", nullptr},
            {"000789", "B+", "Cork, Ireland", "Irish", "Roman Catholic", "O'BRIEN, LOURDES", "O'BRIEN, SEAN", "LOPEZ, ANA",
             nullptr, nullptr},
            {"001011", "AB+", "Tarlac City", "Filipino", "Roman Catholic", "", "SANTOS, ERNESTO", "GARCIA, NENA", "M2",
             nullptr},
            {"001415", "O-", "Mabalacat", "Filipino", "Born Again", "GARCIA, RAUL", "TAN, LINO", "TAN, ROSA", nullptr,
             nullptr},
            {"001617", "A-", "Guagua", "Filipino", "Roman Catholic", "", "NAVARRO, LEON", "CRUZ, ELSA", nullptr, nullptr},
        };
        // An update that matches no HospNum changes nothing and raises no error, so a hospital
        // number missing from tbMaster is skipped without notice.
        for (const M& m : masters)
            c.execute(QStringLiteral("update PATIENT_DATA..tbMaster set BloodType = ?, BirthPlace = ?, Nationality = ?,"
                                     " Religion = ?, SpouseName = ?, FatherName = ?, MotherName = ?, Allergy1 = ?,"
                                     " Allergy2 = ? where HospNum = ?"),
                      {m.blood, m.place, m.nation, m.religion, m.spouse, m.father, m.mother,
                       m.a1 ? QVariant(m.a1) : QVariant(), m.a2 ? QVariant(m.a2) : QVariant(), m.hosp});
        // Touches every tbPatient row. Each gets the same second attending doctor, and AdmittingDr
        // takes that same row's AttendingDr, so this only copies something once AttendingDr has
        // been filled.
        c.execute(QStringLiteral("update PATIENT_DATA..tbPatient set AttendingDr2 = 'D0131', AdmittingDr = AttendingDr"));
        // Only one registration gets a second doctor; every other tbOutPatient row keeps DoctorID2
        // null.
        c.execute(QStringLiteral("update PATIENT_DATA..tbOutPatient set DoctorID2 = 'D0131' where IdNum = 'OC24-0001'"));
        // Pairs of admission number and diet code; admissions not listed keep DietID null.
        const char* dietOf[][2] = {{"240101", "SOFT"}, {"240102", "DM"}, {"240103", "REG"}, {"240106", "LSLF"},
                                   {"240108", "NPO"}, {"240109", "XX"}};   // XX: a code no diet has
        // The values bind in reverse of the pair's order because the statement names DietID before
        // IdNum: {"240101", "SOFT"} sets DietID = 'SOFT' where IdNum = '240101'.
        for (const auto& d : dietOf)
            c.execute(QStringLiteral("update PATIENT_DATA..tbPatient2 set DietID = ? where IdNum = ?"), {d[1], d[0]});
        // A null field pointer becomes SQL null through v below, not an empty string.
        struct H { const char *id, *how, *diagnosis, *complaint, *impression, *final, *bp, *temp, *wt; };
        // Admission numbers carry the diagnosis fields and leave the vitals null, and the OC
        // registrations do the reverse. Each IdNum appears once, as the table's primary key
        // requires.
        const H histories[] = {
            {"240101", "Walk-in", "Breast carcinoma, stage II", "Scheduled cycle 3 of chemotherapy", "CA breast, for chemo",
             "Breast carcinoma s/p cycle 3", nullptr, nullptr, nullptr},
            {"240102", "Emergency Room", "Non-Hodgkin lymphoma", "Fever and weakness", "NHL, febrile neutropenia", nullptr,
             nullptr, nullptr, nullptr},
            {"240103", "Referred", "Colon adenocarcinoma", "Abdominal pain", "CA colon, for FOLFOX", nullptr, nullptr, nullptr,
             nullptr},
            {"230871", "Walk-in", "Breast carcinoma, stage II", "Cycle 1 of chemotherapy", "CA breast", "Breast carcinoma s/p cycle 1",
             nullptr, nullptr, nullptr},
            {"OC24-0001", "Walk-in", nullptr, "Follow-up after cycle 2", nullptr, nullptr, "120/80", "36.8", "54"},
            {"OC24-0002", "Referred", nullptr, "Nausea after chemotherapy", nullptr, nullptr, "110/70", "37.2", "61"},
            {"OC24-0003", "Walk-in", nullptr, "Pre-chemotherapy work-up", nullptr, nullptr, "130/85", "36.5", "63"},
        };
        // Turns a field into a Latin-1 QString, or into an invalid QVariant, which binds as SQL
        // null, when the pointer is null.
        auto v = [](const char* s) { return s ? QVariant(QString::fromLatin1(s)) : QVariant(); };
        // Plain inserts, so running them against a table that already holds one of these IdNum
        // values fails on the primary key.
        for (const H& h : histories)
            c.execute(QStringLiteral("insert into PATIENT_DATA..tbPatientHistory (IdNum, HowAdmitted, AdmittingDiagnosis,"
                                     " ChiefComplaint, AdmittingImpression, FinalDiagnosis, BloodPressure, Temperature, Weight)"
                                     " values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {h.id, v(h.how), v(h.diagnosis), v(h.complaint), v(h.impression), v(h.final), v(h.bp), v(h.temp), v(h.wt)});
        // The hospital-wide allergy table: one patient in both sources, one in this one only.
        c.execute(QStringLiteral("insert into PATIENT_DATA..tbMasterAllergies (Hospnum, AllergyID1, AllergyID2, AllergyID6,"
                                 " Others) values ('000123', 'O2', 'M1', 'F7', 'Latex gloves'),"
                                 " ('000789', 'M3', null, null, 'Iodine contrast')"));
        // Out-patient registrations whose numbers end in B (the kind the clinical summary reads
        // as a registration).
        c.execute(QStringLiteral("insert into PATIENT_DATA..tbOutPatient (IdNum, HospNum, AdmDate, BillingDate, DcrDate, AccountNum,"
                                 " PatientType, Latecharges, DoctorID1, DoctorID2) values"
                                 " ('24-00087B', '000123', ?, ?, ?, '000123', 'O', 0, 'D0107', null)"),
                  {QDateTime(QDate::currentDate().addDays(-60), QTime(9, 10)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                   QDateTime(QDate::currentDate().addDays(-60), QTime(15, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                   QDateTime(QDate::currentDate().addDays(-60), QTime(16, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))});
        // Gives the B registration its own history row under the same IdNum, which is how the
        // consultation list's join on H.IdNum = O.IdNum finds its chief complaint. With no
        // FinalDiagnosis given, its Diagnosis cell comes back null.
        c.execute(QStringLiteral("insert into PATIENT_DATA..tbPatientHistory (IdNum, HowAdmitted, ChiefComplaint, BloodPressure,"
                                 " Temperature, Weight) values ('24-00087B', 'Walk-in', 'Consultation before admission',"
                                 " '118/76', '36.6', '57')"));
    },
    {QStringLiteral("PATIENT_DATA.patients"), QStringLiteral("PATIENT_DATA.chargingColumns")}}; });

// The patient master search of the admitting office: eight criteria, the hospital number fifth.
const RegisterProcedure masterPatientSearch(
    u"Patient_Data..sp_Adm_MasterPatientSearch",
    {"@LastName", "@FirstName", "@MiddleName", "@BirthDate", "@HospNum", "@IdNum", "@Sex", "@Address"},
    [](ProcedureCall& call) {
        // Of the eight declared criteria only @HospNum reaches the query, trimmed of surrounding
        // blanks and matched exactly. The search therefore goes by hospital number alone, whatever
        // the names, birth date or address say.
        const db::Recordset rs = call.connection.openRecordset(
            QStringLiteral("select HospNum, LastName, FirstName, MiddleName, BirthDate, Age, Sex from PATIENT_DATA..tbMaster"
                           " where HospNum = ?"),
            {call.arg("@HospNum").trimmed()});
        db::Result r;
        // Captions of the grid, in the order of the selected columns; each row built below must
        // keep seven values in this order.
        r.fields = QStringList{QStringLiteral("HospNum"), QStringLiteral("Last Name"), QStringLiteral("First Name"),
                               QStringLiteral("Middle Name"), QStringLiteral("birth Date"), QStringLiteral("Age"),
                               QStringLiteral("Sex")};
        for (const QVariantList& row : rs.rows()) {
            // Column 4 is BirthDate. A value that does not parse gives an invalid QDateTime and a
            // null cell instead of text, and a valid one prints month first, then day, then the
            // four-digit year.
            const QDateTime birth = db::Recordset::toDateTime(row[4]);
            r.rows << QVariantList{row[0], row[1], row[2], row[3],
                                   birth.isValid() ? QVariant(birth.toString(QStringLiteral("MM/dd/yyyy"))) : QVariant(),
                                   row[5], row[6]};
        }
        // With no matching master row the result still carries its seven captions, with no rows.
        return r;
    });

// The patient's out-patient consultations, latest first.
const RegisterProcedure loadConsultation(u"Patient_data..sp_AOPD_LoadConsultation", {"@HospNum"},
                                         [](ProcedureCall& call) {
    // Left outer joins keep a consultation that has no doctor record or no history row, with those
    // columns null. The doctor shows as last name, comma, first name, and the list runs from the
    // latest AdmDate back.
    const db::Recordset rs = call.connection.openRecordset(
        QStringLiteral("select O.IdNum, O.AdmDate, concat(D.LastName, ', ', D.FirstName) as Doctor, H.ChiefComplaint,"
                       " H.FinalDiagnosis from PATIENT_DATA..tbOutPatient O"
                       " left outer join BUILD_FILE..tbCoDoctor D on D.DoctorID = O.DoctorID1"
                       " left outer join PATIENT_DATA..tbPatientHistory H on H.IdNum = O.IdNum"
                       " where O.HospNum = ? order by O.AdmDate desc"),
        {call.arg("@HospNum").trimmed()});
    db::Result r;
    r.fields = QStringList{QStringLiteral("Consultation No."), QStringLiteral("Date"), QStringLiteral("Doctor"),
                           QStringLiteral("Chief Complaint"), QStringLiteral("Diagnosis")};
    // Each AdmDate prints as month/day/year with a 12-hour time, so 15:05 becomes 03:05 PM. Unlike
    // the birth date above, a date that does not parse gives an empty string rather than a null
    // cell.
    for (const QVariantList& row : rs.rows())
        r.rows << QVariantList{row[0], db::Recordset::toDateTime(row[1]).toString(QStringLiteral("MM/dd/yyyy hh:mm AP")),
                               row[2], row[3], row[4]};
    return r;
});

} // namespace
} // namespace hospitaldb
