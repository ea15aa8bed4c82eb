// The older receivable window's save: the row checks, the routing of stock and service rows,
// the slip number and its counter, one transaction, and Save/Print with its slip.
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include "receivables/rules/ReceivableSave.h"
#include "receivables/ReceivableProgram.h"
#include "platform/db/DbError.h"
#include "receivables/frmARPatients.h"
#include "receivables/frmReceivable.h"
#include "support/core/DbHelpers.h"
#include "platform/program/Program.h"
#include "support/Fixture.h"
#include "receivables/ReceivableWindow.h"
#include "support/ReportSupport.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

using namespace testing;
using namespace receivables;

namespace {

// Builds a grid line with the fourth field left empty and no location unless one is given; the
// stock rows in these tests (HY, HQ) pass their location, "155" or "156".
ReceivableLine line(const QString& dept, const QString& code, const QString& particular, const QString& quantity,
                    const QString& amount, const QString& location = QString())
{
    return {dept, code, particular, QString(), quantity, amount, location};
}

} // namespace

// Registers ReceivableLine with the meta-type system so a data column can hold a single line, as
// aMissingCellGetsTheEntryBox_data does, and a list of them, as rowChecks_data does.
Q_DECLARE_METATYPE(receivables::ReceivableLine)

class TestReceivableSave : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> m_fixture;
    // Dereferences the fixture without a check: valid only after initTestCase has created it, and
    // it stays the same fixture for every test in the class.
    Fixture& f() { return *m_fixture; }
    Program& program() { return *m_fixture->program; }
    // Reports that the recorded viewers show land here instead of on screen; init empties it, so
    // each test counts only its own slips.
    QList<ShownReport> m_shown;

    // The window with the patient chosen through its search dialog.
    frmReceivable& openFor(bool outPatient, const QString& lastName, const QString& idNum)
    {
        // Picks the patient through the search dialog and fails at once if the window ends up with
        // another admission, so later checks never run against the wrong patient.
        frmReceivable& w = receivabletest::openFor(f(), outPatient, lastName, idNum);
        if (w.txtIDNum->text() != idNum)
            failTest(QStringLiteral("the patient %1 was not chosen (%2)").arg(idNum, w.txtIDNum->text()));
        return w;
    }
    void fill(frmReceivable& w, const QList<ReceivableLine>& lines) { receivabletest::fill(w, lines); }
    // The receivables' counter: the row with the lowest Employeeid, which is the only row a save
    // advances (routing checks this). After init it reads 1500, and one drawn slip makes it 1501.
    qint64 counter()
    {
        return qint64(f().db().openRecordset(QStringLiteral(
            "select ChargeSlip from HEMODIALYSIS..tbDorvanChargeSlip order by Employeeid")).number(QStringLiteral("ChargeSlip")));
    }
    // Counts the rows a slip left in one table; the table name is spliced into the text, while the
    // slip is bound as a parameter.
    int rowsOf(const QString& table, const QString& slip)
    {
        return int(f().db().openRecordset(QStringLiteral("select count(*) as n from %1 where RefNum = ?").arg(table), {slip})
                       .number(QStringLiteral("n")));
    }
    // Keeps the recorded server calls whose names are listed, in the order they were made, each
    // paired with its arguments; routing relies on that order.
    QList<QPair<QString, QVariantList>> calls(const QStringList& names)
    {
        QList<QPair<QString, QVariantList>> out;
        for (const auto& c : f().server().calls())
            if (names.contains(c.name))
                out << qMakePair(c.name, c.args);
        return out;
    }

