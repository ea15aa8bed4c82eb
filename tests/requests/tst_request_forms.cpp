// The request-form reprint and the diet posting window.
#include "platform/components/CodeList.h"
#include "platform/ui/FlexGrid.h"
#include "reporting/ReportRoutines.h"
#include "requests/DatasheetLink.h"
#include "requests/RequestSave.h"
#include "requests/frmPostDiet.h"
#include "requests/frmReprintRequestForm.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "support/ReportSupport.h"
#include "support/Fixture.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace testing;

namespace {

// Every test builds one of these so the forms open as a nurse, with a selected patient and a fixed
// server clock.
struct FormsSession {
    Fixture f{true};
    FormsSession()
    {
        f.startAsNurse();
        // These ids are what later checks find: "240101" in grid column 5, as the first report
        // value, and in the posted diet row's IdNum.
        program::state<SelectedPatient>(p()).SelectedIdNum = QStringLiteral("240101");
        program::state<SelectedPatient>(p()).SelectedHospNum = QStringLiteral("000123");
        // A pinned server time, so anything taken from the session clock is the same on every run.
        program::session(p()).ServerDateTime = QDateTime(QDate(2026, 12, 12), QTime(9, 30, 0));
    }
    Program& p() { return *f.program; }
};

// Builds one request row with fixed dosage "OD", quantity "2" and amount "40"; row is 1 for every
// line made here.
requests::RequestLine line(const QString& code, const QString& description)
{
    requests::RequestLine l;
    l.row = 1;
    l.code = code;
    l.description = description;
    l.dosage = QStringLiteral("OD");
    l.quantity = QStringLiteral("2");
    l.amount = QStringLiteral("40");
    return l;
}

} // namespace

class TestRequestForms : public QObject {
    Q_OBJECT
private slots:
    // With nothing saved, the "CS" list is empty, so both the grid and the reprint button stay
    // disabled, while the caption still becomes the window title.
    void reprintWithoutForms()
    {
        FormsSession s;
        requests::frmReprintRequestForm w(s.p(), QStringLiteral("CS"));
        w.setCaption(QStringLiteral("Reprint CSR Request Form"));
        QVERIFY(!w.MSHFlexGrid1->isEnabled());
        QVERIFY(!w.cmdRePrint->isEnabled());
        QCOMPARE(w.windowTitle(), QStringLiteral("Reprint CSR Request Form"));
    }

