// The clinical summary of a confinement as the runs it writes; PadRight and the centring of the
// title lines; re-opening the chart's patient; the personal information; frmClinicalInfo.
#include "platform/program/CurrentPatient.h"
#include "ChartTestHost.h"
#include "datasheet/chart/ClinicalSummary.h"
#include "datasheet/chart/frmClinicalInfo.h"
#include "platform/components/Components.h"
#include "platform/components/PatientSearch.h"
#include "platform/text/Dates.h"
#include "platform/ui/FlexGrid.h"
#include "patients/frmSearchPatient.h"
#include "shell/frmMain.h"
#include <QRadioButton>
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include "support/core/PatientSeed.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include <QTest>

using namespace testing;
using namespace datasheet::chart;

namespace {
// Line end that closes every run's text in the expected summaries, including the blank runs that
// hold nothing but a line end.
const QString E = QStringLiteral("\r\n");
// Builds a string of n blanks; title() uses B(40) for its blank Courier lines and B(62) to indent
// the heading.
QString B(int n) { return QString(n, QLatin1Char(' ')); }
// Builds an expected run with its fields in the order text, size, font, colour, italic, so the
// lists below can be compared element by element with what BuildClinicalSummary returns; italic is
// false unless it is given.
ClinicalRun run(const QString& text, int size, const char* font, int color, bool italic = false)
{
    return {text, size, QString::fromLatin1(font), color, italic};
}
// Three run shapes recur through the header block and the sections: a blue 10-point Courier label,
// its black Courier value, and the italic 14-point Arial line end that closes each section.
ClinicalRun label(const QString& t) { return run(t, 10, "Courier New", kSummaryBlue); }
ClinicalRun value(const QString& t) { return run(t, 10, "Courier New", kSummaryBlack); }
ClinicalRun closing() { return run(E, 14, "Arial", kSummaryBlue, true); }
// Every summary starts with these five runs, whether or not a confinement is found: a line end,
// two lines of 40 blanks, the heading indented by 62 blanks, and another line end.
QList<ClinicalRun> title()
{
    return {run(E, 14, "Arial", kSummaryBlue), run(B(40) + E, 10, "Courier New", kSummaryBlack),
            run(B(40) + E, 10, "Courier New", kSummaryBlack),
            run(B(62) + QStringLiteral("Clinical Summary") + E, 14, "Monotype Corsiva", kSummaryBlue), run(E, 14, "Arial", kSummaryBlue)};
}
} // namespace

namespace QTest {
// Lets QCOMPARE print a run as {text|font size|hex colour|italic} when two runs differ; the string
// goes through qstrdup because QTest frees whatever toString returns.
template <> char* toString(const ClinicalRun& r)
{
    return qstrdup(QStringLiteral("{%1|%2 %3|%4|%5}").arg(r.text, r.font).arg(r.size).arg(r.color, 0, 16).arg(r.italic).toUtf8().constData());
}
} // namespace QTest

class TestClinicalSummary : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    // The shell window that init starts; setPatient needs it to make a patient kind current.
    shell::frmMain* main = nullptr;
    // Age in years from the seeded 1970-05-04 birth date to today, computed with text::ageInYears
    // so the expected Age value does not depend on the day the tests run.
    QString age;

