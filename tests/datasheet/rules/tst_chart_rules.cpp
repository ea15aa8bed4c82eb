// The chart's rules without a window: what the banners read of the patient records, the
// patient profile's load and save, the vital signs' save and the clinical information's reads.
#include "platform/db/Recordset.h"
#include "datasheet/rules/BannerReads.h"
#include "datasheet/rules/ClinicalInfo.h"
#include "datasheet/rules/NurseProfile.h"
#include "datasheet/rules/VitalSigns.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "support/core/RulesFolder.h"
#include "support/core/DbHelpers.h"
#include "support/core/PatientSeed.h"
#include <QTest>

using namespace testing;
using namespace datasheet;
using namespace datasheet::chart;

namespace {

// Checks the chart's database rules against a fresh RulesFolder for each test, which init seeds
// with one master record, one admission, one outpatient registration and one doctor row, all for
// hospital number 000123. Each slot calls a rule function on f->connection and then checks the
// outcome by reading or counting rows through f->db() directly. failInserts installs a trigger
// that aborts every insert into one table, so the save tests can expect a thrown db::DbError, no
// transaction left open and no rows written by any step of the save. kNow is the fixed time given
// to the folder and sent with the vital signs.
const QDateTime kNow(QDate(2026, 3, 4), QTime(14, 5, 9));

} // namespace

class TestChartRules : public QObject {
    Q_OBJECT

    std::unique_ptr<RulesFolder> f;