    // A saved supply request is listed under "CS" only and reprinted with the list's department;
    // the viewer is captioned for the pharmacy whatever the department.
    void reprintSavedForm()
    {
        FormsSession s;
        s.f.scriptSecondUser();
        // SaveRequest shows this message on success; the box is told to expect it before the save
        // runs.
        s.f.box.expect(QStringLiteral("Successfully Saved..."));
        QCOMPARE(requests::SaveRequest(s.p(), requests::RequestKind::centralSupply(),
                                       {line(QStringLiteral("CS0305"), QStringLiteral("Syringe 10cc")),
                                        line(QStringLiteral("CS0220"), QStringLiteral("Chemo Gloves (pair)"))},
                                       requests::SaveMode::Older),
                 requests::SaveResult::Saved);
        // The "PH" list has nothing to reprint because the request was saved only as a central
        // supply request.
        requests::frmReprintRequestForm ph(s.p(), QStringLiteral("PH"));
        ph.setCaption(QStringLiteral("Reprint Pharmacy Request Form"));
        QVERIFY(!ph.cmdRePrint->isEnabled());
        requests::frmReprintRequestForm w(s.p(), QStringLiteral("CS"));
        w.setCaption(QStringLiteral("Reprint CSR Request Form"));
        QVERIFY(w.cmdRePrint->isEnabled());
        // Row 1 is the first data row; its column 5 holds the selected patient's id number.
        QCOMPARE(w.MSHFlexGrid1->TextMatrix(1, 5), QStringLiteral("240101"));
        // Report files are placed and viewers recorded, so the click captures the report in shown
        // rather than displaying it.
        placeReportFiles(s.f);
        QList<ShownReport> shown;
        recordViewers(s.f, shown, true);
        w.cmdRePrint_Click();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QStringLiteral("RePrint Pharmacy Request Form"));
        QCOMPARE(shown[0].file, QStringLiteral("PHCSRequestForm.rpt"));
        // The first three report values are the patient id, row 1's column 1 from the grid, and
        // the list's department "CS".
        QCOMPARE(shown[0].values.mid(0, 3), (QVariantList{"240101", w.MSHFlexGrid1->TextMatrix(1, 1), "CS"}));
        const QString printed = shown[0].text;
        QVERIFY2(printed.contains(QStringLiteral("Syringe 10cc")) && printed.contains(QStringLiteral("Chemo Gloves (pair)")), qPrintable(printed));
        // The printed text carries the hospital's company name and the department heading besides
        // both saved lines.
        QVERIFY(printed.contains(program::hospital(s.p()).Company));
        QVERIFY(printed.contains(QStringLiteral("CENTRAL SUPPLY")));
    }

    // Diet: the old diet from the datasheet; a look-up fills name, code and remarks; a failed one
    // empties the code; Save posts the seven values and writes the new name into the datasheet.
    void postDiet_data()
    {
        // Each row runs postDiet once: a checked box must store "Y" and an unchecked one an empty
        // string.
        QTest::addColumn<bool>("extraMeal");
        QTest::addColumn<QString>("extraValue");
        QTest::newRow("extra meal") << true << "Y";
        QTest::newRow("no extra meal") << false << "";
    }
    void postDiet()
    {
        QFETCH(bool, extraMeal);
        QFETCH(QString, extraValue);
        FormsSession s;
        requests::setDatasheetDiet(s.p(), QStringLiteral("REGULAR DIET"));
        requests::frmPostDiet w(s.p());
        QCOMPARE(w.txtOldDiet->text(), QStringLiteral("REGULAR DIET"));
        w.txtNewDiet->setText(QStringLiteral("SOFT"));
        // Return runs the look-up: "SOFT" resolves to the name "SOFT DIET", the code "SOFT" and
        // its stock remarks.
        QTest::keyClick(w.txtNewDiet, Qt::Key_Return);
        QCOMPARE(w.txtNewDiet->text(), QStringLiteral("SOFT DIET"));
        QCOMPARE(w.txtDietCode->text(), QStringLiteral("SOFT"));
        QCOMPARE(w.txtRemarks->toPlainText(), QStringLiteral("Easy to chew and swallow"));
        // Apostrophes in the remarks must reach the table unchanged.
        w.txtRemarks->setPlainText(QStringLiteral("O'BRIEN'S REQUEST"));
        w.chkExtraMeal->setChecked(extraMeal);
        // Command1[0] is Save; it posts one row to STATION..tbNurseDiet and updates the datasheet.
        w.Command1[0]->click();
        const db::Recordset rs = s.f.db().openRecordset(QStringLiteral(
            "select IdNum, HospNum, DietID, Remarks, EncodedBy, ExtraMeal, DietDate from STATION..tbNurseDiet"));
        // One Save posts exactly one row.
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.text(QStringLiteral("IdNum")), QStringLiteral("240101"));
        QCOMPARE(rs.text(QStringLiteral("DietID")), QStringLiteral("SOFT"));
        QCOMPARE(rs.text(QStringLiteral("Remarks")), QStringLiteral("O'BRIEN'S REQUEST"));
        QCOMPARE(rs.text(QStringLiteral("ExtraMeal")), extraValue);
        // The datasheet now holds the looked-up name, not the typed "SOFT".
        QCOMPARE(requests::datasheetDiet(s.p()), QStringLiteral("SOFT DIET"));
    }

    void dietRefusedWithoutLookUp()
    {
        FormsSession s;
        requests::frmPostDiet w(s.p());
        // A found diet, then a failed look-up: its code does not stay behind.
        w.txtNewDiet->setText(QStringLiteral("NPO"));
        QTest::keyClick(w.txtNewDiet, Qt::Key_Return);
        QCOMPARE(w.txtDietCode->text(), QStringLiteral("NPO"));
        // The failed "XYZ" look-up opens a code list; this handler cancels the next one shown, so
        // nothing is picked.
        s.f.host.onceModal(QStringLiteral("frmCodeList"), [](QWidget* l) { static_cast<components::frmCodeList*>(l)->cmdCancel_Click(); });
        w.txtNewDiet->setText(QStringLiteral("XYZ"));
        QTest::keyClick(w.txtNewDiet, Qt::Key_Return);
        // Cancelling the list leaves the code empty rather than the earlier "NPO".
        QCOMPARE(w.txtDietCode->text(), QString());
        s.f.box.expect(QStringLiteral("Invalid Diet Name!"));
        w.Command1[0]->click();
        // Save with no code shows only the invalid-name message and posts no row.
        QCOMPARE(s.f.box.texts(), QStringList{QStringLiteral("Invalid Diet Name!")});
        QCOMPARE(s.f.db().openRecordset(QStringLiteral("select count(*) from STATION..tbNurseDiet")).value(0).toInt(), 0);
        // Cancel posts nothing.
        w.Command1[1]->click();
        // Neither the refused Save nor Cancel leaves a row behind.
        QCOMPARE(s.f.db().openRecordset(QStringLiteral("select count(*) from STATION..tbNurseDiet")).value(0).toInt(), 0);
    }

    void dietFailureRollsBack()
    {
        FormsSession s;
        requests::setDatasheetDiet(s.p(), QStringLiteral("REGULAR DIET"));
        requests::frmPostDiet w(s.p());
        w.txtNewDiet->setText(QStringLiteral("LS"));
        // "LS" is looked up first so the save gets past the diet-name check and fails only on the
        // remarks.
        QTest::keyClick(w.txtNewDiet, Qt::Key_Return);
        w.txtRemarks->setPlainText(QString(600, QLatin1Char('x')));   // longer than the column
        // The error text begins with this prefix and is followed by further text, so only the
        // prefix is matched.
        s.f.box.expectContaining(QStringLiteral("Error While Saving New Diet  "));
        w.Command1[0]->click();
        QCOMPARE(s.f.box.shown.size(), 1);
        QVERIFY(s.f.box.lastText().startsWith(QStringLiteral("Error While Saving New Diet  ")));
        // After the failed insert the datasheet keeps "REGULAR DIET" and the table stays empty, so
        // neither write survives.
        QCOMPARE(requests::datasheetDiet(s.p()), QStringLiteral("REGULAR DIET"));
        QCOMPARE(s.f.db().openRecordset(QStringLiteral("select count(*) from STATION..tbNurseDiet")).value(0).toInt(), 0);
    }
};

// QTEST_MAIN supplies main() to run every slot, and the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestRequestForms)
#include "tst_request_forms.moc"