private slots:
    // Runs before each test with a fresh fixture. It seeds patient H100 with admission 24001
    // (begun 2026-03-01) and registration 24-0087B (from 2026-01-05), two doctors, room 405,
    // personal details, one history row per confinement, two charges and one x-ray result.
    void init()
    {
        f = std::make_unique<Fixture>();
        main = f->startAsNurse();
        QVERIFY(main);
        db::Connection& db = f->db();
        addMaster(db, {QStringLiteral("H100"), QStringLiteral("REYES"), QStringLiteral("ANA"), QStringLiteral("LIM"),
                       QStringLiteral("F"), QStringLiteral("1970-05-04 00:00:00.000"), QStringLiteral("2")});
        addAdmission(db, {QStringLiteral("24001"), QStringLiteral("H100"), QStringLiteral("2026-03-01 08:15:00.000")});
        addRegistration(db, {QStringLiteral("24-0087B"), QStringLiteral("H100"), QStringLiteral("2026-01-05 09:00:00.000"), {},
                             {}, QStringLiteral("H100"), QStringLiteral("O")});
        // D2 has an empty middle name, so inPatient expects "DR. ANN LEE" with no initial, while
        // D1's PEREZ becomes the initial in "DR. JUAN P. CRUZ".
        db.execute(QStringLiteral("insert into BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName)"
                                  " values ('D1', 'CRUZ', 'JUAN', 'PEREZ'), ('D2', 'LEE', 'ANN', '')"));
        // These updates have no where clause, so they reach every row of each table.
        db.execute(QStringLiteral("update PATIENT_DATA..tbPatient set RoomID = '405', AttendingDr = 'D1', AdmittingDr = 'D2'"));
        db.execute(QStringLiteral("update PATIENT_DATA..tbOutPatient set DoctorID1 = 'D1'"));
        // The address keeps blanks on both sides; viewTwiceAndReopen expects the label to show it
        // trimmed.
        db.execute(QStringLiteral("update PATIENT_DATA..tbMaster set Address = '  12 Mabini St.  ', BirthPlace = 'Tarlac',"
                                  " Nationality = 'Filipino', Religion = 'Catholic', SpouseName = 'REYES, BEN',"
                                  " FatherName = 'LIM, JOSE', MotherName = 'LIM, ROSA'"));
        // The admission's row carries the three diagnoses but no vitals. The registration's row
        // carries only the chief complaint, HowAdmitted and the vitals, so the kinds test sees
        // empty values wherever it has none.
        db.execute(QStringLiteral("insert into PATIENT_DATA..tbPatientHistory (IdNum, AdmittingDiagnosis, ChiefComplaint,"
                                  " FinalDiagnosis, HowAdmitted, BloodPressure, Temperature, Weight) values"
                                  " ('24001', 'CA breast', 'Cycle 3', 'CA breast s/p', null, null, null, null),"
                                  " ('24-0087B', null, 'Consult', null, 'Walk-in', '120/80', '36.8', '54')"));
        // The dated charge is the only medication line inPatient expects; the undated one below is
        // written too but appears nowhere in the expected runs.
        insertRow(db, QStringLiteral("BILLING..tbBillCharges"),
                  {{"IdNum", "24001"}, {"RevenueID", "PH"}, {"Description", "Ondansetron 8mg"},
                   {"TransDate", "2026-03-01 10:00:00.000"}, {"Quantity", 2}});
        insertRow(db, QStringLiteral("BILLING..tbBillCharges"),
                  {{"IdNum", "24001"}, {"RevenueID", "PH"}, {"Description", "Undated"}, {"Quantity", 1}});
        // The interpretation is stored as RTF; inPatient expects only its plain text, "Clear", in
        // the summary.
        insertRow(db, QStringLiteral("RADIOLOGY..tbRadioResult"),
                  {{"IdNum", "24001"}, {"HospNum", "H100"}, {"RevenueID", "XR"}, {"ExamName", "Chest PA"},
                   {"TransDate", "2026-03-01 10:00:00.000"}, {"Interpretation", "{\\rtf1\\ansi Clear\\par}"}});
        age = QString::number(text::ageInYears(QDate(1970, 5, 4), QDate::currentDate()));
    }
    // verifyDoubles checks the fixture's doubles after each test, before the next init replaces
    // the fixture.
    void cleanup() { f->verifyDoubles(); }

    // PadRight trims the value, then pads it with blanks up to the width; a value that is not
    // shorter than the width comes back as given. For example, "  REYES " trims to five characters
    // and gains 10 blanks to reach 15, while "  ABC  " at width 2 is already longer and keeps its
    // blanks.
    void padRight_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("result");
        QTest::newRow("trimmed and padded") << "  REYES " << 15 << QStringLiteral("REYES") + B(10);
        QTest::newRow("empty") << "" << 10 << B(10);
        QTest::newRow("not shorter: untrimmed") << "  ABC  " << 2 << "  ABC  ";
        QTest::newRow("exactly the width") << "ABCDE" << 5 << "ABCDE";
        QTest::newRow("longer pushes on") << "DELA CRUZ-VILLANUEVA" << 15 << "DELA CRUZ-VILLANUEVA";
    }
    void padRight()
    {
        QFETCH(QString, value);
        QFETCH(int, width);
        QFETCH(QString, result);
        QCOMPARE(PadRight(value, width, 1), result);
    }

    // Expected blank counts for centring a title of the given length; 81 or more characters get
    // none, and an empty title gets 40.
    void centring_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("blanks");
        QTest::newRow("25 characters") << 25 << 28;
        QTest::newRow("27 characters") << 27 << 26;
        QTest::newRow("empty") << 0 << 40;
        QTest::newRow("81 characters") << 81 << 0;
        QTest::newRow("more than 81") << 95 << 0;
    }
    void centring()
    {
        QFETCH(int, length);
        QFETCH(int, blanks);
        QCOMPARE(CentringBlanks(QString(length, QLatin1Char('X'))), blanks);
        // Three blanks on each side must not change the count, so the length is measured after
        // trimming.
        QCOMPARE(CentringBlanks(B(3) + QString(length, QLatin1Char('X')) + B(3)), blanks);
    }

    // Builds the summary of admission 24001 and checks every run in order: the title, the personal
    // block, the confinement details, then the medication and x-ray sections.
    void inPatient()
    {
        const QList<ClinicalRun> runs = BuildClinicalSummary(
            *f->program, {QStringLiteral("24001"), QStringLiteral("03/01/2026 08:15:00 AM"), QString()}, QStringLiteral("H100"));
        QList<ClinicalRun> expected = title();
        // A detail line is an italic blue label followed by its value in 8-point Arial, indented
        // by five blanks; an empty value still yields the five blanks and a line end, as Date
        // Discharged shows.
        const auto detail = [&](const char* l, const QString& v) {
            expected << run(QString::fromLatin1(l), 10, "Courier New", kSummaryBlue, true)
                     << run(B(5) + v + E, 8, "Arial", kSummaryBlack);
        };
        // Each line holds three label/value pairs. Names are padded to 15, and age, sex and civil
        // status to 10; the third value ends the line, and a rule of 57 underscores closes the
        // block.
        expected << label("Lastname   :") << value(" " + PadRight("REYES", 15)) << label(" Age         :")
                 << value(" " + PadRight(age, 10)) << label(" Admission Number :") << value(" 24001" + E)
                 << label("Firstname  :") << value(" " + PadRight("ANA", 15)) << label(" Sex         :")
                 << value(" " + PadRight("Female", 10)) << label(" Hospital Number  :") << value(" H100" + E)
                 << label("Middlename :") << value(" " + PadRight("LIM", 15)) << label(" Civil Status:")
                 << value(" " + PadRight("MARRIED", 10)) << label(" Room/Ward Number :") << value(" 405" + E)
                 << label("Birthdate  :") << value(" 05/04/1970" + E)
                 << run(QString(57, QLatin1Char('_')) + E, 14, "Arial", kSummaryBlack) << run(E, 14, "Arial", kSummaryBlue);
        detail("Date Admitted        :", "03/01/2026");
        detail("Date Discharged      :", "");
        detail("Attending Physician  :", "DR. JUAN P. CRUZ");
        detail("Admitting Doctor     :", "DR. ANN LEE");
        detail("Admitting Diagnosis  :", "CA breast");
        detail("Chief Complaints     :", "Cycle 3");
        detail("Final Diagnosis      :", "CA breast s/p");
        expected << closing();
        // The medication row puts the date in 10 columns, then three blanks and the brand name in
        // 30. Then come 5+20+5 blanks where the empty dosage sits, the quantity in 3, and two
        // trailing blanks.
        expected << run("Medications :" + E, 10, "Arial", kSummaryBlue, true)
                 << run(B(7) + PadRight("Rx Date", 13) + PadRight("Brand Name", 35) + PadRight("Dosage", 25) + PadRight("Qty", 5) + E,
                        8, "Courier New", kSummaryBlack)
                 << run(PadRight("03/01/2026", 10) + B(3) + PadRight("Ondansetron 8mg", 30) + B(5) + B(20) + B(5)
                            + PadRight("2", 3) + B(2) + E,
                        8, "Courier New", kSummaryBlack)
                 << closing();
        // Each x-ray exam shows its name and date-time in blue, indented by 10, then the
        // interpretation text in black, then an empty black line.
        expected << run("Xray Examinations :" + E, 10, "Arial", kSummaryBlue, true)
                 << run(B(10) + "Chest PA 03/01/2026 10:00:00 AM" + E, 8, "Arial", kSummaryBlue)
                 << run("Clear" + E, 8, "Arial", kSummaryBlack) << run(E, 8, "Arial", kSummaryBlack) << closing();
        expected << closing() << closing();
        // Comparing the sizes first reports a missing or extra run as such, instead of as the
        // first mismatched element.
        QCOMPARE(runs.size(), expected.size());
        for (int i = 0; i < runs.size(); ++i)
            QCOMPARE(runs[i], expected[i]);
    }

    // Only an upper-case B ends a registration key; "24-0087b" and "99999" match no confinement
    // and give no patient block.
    void kinds_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("room");       // the room value run; "" when no patient block
        QTest::newRow("registration key ends in B") << "24-0087B" << " ER/OPD" + E;
        QTest::newRow("lower-case b is an admission key") << "24-0087b" << "";
        QTest::newRow("not found") << "99999" << "";
    }
    void kinds()
    {
        QFETCH(QString, key);
        QFETCH(QString, room);
        const QList<ClinicalRun> runs =
            BuildClinicalSummary(*f->program, {key, QStringLiteral("01/05/2026 09:00:00 AM"), QString()}, QStringLiteral("H100"));
        if (room.isEmpty()) {
            // With nothing found, the summary is the title followed by four closing runs.
            QCOMPARE(runs, (title() + QList<ClinicalRun>{closing(), closing(), closing(), closing()}));
            return;
        }
        // A registration's room is shown as ER/OPD.
        QVERIFY(runs.contains(value(room)));
        // In a registration's summary the Final Diagnosis label is followed straight by a closing
        // run, with no value run. Counting back from the label, at-1 is the Chief Complaints value
        // and at-5 is the Admitting Doctor value.
        const qsizetype at = runs.indexOf(run(QStringLiteral("Final Diagnosis      :"), 10, "Courier New", kSummaryBlue, true));
        QVERIFY(at > 0);
        QCOMPARE(runs[at + 1], closing());
        QCOMPARE(runs[at - 5], run(B(5) + E, 8, "Arial", kSummaryBlack));   // no admitting doctor
        QCOMPARE(runs[at - 1], run(B(5) + "Consult" + E, 8, "Arial", kSummaryBlack));
    }

    // The View button on the tab: the document is built afresh each time, and the chart's own
    // patient is made current again by the patient search's kind.
    void viewTwiceAndReopen()
    {
        // The out-patient kind and the search's second option are set before the chart loads the
        // registration.
        testing::setPatient(main, &program::CurrentPatient::Kind, QStringLiteral("O"));
        auto& search = program::window<patients::frmSearchPatient>(*f->program);
        search.optPatientType[1]->setChecked(true);
        ChartTestHost host(*f->program);
        host.load(QStringLiteral("24-0087B"), QStringLiteral("H100"));
        // The page is read only after tab 5 is selected.
        host.tabs->setCurrentIndex(5);
        ClinicalSummaryPage* page = host.chart.clinicalSummary();
        QCOMPARE(page->mshflexClin->Rows(), 2);   // the admission began after the registration
        QCOMPARE(page->mshflexClin->TextMatrix(1, 1), QStringLiteral("24-0087B"));
        // The address label shows the stored value without its outer blanks; label 18 shows the
        // mother's name.
        QCOMPARE(page->lblClinHEad[9]->text(), QStringLiteral("12 Mabini St."));
        QCOMPARE(page->lblClinHEad[18]->text(), QStringLiteral("LIM, ROSA"));
        page->mshflexClin->setRow(1);
        page->cmdClinical[0]->click();
        const QString first = page->rtbClinical->toPlainText();
        QVERIFY(first.contains(QStringLiteral("Clinical Summary")));
        // A second View gives the same text, so the document is rebuilt each time rather than
        // appended to.
        page->cmdClinical[0]->click();
        QCOMPARE(page->rtbClinical->toPlainText(), first);
        // The banner shows ER/OPD while the program state's RoomID holds OPD.
        QCOMPARE(host.chart.banner()->txtRoom->text(), QStringLiteral("ER/OPD"));
        QCOMPARE(program::state<program::ChartValues>(*f->program).RoomID, QStringLiteral("OPD"));

        // With the In Patient option the banner's admission becomes current again; no box changes.
        search.optPatientType[0]->setChecked(true);
        // The banner's id and room boxes are changed by hand. After View the room box still holds
        // "x" while the patient search's admission is 24001, so the click takes the id from the
        // banner and leaves the boxes alone.
        host.chart.banner()->txtId->setText(QStringLiteral("24001"));
        host.chart.banner()->txtRoom->setText(QStringLiteral("x"));
        page->cmdClinical[0]->click();
        QCOMPARE(host.chart.banner()->txtRoom->text(), QStringLiteral("x"));
        QCOMPARE(program::components(*f->program).patientSearch->Admission().IDNumber, QStringLiteral("24001"));
    }

    // H404 is not among the rows init seeds, yet the grid still has a heading row and one more
    // row; both the grid and the View button are disabled.
    void personalInfoWithoutConfinements()
    {
        testing::setPatient(main, &program::CurrentPatient::Kind, QStringLiteral("I"));
        ChartTestHost host(*f->program);
        host.load(QStringLiteral("NONE"), QStringLiteral("H404"));
        host.tabs->setCurrentIndex(5);
        ClinicalSummaryPage* page = host.chart.clinicalSummary();
        QCOMPARE(page->mshflexClin->Rows(), 2);
        // The heading text is compared as the code writes it, misspelling included.
        QCOMPARE(page->mshflexClin->TextMatrix(0, 1).trimmed(), QStringLiteral("Admision No."));
        QVERIFY(!page->mshflexClin->isEnabled());
        QVERIFY(!page->cmdClinical[0]->isEnabled());
    }

    void clinicalInfoWindow()
    {
        // The selected hospital number carries blanks on both sides; the calls below receive
        // "H100" trimmed.
        program::state<SelectedPatient>(*f->program).SelectedHospNum = QStringLiteral(" H100 ");
        // Clearing here leaves only the calls the window makes while it is constructed.
        f->server().clearCalls();
        frmClinicalInfo w(*f->program);
        const auto calls = f->server().calls();
        // Exactly two procedure calls are made: the master search with the hospital number as the
        // fifth of eight arguments, then the consultation load with the number alone.
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[0].name, QStringLiteral("Patient_Data..sp_Adm_MasterPatientSearch"));
        QCOMPARE(calls[0].args, (QVariantList{"", "", "", "", "H100", "", "", ""}));
        QCOMPARE(calls[1].name, QStringLiteral("Patient_data..sp_AOPD_LoadConsultation"));
        QCOMPARE(calls[1].args, QVariantList{"H100"});
        QCOMPARE(w.txtLastName->text(), QStringLiteral("REYES"));
        QCOMPARE(w.txtBirthDate->text(), QStringLiteral("05/04/1970"));
        // The hospital number box stays empty although the master search found the patient.
        QCOMPARE(w.txtHospNum->text(), QString());
        // The consultation grid lists the registration on its first data row.
        QCOMPARE(w.grdConsultation->TextMatrix(1, 1), QStringLiteral("24-0087B"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Clinical Information"));
    }
};

// Generates main(), which runs every private slot of the class, each one between init and cleanup.
QTEST_MAIN(TestClinicalSummary)
#include "tst_clinical_summary.moc"