    // A failure of the given procedure's table on insert.
    void failInserts(const QString& schemaTable)
    {
        // The argument uses a single dot, as in "STATION.tbNurseProfile": section 0 is the schema
        // and section 1 is everything after the first dot, the table.
        const QString schema = schemaTable.section(QLatin1Char('.'), 0, 0), table = schemaTable.section(QLatin1Char('.'), 1);
        // The trigger, named fail plus the table, aborts each insert before it happens with the
        // message 'disk full'; the save code then throws the db::DbError the save tests catch.
        f->db().execute(QStringLiteral("CREATE TRIGGER %1.fail%2 BEFORE INSERT ON %2 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                                 .arg(schema, table));
    }

private slots:
    void init()
    {
        // A new folder for each test, so updates, inserts and triggers made by one slot never
        // reach the next.
        f = std::make_unique<RulesFolder>(kNow);
        // The trailing space in the last name is kept on purpose: LoadMasterRecord must return it
        // as stored, while GetAccountName must give "DELA CRUZ, MARIA" without it.
        MasterRow maria{QStringLiteral("000123"), QStringLiteral("DELA CRUZ "), QStringLiteral("MARIA"), QStringLiteral("SANTOS")};
        // Stored as a text timestamp; LoadMasterRecord reads it as a date at the start of the day
        // and MasterPatientSearch as "03/14/1961".
        maria.birthDate = QStringLiteral("1961-03-14 00:00:00.000");
        addMaster(f->db(), maria);
        // Admission 240101 and registration OC24-0001 belong to the same patient but live in
        // different tables, so each banner read is tried with both numbers.
        addAdmission(f->db(), {QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("2026-03-01 08:30:00.000")});
        addRegistration(f->db(), {QStringLiteral("OC24-0001"), QStringLiteral("000123"), QStringLiteral("2026-03-02 09:00:00.000")});
        // The padded names test trimming: DoctorBannerName must build "DR. JUAN CRUZ" from "CRUZ "
        // and " JUAN".
        insertRow(f->db(), QStringLiteral("BUILD_FILE..tbCoDoctor"),
                  {{QStringLiteral("DoctorID"), QStringLiteral("D1")}, {QStringLiteral("LastName"), QStringLiteral("CRUZ ")},
                   {QStringLiteral("FirstName"), QStringLiteral(" JUAN")}});
    }
    // Drops the folder after every test, including those whose checks failed.
    void cleanup() { f.reset(); }

    // The datasheet's banner reads: the attending doctor, the master record, the doctor's banner
    // name, the registration's doctor, the diet and the account; each answers nothing without
    // its row.
    void bannerReads()
    {
        // An admission with no attending doctor and an unknown admission both answer an empty
        // string, not an error.
        QCOMPARE(AttendingDoctorOf(*f->connection, QStringLiteral("240101")), QString());
        QCOMPARE(AttendingDoctorOf(*f->connection, QStringLiteral("249999")), QString());
        f->db().execute(QStringLiteral("update PATIENT_DATA..tbPatient set AttendingDr = 'D1'"));
        QCOMPARE(AttendingDoctorOf(*f->connection, QStringLiteral("240101")), QStringLiteral("D1"));

        const std::optional<MasterRecord> master = LoadMasterRecord(*f->connection, QStringLiteral("000123"));
        QVERIFY(master);
        QCOMPARE(master->LastName, QStringLiteral("DELA CRUZ "));
        QCOMPARE(master->BirthDate, QDate(1961, 3, 14).startOfDay());
        QVERIFY(!LoadMasterRecord(*f->connection, QStringLiteral("000999")));

        QCOMPARE(DoctorBannerName(*f->connection, QStringLiteral("D1")), QStringLiteral("DR. JUAN CRUZ"));
        QCOMPARE(DoctorBannerName(*f->connection, QString()), QString());

        // RegistrationDoctor tells two cases apart: an admission number finds no registration and
        // gives no value, while a registration without a doctor gives an empty string, which the
        // value_or("none") check proves.
        QVERIFY(!RegistrationDoctor(*f->connection, QStringLiteral("240101")));
        QCOMPARE(RegistrationDoctor(*f->connection, QStringLiteral("OC24-0001")).value_or(QStringLiteral("none")), QString());
        f->db().execute(QStringLiteral("update PATIENT_DATA..tbOutPatient set DoctorID1 = 'D1'"));
        QCOMPARE(RegistrationDoctor(*f->connection, QStringLiteral("OC24-0001")).value_or(QString()), QStringLiteral("D1"));

        QCOMPARE(AdmissionDiet(*f->connection, QStringLiteral("240101")), QString());
        f->db().execute(QStringLiteral("insert into PATIENT_DATA..tbPatient2 (IdNum, DietID) values ('240101', 'SOFT')"));
        // A diet ID with no matching tbCoDiet row still answers an empty string; the name appears
        // only once the diet file has the row.
        QCOMPARE(AdmissionDiet(*f->connection, QStringLiteral("240101")), QString());   // a diet the file does not name
        f->db().execute(QStringLiteral("insert into BUILD_FILE..tbCoDiet (DietID, Diet) values ('SOFT', 'Soft Diet')"));
        QCOMPARE(AdmissionDiet(*f->connection, QStringLiteral("240101")), QStringLiteral("Soft Diet"));

        // An unknown admission has no account at all, rather than an empty one.
        QVERIFY(!GetAccountName(*f->connection, QStringLiteral("249999")));
        f->db().execute(QStringLiteral("update PATIENT_DATA..tbPatient set AccountNum = '000123'"));
        const std::optional<AccountName> own = GetAccountName(*f->connection, QStringLiteral("240101"));
        QVERIFY(own);
        QCOMPARE(own->AccountNum, QStringLiteral("000123"));
        // The account name is built as the trimmed last name, a comma, a space and the first name.
        QCOMPARE(own->AccountName, QStringLiteral("DELA CRUZ, MARIA"));
    }

    // The profile's load: the master's codes 1-5 stand until the allergy row replaces all
    // twelve; the profile row of the stay fills the histories and texts; a stay without rows
    // loads empty texts.
    void profileLoad_data()
    {
        QTest::addColumn<bool>("profileRow");
        QTest::addColumn<bool>("allergyRow");
        QTest::newRow("no rows") << false << false;
        QTest::newRow("profile row") << true << false;
        QTest::newRow("both rows") << true << true;
    }
    void profileLoad()
    {
        QFETCH(bool, profileRow);
        QFETCH(bool, allergyRow);
        if (profileRow)
            insertRow(f->db(), QStringLiteral("STATION..tbNurseProfile"),
                      {{QStringLiteral("Hospnum"), QStringLiteral("000123")}, {QStringLiteral("IDNum"), QStringLiteral("240101")},
                       {QStringLiteral("briefhistory"), QStringLiteral("FIRST CYCLE")}, {QStringLiteral("PEskin"), QStringLiteral("PALE")},
                       {QStringLiteral("PH1"), QStringLiteral("3")}, {QStringLiteral("FH2"), QStringLiteral("5")},
                       {QStringLiteral("PSH1"), QStringLiteral("1")}});
        if (allergyRow)
            insertRow(f->db(), QStringLiteral("PATIENT_DATA..tbMasterAllergies"),
                      {{QStringLiteral("Hospnum"), QStringLiteral("000123")}, {QStringLiteral("AllergyID1"), QStringLiteral("M1")},
                       {QStringLiteral("AllergyID7"), QStringLiteral("O2")}, {QStringLiteral("Others"), QStringLiteral("LATEX")}});
        const std::array<QString, 5> master{QStringLiteral("F1"), QStringLiteral("F2"), QString(), QString(), QString()};
        const ProfileData d = LoadPatientProfile(*f->connection, master, QStringLiteral("000123"), QStringLiteral("240101"));
        // With an allergy row all twelve codes come from it, so the master's F2 in the second code
        // is replaced by an empty value even though that row leaves AllergyID2 unset.
        QCOMPARE(d.AllergyCodes[0], allergyRow ? QStringLiteral("M1") : QStringLiteral("F1"));
        QCOMPARE(d.AllergyCodes[1], allergyRow ? QString() : QStringLiteral("F2"));
        QCOMPARE(d.AllergyCodes[6], allergyRow ? QStringLiteral("O2") : QString());
        // The shown list has 5 entries from the master codes alone and 17 once the allergy row
        // exists.
        QCOMPARE(d.allergiesShown.size(), allergyRow ? 17 : 5);
        QCOMPARE(d.allergyOthers.has_value(), allergyRow);
        QCOMPARE(d.texts.value(QStringLiteral("txtBriefHistory")), profileRow ? QStringLiteral("FIRST CYCLE") : QString());
        QCOMPARE(d.texts.value(QStringLiteral("txtSkin")), profileRow ? QStringLiteral("PALE") : QString());
        // The text map always has 10 entries, filled or empty, whatever rows exist.
        QCOMPARE(d.texts.size(), 10);
        // Column numbers are one-based and array indexes zero-based: PH1 lands in PH[0], FH2 in
        // FH[1], PSH1 in PSH[0].
        QCOMPARE(d.PH[0], profileRow ? QStringLiteral("3") : QString());
        QCOMPARE(d.FH[1], profileRow ? QStringLiteral("5") : QString());
        QCOMPARE(d.PSH[0], profileRow ? QStringLiteral("1") : QString());
    }

    // The profile's save writes the allergies and the profile together; a failure of the
    // second leaves the first unwritten too.
    void profileSave_data()
    {
        QTest::addColumn<bool>("fail");
        QTest::newRow("saved") << false;
        QTest::newRow("profile refused") << true;
    }
    void profileSave()
    {
        QFETCH(bool, fail);
        // Only the profile insert is refused, so the expected zero allergy rows show that both
        // inserts share one transaction that is rolled back.
        if (fail)
            failInserts(QStringLiteral("STATION.tbNurseProfile"));
        ProfileEntry e;
        e.txtPno = QStringLiteral("000123");
        e.txtId = QStringLiteral("240101");
        e.texts[QStringLiteral("txtBriefHistory")] = QStringLiteral("FIRST CYCLE");
        e.pastHistory = {0, 2};
        e.serverDateTime = QDateTime(QDate(2026, 3, 4), QTime(14, 5, 9));
        e.validatedUserId = QStringLiteral("V001");
        const QVariantList allergies =
            AllergySaveValues(QStringLiteral("000123"), {7}, QStringLiteral("LATEX"), std::array<QString, 12>{});
        bool failed = false;
        try {
            SavePatientProfile(*f->connection, allergies, ProfileSaveValues(e));
        } catch (const db::DbError&) {
            failed = true;
        }
        QCOMPARE(failed, fail);
        // Whether the save commits or fails, no transaction may stay open on the connection.
        QVERIFY(!f->connection->inTransaction());
        QCOMPARE(f->count(QStringLiteral("PATIENT_DATA..tbMasterAllergies")), fail ? 0 : 1);
        QCOMPARE(f->count(QStringLiteral("STATION..tbNurseProfile")), fail ? 0 : 1);
        if (!fail) {
            // Empty master codes, so any allergy code read back can only come from the row just
            // saved.
            const std::array<QString, 5> none;
            const ProfileData d = LoadPatientProfile(*f->connection, none, QStringLiteral("000123"), QStringLiteral("240101"));
            // The reload must show the values derived from the allergy selection {7} and the past
            // history {0, 2}: the first code reads M1 and PH[1] reads "3".
            QCOMPARE(d.AllergyCodes[0], QStringLiteral("M1"));
            QCOMPARE(d.allergyOthers.value_or(QString()), QStringLiteral("LATEX"));
            QCOMPARE(d.PH[1], QStringLiteral("3"));
        }
    }

    // A reading is stored with the server's time as sent; a refused one leaves nothing and no
    // transaction open.
    void vitalSigns_data()
    {
        QTest::addColumn<bool>("fail");
        QTest::newRow("saved") << false;
        QTest::newRow("refused") << true;
    }
    void vitalSigns()
    {
        QFETCH(bool, fail);
        if (fail)
            failInserts(QStringLiteral("STATION.tbNurseVitalSigns"));
        // One reading is left empty on purpose; the row must still be stored, with N1 as its user.
        const QVariantList values = VitalSignValues(QStringLiteral("240101"), kNow, QStringLiteral("120/080"), QStringLiteral("36.80"),
                                                    QStringLiteral("78"), QString(), QStringLiteral("N1"));
        bool failed = false;
        try {
            SaveVitalSigns(*f->connection, values);
        } catch (const db::DbError&) {
            failed = true;
        }
        QCOMPARE(failed, fail);
        QVERIFY(!f->connection->inTransaction());
        const db::Recordset rs =
            f->db().openRecordset(QStringLiteral("select TransDate, BloodPressure, UserID from STATION..tbNurseVitalSigns"));
        QCOMPARE(rs.recordCount(), fail ? 0 : 1);
        if (!fail) {
            // The stored TransDate must equal kNow to the second, the time that was sent, not one
            // taken when the row was written.
            QCOMPARE(db::Recordset::toDateTime(rs.value(0)), kNow);
            QCOMPARE(rs.text(QStringLiteral("UserID")), QStringLiteral("N1"));
        }
    }

    // The clinical information's reads: the master record by hospital number (none for an
    // unknown one) and the consultations, newest first.
    void clinicalInfo()
    {
        QVERIFY(!MasterPatientSearch(*f->connection, QStringLiteral("000999")));
        const std::optional<MasterSearchRow> row = MasterPatientSearch(*f->connection, QStringLiteral("000123"));
        QVERIFY(row);
        QCOMPARE(row->FirstName, QStringLiteral("MARIA"));
        // The search returns the birth date as text in month/day/year form, unlike
        // LoadMasterRecord's date.
        QCOMPARE(row->BirthDate, QStringLiteral("03/14/1961"));
        // A second registration one day later, so newest first puts OC24-0002 ahead of OC24-0001.
        addRegistration(f->db(), {QStringLiteral("OC24-0002"), QStringLiteral("000123"), QStringLiteral("2026-03-03 10:00:00.000")});
        db::Recordset consultations = LoadConsultations(*f->connection, QStringLiteral("000123"));
        QCOMPARE(consultations.recordCount(), 2);
        QCOMPARE(consultations.text(QStringLiteral("Consultation No.")), QStringLiteral("OC24-0002"));
        // An unknown hospital number gives an empty recordset, not an error.
        QCOMPARE(LoadConsultations(*f->connection, QStringLiteral("000999")).recordCount(), 0);
    }
};

// Runs the tests without any window or widgets.
QTEST_GUILESS_MAIN(TestChartRules)
#include "tst_chart_rules.moc"
