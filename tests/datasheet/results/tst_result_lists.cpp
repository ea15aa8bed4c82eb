// The datasheet's result lists on small fixtures: what each loader leaves in its grid, what a
// row click shows, the heart station's reports and copies, and the laboratory sub-tab.
#include "datasheet/results/ResultsPage.h"
#include "platform/components/CodeList.h"
#include "platform/components/Components.h"
#include "platform/components/LabResultViewer.h"
#include "platform/components/LabResultWindow.h"
#include "platform/components/UserComponent.h"
#include "platform/ui/FlexGrid.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include "support/ReportSupport.h"
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTest>

using namespace datasheet::results;
using namespace testing;

namespace {

// Timestamp template: the first argument is a one-digit day of March 2026, the second the hour.
// Stamp.arg(2).arg(14) gives "2026-03-02 14:00:00.000".
const QString Stamp = QStringLiteral("2026-03-0%1 %2:00:00.000");

// Column 0 is skipped, so cells[0] is the text of column 1.
QStringList rowTexts(const ui::FlexGrid& g, int row)
{
    QStringList cells;
    for (int c = 1; c < g.Cols(); ++c)
        cells << g.TextMatrix(row, c);
    return cells;
}

} // namespace

// Each test gets a fresh fixture and page through init and cleanup, so rows inserted by one test
// never reach another.
class TestResultLists : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    std::unique_ptr<ResultsPage> page;

    // These particulars are what setChart hands the page. The report and copy tests expect them
    // back unchanged, apart from PatientFullName, whose trailing blank is dropped in the tabular
    // print values.
    ChartFields patient() const
    {
        ChartFields c;
        c.txtId = QStringLiteral("240101");
        c.txtPno = QStringLiteral("000123");
        c.txtPatient = QStringLiteral("O'BRIEN, PATRICK L.");
        c.txtAge = QStringLiteral("53");
        c.txtSex = QStringLiteral("M");
        c.txtStatus = QStringLiteral("MARRIED");
        c.txtRoom = QStringLiteral("301");
        c.txtDoctor2 = QStringLiteral("DR. ANGELA BAUTISTA");
        c.txtBT = QStringLiteral("O+");
        c.CompleteAddress = QStringLiteral("7 Acacia Lane, Balibago");
        c.PatientFullName = QStringLiteral("PATRICK LOPEZ O'BRIEN ");
        return c;
    }
    // RevenueID ("XR", "US", "CT") decides which radiology list shows the row. The hospital number
    // and the last name REYES are fixed; TransDate is day 1 at 8 and ResultDate day 2 at 14. The
    // first and middle names may be null QVariants.
    void addRadiology(const char* kind, const QVariant& transNo, const char* id, const QVariant& first,
                      const QVariant& middle = QVariant(), const QString& reading = QStringLiteral("plain"))
    {
        insertRow(f->db(), QStringLiteral("RADIOLOGY..tbRadioResult"),
                  {{QStringLiteral("RevenueID"), kind}, {QStringLiteral("TransNo"), transNo}, {QStringLiteral("HospNum"), "000123"},
                   {QStringLiteral("IdNum"), id}, {QStringLiteral("ExamName"), "CHEST PA"},
                   {QStringLiteral("TransDate"), Stamp.arg(1).arg(8)}, {QStringLiteral("ResultDate"), Stamp.arg(2).arg(14)},
                   {QStringLiteral("DrLastName"), "REYES"}, {QStringLiteral("DrFirstName"), first},
                   {QStringLiteral("DrMiddleName"), middle}, {QStringLiteral("Interpretation"), reading}});
    }
    // Form picks the heart report that View opens. AttnDoctor and Cardiologist may be null to test
    // the doctor lookup.
    void addHeart(const char* requestNo, const char* form, const QVariant& attn, const QVariant& cardio)
    {
        insertRow(f->db(), QStringLiteral("STATION..tbHeartResult"),
                  {{QStringLiteral("IdNum"), "240101"}, {QStringLiteral("RequestNo"), requestNo}, {QStringLiteral("ExamName"), "ECG"},
                   {QStringLiteral("TransDate"), Stamp.arg(1).arg(8)}, {QStringLiteral("ResultDate"), Stamp.arg(2).arg(9)},
                   {QStringLiteral("Form"), form}, {QStringLiteral("AttnDoctor"), attn}, {QStringLiteral("Cardiologist"), cardio}});
    }
    // The result text is the day number itself, and the result date is that day at hour 10 + day,
    // so a later day always sorts later. The examination code is always 7.
    void addLab(const char* request, const char* reference, const char* section, const char* exam, int day)
    {
        insertRow(f->db(), QStringLiteral("LABORATORY..tbLabResult"),
                  {{QStringLiteral("RequestNum"), request}, {QStringLiteral("Reference"), reference},
                   {QStringLiteral("IdNum"), "240101"}, {QStringLiteral("HospNum"), "000123"},
                   {QStringLiteral("ResultDate"), Stamp.arg(day).arg(10 + day)}, {QStringLiteral("LabExamID"), "7"},
                   {QStringLiteral("LabExam"), exam}, {QStringLiteral("SectionName"), section},
                   {QStringLiteral("Result"), QString::number(day)}, {QStringLiteral("NormalValue"), "1-9"}});
    }

