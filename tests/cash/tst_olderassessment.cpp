// The older assessment window: its load, doctor searches, name keys, Clear and Close; its save
// under a KS- number and its slip.
#include "cash/CashProgram.h"
#include "platform/program/CashState.h"
#include "cash/CashWindows.h"
#include "cash/rules/OlderAssessmentSave.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "cash/rules/PaidRequests.h"
#include "cash/frmAssessment.h"
#include "charges/rules/ChargeState.h"
#include "patients/frmSearchPatient.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include "reporting/ReportRoutines.h"
#include "platform/program/CurrentPatient.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/SharedState.h"
#include "platform/program/Program.h"
#include "support/Fixture.h"
#include "support/TypedDoctor.h"
#include "support/ReportSupport.h"
#include "support/ScriptedCodeSearch.h"
#include <functional>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QApplication>
#include <QTest>
#include <QTreeWidget>

using namespace testing;
using namespace cash;

namespace {

OlderAssessmentLine line(const QString& dept, const QString& code, const QString& particular, const QString& price,
                         const QString& quantity, const QString& amount, const QString& package = QString(),
                         const QString& packageAmount = QStringLiteral("0"), const QString& packageName = QString())
{
    return {dept, code, particular, price, quantity, amount, package, packageAmount, packageName};
}

OlderAssessment assessmentOf(QList<OlderAssessmentLine> lines)
{
    OlderAssessment a;
    a.PatientName = QStringLiteral("DELA CRUZ, MARIA");
    a.HospNum = QStringLiteral("000123");
    a.IdNum = QStringLiteral("240101");
    a.DoctorCode = QStringLiteral("D0107");
    a.DoctorName = QStringLiteral("DR. LUIS MARASIGAN");
    a.Lines = std::move(lines);
    return a;
}

} // namespace