private slots:
    // One fixture serves the whole class, so database rows and counters carry over between tests;
    // init undoes what a save under G1500C leaves behind.
    void initTestCase()
    {
        m_fixture = std::make_unique<Fixture>(true);
        QVERIFY(f().startAsNurse());
        // Puts the report files in place; tests that spoil the slip file put them back through a
        // scope guard.
        placeReportFiles(f());
        recordViewers(f(), m_shown, true);
    }
    void init()
    {
        m_shown.clear();
        // The counters: the receivables' first row at 1500, the other G counters below it.
        f().db().execute(QStringLiteral("update HEMODIALYSIS..tbDorvanChargeSlip set ChargeSlip = 1500"));
        f().db().execute(QStringLiteral("update CLINICAL_AREA..tbGenericChargeslip set ChargeSlip = 1400"));
        f().db().execute(QStringLiteral("update STATION..tbDorvanSlip set RefNum = 1400"));
        // A fixed server time, so the stamp on the stock card call can be compared exactly.
        program::session(program()).ServerDateTime = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9));
        // Every test draws G1500C: the rows an earlier test saved under it go.
        f().db().execute(QStringLiteral("delete from INVENTORY..tbInvStockcard where RefNum = 'G1500C'"));
        f().db().execute(QStringLiteral("delete from BILLING..tbBillCharges where RefNum = 'G1500C'"));
        f().db().execute(QStringLiteral("delete from HEMODIALYSIS..tbDorvanRequest where RefNum = 'G1500C'"));
        // Emptied completely so aFailureLeavesNothing can expect no information row for the
        // patient.
        f().db().execute(QStringLiteral("delete from BILLING..tbReceivableOtherInfo"));
        // Calls made while setting up are dropped, so calls() sees only what the test itself does.
        f().server().clearCalls();
    }
    // The fixture is not reset here because it is shared by the class; only the doubles are
    // verified.
    void cleanup() { f().verifyDoubles(); }

    void rowChecks_data()
    {
        QTest::addColumn<QList<ReceivableLine>>("lines");
        QTest::addColumn<QString>("message");
        // Department and item code holding only spaces count as empty, so a particular with
        // nothing else is refused.
        QTest::newRow("particular alone") << QList<ReceivableLine>{line(" ", " ", "Chest PA", "1", "450.00")}
                                          << "Please check your entry for Department Code and Item Code.";
        QTest::newRow("item without department") << QList<ReceivableLine>{line("  ", "XR0010", "", "1", "450.00")}
                                                 << "Department Code is Missing. Please check your entry.";
        QTest::newRow("department without item") << QList<ReceivableLine>{line("XR", " ", "", "1", "450.00")}
                                                 << "Item Code is Missing. Please check your entry.";
        // A quantity of spaces counts as missing.
        QTest::newRow("no quantity") << QList<ReceivableLine>{line("XR", "XR0010", "Chest PA", "  ", "450.00")}
                                     << "Quantity is Missing. Please check your entry.";
        // The first failing row wins, whatever check a later row fails.
        QTest::newRow("first failing row") << QList<ReceivableLine>{line("XR", "XR0010", "Chest PA", "1", "450.00"),
                                                                    line("LB", "", "", "1", "0"),
                                                                    line("", "", "Orphan", "", "")}
                                           << "Item Code is Missing. Please check your entry.";
        // Row 1 has a zero amount and row 2 no quantity, yet the quantity message wins, so every
        // row is checked before any amount.
        QTest::newRow("row checks before amounts") << QList<ReceivableLine>{line("XR", "XR0010", "Chest PA", "1", "0"),
                                                                            line("LB", "LB0001", "CBC", "", "350.00")}
                                                   << "Quantity is Missing. Please check your entry.";
        // An empty amount counts as zero, and the message names the row's item code.
        QTest::newRow("zero amount") << QList<ReceivableLine>{line("XR", "XR0010", "Chest PA", "1", "450.00"),
                                                              line("LB", "LB0001", "CBC", "1", "")}
                                     << "Cannot save zero amount for the exam LB0001.";
        // Rows blank or holding only spaces are skipped; with none left there is nothing to save.
        QTest::newRow("empty grid") << QList<ReceivableLine>{line("", "", "", "", ""), line(" ", "", "", "", "")}
                                    << "There are no charges to save.";
    }
    // A refused save shows its message and changes nothing: no number drawn, no row written.
    void rowChecks()
    {
        QFETCH(QList<ReceivableLine>, lines);
        QFETCH(QString, message);
        frmReceivable& w = openFor(true, QStringLiteral("FERNANDEZ"), QStringLiteral("OC24-0006"));
        fill(w, lines);
        f().box.expect(message);
        // Save/Print runs the same checks as Save and refuses before it posts or prints anything.
        w.cmdPrint_Click();
        QCOMPARE(f().box.lastText(), message);
        QVERIFY(program::isLoaded<frmReceivable>(program()));
        // Still 1500: a refused save draws no slip number.
        QCOMPARE(counter(), qint64(1500));
        QVERIFY(calls({QStringLiteral("Hemodialysis..spDorvan_SaveRequest"), QStringLiteral("INVENTORY..spInv_AppendStockCard"),
                       QStringLiteral("Billing..sp_Pars_UpdateReceivableOtherInfo"),
                       QStringLiteral("STATION..sp_Dorvan_SaveChargePrint")}).isEmpty());
        QVERIFY(m_shown.isEmpty());
        // A refused save leaves the window open, so it is closed here and the next test opens a
        // fresh one.
        program::unload<frmReceivable>(program());
    }

    // A zero amount puts the entry box on the row's department cell.
    void zeroAmountGoesToItsDepartmentCell()
    {
        frmReceivable& w = openFor(true, QStringLiteral("FERNANDEZ"), QStringLiteral("OC24-0006"));
        fill(w, {line("XR", "XR0010", "Chest PA", "1", "450.00"), line("LB", "LB0001", "CBC", "2", "0.00")});
        f().box.expect(QStringLiteral("Cannot save zero amount for the exam LB0001."));
        w.cmdSave_Click();
        // An OK-only box titled as the program, not a question.
        QCOMPARE(f().box.shown.last().buttons, ui::Buttons::Ok);
        QCOMPARE(f().box.shown.last().title, QStringLiteral("VELMOR"));
        // Grid row 2 is the second line filled, and column 1 holds its department.
        QCOMPARE(w.grdTable->Row(), 2);
        QCOMPARE(w.grdTable->Col(), 1);
        QVERIFY(!w.txtEntry->isHidden());
        program::unload<frmReceivable>(program());
    }

    // A row refused for a missing item code or quantity puts the entry box on the cell to mend.
    void aMissingCellGetsTheEntryBox_data()
    {
        QTest::addColumn<ReceivableLine>("refused");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("col");
        // Item code is column 2 and quantity is column 5 of the grid; the entry box moves to the
        // cell that failed.
        QTest::newRow("item code") << line("LB", " ", "", "1", "350.00") << "Item Code is Missing. Please check your entry." << 2;
        QTest::newRow("quantity") << line("LB", "LB0001", "CBC", "", "350.00") << "Quantity is Missing. Please check your entry." << 5;
    }
    void aMissingCellGetsTheEntryBox()
    {
        QFETCH(ReceivableLine, refused);
        QFETCH(QString, message);
        QFETCH(int, col);
        frmReceivable& w = openFor(true, QStringLiteral("FERNANDEZ"), QStringLiteral("OC24-0006"));
        fill(w, {line("XR", "XR0010", "Chest PA", "1", "450.00"), refused});
        f().box.expect(message);
        w.cmdSave_Click();
        QCOMPARE(f().box.lastText(), message);
        QCOMPARE(w.grdTable->Row(), 2);
        QCOMPARE(w.grdTable->Col(), col);
        QVERIFY(!w.txtEntry->isHidden());
        QCOMPARE(counter(), qint64(1500));
        program::unload<frmReceivable>(program());
    }

    // Stock rows go only to the stock card (its 26 positions); other rows are a request, a
    // charge and a cash update, in that order; then the receivable information, once.
    void routing()
    {
        frmReceivable& w = openFor(true, QStringLiteral("FERNANDEZ"), QStringLiteral("OC24-0006"));
        // Five rows in grid order: a stock line (HY at 155), two service lines, a blank row that
        // is skipped, and another stock line (HQ at 156).
        fill(w, {line("HY", "PH1021", "Paracetamol", "2", "90.00", "155"),
                 line("XR", "XR0010", "Chest PA", "1", "450.00"),
                 line("", "", "", "", ""),
                 line("MD", "D0107", "(PF) DR. MARASIGAN", "1", "1500.00"),
                 line("HQ", "CS0101", "Syringe 5cc", "3", "45.00", "156")});
        f().box.expect(QStringLiteral("Record Saved!"));
        w.cmdSave_Click();
        // A successful save closes the window.
        QVERIFY(!program::isLoaded<frmReceivable>(program()));
        QCOMPARE(counter(), qint64(1501));
        // Only the first row (the lowest employee) moves; the other employees' rows stay.
        const db::Recordset others = f().db().openRecordset(QStringLiteral(
            "select count(*) as n from HEMODIALYSIS..tbDorvanChargeSlip where ChargeSlip <> 1500"));
        QCOMPARE(others.number(QStringLiteral("n")), 1.0);

        // A null variant, used for the stock card positions left unset.
        const QVariant none;
        const auto posted = calls({QStringLiteral("Hemodialysis..spDorvan_SaveRequest"), QStringLiteral("STATION..spGlobal_SaveCharges"),
                                   QStringLiteral("BILLING..spGlobal_CashUpdate"), QStringLiteral("INVENTORY..spInv_AppendStockCard"),
                                   QStringLiteral("Billing..sp_Pars_UpdateReceivableOtherInfo")});
        QStringList order;
        for (const auto& c : posted)
            order << c.first.section(QLatin1Char('.'), -1);
        // Rows post in grid order: each stock row is a single stock card call, each service row is
        // request, charge and cash update; the receivable information is written once, last.
        QCOMPARE(order, (QStringList{"spInv_AppendStockCard", "spDorvan_SaveRequest", "spGlobal_SaveCharges", "spGlobal_CashUpdate",
                                     "spDorvan_SaveRequest", "spGlobal_SaveCharges", "spGlobal_CashUpdate", "spInv_AppendStockCard",
                                     "sp_Pars_UpdateReceivableOtherInfo"}));
        const QDateTime stamp(QDate(2026, 3, 5), QTime(14, 7, 9));
        // The HY stock card call with all 26 positions: hospital number, admission, item, stamp,
        // slip, quantity 2, amount 90, user, location 155, "OPD" where the in-patient case has the
        // room, revenue PH twice and kind "O".
        QCOMPARE(posted[0].second, (QVariantList{"003233", "OC24-0006", "PH1021", stamp, "G1500C", 2.0, 0, 90.0, "TEST01", "", "",
                                                 "155", "", "OPD", 1, "PH", "PH", none, none, none, none, "O", none, none, none, 0}));
        // The service request carries the amounts as the grid texts ("450.00"), not as numbers.
        QCOMPARE(posted[1].second, (QVariantList{"OC24-0006", "003233", "G1500C", "XR", "XR0010", "450.00", "", "O", "OPD", "TEST01"}));
        // The charge call: the patient kind comes first, and quantity and amount are passed as the
        // grid texts.
        QCOMPARE(posted[2].second, (QVariantList{"O", "OC24-0006", "003233", "G1500C", "XR", "XR0010", "1", "450.00", "", "TEST01",
                                                 "OPD", "D", "ON"}));
        // The cash update for the XR line: slip, department, item and "Y".
        QCOMPARE(posted[3].second, (QVariantList{"G1500C", "XR", "XR0010", "Y"}));
        // The MD line's charge differs at position 11, "P" where the XR line has "D".
        QCOMPARE(posted[5].second.at(11), QVariant("P"));
        // HQ is issued as central supply.
        QCOMPARE(posted[7].second.mid(15, 2), (QVariantList{"CS", "CS"}));
        QCOMPARE(posted[7].second.at(5), QVariant(3.0));
        // The information row for the patient, written once for the whole save.
        QCOMPARE(posted[8].second, (QVariantList{"OC24-0006", "0"}));

        // Two rows in each table: stock rows write no charge or request rows, and service rows
        // write no stock card rows.
        QCOMPARE(rowsOf(QStringLiteral("INVENTORY..tbInvStockcard"), QStringLiteral("G1500C")), 2);
        QCOMPARE(rowsOf(QStringLiteral("BILLING..tbBillCharges"), QStringLiteral("G1500C")), 2);
        QCOMPARE(rowsOf(QStringLiteral("HEMODIALYSIS..tbDorvanRequest"), QStringLiteral("G1500C")), 2);
    }

    // A line's quantity and amount are stored as the numbers its cells hold, read whole by the one
    // number reader; a cell that is not one number is refused in the reader's words, naming its
    // row, by the window and by the save itself, before anything is written (no slip number either).
    void linesStoreTheNumbersTheGridReads_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<double>("storedQuantity");
        QTest::addColumn<double>("storedAmount");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("plain") << "1" << "450.00" << 1.0 << 450.0 << "";
        // Grouping commas are accepted: "1,500.00" is stored as 1500.
        QTest::newRow("grouped amount") << "2" << "1,500.00" << 2.0 << 1500.0 << "";
        QTest::newRow("half") << "0.5" << "225.00" << 0.5 << 225.0 << "";
        // Only a whole number is read: a sum, a second point, an exponent or trailing letters are
        // refused rather than read in part, so "12abc" never becomes 12.
        QTest::newRow("sum") << "2+3" << "900.00" << 0.0 << 0.0 << "Row 1: \"2+3\" is not a quantity. Please type the number only.";
        QTest::newRow("second point") << "1.2.3" << "540.00" << 0.0 << 0.0
                                      << "Row 1: \"1.2.3\" is not a quantity. Please type the number only.";
        QTest::newRow("exponent") << "1e5" << "540.00" << 0.0 << 0.0 << "Row 1: \"1e5\" is not a quantity. Please type the number only.";
        QTest::newRow("letters after the number") << "1" << "12abc" << 0.0 << 0.0
                                                  << "Row 1: \"12abc\" is not an amount. Please type the number only.";
        QTest::newRow("no number") << "1" << "abc" << 0.0 << 0.0 << "Row 1: \"abc\" is not an amount. Please type the number only.";
        // A negative quantity is read but refused with its own message, which names the value.
        QTest::newRow("below zero") << "-5" << "450.00" << 0.0 << 0.0
                                    << "Row 1: the quantity -5 is below zero; type a number of 0 or more.";
    }
    void linesStoreTheNumbersTheGridReads()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QFETCH(double, storedQuantity);
        QFETCH(double, storedAmount);
        QFETCH(QString, refusal);
        frmReceivable& w = openFor(true, QStringLiteral("FERNANDEZ"), QStringLiteral("OC24-0006"));
        fill(w, {line("XR", "XR0010", "Chest PA", quantity, amount)});
        if (!refusal.isEmpty()) {
            // The row check itself gives the reader's message, naming grid row 1.
            QCOMPARE(CheckReceivableRows(w.batch().Lines).text, refusal);
            // SaveReceivableCharges refuses the same batch on its own, by throwing before it
            // writes, whatever the window checked.
            QVERIFY_THROWS_EXCEPTION(db::DbError, receivables::SaveReceivableCharges(program(), w.batch()));
            f().box.expect(refusal);
            w.cmdSave_Click();
            QVERIFY(program::isLoaded<frmReceivable>(program()));
            QCOMPARE(f().db().openRecordset(QStringLiteral("select count(*) as n from BILLING..tbBillCharges where RefNum = 'G1500C'"))
                         .number(QStringLiteral("n")),
                     0.0);
            // No slip number was taken: the next save takes the one it would have.
            fill(w, {line("XR", "XR0010", "Chest PA", QStringLiteral("1"), QStringLiteral("450.00"))});
            f().box.expect(QStringLiteral("Record Saved!"));
            w.cmdSave_Click();
            QCOMPARE(f().db().openRecordset(QStringLiteral("select count(*) as n from BILLING..tbBillCharges where RefNum = 'G1500C'"))
                         .number(QStringLiteral("n")),
                     1.0);
            return;
        }
        f().box.expect(QStringLiteral("Record Saved!"));
        w.cmdSave_Click();
        const db::Recordset row = f().db().openRecordset(
            QStringLiteral("select Quantity, Amount from BILLING..tbBillCharges where RefNum = 'G1500C'"));
        QCOMPARE(row.recordCount(), 1);
        QCOMPARE(row.number(QStringLiteral("Quantity")), storedQuantity);
        QCOMPARE(row.number(QStringLiteral("Amount")), storedAmount);
        // The request stores the same amount as the charge, read by the same reader.
        QCOMPARE(f().db().openRecordset(QStringLiteral("select Amount from HEMODIALYSIS..tbDorvanRequest where RefNum = 'G1500C'"))
                     .number(QStringLiteral("Amount")),
                 storedAmount);
    }

    // A numeric admission number is issued "I" on the stock card; the request and the charge
    // carry the window's patient kind.
    void inpatientStockKind()
    {
        frmReceivable& w = openFor(false, QStringLiteral("MENDOZA"), QStringLiteral("240104"));
        // The admission's room, 320, is filled into the window and is what the stock card and
        // request carry.
        QCOMPARE(w.txtRoom->text(), QStringLiteral("320"));
        fill(w, {line("HY", "PH1150", "Amoxicillin", "1", "25.00", "155"), line("XR", "XR0010", "Chest PA", "1", "450.00")});
        f().box.expect(QStringLiteral("Record Saved!"));
        w.cmdSave_Click();
        const auto posted = calls({QStringLiteral("INVENTORY..spInv_AppendStockCard"), QStringLiteral("Hemodialysis..spDorvan_SaveRequest")});
        // A numeric admission number gives kind "I" and the room at position 13, where the
        // out-patient call has "O" and "OPD".
        QCOMPARE(posted[0].second.at(21), QVariant("I"));
        QCOMPARE(posted[0].second.at(13), QVariant("320"));
        QCOMPARE(posted[1].second.at(7), QVariant("I"));
        QCOMPARE(posted[1].second.at(8), QVariant("320"));
    }

    // A database error on the third row: nothing written, the counter unchanged, the window
    // open with its rows and the error shown.
    void aFailureLeavesNothing()
    {
        frmReceivable& w = openFor(true, QStringLiteral("FERNANDEZ"), QStringLiteral("OC24-0006"));
        // The third row's department "XRX" makes the database report truncation after the first
        // two rows were posted, so the whole save must be rolled back.
        fill(w, {line("HY", "PH1021", "Paracetamol", "1", "45.00", "155"), line("XR", "XR0010", "Chest PA", "1", "450.00"),
                 line("XRX", "XR0011", "Skull AP", "1", "500.00")});
        // On-hand is read before the save, to show the stock card write for row 1 was undone as
        // well.
        const double onHand = f().db().openRecordset(QStringLiteral(
            "select OnHand from INVENTORY..tbinvent where ItemID = 'PH1021' and LocationID = '155'")).number(QStringLiteral("OnHand"));
        f().box.expectContaining(QStringLiteral("String or binary data would be truncated"));
        w.cmdSave_Click();
        QVERIFY(program::isLoaded<frmReceivable>(program()));
        // The window keeps its rows, so the nurse can mend the line and save again.
        QCOMPARE(w.grdTable->TextMatrix(3, 1), QStringLiteral("XRX"));
        QCOMPARE(counter(), qint64(1500));
        QCOMPARE(rowsOf(QStringLiteral("INVENTORY..tbInvStockcard"), QStringLiteral("G1500C")), 0);
        QCOMPARE(rowsOf(QStringLiteral("BILLING..tbBillCharges"), QStringLiteral("G1500C")), 0);
        QCOMPARE(rowsOf(QStringLiteral("HEMODIALYSIS..tbDorvanRequest"), QStringLiteral("G1500C")), 0);
        QCOMPARE(f().db().openRecordset(QStringLiteral("select OnHand from INVENTORY..tbinvent where ItemID = 'PH1021' and LocationID = '155'"))
                     .number(QStringLiteral("OnHand")),
                 onHand);
        // The information row, written last, never appears because the failure comes first.
        QCOMPARE(f().db().openRecordset(QStringLiteral("select count(*) as n from BILLING..tbReceivableOtherInfo where IdNum = 'OC24-0006'"))
                     .number(QStringLiteral("n")),
                 0.0);
        program::unload<frmReceivable>(program());
    }

    // Save/Print: the print lines of the posted rows (department tested trimmed), the six
    // parameters, and the rendered slip listing service and stock lines alike.
    void saveAndPrint()
    {
        frmReceivable& w = openFor(true, QStringLiteral("FERNANDEZ"), QStringLiteral("OC24-0006"));
        // The whitespace-only second row is skipped, so two print lines are expected.
        fill(w, {line("HY", "PH1021", "Paracetamol", "2", "90.00", "155"), line("  ", "", "", "", ""),
                 line("XR", "XR0010", "Chest PA", "1", "450.00")});
        // The particular is edited after filling, and the print line carries the edited text, not
        // the item's stored description.
        w.grdTable->setTextMatrix(1, 3, QStringLiteral("Paracetamol 500mg"));
        w.cmdPrint_Click();
        QVERIFY(!program::isLoaded<frmReceivable>(program()));
        const auto printed = calls({QStringLiteral("STATION..sp_Dorvan_SaveChargePrint")});
        QCOMPARE(printed.size(), 2);
        // Each print line joins department and item code, then amount and quantity as grid text,
        // department, and the particular.
        QCOMPARE(printed[0].second, (QVariantList{"HYPH1021", "90.00", "2", "HY", "Paracetamol 500mg"}));
        QCOMPARE(printed[1].second, (QVariantList{"XRXR0010", "450.00", "1", "XR", "Chest PA"}));
        // The print table holds only this slip's two lines, since it is emptied before each slip.
        QCOMPARE(f().db().openRecordset(QStringLiteral("select count(*) as n from STATION..tbORChargePrint")).number(QStringLiteral("n")), 2.0);
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].caption, QStringLiteral("Print ChargeSlip"));
        // The first six report values: the caption with the slip, the slip, the admission, a fixed
        // "KS", and the hospital's company name and first address line.
        QCOMPARE(m_shown[0].values.mid(0, 6), (QVariantList{"ChargeSlip Number : G1500C", "G1500C", "OC24-0006", "KS",
                                                            program::hospital(program()).Company, program::hospital(program()).Address1}));
        QVERIFY2(m_shown[0].text.contains(QStringLiteral("Chest PA")), qPrintable(m_shown[0].text));
        QVERIFY2(m_shown[0].text.contains(QStringLiteral("PH1021")), qPrintable(m_shown[0].text));
    }

    // Save stores every complete line wherever it stands in the grid: a line on the grid's last
    // row, below empty ones, as on its first.
    void aLineIsSavedWhereverItStands_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("the last row alone") << QList<int>{8};
        QTest::newRow("the first and the last") << QList<int>{1, 8};
        QTest::newRow("in the middle") << QList<int>{4};
    }
    void aLineIsSavedWhereverItStands()
    {
        QFETCH(QList<int>, rows);
        frmReceivable& w = openFor(true, QStringLiteral("FERNANDEZ"), QStringLiteral("OC24-0006"));
        // A header row plus eight line rows; lines[r - 1] fills grid row r.
        QCOMPARE(w.grdTable->Rows(), 9);
        QList<ReceivableLine> lines(8, line(QString(), QString(), QString(), QString(), QString()));
        for (int r : rows)
            lines[r - 1] = line("XR", "XR0010", "Chest PA", "2", "900.00");
        fill(w, lines);
        f().box.expect(QStringLiteral("Record Saved!"));
        w.cmdSave_Click();
        // Equal lines on different rows are each stored: a line on row 8 below seven empty rows is
        // saved, and "first and last" stores two.
        QCOMPARE(f().db().openRecordset(QStringLiteral("select count(*) as n from BILLING..tbBillCharges where RefNum = 'G1500C'"
                                                       " and ItemID = 'XR0010' and Quantity = 2 and Amount = 900"))
                     .number(QStringLiteral("n")),
                 double(rows.size()));
    }

    // The print reads its lines with the save's reader: a grouped amount the save takes
    // ("1,234.50") is printed as the number saved, never refused after the save has posted.
    void thePrintReadsTheLinesAsTheSaveDid()
    {
        frmReceivable& w = openFor(true, QStringLiteral("FERNANDEZ"), QStringLiteral("OC24-0006"));
        // A grouped amount the save accepts must also be read by the print without a refusal.
        fill(w, {line("XR", "XR0010", "Chest PA", "1", "1,234.50")});
        w.cmdPrint_Click();
        QVERIFY(!program::isLoaded<frmReceivable>(program()));
        QCOMPARE(rowsOf(QStringLiteral("BILLING..tbBillCharges"), QStringLiteral("G1500C")), 1);
        const auto printed = calls({QStringLiteral("STATION..sp_Dorvan_SaveChargePrint")});
        QCOMPARE(printed.size(), 1);
        // The print passes the amount read as the number 1234.5, not the text "1,234.50".
        QCOMPARE(printed[0].second.value(1).toDouble(), 1234.5);
        QCOMPARE(printed[0].second.value(2).toDouble(), 1.0);
        QCOMPARE(m_shown.size(), 1);
    }

    // A print that fails after the save committed says so, naming the slip the charges were
    // saved under, and the window closes all the same: the posted lines cannot be saved again
    // under a second slip.
    void aPrintFailingAfterTheSaveNeverLeavesTheLinesToPostAgain()
    {
        frmReceivable& w = openFor(true, QStringLiteral("FERNANDEZ"), QStringLiteral("OC24-0006"));
        // The print line's description holds 100 characters; the save stores no description.
        fill(w, {line("XR", "XR0010", QString(120, QLatin1Char('P')), "1", "450.00")});
        const QString told = QStringLiteral("The receivable charges were saved under slip G1500C; the slip was not printed: ");
        f().box.expectContaining(told);
        w.cmdPrint_Click();
        // The message names the slip and is followed by the database's truncation error.
        QVERIFY(f().box.lastText().startsWith(told + QStringLiteral("String or binary data would be truncated")));
        // The window closes anyway, so the committed lines cannot be posted again under a second
        // slip.
        QVERIFY(!program::isLoaded<frmReceivable>(program()));
        QCOMPARE(rowsOf(QStringLiteral("BILLING..tbBillCharges"), QStringLiteral("G1500C")), 1);
        // One number drawn and kept: the save committed before the print failed.
        QCOMPARE(counter(), qint64(1501));
        QVERIFY(m_shown.isEmpty());
    }

    // A slip report that cannot be opened after the save committed (the file gone or damaged) is
    // told with the slip the charges were saved under and why; the window closes as after a print
    // and the program goes on.
    void aSlipFileThatCannotBeOpenedAfterTheSaveSaysTheSlip_data()
    {
        QTest::addColumn<SpoiltReport>("how");
        QTest::newRow("report file missing") << SpoiltReport::Missing;
        QTest::newRow("report file damaged") << SpoiltReport::Damaged;
        QTest::newRow("report file empty") << SpoiltReport::Empty;
        QTest::newRow("report file cut to half") << SpoiltReport::CutInHalf;
        QTest::newRow("a folder in the report file's place") << SpoiltReport::Folder;
    }
    void aSlipFileThatCannotBeOpenedAfterTheSaveSaysTheSlip()
    {
        QFETCH(SpoiltReport, how);
        // Restores the report files when the test leaves, including when a failed comparison
        // returns early.
        const auto restore = qScopeGuard([this] { placeReportFiles(f()); });
        frmReceivable& w = openFor(true, QStringLiteral("FERNANDEZ"), QStringLiteral("OC24-0006"));
        fill(w, {line("XR", "XR0010", "Chest PA", "1", "450.00")});
        // Spoils the slip file in the chosen way and returns the reason the message must include.
        const QString why = spoilReportFile(f(), QStringLiteral("Chargeslip.RPT"), how);
        const QString told = QStringLiteral("The receivable charges were saved under slip G1500C; the slip was not printed: ");
        // Earlier boxes are dropped, so the size check below counts only the single message this
        // print shows.
        f().box.clear();
        f().box.expectContaining(told);
        w.cmdPrint_Click();
        QVERIFY2(f().box.lastText().contains(why), qPrintable(f().box.lastText()));
        QCOMPARE(f().box.shown.size(), 1);
        // The program keeps running after the report fails to open.
        QVERIFY(!program().ended());
        QVERIFY(!program::isLoaded<frmReceivable>(program()));
        QCOMPARE(rowsOf(QStringLiteral("BILLING..tbBillCharges"), QStringLiteral("G1500C")), 1);
        QCOMPARE(counter(), qint64(1501));
        QVERIFY(m_shown.isEmpty());
    }

    // A slip lists the lines saved under its number (the O.R. print table is emptied before each
    // slip): after a slip that did not print, the next patient's slip lists its own line and its
    // own total, whether the program went on or was started again.
    void aSlipListsOnlyItsOwnLines_data()
    {
        QTest::addColumn<bool>("restart");
        QTest::newRow("the program goes on") << false;
        QTest::newRow("the program started again") << true;
    }
    void aSlipListsOnlyItsOwnLines()
    {
        QFETCH(bool, restart);
        // The second save here draws G1501C, which init does not delete, so its rows are removed
        // before the test and again when it ends.
        const auto forget = [this] {
            f().db().execute(QStringLiteral("delete from BILLING..tbBillCharges where RefNum = 'G1501C'"));
            f().db().execute(QStringLiteral("delete from HEMODIALYSIS..tbDorvanRequest where RefNum = 'G1501C'"));
        };
        const auto restore = qScopeGuard([this, forget] {
            placeReportFiles(f());
            forget();
        });
        forget();
        frmReceivable& w = openFor(true, QStringLiteral("FERNANDEZ"), QStringLiteral("OC24-0006"));
        fill(w, {line("XR", "XR0010", "Chest PA", "1", "450.00")});
        spoilReportFile(f(), QStringLiteral("Chargeslip.RPT"), SpoiltReport::Damaged);
        f().box.clear();
        f().box.expectContaining(QStringLiteral("The receivable charges were saved under slip G1500C; the slip was not printed: "));
        w.cmdPrint_Click();
        QCOMPARE(f().box.shown.size(), 1);
        QVERIFY(m_shown.isEmpty());
        // The files are restored before the second slip, so it renders.
        placeReportFiles(f());
        if (restart) {
            // A restart replaces the viewers, so they are recorded into m_shown again.
            QVERIFY(f().restart());
            recordViewers(f(), m_shown, true);
        }
        frmReceivable& next = openFor(false, QStringLiteral("MENDOZA"), QStringLiteral("240104"));
        fill(next, {line("LB", "LB0045", "Creatinine", "1", "280.00")});
        next.cmdPrint_Click();
        QCOMPARE(m_shown.size(), 1);
        // The second save drew the next number, G1501C.
        QCOMPARE(m_shown[0].values.value(1), QVariant(QStringLiteral("G1501C")));
        const QString text = m_shown[0].text;
        QVERIFY2(text.contains(QStringLiteral("LB0045")), qPrintable(text));
        // The first slip's line, saved but never printed, must not appear on the second slip; the
        // total shows 280.00, its own line alone.
        QVERIFY2(!text.contains(QStringLiteral("XR0010")) && !text.contains(QStringLiteral("Chest PA")), qPrintable(text));
        QVERIFY2(text.simplified().contains(QStringLiteral("TOTAL | 280.00")), qPrintable(text));
    }

    // Two connections drawing in turn, one inside an open transaction, never share a number.
    void interleavedDrawsNeverShare()
    {
        // A second connection on the same database draws against the same counter.
        db::ConnectionPtr other = db::Connection::open(f().connectionString());
        QStringList numbers;
        {
            // Two draws inside an open transaction on the other connection, committed before the
            // main connection draws.
            db::Transaction t(*other);
            numbers << NewChargeSlip(*other, program::codes(program()).SlipSuffix);
            numbers << NewChargeSlip(*other, program::codes(program()).SlipSuffix);
            t.commit();
        }
        numbers << NewChargeSlip(program::connection(program()), program::codes(program()).SlipSuffix);
        numbers << NewChargeSlip(*other, program::codes(program()).SlipSuffix);
        numbers << NewChargeSlip(program::connection(program()), program::codes(program()).SlipSuffix);
        // Five draws from 1500 give five consecutive numbers with no repeat, alternating
        // connections after the commit.
        QCOMPARE(numbers, (QStringList{"G1500C", "G1501C", "G1502C", "G1503C", "G1504C"}));
        // Each draw advanced the counter once: 1500 plus five.
        QCOMPARE(counter(), qint64(1505));
    }
};

// Generates main to run the slots; the moc include is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_MAIN(TestReceivableSave)
#include "tst_receivablesave.moc"