private slots:
    // The load flags go back to their default-constructed value, so a sub-tab change inside a test
    // triggers a load only where the test sets the flags itself.
    void init()
    {
        f = std::make_unique<Fixture>();
        QVERIFY(f->startAsNurse());
        page = std::make_unique<ResultsPage>(*f->program);
        page->setChart(patient());
        program::state<ResultTabLoadFlags>(*f->program) = ResultTabLoadFlags();
    }
    // The page is destroyed before the fixture, because it was built on the fixture's program;
    // verifyDoubles runs before the fixture goes.
    void cleanup()
    {
        page.reset();
        f->verifyDoubles();
        f.reset();
    }

    // The page starts with eight sub-tabs and the last one, Pulmonary, current.
    void subTabsAsCreated()
    {
        QCOMPARE(page->tabSSTab2->count(), 8);
        QCOMPARE(page->tabSSTab2->currentIndex(), 7);
        const QStringList captions{"&X-ray", "&Ultrasound", "CT-Scan", "&Laboratory", "Heart Station", "Rehab. Medicine", "Nuclear",
                                   "Pulmonary"};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(page->tabSSTab2->tabText(i), captions[i]);
        // The datasheet's timer selects sub-tab 0 with its flags set: the X-ray list is read.
        addRadiology("XR", "X1", "240101", "ANA");
        // Once every flag is set, moving to sub-tab 0 loads the X-ray list, clears the xray flag
        // so the load is not repeated, and records "XR" as the ResultType the print uses.
        program::state<ResultTabLoadFlags>(*f->program).setAll(true);
        page->tabSSTab2->setCurrentIndex(0);
        QCOMPARE(page->mshflexXray->TextMatrix(1, 1), QStringLiteral("X1"));
        QVERIFY(!program::state<ResultTabLoadFlags>(*f->program).xray);
        QCOMPARE(program::state<ResultTabLoadFlags>(*f->program).ResultType, QStringLiteral("XR"));
    }

    // The X-ray loader lists rows from both admissions and leaves out the ultrasound row. Their
    // order is not checked, so column 9 is compared as a set.
    void xrayListsEveryAdmission()
    {
        addRadiology("XR", "X1", "240101", "ANA");
        addRadiology("XR", "X0", "230871", "BEN");
        addRadiology("US", "U1", "240101", "CY");
        page->LoadXrayResults();
        const ui::FlexGrid& g = *page->mshflexXray;
        QCOMPARE(g.Rows(), 3);
        QCOMPARE(g.Cols(), 10);
        QSet<QString> admissions{g.TextMatrix(1, 9), g.TextMatrix(2, 9)};
        QCOMPARE(admissions, (QSet<QString>{"240101", "230871"}));
        QCOMPARE(g.TextMatrix(0, 9), QStringLiteral(" <Idnum"));
        QCOMPARE(g.TextMatrix(1, 7), QString());   // the X-ray grid never writes the middle name
    }

    // Every returned row gets a row of its own, also after a first row whose key is empty.
    void emptyKeyFirstKeepsEveryRow_data()
    {
        // One data row per loader, so the same checks cover the X-ray grid and the heart grid.
        QTest::addColumn<int>("kind");   // 0 X-ray, 1 heart
        QTest::newRow("X-ray") << 0;
        QTest::newRow("heart station") << 1;
    }
    void emptyKeyFirstKeepsEveryRow()
    {
        QFETCH(int, kind);
        ui::FlexGrid* g;
        if (kind == 0) {
            // A null TransNo puts an empty key in the first row; both rows must still appear,
            // giving the heading plus 2 rows.
            addRadiology("XR", QVariant(), "240101", "ANA");   // sorted first: the same date, inserted first
            addRadiology("XR", "X2", "240101", "BEN");
            page->LoadXrayResults();
            g = page->mshflexXray;
        } else {
            addHeart("", "A", QVariant(), QVariant());
            addHeart("H2", "B", QVariant(), QVariant());
            page->Get_HeartResults();
            g = page->mshflexHeart;
        }
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->TextMatrix(1, 1), QString());
        QCOMPARE(g->TextMatrix(2, 1), kind == 0 ? QStringLiteral("X2") : QStringLiteral("H2"));
    }

    // A null first and middle name and an empty interpretation leave columns 6 and 7 blank. The
    // click then shows the last name, " , ", an empty first name, a blank and an empty middle
    // name: "REYES ,  ".
    void nullsShowEmpty()
    {
        addRadiology("US", "U1", "240101", QVariant(), QVariant(), QString());
        page->LoadUltrasoundResults();
        QCOMPARE(page->mshflexUltra->TextMatrix(1, 6), QString());
        QCOMPARE(page->mshflexUltra->TextMatrix(1, 7), QString());
        page->mshflexUltra->setRow(1);
        page->mshflexUltra_Click();
        QCOMPARE(page->lblXrayInfo[12]->text(), QStringLiteral("REYES ,  "));
    }

    // With no rows at all, each grid keeps its heading and one empty row.
    void emptyLists()
    {
        page->LoadCTResults();
        page->Get_NuclearResults();
        page->LoadLabResults();
        // Radiology: heading and one empty row, enabled; station and laboratory: disabled.
        QCOMPARE(page->mshflexCT->Rows(), 2);
        QCOMPARE(rowTexts(*page->mshflexCT, 1), QStringList(9, QString()));
        QVERIFY(page->mshflexCT->isEnabled());
        QCOMPARE(page->mshflexNuclear->Rows(), 2);
        QVERIFY(!page->mshflexNuclear->isEnabled());
        QCOMPARE(page->mshflexLab->Rows(), 2);
        QVERIFY(!page->mshflexLab->isEnabled());
        QVERIFY(!page->cmdTabular->isEnabled());
        // Clicking the empty row of an empty radiology list empties the boxes.
        page->mshflexCT_Click();
        QCOMPARE(page->lblXrayInfo[24]->text(), QStringLiteral(" ,  "));
        // View without a result calls no viewer and says nothing.
        page->cmdLabView_Click();
    }

    // Loading X-ray results empties every info box of the ultrasound and CT groups (12 to 17 and
    // 24 to 29) but leaves their interpretation texts alone.
    void xrayLoadEmptiesOtherBoxesButNotReadings()
    {
        addRadiology("US", "U1", "240101", "ANA", "M", QStringLiteral("liver normal"));
        page->LoadUltrasoundResults();
        page->mshflexUltra->setRow(1);
        page->mshflexUltra_Click();
        QCOMPARE(page->lblXrayInfo[17]->text(), QStringLiteral("U1"));
        page->lblXrayInfo[29]->setText(QStringLiteral("C9"));
        page->txtCTInterp->setPlainText(QStringLiteral("ct reading"));
        page->LoadXrayResults();
        for (int box : {12, 13, 14, 15, 16, 17, 24, 25, 26, 27, 28, 29})
            QCOMPARE(page->lblXrayInfo[box]->text(), QString());
        QCOMPARE(page->txtUltraInterp->toPlainText(), QStringLiteral("liver normal"));
        QCOMPARE(page->txtCTInterp->toPlainText(), QStringLiteral("ct reading"));
        // Refresh on the ultrasound list empties its reading, not its boxes.
        page->lblXrayInfo[17]->setText(QStringLiteral("U1"));
        // Refresh on the ultrasound group (index 0) clears only the reading; box 17 keeps "U1".
        page->cmdResultU_Click(0);
        QCOMPARE(page->txtUltraInterp->toPlainText(), QString());
        QCOMPARE(page->lblXrayInfo[17]->text(), QStringLiteral("U1"));
    }

    // Each kind shows the doctor in its own box: X-ray in 11, ultrasound in 12, CT in 24. Only the
    // ultrasound row shows the middle name; the X-ray form ends after the first name and a blank.
    void readingDoctor_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("first");
        QTest::addColumn<QVariant>("middle");
        QTest::addColumn<QString>("shown");
        QTest::newRow("X-ray: no middle name written") << "XR" << QVariant("ANA") << QVariant("MARIA") << "REYES , ANA ";
        QTest::newRow("ultrasound") << "US" << QVariant("ANA") << QVariant("MARIA") << "REYES , ANA MARIA";
        QTest::newRow("CT without names") << "CT" << QVariant() << QVariant() << "REYES ,  ";
    }
    void readingDoctor()
    {
        QFETCH(QString, kind);
        QFETCH(QVariant, first);
        QFETCH(QVariant, middle);
        QFETCH(QString, shown);
        addRadiology(kind.toLatin1().constData(), "T1", "240101", first, middle);
        int box;
        if (kind == QLatin1String("XR")) {
            page->LoadXrayResults();
            page->mshflexXray->setRow(1);
            page->mshflexXray_Click();
            box = 11;
        } else if (kind == QLatin1String("US")) {
            page->LoadUltrasoundResults();
            page->mshflexUltra->setRow(1);
            page->mshflexUltra_Click();
            box = 12;
        } else {
            page->LoadCTResults();
            page->mshflexCT->setRow(1);
            page->mshflexCT_Click();
            box = 24;
        }
        QCOMPARE(page->lblXrayInfo[box]->text(), shown);
    }

    // The interpretation is stored as RTF and shown as rich text. The plain text must read
    // "IMPRESSION:" and "Café normal." on two lines, and the first character must be bold.
    void readingShowsItsRichText()
    {
        addRadiology("XR", "X1", "240101", "ANA", QVariant(),
                      QStringLiteral("{\\rtf1\\ansi {\\b IMPRESSION:}\\par Caf\\'e9 normal.\\par}"));
        page->LoadXrayResults();
        page->mshflexXray->setRow(1);
        page->mshflexXray_Click();
        QCOMPARE(page->txtXrayInterp->toPlainText(), QString::fromUtf8("IMPRESSION:\nCafé normal."));
        QTextCursor c(page->txtXrayInterp->document());
        c.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
    }

    // Two doctors are on file, one without a first name. The code is trimmed before the search, so
    // " D9001 " finds SOLO and shows "DR.  SOLO" with two blanks. A blank code searches nothing,
    // and an unknown code opens the code list and shows nothing.
    void heartDoctors_data()
    {
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QString>("shown");
        QTest::newRow("found") << QVariant("D0107") << "DR. LUIS MARASIGAN";
        QTest::newRow("no first name") << QVariant(" D9001 ") << "DR.  SOLO";
        QTest::newRow("blank code: no search") << QVariant("  ") << "";
        QTest::newRow("unknown code") << QVariant("ZZ99") << "";
    }
    void heartDoctors()
    {
        QFETCH(QVariant, code);
        QFETCH(QString, shown);
        insertRow(f->db(), QStringLiteral("BUILD_FILE..tbCoDoctor"),
                  {{QStringLiteral("DoctorID"), "D0107"}, {QStringLiteral("LastName"), "MARASIGAN"}, {QStringLiteral("FirstName"), "LUIS"}});
        insertRow(f->db(), QStringLiteral("BUILD_FILE..tbCoDoctor"),
                  {{QStringLiteral("DoctorID"), "D9001"}, {QStringLiteral("LastName"), "SOLO"}});
        // The code search offers its list for a code it cannot find; the nurse leaves it.
        int lists = 0;
        // Counts each time the code list dialog opens; the handler closes it without a choice.
        f->host.onModal<components::frmCodeList>([&lists](components::frmCodeList*) { ++lists; });
        addHeart("H1", "A", code, QVariant());
        page->Get_HeartResults();
        page->mshflexHeart->setRow(1);
        page->mshflexHeart_Click();
        QCOMPARE(page->lblHEart[10]->text(), shown);
        QCOMPARE(page->lblHEart[11]->text(), QString());
        QCOMPARE(page->lblHEart[6]->text(), QStringLiteral("H1"));
        // Only the unknown code may open the list, and only once.
        QCOMPARE(lists, QTest::currentDataTag() == QLatin1String("unknown code") ? 1 : 0);
    }

    // Each form letter gives its procedure, report file, caption and parameter order. The letter
    // must match exactly: "a", " A" and the known letter "E" all run nothing and show nothing.
    void heartView_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("values");
        const QString emp = QStringLiteral("<emp>");
        QTest::newRow("A") << "A" << "STATION..sp_Nurse_Get_2dechoResults" << "2decho1.RPT" << "View 2decho Result"
                           << QStringList{"", "H1", emp, "O'BRIEN, PATRICK L.", "53", "M", "MARRIED", "301", "DR. ANGELA BAUTISTA",
                                          "D0112", "7 Acacia Lane, Balibago", "000123"};
        // Form B gives the request number first and an empty value second, the reverse of A and C,
        // and it has no hospital number at the end.
        QTest::newRow("B swaps 1 and 2") << "B" << "STATION..sp_Nurse_GetVenousDuplexResult" << "rptVenousLower.RPT"
                                         << "View Venous Duplex Lower Result"
                                         << QStringList{"H1", "", emp, "O'BRIEN, PATRICK L.", "53", "M", "", "DR. ANGELA BAUTISTA", "301",
                                                        "D0112", "7 Acacia Lane, Balibago"};
        QTest::newRow("C") << "C" << "STATION..sp_Nurse_GetCerebroResult" << "rptcerebro.RPT" << "View Cerebro Result"
                           << QStringList{"", "H1", emp, "O'BRIEN, PATRICK L.", "53", "M", "", "DR. ANGELA BAUTISTA", "301", "D0112",
                                          "7 Acacia Lane, Balibago", "000123"};
        // Form D puts the hospital number fourth (index 3), before the patient's name.
        QTest::newRow("D puts the hospital number at 4") << "D" << "STATION..sp_Nurse_GetECGResult" << "rptECG.RPT" << "View ECG Result"
                                                         << QStringList{"", "H1", emp, "000123", "O'BRIEN, PATRICK L.", "53", "M", "301",
                                                                        "", "D0112", "7 Acacia Lane, Balibago"};
        QTest::newRow("lower case") << "a" << "" << "" << "" << QStringList();
        QTest::newRow("leading blank") << " A" << "" << "" << "" << QStringList();
        QTest::newRow("known form without a report") << "E" << "" << "" << "" << QStringList();
    }
    // Button index 2 of the heart group is View; it acts on the grid's current row, set here to
    // row 1.
    void heartView()
    {
        QFETCH(QString, form);
        QFETCH(QString, procedure);
        QFETCH(QString, file);
        QFETCH(QString, caption);
        QFETCH(QStringList, values);
        placeReportFiles(*f);
        QList<ShownReport> shown;
        recordViewers(*f, shown, true);
        insertRow(f->db(), QStringLiteral("STATION..tbHeartResult"),
                  {{QStringLiteral("IdNum"), "240101"}, {QStringLiteral("RequestNo"), "H1"}, {QStringLiteral("ExamName"), "ECHO"},
                   {QStringLiteral("Form"), form}, {QStringLiteral("Cardiologist"), "D0112"}});
        page->Get_HeartResults();
        page->mshflexHeart->setRow(1);
        // Calls are cleared after loading, so the checks below count only what View runs.
        f->server().clearCalls();
        page->cmdExitResultE_Click(2);
        if (procedure.isEmpty()) {
            QVERIFY(shown.isEmpty());
            QCOMPARE(f->server().calls().size(), 0);
            return;
        }
        // The procedure runs first, with the request number and (form A) the patient's particulars.
        QVERIFY(!f->server().calls().isEmpty());
        QCOMPARE(f->server().calls().first().name.toLower(), procedure.toLower());
        QCOMPARE(f->server().calls().first().args.first().toString(), QStringLiteral("H1"));
        if (form == QLatin1String("A"))
            QCOMPARE(f->server().calls().first().args.last().toString(), QStringLiteral("7 Acacia Lane, Balibago"));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].file, file);
        QCOMPARE(shown[0].caption, caption);
        QVERIFY(!shown[0].directPrint && !shown[0].groupTree);
        // The "<emp>" placeholder in the expected values stands for the signed-in nurse's name,
        // known only once the fixture is running.
        values.replaceInStrings(QStringLiteral("<emp>"), program::session(*f->program).CurrentUser->EmployeeName());
        QStringList got;
        for (const QVariant& v : shown[0].values)
            got << v.toString();
        QCOMPARE(got, values);
        QVERIFY(shown[0].text.contains(QStringLiteral("ECHO")));
    }

    // The double-click copy works on a row whose column 8 holds the type code; the loader never
    // writes it, so a loaded row copies nothing.
    void heartCopies_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("as loaded") << "";
        QTest::newRow("ECG") << "E";
        QTest::newRow("pulmonary") << "R";
    }
    // Row 1 gets the doctor's name in box 10 and the type code in column 8 by hand, so the
    // double-click finds a type to copy.
    void heartCopies()
    {
        QFETCH(QString, type);
        addHeart("H7", "D", QVariant(), QVariant());
        insertRow(f->db(), QStringLiteral("STATION..tbHeartResultDetail"),
                  {{QStringLiteral("TypeCode"), type.isEmpty() ? QStringLiteral("E") : type}, {QStringLiteral("RequestNo"), "H7"},
                   {QStringLiteral("rhythm"), "SINUS"}, {QStringLiteral("interpret"), "O'Brien's normal"},
                   {QStringLiteral("result"), "FEV1 80%"}, {QStringLiteral("Height"), "170"}});
        page->Get_HeartResults();
        page->mshflexHeart->setRow(1);
        page->lblHEart[10]->setText(QStringLiteral("DR. LUIS MARASIGAN"));
        page->mshflexHeart->setTextMatrix(1, 8, type);
        f->server().clearCalls();
        page->mshflexHeart_DblClick();
        if (type.isEmpty()) {
            QCOMPARE(f->server().calls().size(), 0);
            return;
        }
        // ECG ("E") and pulmonary ("R") both run the search procedure exactly once before their
        // copy.
        QCOMPARE(callCount(f->server(), QStringLiteral("CLINICAL_AREA..sp_hrtsearchresult")), 1);
        if (type == QLatin1String("E")) {
            const db::Recordset rs = f->db().openRecordset(QStringLiteral("select * from CLINICAL_AREA..tbNurseEcgReport"));
            QCOMPARE(rs.recordCount(), 1);
            // Copied texts get a trailing blank, so "SINUS" is stored as "SINUS ", a null "atrial"
            // becomes a lone blank, and the apostrophe in "O'Brien's" survives the insert.
            QCOMPARE(rs.text(QStringLiteral("rhythm")), QStringLiteral("SINUS "));
            QCOMPARE(rs.text(QStringLiteral("interpret")), QStringLiteral("O'Brien's normal "));
            QCOMPARE(rs.text(QStringLiteral("atrial")), QStringLiteral(" "));   // null: the blank alone
            QCOMPARE(rs.text(QStringLiteral("PatientName")), QStringLiteral("O'BRIEN, PATRICK L."));
            QCOMPARE(rs.text(QStringLiteral("AttendingDoctor")), QStringLiteral("DR. LUIS MARASIGAN"));
            QCOMPARE(rs.text(QStringLiteral("IdNum")), QStringLiteral("240101"));
        } else {
            const db::Recordset rs = f->db().openRecordset(QStringLiteral("select * from CLINICAL_AREA..tbNursePulmoReport"));
            QCOMPARE(rs.recordCount(), 1);
            // The pulmonary copy takes Reference from grid column 10, which the heart grid leaves
            // empty.
            QCOMPARE(rs.text(QStringLiteral("Reference")), QString());   // column 10: the grid has none
            QCOMPARE(rs.text(QStringLiteral("result")), QStringLiteral("FEV1 80% "));
            QCOMPARE(rs.text(QStringLiteral("Transtime")), QStringLiteral(" "));
            QCOMPARE(rs.text(QStringLiteral("PatientName")), QStringLiteral("O'BRIEN, PATRICK L."));
        }
    }

    // The station procedure receives txtId exactly as set, so "240101 " keeps its trailing blank.
    void stationProceduresGetTheAdmissionUntrimmed()
    {
        ChartFields c = patient();
        c.txtId = QStringLiteral("240101 ");
        page->setChart(c);
        page->LoadPulmonaryResults();
        QCOMPARE(f->server().calls().last().name, QStringLiteral("STATION..Nurse_GetPulmo"));
        QCOMPARE(f->server().calls().last().args, (QVariantList{QStringLiteral("240101 ")}));
    }

    // The click fills the nuclear boxes and reading; null doctor names again show "TAN ,  ".
    void nuclearClickAndRefresh()
    {
        insertRow(f->db(), QStringLiteral("STATION..tbStationResult"),
                  {{QStringLiteral("RevenueID"), "NU"}, {QStringLiteral("IdNum"), "240101"}, {QStringLiteral("TransNo"), "N1"},
                   {QStringLiteral("ExamName"), "BONE SCAN"}, {QStringLiteral("DrLastName"), "TAN"},
                   {QStringLiteral("Interpretation"), "no lesion"}});
        page->Get_NuclearResults();
        page->mshflexNuclear->setRow(1);
        page->mshflexNuclear_Click();
        QCOMPARE(page->lblNuclearInfo[5]->text(), QStringLiteral("N1"));
        QCOMPARE(page->lblNuclearInfo[9]->text(), QStringLiteral("TAN ,  "));
        QCOMPARE(page->txtNucInterp->toPlainText(), QStringLiteral("no lesion"));
        page->cmdNuclear_Click(0);   // Refresh empties the boxes though the same row comes back
        QCOMPARE(page->lblNuclearInfo[5]->text(), QString());
        QCOMPARE(page->txtNucInterp->toPlainText(), QString());
    }

    // HEMATOLOGY and SEROLOGY rows get their colours across columns 1 to 6. " SEROLOGY " still
    // matches, so the section is trimmed before the lookup. IMMUNOLOGY and MICROBIOLOGY keep an
    // invalid QColor.
    void labColours()
    {
        addLab("L1", "CS1", "HEMATOLOGY", "HGB", 1);
        addLab("L2", "CS2", " SEROLOGY ", "HBSAG", 2);
        addLab("L3", "CS3", "IMMUNOLOGY", "CEA", 3);
        addLab("L4", "CS4", "MICROBIOLOGY", "CULTURE", 4);   // the colour table knows "MICBIOLOGY"
        page->LoadLabResults();
        const ui::FlexGrid& g = *page->mshflexLab;
        QCOMPARE(g.Rows(), 5);
        const QList<QColor> expected{QColor(255, 128, 128), QColor(255, 128, 0), QColor(), QColor()};
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 6; ++c)
                QCOMPARE(g.CellBackColor(r, c), expected[r - 1]);
        // After the load the current cell is the last row and the last coloured column, and a
        // non-empty list enables the tabular button.
        QCOMPARE(g.Row(), 4);
        QCOMPARE(g.Col(), 6);
        QVERIFY(page->cmdTabular->isEnabled());
    }

    // A click records row 1's reference, but View reads the row that is current when it runs, so
    // moving to row 2 shows L2 and CS2.
    void labViewAndTabularSwitch()
    {
        addLab("L1", "CS1", "HEMATOLOGY", "HGB", 1);
        addLab("L2", "CS2", "HEMATOLOGY", "HGB", 2);
        page->LoadLabResults();
        QString request, reference, patientName;
        f->host.onModal<components::frmLabResult>([&](components::frmLabResult* w) {
            request = w->lblRequest->text();
            reference = w->lblReference->text();
            patientName = w->lblPatient->text();
        });
        // A click on row 1, then the current row moved to row 2: View shows row 2's result.
        page->mshflexLab->setRow(1);
        page->mshflexLab_Click();
        QCOMPARE(page->SelectedLabReference, QStringLiteral("CS1"));
        page->mshflexLab->setRow(2);
        page->cmdLabView_Click();
        QCOMPARE(request, QStringLiteral("L2"));
        QCOMPARE(reference, QStringLiteral("CS2"));
        QCOMPARE(patientName, QStringLiteral("O'BRIEN, PATRICK L."));
        // The viewer is expected with station "KS", auto-print on, and both results of the
        // admission, not only the chosen one.
        const components::LabResultViewer& v = *program::components(*f->program).labResultViewer;
        QCOMPARE(v.StationID, QStringLiteral("KS"));
        QVERIFY(v.AutoPrint);
        QCOMPARE(v.Recordset.recordCount(), 2);

        page->show();
        page->tabSSTab2->setCurrentIndex(tabLaboratory);
        // Each click flips which grid is visible and the button's caption. The tabular print
        // button is enabled only in tabular view, yet is never visible.
        for (int i = 0; i < 2; ++i) {
            page->cmdTabular_Click();
            QCOMPARE(page->cmdTabular->text(), i == 0 ? QStringLiteral("View Complete List") : QStringLiteral("View Tabular Format"));
            QCOMPARE(page->mshflexLabTabular->isVisible(), i == 0);
            QCOMPARE(page->mshflexLab->isVisible(), i == 1);
            QCOMPARE(page->cmdPrintTab->isEnabled(), i == 0);
            QVERIFY(!page->cmdPrintTab->isVisible());
        }
    }

    void labGraphAndTabularPrint()
    {
        addLab("L1", "CS1", "HEMATOLOGY", "HGB", 1);
        addLab("L2", "CS2", "HEMATOLOGY", "HGB", 2);
        ChartFields c = patient();
        c.txtId = QStringLiteral(" 240101 ");
        page->setChart(c);
        page->LoadLabResults();
        placeReportFiles(*f);
        QList<ShownReport> shown;
        recordViewers(*f, shown, true);
        // Answers are consumed in order: the first "View Graph?" gets No and the next two get Yes.
        f->box.answer(QStringLiteral("View Graph?"), ui::Answer::No);
        f->box.answer(QStringLiteral("View Graph?"), ui::Answer::Yes);
        f->box.answer(QStringLiteral("View Graph?"), ui::Answer::Yes);
        // Row 1 of the tabular grid is the HEMATOLOGY title, so row 2 is the HGB examination.
        page->mshflexLabTabular->setRow(2);   // the examination row under the title
        page->mshflexLabTabular_Click();
        QVERIFY(shown.isEmpty());
        page->mshflexLabTabular_Click();
        QCOMPARE(f->box.lastText(), QStringLiteral("View Graph?"));
        QCOMPARE(f->box.shown.last().title, QStringLiteral("Message"));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].file, QStringLiteral("LaboratoryResult_InTabularFormat_Graph.rpt"));
        QCOMPARE(shown[0].caption, QString());
        // The graph receives the admission trimmed of its blanks and the examination code 7 from
        // the hidden code column.
        QCOMPARE(shown[0].values, (QVariantList{QStringLiteral("240101"), QStringLiteral("7")}));
        QVERIFY(shown[0].text.contains(QStringLiteral("HGB")));
        // A section title row passes an empty examination code.
        page->mshflexLabTabular->setRow(1);
        page->mshflexLabTabular_Click();
        QCOMPARE(shown[1].values, (QVariantList{QStringLiteral("240101"), QString()}));

        page->cmdPrintTab_Click();
        QCOMPARE(shown[2].file, QStringLiteral("LabResultPrinting-Tabular.rpt"));
        QCOMPARE(shown[2].caption, QStringLiteral("LABORATORY Result"));
        // The tabular print values come from the chart: hospital number, full name with its
        // trailing blank removed, sex, age, doctor, three empty values and the blood type.
        QCOMPARE(shown[2].values, (QVariantList{"000123", "PATRICK LOPEZ O'BRIEN", "M", "53", "DR. ANGELA BAUTISTA", "", "", "", "O+"}));
        QVERIFY(shown[2].text.contains(QStringLiteral("HEMATOLOGY")));
    }

    void radiologyPrint_data()
    {
        // Each ResultType in the list is set in turn before a print, and only the last print's
        // values are checked.
        QTest::addColumn<QStringList>("types");      // ResultType at each print
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("examiner");
        QTest::addColumn<QString>("title");
        QTest::newRow("X-ray") << QStringList{"XR"} << "RADIOLOGY SECTION" << "Radiologist" << "INTERPRETATION";
        QTest::newRow("ultrasound") << QStringList{"UL"} << "ULTRASOUND SECTION" << "Ultrasonologist" << "INTERPRETATION";
        QTest::newRow("CT from the X-ray sub-tab") << QStringList{"CT"} << "CT-SCAN SECTION" << "Radiologist" << "INTERPRETATION";
        // "ul " matches no type, so the last print keeps the ultrasound texts set by the print
        // before it.
        QTest::newRow("texts persist between prints") << QStringList{"UL", "ul "} << "ULTRASOUND SECTION" << "Ultrasonologist"
                                                      << "INTERPRETATION";
        // An unknown type with no earlier print leaves heading and title empty, while the examiner
        // falls back to "Radiologist".
        QTest::newRow("nothing set before") << QStringList{"XX"} << "" << "Radiologist" << "";
    }
    void radiologyPrint()
    {
        QFETCH(QStringList, types);
        QFETCH(QString, heading);
        QFETCH(QString, examiner);
        QFETCH(QString, title);
        program::hospital(*f->program).Company = QStringLiteral("ST. JUDE HOSPITAL");
        program::hospital(*f->program).Address1 = QStringLiteral("Angeles City");
        addRadiology("XR", "X1", "240101", "ANA");
        placeReportFiles(*f);
        QList<ShownReport> shown;
        recordViewers(*f, shown, true);
        PrintLog prints;
        capturePrints(*f, prints);
        page->LoadXrayResults();
        page->mshflexXray->setRow(1);
        page->mshflexXray_Click();
        // The print button is enabled but hidden; a direct call still prints.
        QVERIFY(page->cmdResultX[2]->isEnabled() && !page->cmdResultX[2]->isVisible());
        for (const QString& t : types) {
            program::state<ResultTabLoadFlags>(*f->program).ResultType = t;
            page->cmdResultX_Click(2);
        }
        QCOMPARE(shown.size(), types.size());
        const ShownReport& r = shown.last();
        QCOMPARE(r.file, QStringLiteral("radioresult.rpt"));
        QCOMPARE(r.caption, QStringLiteral("Radiology Test"));
        QVERIFY(r.directPrint);
        const QString emp = program::session(*f->program).CurrentUser->EmployeeCode();
        const QString resultDate = page->lblXrayInfo[8]->text();
        QVERIFY(!resultDate.isEmpty());
        // The employee code fills two places, and the result date shown in box 8 fills two others.
        QCOMPARE(r.values, (QVariantList{heading, "ST. JUDE HOSPITAL", "Angeles City", emp, "X1", emp, examiner, resultDate, "240101",
                                         types.last(), "X1", title, resultDate}));
    }

    // Each group's exit index (1, 5, 0, 0, 1, 3) has to run the routine set by setExitRoutine
    // once, six calls in all.
    void exitButtonsRunTheDatasheetsExit()
    {
        int exits = 0;
        page->setExitRoutine([&exits] { ++exits; });
        page->cmdResultX_Click(1);
        page->cmdCtexit_Click(5);
        page->cmdExitResultL_Click(0);
        page->cmdExitResultE_Click(0);
        page->cmdNuclear_Click(1);
        page->cmdPulmo_Click(3);
        QCOMPARE(exits, 6);
    }
};

// QTEST_MAIN creates the application object and runs each private slot, with init before and
// cleanup after every one.
QTEST_MAIN(TestResultLists)
#include "tst_result_lists.moc"