class TestOlderAssessment : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> m_fixture;
    Fixture& f() { return *m_fixture; }
    Program& program() { return *m_fixture->program; }
    std::shared_ptr<ScriptedCodeSearch> m_search;
    QList<ShownReport> m_shown;

    // The patient is made current, as the patient search's click makes it; then the window loads.
    frmAssessment& openFor(const QString& hosp, const QString& id, const QString& name, bool inpatient)
    {
        program::unload<frmAssessment>(program());
        program::setCurrentPatient(program(), {hosp, id, name, inpatient ? QStringLiteral("I") : QStringLiteral("O"), QString()});
        return program::window<frmAssessment>(program());
    }
    // Maria's in-patient window with Dr. Marasigan as the doctor and its lines open to type
    // (`nameTyped`: her name in the name box first).
    frmAssessment& openForMariaWithDoctor(bool nameTyped = false)
    {
        frmAssessment& w = openFor(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("DELA CRUZ, MARIA"), true);
        if (nameTyped)
            w.txtSname->setText(QStringLiteral("DELA CRUZ, MARIA"));
        w.txtDoctorID->setText(QStringLiteral("D0107"));
        w.txtDoctor->setText(QStringLiteral("DR. LUIS MARASIGAN"));
        w.fraExams->setEnabled(true);
        return w;
    }
    // The window opened for Maria with her doctor and made active (nothing where it could not be),
    // the messages told before forgotten, `code` typed in row 1's department (after `before` ran
    // on the grid) and entered.
    frmAssessment* typedOnRow1(const QString& code, const std::function<void(ui::FlexGrid&)>& before = {})
    {
        frmAssessment& w = openForMariaWithDoctor();
        w.show();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w))
            return nullptr;
        ui::FloatingBoxEditor& e = w.entryGrid().editor();
        f().box.clear();
        if (before)
            before(*w.grdTable);
        e.setCell(1, 1);
        e.ShowEntryBox();
        QTest::keyClicks(w.txtEntry, code);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        return &w;
    }
    qint64 counter()
    {
        return qint64(f().db().openRecordset(QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum")).number(QStringLiteral("AssessmentNum")));
    }
    int savedLines(const QString& number = QString())
    {
        return int(f().db().openRecordset(QStringLiteral("select count(*) as n from HEMODIALYSIS..tbDorvanAssessment where ? = '' or RefNum = ?"),
                                          {number, number}).number(QStringLiteral("n")));
    }
    void fill(frmAssessment& w, const QList<OlderAssessmentLine>& lines)
    {
        w.grdTable->setRows(int(lines.size()) + 1);
        for (int r = 0; r < lines.size(); ++r) {
            const auto& l = lines[r];
            const QStringList cells{l.Department, l.Code, l.Particular, l.Price, l.Quantity, l.Amount};
            for (int c = 0; c < cells.size(); ++c)
                w.grdTable->setTextMatrix(r + 1, c + 1, cells[c]);
            w.grdTable->setTextMatrix(r + 1, 11, l.PackageCode);
            w.grdTable->setTextMatrix(r + 1, 12, l.PackageAmount);
            w.grdTable->setTextMatrix(r + 1, 13, l.PackageName);
        }
    }
    // Clicks Print on `w`; gives the values of the last global dump of its slip.
    QVariantList printedGlobalDump(frmAssessment& w)
    {
        f().server().clearCalls();
        w.cmdPrint_Click();
        QVariantList global;
        for (const auto& c : f().server().calls())
            if (c.name == QLatin1String("Hemodialysis..spDorvan_GlobalDumpChargeSlip"))
                global = c.args;
        return global;
    }
    // Clicks Save and answers the lines it stored, each as the arguments of its call.
    QList<QVariantList> savedByClick(frmAssessment& w)
    {
        f().server().clearCalls();
        w.cmdSave_Click();
        QList<QVariantList> saved;
        for (const auto& c : f().server().calls())
            if (c.name == QLatin1String("Hemodialysis..spDorvan_Assessment"))
                saved << c.args;
        return saved;
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<Fixture>(true);
        QVERIFY(f().startAsNurse());
        m_search = std::make_shared<ScriptedCodeSearch>(f().host);
        // Every question finds the one doctor.
        m_search->answers = [](ScriptedCodeSearch& s, int, const QString&) {
            s.DoctorRecord = {QStringLiteral("D0107"), QStringLiteral("LUIS"), QStringLiteral("MARASIGAN"), QStringLiteral("REYES")};
            return true;
        };
        program::components(program()).codeSearch = m_search;
        placeReportFiles(f());
        recordViewers(f(), m_shown, true);
    }
    void init()
    {
        m_search->asked.clear();
        m_search->answer = true;
        m_shown.clear();
        f().db().execute(QStringLiteral("update BILLING..tbAssessmentNum set AssessmentNum = 1234"));
    }
    void cleanup() { f().verifyDoubles(); }

    void load_data()
    {
        QTest::addColumn<QString>("hosp");
        QTest::addColumn<bool>("inpatient");
        QTest::addColumn<bool>("senior");
        QTest::addColumn<QString>("kind");
        QTest::newRow("senior in-patient") << "000123" << true << true << "I";
        QTest::newRow("out-patient, no senior") << "001011" << false << false << "O";
    }
    void load()
    {
        QFETCH(QString, hosp);
        QFETCH(bool, inpatient);
        QFETCH(bool, senior);
        QFETCH(QString, kind);
        frmAssessment& w = openFor(hosp, QStringLiteral("240101"), QStringLiteral("SOMEONE, A"), inpatient);
        QCOMPARE(w.txtSname->text(), QStringLiteral("SOMEONE, A"));
        QCOMPARE(w.txtHospNum->text(), hosp);
        QCOMPARE(w.txtIdnum->text(), QStringLiteral("240101"));
        QCOMPARE(w.chkSenior->isChecked(), senior);
        QCOMPARE(w.optType[inpatient ? 0 : 1]->isChecked(), true);
        QCOMPARE(program::state<SelectedPatient>(program()).PatientType, kind);
        QVERIFY(w.PatientFromList);
        QVERIFY(!w.fraPatientType->isEnabled());
        QVERIFY(!w.fraExams->isEnabled());
        QVERIFY(!w.cmdSave->isEnabled());
        QVERIFY(!w.cmdPrint->isEnabled());
        QCOMPARE(w.grdTable->Cols(), 15);
        QCOMPARE(w.grdTable->Rows(), 2);
        QCOMPARE(w.grdTable->TextMatrix(0, 1), QStringLiteral("Department"));
        QVERIFY(qAbs(w.grdTable->colWidthTw(3) - 4000) < 15);   // a pixel's rounding
    }

    // The window opens on the current patient, whatever row the patient list highlights and
    // whichever kind its options show (a row the keyboard moved to, a search made since).
    void opensOnTheCurrentPatientNotTheHighlightedRow()
    {
        program::unload<frmAssessment>(program());
        program::setCurrentPatient(program(), {QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("DELA CRUZ, MARIA"),
                                               QStringLiteral("I"), QString()});
        auto& search = program::window<patients::frmSearchPatient>(program());
        auto* item = new QTreeWidgetItem(search.ListView1, QStringList{QStringLiteral("001011"), QStringLiteral("OC24-0001"),
                                                                      QStringLiteral("SANTOS, ANA")});
        search.ListView1->setCurrentItem(item);
        search.optPatientType[1]->setChecked(true);
        frmAssessment& w = program::window<frmAssessment>(program());
        QCOMPARE(w.txtSname->text(), QStringLiteral("DELA CRUZ, MARIA"));
        QCOMPARE(w.txtHospNum->text(), QStringLiteral("000123"));
        QCOMPARE(w.txtIdnum->text(), QStringLiteral("240101"));
        QVERIFY(w.chkSenior->isChecked());
        QVERIFY(w.optType[0]->isChecked());
        QCOMPARE(program::state<SelectedPatient>(program()).PatientType, QStringLiteral("I"));
        delete item;
    }

    // Seven departments are active in the demo; the six labels show the first six.
    void legend()
    {
        f().db().execute(QStringLiteral("update BUILD_FILE..tbCoRevenueCode set DorvanActive = case when RevenueID in ('LB', 'XR', 'US', 'PA')"
                                        " then 'Y' else 'N' end"));
        frmAssessment& w = openFor(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("X"), true);
        QStringList shown;
        for (int i = 1; i <= 6; ++i)
            if (!w.Label4[i]->isHidden())
                shown << w.Label4[i]->text();
        QCOMPARE(shown.size(), 4);
        QVERIFY(shown.contains(QStringLiteral("PA-PULMO PROCEDURES")));
        QVERIFY(w.Label4[5]->isHidden());
        QVERIFY(w.Label4[6]->isHidden());
        f().db().execute(QStringLiteral("update BUILD_FILE..tbCoRevenueCode set DorvanActive = 'Y' where RevenueID in ('H2', 'HC', 'MD')"));
        frmAssessment& all = openFor(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("X"), true);
        for (int i = 1; i <= 6; ++i)
            QVERIFY(!all.Label4[i]->isHidden());
    }

    // From the list, any key runs the doctor search, then is typed in capitals; after Clear,
    // Enter opens the cash-patient search with the name.
    void nameKeys()
    {
        frmAssessment& w = openFor(QStringLiteral("000123"), QStringLiteral("240101"), QString(), true);
        QTest::keyClicks(w.txtSname, QStringLiteral("a"));
        QCOMPARE(w.txtSname->text(), QStringLiteral("A"));
        QCOMPARE(m_search->asked, QStringList{QStringLiteral("1:")});
        QCOMPARE(w.txtDoctor->text(), QStringLiteral("DR. MARASIGAN,LUIS REYES"));
        QCOMPARE(w.txtDoctorID->text(), QStringLiteral("D0107"));
        QVERIFY(w.fraExams->isEnabled());

        w.cmdCancel_Click();
        m_search->asked.clear();
        QTest::keyClicks(w.txtSname, QStringLiteral("dela"));
        QCOMPARE(w.txtSname->text(), QStringLiteral("DELA"));
        QVERIFY(m_search->asked.isEmpty());
        // Enter searches: the walk-in list opens on the name.
        QString listed;
        f().host.onceModal<cash::frmCashWalkIn>([&](cash::frmCashWalkIn* list) { listed = list->txtCash->text(); });
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        QCOMPARE(program::state<program::CashSession>(program()).WalkInSearchName, QStringLiteral("DELA"));
        QCOMPARE(listed, QStringLiteral("DELA"));
    }

    void doctorSearches()
    {
        frmAssessment& w = openFor(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("X"), true);
        w.txtDoctorID->setText(QStringLiteral("0"));
        QTest::keyClick(w.txtDoctorID, Qt::Key_Return);
        QVERIFY(w.txtDoctor->isEnabled());
        QVERIFY(!w.fraExams->isEnabled());   // unchanged
        QVERIFY(m_search->asked.isEmpty());

        w.txtDoctorID->setText(QStringLiteral("d0107"));
        QTest::keyClick(w.txtDoctorID, Qt::Key_Return);
        QCOMPARE(m_search->asked, QStringList{QStringLiteral("1:d0107")});
        QCOMPARE(w.txtDoctor->text(), QStringLiteral("DR. LUIS MARASIGAN"));
        QCOMPARE(w.txtDoctorID->text(), QStringLiteral("D0107"));
        QVERIFY(!w.fraExams->isEnabled());   // only the button enables it

        m_search->answer = false;
        w.txtDoctor->setText(QStringLiteral("REY"));
        w.cmdDoctor->click();
        QCOMPARE(m_search->asked.last(), QStringLiteral("1:REY"));
        QCOMPARE(w.txtDoctor->text(), QStringLiteral("REY"));
        QVERIFY(w.fraExams->isEnabled());
    }

    // The doctor saved is the one the boxes show: a code typed over the doctor found and not
    // searched (no Enter) is looked up by Save and Print, its doctor shown and saved, or refused
    // naming the box, nothing saved; "0" (a doctor typed by name) is not looked up; a box of
    // blanks, typed or pasted, holds no doctor and is refused as an empty one.
    void aDoctorCodeTypedWithoutItsSearchIsLookedUpOrRefused_data()
    {
        addTypedDoctorRows({QStringLiteral("Save"), QStringLiteral("Print")}, QStringLiteral("Doctor's Code"), QStringLiteral("DR. KEVIN O'HARA"),
                           QStringLiteral("Cannot save charges with no requesting doctor."), true);
    }
    void aDoctorCodeTypedWithoutItsSearchIsLookedUpOrRefused()
    {
        QFETCH(int, button);
        const bool print = button == 1;
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(QString, refusal);
        QFETCH(QString, code);
        QFETCH(QString, name);
        frmAssessment& w = openFor(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("DELA CRUZ, MARIA"), true);
        w.txtDoctorID->setText(QStringLiteral("D0107"));
        QTest::keyClick(w.txtDoctorID, Qt::Key_Return);
        QCOMPARE(w.txtDoctor->text(), QStringLiteral("DR. LUIS MARASIGAN"));
        fill(w, {line("LB", "LB0001", "Complete Blood Count", "350.00", "1", "350.00")});
        typeOrPasteDoctor(w.txtDoctorID, typed, pasted);
        QCOMPARE(w.txtDoctor->text(), QString());   // the name went with the code typed over it
        // A number of this test's own, so that no other test finds its lines.
        f().db().execute(QStringLiteral("update BILLING..tbAssessmentNum set AssessmentNum = 9000"));
        if (!refusal.isEmpty())
            f().box.expect(refusal);
        if (print)
            w.cmdPrint_Click();
        else
            w.cmdSave_Click();
        if (!refusal.isEmpty()) {
            QCOMPARE(f().box.lastText(), refusal);
            QCOMPARE(counter(), qint64(9000));
            QCOMPARE(savedLines(QStringLiteral("KS-9000")), 0);
            QVERIFY(program::isLoaded<frmAssessment>(program()));
            QCOMPARE(w.txtDoctorID->text(), code);
            return;
        }
        QCOMPARE(savedLines(QStringLiteral("KS-9000")), 1);
        const db::Recordset row = f().db().openRecordset(
            QStringLiteral("select DoctorCode, DoctorName from HEMODIALYSIS..tbDorvanAssessment where RefNum = 'KS-9000'"));
        QCOMPARE(row.text(QStringLiteral("DoctorCode")), code);
        QCOMPARE(row.text(QStringLiteral("DoctorName")), name);
        f().db().execute(QStringLiteral("delete from HEMODIALYSIS..tbDorvanAssessment where RefNum = 'KS-9000'"));
    }

    // A doctor typed by name ("0", Enter, then the name) is saved as the name typed, without the
    // blanks around it; a name of blanks, typed or pasted, or none, is no doctor, and Save and
    // Save/Print refuse it as a save without one: nothing saved, no number taken.
    void aDoctorTypedByNameIsTheNameTyped_data()
    {
        addTypedNameRows({QStringLiteral("Save"), QStringLiteral("Print")}, QStringLiteral("Cannot save charges with no requesting doctor."));
    }
    void aDoctorTypedByNameIsTheNameTyped()
    {
        QFETCH(int, button);
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(QString, refusal);
        QFETCH(QString, name);
        frmAssessment& w = openFor(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("DELA CRUZ, MARIA"), true);
        fill(w, {line("LB", "LB0001", "Complete Blood Count", "350.00", "1", "350.00")});
        typeOrPasteDoctor(w.txtDoctorID, QStringLiteral("0"), false);
        QTest::keyClick(w.txtDoctorID, Qt::Key_Return);
        QVERIFY(w.txtDoctor->isEnabled());
        typeOrPasteDoctor(w.txtDoctor, typed, pasted);
        f().db().execute(QStringLiteral("update BILLING..tbAssessmentNum set AssessmentNum = 9100"));
        if (!refusal.isEmpty())
            f().box.expect(refusal);
        if (button == 1)
            w.cmdPrint_Click();
        else
            w.cmdSave_Click();
        QCOMPARE(w.txtDoctorID->text(), QStringLiteral("0"));
        QCOMPARE(w.txtDoctor->text(), name);
        if (!refusal.isEmpty()) {
            QCOMPARE(f().box.lastText(), refusal);
            QCOMPARE(f().box.shown.last().title, QStringLiteral("MEssage"));
            QCOMPARE(counter(), qint64(9100));
            QCOMPARE(savedLines(QStringLiteral("KS-9100")), 0);
            QVERIFY(program::isLoaded<frmAssessment>(program()));
            return;
        }
        const db::Recordset row = f().db().openRecordset(
            QStringLiteral("select DoctorCode, DoctorName from HEMODIALYSIS..tbDorvanAssessment where RefNum = 'KS-9100'"));
        QCOMPARE(row.recordCount(), 1);
        QCOMPARE(row.text(QStringLiteral("DoctorCode")), QStringLiteral("0"));
        QCOMPARE(row.text(QStringLiteral("DoctorName")), name);
        f().db().execute(QStringLiteral("delete from HEMODIALYSIS..tbDorvanAssessment where RefNum = 'KS-9100'"));
    }

    void clearKeepsDoctorAndPatientNumbers()
    {
        frmAssessment& w = openFor(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("X"), true);
        w.txtDoctorID->setText(QStringLiteral("D0107"));
        w.txtGross->setText(QStringLiteral("350.00"));
        w.grdTable->setTextMatrix(1, 1, QStringLiteral("LB"));
        w.cmdCancel->setEnabled(true);
        w.cmdCancel->click();
        QCOMPARE(w.txtSname->text(), QString());
        QCOMPARE(w.txtGross->text(), QString());
        QCOMPARE(w.grdTable->TextMatrix(1, 1), QString());
        QCOMPARE(w.txtDoctorID->text(), QStringLiteral("D0107"));
        QCOMPARE(w.txtHospNum->text(), QStringLiteral("000123"));
        QCOMPARE(w.txtIdnum->text(), QStringLiteral("240101"));
        QVERIFY(w.fraPatientType->isEnabled());
        QVERIFY(!w.PatientFromList);
        QVERIFY(!w.cmdSave->isEnabled());
    }

    void closeAsksAndUnloadingResetsTheCounters()
    {
        frmAssessment& w = openFor(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("X"), true);
        w.grdTable->setTextMatrix(1, 1, QStringLiteral("LB"));
        program::state<program::CashSession>(program()).EntryLineCount = 5;
        program::state<PackageSelection>(program()).PackageLoadCount = 1;
        f().box.answer(QStringLiteral("Are you sure to close this program?"), ui::Answer::Cancel);
        w.cmdClose->click();
        QCOMPARE(f().box.lastText(), QStringLiteral("Are you sure to close this program?"));
        QVERIFY(program::isLoaded<frmAssessment>(program()));
        QCOMPARE(w.grdTable->TextMatrix(1, 1), QStringLiteral("LB"));
        QCOMPARE(program::state<program::CashSession>(program()).EntryLineCount, qint16(5));
        f().box.answer(QStringLiteral("Are you sure to close this program?"), ui::Answer::Ok);
        w.cmdClose->click();
        QVERIFY(!program::isLoaded<frmAssessment>(program()));
        QCOMPARE(program::state<program::CashSession>(program()).EntryLineCount, qint16(0));
        QCOMPARE(program::state<PackageSelection>(program()).PackageLoadCount, 0);
    }

    // Typing into the grid enables Save/Print, Save and Clear; an Enter that commits a
    // department does not.
    void typingEnablesTheButtons()
    {
        frmAssessment& w = openFor(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("X"), true);
        w.fraExams->setEnabled(true);
        w.cmdCancel->setEnabled(false);
        w.entryGrid().editor().ShowEntryBox();
        // An empty department lists every department; the list is left without a choice.
        f().host.onceModal(QStringLiteral("frmSearch"), [](QWidget* list) { list->close(); });
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        QVERIFY(!w.cmdSave->isEnabled());
        QTest::keyClicks(w.txtEntry, QStringLiteral("l"));
        QVERIFY(w.cmdSave->isEnabled());
        QVERIFY(w.cmdPrint->isEnabled());
        QVERIFY(w.cmdCancel->isEnabled());
        QCOMPARE(w.grdTable->TextMatrix(1, 1), QStringLiteral("L"));
        f().box.answer(QStringLiteral("Are you sure to close this program?"), ui::Answer::Ok);
        w.cmdClose_Click();
    }

    // A package typed by its code in a department cell puts its lines from that row down; the
    // box and the focus go on to the empty row after them, where what is typed next begins a new
    // line and no package's line is typed over.
    void aPackageTypedByItsCodeGoesOnFromTheEntryRow()
    {
        frmAssessment* typed = typedOnRow1(QStringLiteral("P0002"));
        QVERIFY(typed);
        frmAssessment& w = *typed;
        ui::FloatingBoxEditor& e = w.entryGrid().editor();
        QCOMPARE(w.grdTable->Rows(), 6);
        QStringList package;
        for (int r = 1; r <= 4; ++r)
            package << w.grdTable->TextMatrix(r, 2);
        QCOMPARE(package, (QStringList{"CBC", "PH5120", "CS0410", "CS0220"}));
        QCOMPARE((QList<int>{e.row(), e.column()}), (QList<int>{5, 1}));
        QVERIFY(w.txtEntry->isVisible());
        QCOMPARE(w.txtEntry->geometry(), w.grdTable->cellRect(5, 1, w.txtEntry->parentWidget()));
        QCOMPARE(QApplication::focusWidget(), w.txtEntry);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("LB"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w.grdTable->TextMatrix(5, 1), QStringLiteral("LB"));
        QStringList after;
        for (int r = 1; r <= 4; ++r)
            after << w.grdTable->TextMatrix(r, 2);
        QCOMPARE(after, package);
        QCOMPARE(w.grdTable->TextMatrix(1, 1), QStringLiteral("LB"));
        QCOMPARE(f().box.texts(), QStringList());
    }

    // Enter on the item of a package's line: its own item keeps the line as the package stores it
    // (its description, price, quantity and amount, and its package); another item makes it a
    // line of that item, out of the package.
    void aPackagesLineGivenAnItemShowsItsItemOrItsPackage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("shown");   // code, particular, price, quantity, amount, package name
        QTest::newRow("its own item") << "OC001" << QStringList{"OC001", "ODD LINE B", "0.6667", "150", "100", "ODD PACKAGE"};
        QTest::newRow("another item") << "OC002" << QStringList{"OC002", "IV Insertion", "450.00", "150", "", ""};
    }
    void aPackagesLineGivenAnItemShowsItsItemOrItsPackage()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, shown);
        f().db().execute(QStringLiteral("insert into HEMODIALYSIS..tbhemopackage (PackageCode, PackageName, PackageType, PackageAmount,"
                                        " RevenueID, ItemID, ItemDescription, Quantity, Amount) values"
                                        " ('PKT1', 'ODD PACKAGE', '0', 1100, 'OC', 'OC003', 'ODD LINE A', 300, 1000),"
                                        " ('PKT1', 'ODD PACKAGE', '0', 1100, 'OC', 'OC001', 'ODD LINE B', 150, 100)"));
        m_search->items.insert(QStringLiteral("OCOC002"), {QStringLiteral("OC002"), QStringLiteral("IV Insertion"), QStringLiteral("450")});
        const auto dropPackage = qScopeGuard([this] {
            f().db().execute(QStringLiteral("delete from HEMODIALYSIS..tbhemopackage where PackageCode = 'PKT1'"));
            m_search->items.clear();
        });
        // (A package placed by an earlier test, in a window not closed by the user.)
        program::state<PackageSelection>(program()).PackageLoadCount = 0;
        frmAssessment* typed = typedOnRow1(QStringLiteral("PKT1"));
        QVERIFY(typed);
        frmAssessment& w = *typed;
        ui::FloatingBoxEditor& e = w.entryGrid().editor();
        QCOMPARE(w.grdTable->TextMatrix(2, 2), QStringLiteral("OC001"));
        e.setCell(2, 2);
        e.ShowEntryBox();
        w.txtEntry->selectAll();
        QTest::keyClicks(w.txtEntry, code);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        QStringList line;
        for (int c : {2, 3, 4, 5, 6, 13})
            line << w.grdTable->TextMatrix(2, c);
        QCOMPARE(line, shown);
        QCOMPARE((QList<int>{e.row(), e.column()}), (QList<int>{2, 5}));
        QCOMPARE(f().box.texts(), QStringList());
    }

    // A package typed over a line keeps nothing of that line's department marks (items, price
    // entry, stock, store): the line it writes there is like every other line it adds.
    void aPackageTypedOverALineKeepsNoneOfItsMarks()
    {
        f().db().execute(QStringLiteral("insert into HEMODIALYSIS..tbhemopackage (PackageCode, PackageName, PackageType, PackageAmount,"
                                        " RevenueID, ItemID, ItemDescription, Quantity, Amount) values"
                                        " ('PKT2', 'TWO LINES', '0', 1100, 'OC', 'OC003', 'LINE A', 1, 1000),"
                                        " ('PKT2', 'TWO LINES', '0', 1100, 'OC', 'OC001', 'LINE B', 1, 100)"));
        const auto dropPackage = qScopeGuard(
            [this] { f().db().execute(QStringLiteral("delete from HEMODIALYSIS..tbhemopackage where PackageCode = 'PKT2'")); });
        program::state<PackageSelection>(program()).PackageLoadCount = 0;
        // Row 1 marked as a medicine department's entry marks it, then the package typed over it.
        frmAssessment* typed = typedOnRow1(QStringLiteral("PKT2"), [](ui::FlexGrid& g) {
            for (int c = 7; c <= 10; ++c)
                g.setTextMatrix(1, c, c == 10 ? QStringLiteral("46") : QStringLiteral("Y"));
        });
        QVERIFY(typed);
        frmAssessment& w = *typed;
        QCOMPARE(w.grdTable->TextMatrix(1, 2), QStringLiteral("OC003"));
        for (int r : {1, 2}) {
            QStringList marks;
            for (int c = 7; c <= 10; ++c)
                marks << w.grdTable->TextMatrix(r, c);
            QCOMPARE(marks.join(QLatin1Char('|')), QStringLiteral("|||"));
        }
        QCOMPARE(f().box.texts(), QStringList());
    }

    void entryLineCountStopsAtItsLargestValue()
    {
        program::CashSession s;
        s.EntryLineCount = 32766;
        s.countEntryLine();
        s.countEntryLine();
        QCOMPARE(s.EntryLineCount, qint16(32767));
    }

    // ---- save ----

    void refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("doctorCode");
        QTest::addColumn<QString>("doctorName");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("no doctor") << "DELA CRUZ, MARIA" << "" << "" << "350.00"
                                   << "Cannot save charges with no requesting doctor." << "MEssage";
        QTest::newRow("only a comma") << " , " << "D0107" << "" << "350.00" << "Please enter the patient's lastname." << "Assessment";
        QTest::newRow("empty name") << "" << "0" << "DR. X" << "350.00" << "Please enter the patient's lastname." << "Assessment";
        QTest::newRow("zero amount") << "A" << "D0107" << "" << "0.00"
                                     << "Please enter the quantity for the exam Complete Blood Count." << "Assessment";
    }
    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, doctorCode);
        QFETCH(QString, doctorName);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QFETCH(QString, title);
        frmAssessment& w = openFor(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("X"), true);
        w.txtSname->setText(name);
        w.txtDoctorID->setText(doctorCode);
        w.txtDoctor->setText(doctorName);
        fill(w, {line("LB", "LB0001", "Complete Blood Count", "350.00", "1", amount)});
        f().box.expect(message);
        w.cmdPrint_Click();
        QCOMPARE(f().box.shown.last().title, title);
        QVERIFY(program::isLoaded<frmAssessment>(program()));
        QCOMPARE(w.grdTable->TextMatrix(1, 2), QStringLiteral("LB0001"));
        QCOMPARE(counter(), qint64(1234));
        QCOMPARE(savedLines(), 0);
        QVERIFY(m_shown.isEmpty());
    }

    // A line whose quantity was erased, or is 0, keeps its old amount: it is refused naming the
    // line, and nothing is written (it was saved with Quantity 0 and Amount 450.00). A doctor's
    // fee, whose quantity its look-up empties, passes by its amount.
    void aLineWithoutItsQuantityIsRefused_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("refused");
        QTest::newRow("emptied") << "XR" << "" << true;
        QTest::newRow("blanks") << "XR" << "  " << true;
        QTest::newRow("zero") << "XR" << "0" << true;
        QTest::newRow("a doctor's fee") << "MD" << "" << false;
    }
    void aLineWithoutItsQuantityIsRefused()
    {
        QFETCH(QString, department);
        QFETCH(QString, quantity);
        QFETCH(bool, refused);
        const OlderAssessment a =
            assessmentOf({line("LB", "LB0001", "Complete Blood Count", "350.00", "1", "350.00"),
                          line(department, "XR0010", "Chest PA", "450.00", quantity, "450.00")});
        QCOMPARE(SaveRefusal(a).text, refused ? QStringLiteral("Please enter the quantity for the exam Chest PA.") : QString());
    }

    // The window's own path: the quantity erased in its box and Enter ("Input quantity."), then
    // Save; or erased and Save at once, which says the same. The refusal puts the line's quantity
    // back: an erased quantity is never saved. Save at once writes nothing and the window keeps
    // its line; Save after the refusal sends the line as it shows again.
    void anErasedQuantityIsNeverSaved_data()
    {
        QTest::addColumn<bool>("entered");
        QTest::newRow("entered") << true;
        QTest::newRow("not entered") << false;
    }
    void anErasedQuantityIsNeverSaved()
    {
        QFETCH(bool, entered);
        // Its own slip numbers: the other tests' slips stay as they count them.
        f().db().execute(QStringLiteral("update BILLING..tbAssessmentNum set AssessmentNum = ?"), {7200});
        frmAssessment& w = openForMariaWithDoctor(true);
        fill(w, {line("XR", "XR0010", "Chest PA", "450.00", "1", "450.00")});
        ui::FloatingBoxEditor& e = w.entryGrid().editor();
        e.setCell(1, 5);
        e.ShowEntryBox();
        w.txtEntry->selectAll();
        QTest::keyClick(w.txtEntry, Qt::Key_Backspace);
        f().box.clear();
        f().box.expect(QStringLiteral("Input quantity."));
        if (entered) {
            QTest::keyClick(w.txtEntry, Qt::Key_Return);
            QCOMPARE(f().box.texts(), QStringList{QStringLiteral("Input quantity.")});
            QCOMPARE((QStringList{w.grdTable->TextMatrix(1, 5), w.grdTable->TextMatrix(1, 6), w.txtEntry->text()}),
                     (QStringList{"1", "450.00", "1"}));
            const QList<QVariantList> saved = savedByClick(w);
            QVERIFY(!program::isLoaded<frmAssessment>(program()));
            QCOMPARE(saved.size(), 1);
            QCOMPARE((QVariantList{saved[0].value(2), saved[0].value(4), saved[0].value(5)}), (QVariantList{"XR0010", "1", "450.00"}));
            // The other tests count the lines saved from an empty table.
            f().db().execute(QStringLiteral("delete from HEMODIALYSIS..tbDorvanAssessment where RefNum = ?"),
                             {program::state<charges::ChargeSlipState>(program()).CurrentSlip});
            QCOMPARE(savedLines(), 0);
            return;
        }
        const qint64 before = counter();
        w.cmdSave_Click();
        QCOMPARE(f().box.texts(), QStringList{QStringLiteral("Input quantity.")});
        QVERIFY(program::isLoaded<frmAssessment>(program()));
        QCOMPARE(counter(), before);
        QCOMPARE(savedLines(), 0);
        QCOMPARE((QStringList{w.grdTable->TextMatrix(1, 5), w.grdTable->TextMatrix(1, 6)}), (QStringList{"1", "450.00"}));
    }

    // A refusal after a quantity entered by Down on the last row (the box staying over it) puts
    // back that quantity and its amount, whether the refused text is left by Enter or by Down, and
    // Save sends the line as it shows.
    void aRefusalAfterAnEntryByDownKeepsThatEntry_data()
    {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("2 3 refused by Enter") << true;
        QTest::newRow("2 3 refused by Down") << false;
    }
    void aRefusalAfterAnEntryByDownKeepsThatEntry()
    {
        QFETCH(bool, byEnter);
        // Its own slip numbers: the other tests' slips stay as they count them.
        f().db().execute(QStringLiteral("update BILLING..tbAssessmentNum set AssessmentNum = ?"), {byEnter ? 7000 : 7100});
        frmAssessment& w = openForMariaWithDoctor(true);
        fill(w, {line("XR", "XR0010", "Chest PA", "450.00", "1", "450.00")});
        ui::FloatingBoxEditor& e = w.entryGrid().editor();
        QCOMPARE(w.grdTable->Rows(), 2);
        e.setCell(1, 5);
        e.ShowEntryBox();
        w.txtEntry->selectAll();
        QTest::keyClicks(w.txtEntry, QStringLiteral("5"));
        QTest::keyClick(w.txtEntry, Qt::Key_Down);
        QCOMPARE(w.grdTable->TextMatrix(1, 6), QStringLiteral("2250.00"));
        w.txtEntry->selectAll();
        QTest::keyClicks(w.txtEntry, QStringLiteral("2 3"));
        const QString refusal = QStringLiteral("Row 1: \"2 3\" is not a quantity. Please type the number only.");
        f().box.clear();
        f().box.expect(refusal);
        QTest::keyClick(w.txtEntry, byEnter ? Qt::Key_Return : Qt::Key_Down);
        QCOMPARE(f().box.texts(), QStringList{refusal});
        QCOMPARE((QStringList{w.grdTable->TextMatrix(1, 5), w.grdTable->TextMatrix(1, 6), w.txtEntry->text()}),
                 (QStringList{"5", "2250.00", "5"}));
        const QList<QVariantList> saved = savedByClick(w);
        QVERIFY(!program::isLoaded<frmAssessment>(program()));
        QCOMPARE(saved.size(), 1);
        QCOMPARE((QVariantList{saved[0].value(2), saved[0].value(4), saved[0].value(5)}), (QVariantList{"XR0010", "5", "2250.00"}));
    }

    // A line of a department charged by the amount alone (no items, no stock) is saved without a
    // code, whatever the department's items flag holds but "Y": the entry sends it to the amount
    // on the same rule. One with items, stock or a doctor's fee needs its code.
    void aLineChargedByItsAmountNeedsNoCode_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("withItems");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<bool>("refused");
        QTest::newRow("items flag N") << "SM" << "N" << "N" << false;
        QTest::newRow("items flag empty") << "SM" << "" << "N" << false;
        QTest::newRow("items flag blank") << "SM" << " " << "" << false;
        QTest::newRow("items flag Y") << "LB" << "Y" << "N" << true;
        // Read as the server compares it, as the entry reads it.
        QTest::newRow("items flag y") << "OC" << "y" << "N" << true;
        QTest::newRow("items flag Y and a blank") << "OC" << "Y " << "N" << true;
        QTest::newRow("stock") << "H2" << "" << "Y" << true;
        QTest::newRow("doctor's fee") << "MD" << "" << "N" << true;
    }
    void aLineChargedByItsAmountNeedsNoCode()
    {
        QFETCH(QString, department);
        QFETCH(QString, withItems);
        QFETCH(QString, stock);
        QFETCH(bool, refused);
        OlderAssessmentLine l = line(department, "", "PATIENT DISCOUNT", "", "1", "150.00");
        l.WithItems = withItems;
        l.Stock = stock;
        QCOMPARE(SaveRefusal(assessmentOf({l})).text,
                 refused ? QStringLiteral("Row 1: the line has no Code. Type it and press Enter in the cell.") : QString());
    }

    void aGridWithoutDepartmentsTakesNoNumber()
    {
        const Refusal r = SaveRefusal(assessmentOf({line("", "", "", "", "", "")}));
        QCOMPARE(r.text, QStringLiteral("There are no charges to save."));
    }

    // Save/Print: one call per department line, the dumps, the slip listing the saved lines.
    void saveAndPrint()
    {
        frmAssessment& w = openFor(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("DELA CRUZ, MARIA"), true);
        w.txtDoctorID->setText(QStringLiteral("D0107"));
        w.txtDoctor->setText(QStringLiteral("DR. LUIS MARASIGAN"));
        fill(w, {line("LB", "LB0001", "Complete Blood Count", "350.00", "2", "700.00"),
                 line("", "", "", "", "", ""),
                 line("OC", "OC001", "Chemotherapy Administration", "3500.00", "1", "3500.00", "PK01", "4000.50", "CHEMO PACKAGE")});
        f().server().clearCalls();
        w.cmdPrint_Click();
        QVERIFY(!program::isLoaded<frmAssessment>(program()));
        QCOMPARE(program::state<charges::ChargeSlipState>(program()).CurrentSlip, QStringLiteral("KS-1234"));
        QCOMPARE(counter(), qint64(1235));
        QCOMPARE(savedLines(QStringLiteral("KS-1234")), 2);

        QList<QVariantList> saved, global, dumped;
        for (const auto& c : f().server().calls()) {
            if (c.name == QLatin1String("Hemodialysis..spDorvan_Assessment"))
                saved << c.args;
            else if (c.name == QLatin1String("Hemodialysis..spDorvan_GlobalDumpChargeSlip"))
                global << c.args;
            else if (c.name == QLatin1String("Hemodialysis..spdorvan_DumpChargeSlip"))
                dumped << c.args;
        }
        QCOMPARE(saved.size(), 2);
        QCOMPARE(saved[0], (QVariantList{"KS-1234", "DELA CRUZ, MARIA", "LB0001", "LB", "2", "700.00", "KS", "TEST01", "240101",
                                         "000123", "", "0", "D0107", "DR. LUIS MARASIGAN"}));
        QCOMPARE(global[0], (QVariantList{"LB" "LB0001", "Complete Blood Count", "2", "350.00", "700.00", "TEST01"}));
        QCOMPARE(dumped[0], (QVariantList{"LBLB0001", "Complete Blood Count", "2", "700.00", "", "", "0"}));
        QCOMPARE(dumped[1], (QVariantList{"OCOC001", "Chemotherapy Administration", "1", "3500.00", "PK01", "CHEMO PACKAGE", "4000.5"}));

        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].caption, QStringLiteral("Print ChargeSlip"));
        QCOMPARE(m_shown[0].values.mid(0, 3), (QVariantList{"Hemodialysis Slip No.: KS-1234", "KS-1234", "240101"}));
        QVERIFY2(m_shown[0].text.contains(QStringLiteral("Complete Blood Count")), qPrintable(m_shown[0].text));
        QVERIFY(m_shown[0].text.contains(QStringLiteral("Chemotherapy Administration")));
        QVERIFY(m_shown[0].text.contains(QStringLiteral("4,200.00")));
    }

    // A slip report that cannot be opened after the save committed is told with the number the
    // lines were saved under and why; the window closes as after a print, the program goes on.
    void aSlipFileThatCannotBeOpenedAfterTheSaveSaysTheNumber_data()
    {
        QTest::addColumn<SpoiltReport>("how");
        QTest::newRow("report file missing") << SpoiltReport::Missing;
        QTest::newRow("report file damaged") << SpoiltReport::Damaged;
        QTest::newRow("report file empty") << SpoiltReport::Empty;
        QTest::newRow("report file cut to half") << SpoiltReport::CutInHalf;
        QTest::newRow("a folder in the report file's place") << SpoiltReport::Folder;
    }
    void aSlipFileThatCannotBeOpenedAfterTheSaveSaysTheNumber()
    {
        QFETCH(SpoiltReport, how);
        // The lines saved under KS-1234 go before and after: each test that saves draws that number.
        const auto forget = [this] { f().db().execute(QStringLiteral("delete from HEMODIALYSIS..tbDorvanAssessment where RefNum = 'KS-1234'")); };
        const auto restore = qScopeGuard([this, forget] {
            placeReportFiles(f());
            forget();
        });
        forget();
        frmAssessment& w = openFor(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("DELA CRUZ, MARIA"), true);
        w.txtDoctorID->setText(QStringLiteral("D0107"));
        w.txtDoctor->setText(QStringLiteral("DR. LUIS MARASIGAN"));
        fill(w, {line("LB", "LB0001", "Complete Blood Count", "350.00", "2", "700.00")});
        const QString why = spoilReportFile(f(), QStringLiteral("Chargeslip.RPT"), how);
        f().box.clear();
        f().box.expectContaining(QStringLiteral("Assessment KS-1234 was saved; its slip was not printed: "));
        w.cmdPrint_Click();
        QVERIFY2(f().box.lastText().contains(why), qPrintable(f().box.lastText()));
        QCOMPARE(f().box.shown.size(), 1);
        QCOMPARE(f().box.shown.last().title, QStringLiteral("Assessment"));
        QVERIFY(!program().ended());
        QVERIFY(!program::isLoaded<frmAssessment>(program()));
        QCOMPARE(savedLines(QStringLiteral("KS-1234")), 1);
        QCOMPARE(counter(), qint64(1235));
        QVERIFY(m_shown.isEmpty());
    }

    // A price of four decimals (its column's scale) is saved and printed as the line keeps it,
    // beside the amount the grid rounded once as money.
    void aFourDecimalPriceIsSavedAndPrintedAsKept()
    {
        frmAssessment& w = openFor(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("DELA CRUZ, MARIA"), true);
        w.txtDoctorID->setText(QStringLiteral("D0107"));
        w.txtDoctor->setText(QStringLiteral("DR. LUIS MARASIGAN"));
        fill(w, {line("CS", "CS0512", "Transparent Dressing 6x7cm", "4.4925", "3", "13.48")});
        const QVariantList global = printedGlobalDump(w);
        QVERIFY(!program::isLoaded<frmAssessment>(program()));
        QCOMPARE(global.size(), 6);
        QCOMPARE((QList<double>{global[2].toDouble(), global[3].toDouble(), global[4].toDouble()}), (QList<double>{3, 4.4925, 13.48}));
        QCOMPARE(f().db().openRecordset(QStringLiteral("select Amount from HEMODIALYSIS..tbDorvanAssessment where RefNum = 'KS-1234' order by LineID desc"))
                     .number(QStringLiteral("Amount")),
                 13.48);
    }

    // An amount typed over a priced line is saved as typed; the price shown follows it (the amount
    // over the quantity) and is the price the slip prints.
    void anAmountTypedOverAPricedLineIsSavedAsTyped()
    {
        frmAssessment& w = openForMariaWithDoctor();
        fill(w, {line("XR", "XR0010", "Chest PA", "450.00", "3", "1350.00")});
        ui::FloatingBoxEditor& e = w.entryGrid().editor();
        e.setCell(1, 6);
        e.ShowEntryBox();
        w.txtEntry->selectAll();
        QTest::keyClick(w.txtEntry, Qt::Key_Backspace);
        QTest::keyClicks(w.txtEntry, QStringLiteral("1000"));
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        QCOMPARE((QStringList{w.grdTable->TextMatrix(1, 4), w.grdTable->TextMatrix(1, 5), w.grdTable->TextMatrix(1, 6)}),
                 (QStringList{"333.3333", "3", "1000.00"}));
        const QVariantList global = printedGlobalDump(w);
        QVERIFY(!program::isLoaded<frmAssessment>(program()));
        QCOMPARE(global.size(), 6);
        QCOMPARE((QList<double>{global[2].toDouble(), global[3].toDouble(), global[4].toDouble()}), (QList<double>{3, 333.3333, 1000}));
        QCOMPARE(f().db().openRecordset(QStringLiteral("select Quantity, Amount from HEMODIALYSIS..tbDorvanAssessment where RefNum = 'KS-1234' order by LineID desc"))
                     .number(QStringLiteral("Amount")),
                 1000.0);
    }

    // A failure on the third line leaves nothing: no line, the counter where it was; the window
    // keeps its lines.
    void aFailureMidSaveLeavesNothing()
    {
        frmAssessment& w = openFor(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("DELA CRUZ, MARIA"), true);
        w.txtDoctorID->setText(QStringLiteral("D0107"));
        fill(w, {line("LB", "LB0001", "Complete Blood Count", "350.00", "1", "350.00"),
                 line("XR", "XR0010", "Chest PA", "450.00", "1", "450.00"),
                 line("LBX", "LB0045", "Creatinine", "280.00", "1", "280.00")});
        f().box.expectOneMessage();
        w.cmdSave_Click();
        QVERIFY(program::isLoaded<frmAssessment>(program()));
        QCOMPARE(w.grdTable->TextMatrix(3, 1), QStringLiteral("LBX"));
        QCOMPARE(counter(), qint64(1234));
        QCOMPARE(savedLines(), 0);
        f().box.answer(QStringLiteral("Are you sure to close this program?"), ui::Answer::Ok);
        w.cmdClose_Click();
    }

    void anApostropheIsData()
    {
        OlderAssessment a = assessmentOf({line("LB", "LB0001", "Complete Blood Count", "350.00", "1", "350.00")});
        a.PatientName = QStringLiteral("O'HARA, KEVIN");
        const QString number = SaveHemoAssessment(program(), a);
        QCOMPARE(f().db().openRecordset(QStringLiteral("select PatientName from HEMODIALYSIS..tbDorvanAssessment where RefNum = ? order by LineID desc"), {number})
                     .text(QStringLiteral("PatientName")),
                 QStringLiteral("O'HARA, KEVIN"));
    }

    // Each line's quantity and amounts are stored as the numbers its cells hold, read whole by the
    // one number reader; a cell that is not one number is refused in the reader's words, naming
    // its row, by the window and by the save itself, before anything is written.
    void linesStoreTheNumbersTheGridReads_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("packageAmount");
        QTest::addColumn<QVariantList>("stored");   // quantity, amount, package amount
        QTest::addColumn<QString>("refusal");
        QTest::newRow("plain") << "2" << "700.00" << "" << QVariantList{2.0, 700.0, 0.0} << "";
        QTest::newRow("grouped amount") << "1" << "1,500.00" << "1,500.00" << QVariantList{1.0, 1500.0, 1500.0} << "";
        QTest::newRow("half") << "0.5" << "175.00" << "" << QVariantList{0.5, 175.0, 0.0} << "";
        QTest::newRow("sum") << "2+3" << "700.00" << "0" << QVariantList{}
                             << "Row 2: \"2+3\" is not a quantity. Please type the number only.";
        QTest::newRow("second point") << "1.2.3" << "420.00" << "" << QVariantList{}
                                      << "Row 2: \"1.2.3\" is not a quantity. Please type the number only.";
        QTest::newRow("exponent") << "1e5" << "420.00" << "" << QVariantList{}
                                  << "Row 2: \"1e5\" is not a quantity. Please type the number only.";
        QTest::newRow("letters after the number") << "1" << "12abc" << "" << QVariantList{}
                                                  << "Row 2: \"12abc\" is not an amount. Please type the number only.";
        QTest::newRow("no number") << "1" << "420.00" << "abc" << QVariantList{}
                                   << "Row 2: \"abc\" is not a package amount. Please type the number only.";
        QTest::newRow("below zero") << "-5" << "420.00" << "" << QVariantList{}
                                    << "Row 2: the quantity -5 is below zero; type a number of 0 or more.";
    }
    void linesStoreTheNumbersTheGridReads()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QFETCH(QString, packageAmount);
        QFETCH(QVariantList, stored);
        QFETCH(QString, refusal);
        OlderAssessmentLine l = line("LB", "LB0001", "Complete Blood Count", "350.00", quantity, amount);
        l.PackageAmount = packageAmount;
        // The line is the grid's second: the first holds a plain examination.
        const OlderAssessment a = assessmentOf({line("LB", "LB0045", "Creatinine", "280.00", "1", "280.00"), l});
        if (!refusal.isEmpty()) {
            const qint64 before = counter();
            const int lines = savedLines();
            QCOMPARE(SaveRefusal(a).text, refusal);
            QVERIFY_THROWS_EXCEPTION(db::DbError, SaveHemoAssessment(program(), a));
            QCOMPARE(counter(), before);
            QCOMPARE(savedLines(), lines);
            // The window says it in the same words and keeps its lines.
            frmAssessment& w = openFor(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("DELA CRUZ, MARIA"), true);
            w.txtDoctorID->setText(QStringLiteral("D0107"));
            fill(w, a.Lines);
            f().box.expect(refusal);
            w.cmdSave_Click();
            QCOMPARE(f().box.shown.last().title, QStringLiteral("Assessment"));
            QVERIFY(program::isLoaded<frmAssessment>(program()));
            QCOMPARE(savedLines(), lines);
            return;
        }
        QVERIFY(!SaveRefusal(a).refused());
        const QString number = SaveHemoAssessment(program(), a);
        const db::Recordset row = f().db().openRecordset(
            QStringLiteral("select Quantity, Amount, PackageAmount from HEMODIALYSIS..tbDorvanAssessment where RefNum = ?"
                           " order by LineID desc"), {number});
        QCOMPARE((QVariantList{row.number(QStringLiteral("Quantity")), row.number(QStringLiteral("Amount")),
                               row.number(QStringLiteral("PackageAmount"))}),
                 stored);
    }

    // The older assessment's slip reads the lines saved under its number (its print table is
    // emptied whole before each slip): after a slip that did not print, or a paid-request slip
    // staged and never printed, the next patient's slip lists its own line and its own total,
    // whether the program went on or was started again.
    void aSlipListsOnlyItsOwnLines_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("restart");
        QTest::newRow("report file missing") << "missing" << false;
        QTest::newRow("report file damaged, started again") << "damaged" << true;
        QTest::newRow("a paid request's slip staged, the program ended") << "staged" << true;
    }
    void aSlipListsOnlyItsOwnLines()
    {
        QFETCH(QString, before);
        QFETCH(bool, restart);
        const auto forget = [this] {
            f().db().execute(QStringLiteral("delete from HEMODIALYSIS..tbDorvanAssessment where RefNum in ('KS-1234', 'KS-1235')"));
            f().db().execute(QStringLiteral("delete from REPORTS..tbDumpChargeSlip"));
        };
        const auto restore = qScopeGuard([this, forget] {
            placeReportFiles(f());
            forget();
        });
        forget();
        if (before == QLatin1String("staged")) {
            db::Connection& c = program::sharedConnection(program());
            db::Transaction staging(c);
            DumpPaidChargeSlip(c, QStringLiteral("TEST01"), {{"OC001", "Chemo Infusion", "1.00", "3500.00", "3500.00"}});
            staging.commit();
        } else {
            frmAssessment& w = openFor(QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("DELA CRUZ, MARIA"), true);
            w.txtDoctorID->setText(QStringLiteral("D0107"));
            w.txtDoctor->setText(QStringLiteral("DR. LUIS MARASIGAN"));
            fill(w, {line("LB", "LB0001", "Complete Blood Count", "350.00", "2", "700.00")});
            spoilReportFile(f(), QStringLiteral("Chargeslip.RPT"), before == QLatin1String("missing") ? SpoiltReport::Missing : SpoiltReport::Damaged);
            f().box.clear();
            f().box.expectContaining(QStringLiteral("Assessment KS-1234 was saved; its slip was not printed: "));
            w.cmdPrint_Click();
            QCOMPARE(f().box.shown.size(), 1);
            QVERIFY(m_shown.isEmpty());
            placeReportFiles(f());
        }
        if (restart) {
            QVERIFY(f().restart());
            program::components(program()).codeSearch = m_search;
            recordViewers(f(), m_shown, true);
        }

        const QString number = before == QLatin1String("staged") ? QStringLiteral("KS-1234") : QStringLiteral("KS-1235");
        frmAssessment& next = openFor(QStringLiteral("000456"), QStringLiteral("240102"), QStringLiteral("REYES, JOSE"), true);
        next.txtDoctorID->setText(QStringLiteral("D0107"));
        next.txtDoctor->setText(QStringLiteral("DR. LUIS MARASIGAN"));
        fill(next, {line("OC", "OC002", "IV Insertion", "450.00", "0.5", "225.00")});
        next.cmdPrint_Click();
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].values.mid(0, 3), (QVariantList{QStringLiteral("Hemodialysis Slip No.: ") + number, number, "240102"}));
        const QString text = m_shown[0].text;
        QVERIFY2(text.contains(QStringLiteral("IV Insertion")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Complete Blood Count")) && !text.contains(QStringLiteral("Chemo")), qPrintable(text));
        QVERIFY2(text.simplified().contains(QStringLiteral("TOTAL | 225.00")), qPrintable(text));
    }

    // The older printer by parameter names, which nothing calls, stages no line of its own: it
    // lists none of the lines another window staged and never printed (the program ended between),
    // and takes them out of the staging.
    void theSlipByNameListsNoLineLeftStaged()
    {
        const auto forget = [this] { f().db().execute(QStringLiteral("delete from REPORTS..tbDumpChargeSlip")); };
        const auto restore = qScopeGuard(forget);
        forget();
        {
            db::Connection& c = program::sharedConnection(program());
            db::Transaction staging(c);
            DumpPaidChargeSlip(c, QStringLiteral("TEST01"), {{"OC001", "Chemo Infusion", "1.00", "3500.00", "3500.00"}});
            staging.commit();
        }
        QVERIFY(f().restart());
        program::components(program()).codeSearch = m_search;
        recordViewers(f(), m_shown, true);
        const QString text = ChargeSlipByName(program(), QStringLiteral("KS-1234"), QStringLiteral("REYES, JOSE"))->renderText();
        reporting::CurrentReport(program()).reset();
        QVERIFY2(text.contains(QStringLiteral("VELMOR ASSESSMENT NO. KS-1234")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("OC001")) && !text.contains(QStringLiteral("Chemo")), qPrintable(text));
        QVERIFY2(text.simplified().contains(QStringLiteral("TOTAL | 0.00")), qPrintable(text));
        QCOMPARE(f().db().openRecordset(QStringLiteral("select count(*) as n from REPORTS..tbDumpChargeSlip")).number(QStringLiteral("n")), 0.0);
    }

    // The slip's line procedure still finds the charges ledger's and the cash assessment's lines.
    void otherSlipsStillPrint()
    {
        seedCharge(f().db(), {QStringLiteral("G777C"), QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("XR"),
                              QStringLiteral("XR0010"), QStringLiteral("Chest PA ledger line"), 1, 450,
                              QDateTime::currentDateTime()});
        reporting::OpenReport(program(), reporting::reportPath(program(), QStringLiteral("Chargeslip.RPT")),
                              {QStringLiteral("Charge Slip"), QStringLiteral("G777C"), QStringLiteral("240101")});
        reporting::ShowReportViewer(program(), false, QStringLiteral("Charge Slip"), false);
        QCOMPARE(m_shown.size(), 1);
        QVERIFY(m_shown[0].text.contains(QStringLiteral("Chest PA ledger line")));
        const db::Recordset open = f().db().openRecordset(QStringLiteral(
            "select top 1 RefNum, Description from BILLING..tbCashAssessment where Status is null order by RefNum"));
        QVERIFY(!open.eof());
        reporting::OpenReport(program(), reporting::reportPath(program(), QStringLiteral("Chargeslip.RPT")),
                              {QStringLiteral("Assessment"), open.text(QStringLiteral("RefNum")), QString()});
        reporting::ShowReportViewer(program(), false, QStringLiteral("Assessment"), false);
        QCOMPARE(m_shown.size(), 2);
        QVERIFY(m_shown[1].text.contains(open.text(QStringLiteral("Description"))));
    }

    // The slip and its reprint print each line's quantity as it was stored, decimals and all.
    void slipQuantitiesPrintAsStored_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("printed");   // quantity and amount, as the line ends
        QTest::newRow("a half") << 0.5 << "| 0.50 | 225.00";
        QTest::newRow("two and a quarter") << 2.25 << "| 2.25 | 1,012.50";
        QTest::newRow("whole") << 2.0 << "| 2 | 900.00";
    }
    void slipQuantitiesPrintAsStored()
    {
        QFETCH(double, quantity);
        QFETCH(QString, printed);
        const QString slip = QStringLiteral("G7%1C").arg(int(quantity * 100));   // a slip of its own
        seedCharge(f().db(), {slip, QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("XR"),
                              QStringLiteral("XR0010"), QStringLiteral("Chest PA ledger line"), quantity, 450 * quantity,
                              QDateTime::currentDateTime()});
        reporting::OpenReport(program(), reporting::reportPath(program(), QStringLiteral("Chargeslip.RPT")),
                              {QStringLiteral("Charge Slip"), slip, QStringLiteral("240101")});
        reporting::ShowReportViewer(program(), false, QStringLiteral("Charge Slip"), false);
        QCOMPARE(m_shown.size(), 1);
        QString line;
        for (const QString& l : m_shown[0].text.split(QLatin1Char('\n')))
            if (l.contains(QStringLiteral("Chest PA ledger line")))
                line = l.simplified();
        QVERIFY2(line.endsWith(printed), qPrintable(m_shown[0].text));
        QVERIFY2(m_shown[0].text.simplified().contains(QStringLiteral("TOTAL | ") + printed.section(QLatin1Char(' '), 3)),
                 qPrintable(m_shown[0].text));
    }

    // The call builders the windows use carry the signed-in employee and the own department
    // code of the moment they are built.
    void procsCarryTheProgramsValuesOfTheMoment()
    {
        auto& session = program::state<program::CashSession>(program());
        const QString kept = session.OwnDepartmentCode;
        session.OwnDepartmentCode = QStringLiteral("H2");
        const StoredProcs procs = ProcsOf(program());
        session.OwnDepartmentCode = kept;
        QCOMPARE(procs.SqlCashExams(QStringLiteral("OR-1")).values.last().toString(), QStringLiteral("H2"));
        QCOMPARE(procs.EmployeeCode(), QStringLiteral("TEST01"));
        QCOMPARE(ProcsOf(program()).OwnDepartmentCode(), kept);
    }

    void shadowedTitleKeepsTheDesignedLabelOnTop()
    {
        QWidget window;
        auto* header = new QLabel(QStringLiteral("Assessment Entry     "), &window);
        header->setGeometry(40, 30, 300, 20);
        QLabel* copies[3] = {};
        cash::ShadowHeader(header, copies);
        QCOMPARE(header->geometry(), QRect(40, 30, 300, 20));
        QCOMPARE(copies[0]->geometry().topLeft(), QPoint(39, 29));
        QCOMPARE(copies[1]->geometry().topLeft(), QPoint(41, 31));
        QCOMPARE(copies[2]->geometry().topLeft(), QPoint(42, 32));
        QCOMPARE(copies[1]->palette().color(QPalette::WindowText), QColor(0xC0, 0xC0, 0xC0));
        for (QLabel* copy : copies)
            QCOMPARE(copy->text(), header->text());
        QCOMPARE(window.children().last(), header);   // drawn last: on top
    }

    // A line whose department was entered and whose item (or doctor) was never looked up, with an
    // amount typed, is refused naming its row, the box over its Code cell; nothing is written. A
    // department without items is charged by its amount alone, and is saved so.
    void aLineWithoutItsItemIsNeverSaved_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QStringList>("stored");   // department and code of each line stored; none: refused
        QTest::newRow("an examination department") << "XR" << QStringList{};
        QTest::newRow("a doctor's fee") << "MD" << QStringList{};
        QTest::newRow("a department charged by its amount") << "SM" << QStringList{"LB LB0001", "SM "};
    }
    void aLineWithoutItsItemIsNeverSaved()
    {
        QFETCH(QString, department);
        QFETCH(QStringList, stored);
        // Its own slip number, and no line of an earlier row under it.
        f().db().execute(QStringLiteral("update BILLING..tbAssessmentNum set AssessmentNum = 7200"));
        f().db().execute(QStringLiteral("delete from HEMODIALYSIS..tbDorvanAssessment where RefNum = 'KS-7200'"));
        frmAssessment& w = openForMariaWithDoctor();
        fill(w, {line("LB", "LB0001", "Complete Blood Count", "350.00", "1", "350.00"), line("", "", "", "", "", "")});
        ui::FloatingBoxEditor& e = w.entryGrid().editor();
        e.setCell(2, 1);
        e.ShowEntryBox();
        QTest::keyClicks(w.txtEntry, department);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        e.setCell(2, 6);
        e.ShowEntryBox();
        w.txtEntry->selectAll();
        QTest::keyClicks(w.txtEntry, QStringLiteral("500"));
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        QCOMPARE((QStringList{w.grdTable->TextMatrix(2, 1), w.grdTable->TextMatrix(2, 2), w.grdTable->TextMatrix(2, 6)}),
                 (QStringList{department, "", "500.00"}));
        f().box.clear();
        const QString refusal = QStringLiteral("Row 2: the line has no Code. Type it and press Enter in the cell.");
        if (stored.isEmpty())
            f().box.expect(refusal);
        w.cmdSave_Click();
        QStringList lines;
        for (db::Recordset rs = f().db().openRecordset(QStringLiteral(
                 "select RevenueID, ItemID from HEMODIALYSIS..tbDorvanAssessment where RefNum = 'KS-7200' order by LineID"));
             !rs.eof(); rs.moveNext())
            lines << rs.text(QStringLiteral("RevenueID")).trimmed() + QLatin1Char(' ') + rs.text(QStringLiteral("ItemID")).trimmed();
        QCOMPARE(lines, stored);
        if (!stored.isEmpty()) {
            QVERIFY(!program::isLoaded<frmAssessment>(program()));
            return;
        }
        QCOMPARE(f().box.texts(), QStringList{refusal});
        QCOMPARE(f().box.shown.last().title, QStringLiteral("Assessment"));
        QVERIFY(program::isLoaded<frmAssessment>(program()));
        QCOMPARE(counter(), qint64(7200));
        QCOMPARE((QList<int>{e.row(), e.column()}), (QList<int>{2, 2}));
        QVERIFY(!w.txtEntry->isHidden());
        QCOMPARE(e.entry().row, 2);
        QCOMPARE(e.entry().column, 2);
        f().box.answer(QStringLiteral("Are you sure to close this program?"), ui::Answer::Ok);
        w.cmdClose_Click();
    }
};

QTEST_MAIN(TestOlderAssessment)
#include "tst_olderassessment.moc"
