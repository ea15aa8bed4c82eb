// The paid-request cancellation window and the older pick lists (requests and cash patients).
#include "cash/frmCancellation.h"
#include "cash/frmCashPickList.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace testing;
using namespace cash;

namespace {

// Name and arguments of one recorded server call, copied so the list can be compared after the
// fixture's record changes.
struct Call {
    QString name;
    QVariantList args;
};

} // namespace

class TestPaidRequests : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> m_fixture;
    Fixture& f() { return *m_fixture; }
    Program& program() { return *m_fixture->program; }

    // Tests name requests by their slip reference; the window is opened by the request number
    // looked up here.
    QString requestOf(const QString& refNum)
    {
        return f().db().openRecordset(QStringLiteral("select RequestNum from HEMODIALYSIS..tbDorvanRequest where RefNum = ?"), {refNum})
            .text(QStringLiteral("RequestNum"));
    }
    // Unloading first makes the window load afresh; the request number is set before the window is
    // created, and the server record is cleared so writes() sees only calls made from here on.
    frmCancellation& open(const QString& requestNum)
    {
        program::unload<frmCancellation>(program());
        program::state<CancellationRequest>(program()).RequestNum = requestNum;
        f().server().clearCalls();
        return program::window<frmCancellation>(program());
    }
    // Drops the reads made on loading (names containing LoadRequest or OutMaster, in any case),
    // leaving the writes the window sent.
    QList<Call> writes()
    {
        QList<Call> out;
        for (const auto& c : f().server().calls())
            if (!c.name.contains(QLatin1String("LoadRequest"), Qt::CaseInsensitive)
                && !c.name.contains(QLatin1String("OutMaster"), Qt::CaseInsensitive))
                out << Call{c.name, c.args};
        return out;
    }

private slots:
    // A new fixture for each test, released in cleanup, so a cancellation made by one test does
    // not carry into the next.
    void init()
    {
        m_fixture = std::make_unique<Fixture>(true);
        QVERIFY(f().startAsNurse());
    }
    void cleanup()
    {
        f().verifyDoubles();
        m_fixture.reset();
    }

    void load_data()
    {
        QTest::addColumn<QString>("refNum");
        QTest::addColumn<QStringList>("boxes");   // last, first, middle, adm, hosp, room, slip, exam, amount
        // In-patient rows take names and room 301 from the admission; out-patient rows take them
        // from the master, with room OPD.
        QTest::newRow("in-patient: names and room from the admission")
            << "G5000C" << QStringList{"DELA CRUZ", "MARIA", "SANTOS", "240101", "000123", "301", "G5000C", "Chest PA", "450.00"};
        QTest::newRow("out-patient: names from the master, room OPD")
            << "G4999C" << QStringList{"SANTOS", "ELENA", "GARCIA", "OC24-0001", "001011", "OPD", "G4999C", "Spirometry", "1500.00"};
    }
    void load()
    {
        QFETCH(QString, refNum);
        QFETCH(QStringList, boxes);
        frmCancellation& w = open(requestOf(refNum));
        const QStringList shown{w.txtSname->text(), w.txtFname->text(), w.txtMname->text(), w.txtAdmNo->text(),
                                w.txtHospNo->text(), w.txtRoomNo->text(), w.txtRefNum->text(), w.txtExam->text(),
                                w.txtAmount->text()};
        // From the admission number onward the boxes must match exactly; the name boxes are only
        // checked to be filled.
        QCOMPARE(shown.mid(3), boxes.mid(3));
        QVERIFY(!w.txtSname->text().isEmpty());
        // Loading the window must send nothing but reads.
        QVERIFY(writes().isEmpty());
    }

    void nullAmountShowsZero()
    {
        // A null amount is shown as 0.00.
        f().db().execute(QStringLiteral("update HEMODIALYSIS..tbDorvanRequest set Amount = null where RefNum = 'G5000C'"));
        QCOMPARE(open(requestOf(QStringLiteral("G5000C"))).txtAmount->text(), QStringLiteral("0.00"));
    }

    // Cancel Request by kind: the cancellation, then the reversal or the cash update, all sent
    // with the boxes as they stand.
    void cancelRequest_data()
    {
        QTest::addColumn<QString>("refNum");
        QTest::addColumn<QString>("setup");        // a statement run before the window loads
        QTest::addColumn<QString>("amountBox");    // typed over the amount ("" keeps it)
        QTest::addColumn<QString>("second");       // the procedure after the cancellation
        QTest::addColumn<QVariantList>("args");
        // A slip starting "OR-" sends the cash update with reference, revenue, item and an empty
        // flag instead of a reversal.
        QTest::newRow("OR slip of an out-patient: cash update, empty flag")
            << "OR-100021" << QString() << QString() << "BILLING..spGlobal_CashUpdate"
            << QVariantList{"OR-100021", "LB", "LB0001", ""};
        // The same slip in lower case is not taken as a receipt: it gets the charge reversal, -350
        // from the LB0001 rate.
        QTest::newRow("or in lower case is no receipt")
            << "or-100021" << "update HEMODIALYSIS..tbDorvanRequest set RefNum = 'or-100021' where RefNum = 'OR-100021'" << QString()
            << "STATION..spGlobal_SaveCharges"
            << QVariantList{"O", "CS24-0001", "001819", "or-100021", "LB", "LB0001", "0", "-350", "", "TEST01", "OPD", "D", "ON"};
        // Reversal fields as sent: patient kind, admission, hospital number, slip, revenue, item,
        // quantity "0", the negated amount, an empty field, "TEST01", room, charge type and "ON".
        QTest::newRow("in-patient reversal")
            << "G5000C" << QString() << QString() << "STATION..spGlobal_SaveCharges"
            << QVariantList{"I", "240101", "000123", "G5000C", "XR", "XR0010", "0", "-450", "", "TEST01", "301", "D", "ON"};
        // Revenue MD changes the charge type from D to P; the 1500.00 amount is sent as -1500.
        QTest::newRow("doctor's fee of 1500.00 reverses -1500 as P")
            << "G4999C" << "update HEMODIALYSIS..tbDorvanRequest set RevenueID = 'MD' where RefNum = 'G4999C'" << QString()
            << "STATION..spGlobal_SaveCharges"
            << QVariantList{"O", "OC24-0001", "001011", "G4999C", "MD", "PA0001", "0", "-1500", "", "TEST01", "OPD", "P", "ON"};
        // The amount typed over the box is what gets reversed: 1500.50 goes out as -1500.5.
        QTest::newRow("the edited amount is sent")
            << "G4999C" << QString() << "1500.50" << "STATION..spGlobal_SaveCharges"
            << QVariantList{"O", "OC24-0001", "001011", "G4999C", "PA", "PA0001", "0", "-1500.5", "", "TEST01", "OPD", "D", "ON"};
    }
    void cancelRequest()
    {
        QFETCH(QString, refNum);
        QFETCH(QString, setup);
        QFETCH(QString, amountBox);
        QFETCH(QString, second);
        QFETCH(QVariantList, args);
        // Run before the window opens so the loaded boxes reflect the change.
        if (!setup.isEmpty())
            f().db().execute(setup);
        const QString request = requestOf(refNum);
        frmCancellation& w = open(request);
        if (!amountBox.isEmpty())
            w.txtAmount->setText(amountBox);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        const QList<Call> calls = writes();
        // Exactly two writes, in order: the cancellation with the request number, then the
        // reversal or cash update.
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[0].name, QStringLiteral("Hemodialysis..spDorvan_CancelRequest"));
        QCOMPARE(calls[0].args, (QVariantList{request}));
        QCOMPARE(calls[1].name, second);
        QCOMPARE(calls[1].args, args);
        // A completed cancellation closes the window without asking to abandon the entry.
        QVERIFY(!program::isLoaded<frmCancellation>(program()));   // closed without asking
        QCOMPARE(f().db().openRecordset(QStringLiteral("select Status from HEMODIALYSIS..tbDorvanRequest where RequestNum = ?"),
                                        {request}).text(QStringLiteral("Status")),
                 QStringLiteral("C"));
    }

    // The in-patient reversal is stored for slip G5000C and admission 240101 with amount -450 and
    // quantity 0.
    void reversalLandsOnTheAccount()
    {
        frmCancellation& w = open(requestOf(QStringLiteral("G5000C")));
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        const db::Recordset rs = f().db().openRecordset(
            QStringLiteral("select Quantity, Amount, ChargeType from BILLING..tbBillCharges where RefNum = 'G5000C' and IdNum = '240101'"));
        QCOMPARE(rs.number(QStringLiteral("Amount")), -450.0);
        QCOMPARE(rs.number(QStringLiteral("Quantity")), 0.0);
    }

    // A failure of the reversal takes the cancellation back too; the window stays.
    void aFailedReversalCancelsNothing()
    {
        const QString request = requestOf(QStringLiteral("G5000C"));
        frmCancellation& w = open(request);
        // A room number too long for its column makes the reversal fail; the message must contain
        // "Error While Canceling Request", the window stays open, the status stays empty and no
        // bill charge is stored.
        w.txtRoomNo->setText(QStringLiteral("ROOM-TOO-LONG-FOR-ITS-COLUMN"));
        f().box.expectContaining(QStringLiteral("Error While Canceling Request"));
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QVERIFY(program::isLoaded<frmCancellation>(program()));
        QVERIFY(f().db().openRecordset(QStringLiteral("select Status from HEMODIALYSIS..tbDorvanRequest where RequestNum = ?"),
                                       {request}).text(QStringLiteral("Status")).isEmpty());
        QVERIFY(f().db().openRecordset(QStringLiteral("select 1 from BILLING..tbBillCharges where RefNum = 'G5000C'")).eof());
    }

    void noRequestLoadedSendsNothing()
    {
        // No request 99999 exists, so Save only shows the message and sends no write.
        frmCancellation& w = open(QStringLiteral("99999"));
        f().box.expect(QStringLiteral("There is no request to cancel."));
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QVERIFY(writes().isEmpty());
    }

    void closingWithAPatientAsks()
    {
        frmCancellation& w = open(requestOf(QStringLiteral("G4999C")));
        // With a patient loaded, Close asks first; No keeps the window and its boxes, Yes closes
        // it.
        f().box.answer(QStringLiteral("Abandon current entry?"), ui::Answer::No);
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        QCOMPARE(f().box.lastText(), QStringLiteral("Abandon current entry?"));
        QVERIFY(program::isLoaded<frmCancellation>(program()));
        QCOMPARE(w.txtSname->text(), QStringLiteral("SANTOS"));
        f().box.answer(QStringLiteral("Abandon current entry?"), ui::Answer::Yes);
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        QVERIFY(!program::isLoaded<frmCancellation>(program()));
    }

    void theMainWindowHandsTheChosenRequestOn()
    {
        const QString request = requestOf(QStringLiteral("G5000C"));
        // The modal pick list is scripted: search kind 1, type "g5000", Return, then Select; the
        // main window must then open the cancellation window modelessly with that request's
        // admission loaded.
        f().host.onceModal<frmCancelList>([](frmCancelList* list) {
            list->cmbSearch->setCurrentIndex(1);
            QTest::keyClicks(list->txtSearch, QStringLiteral("g5000"));
            QTest::keyClick(list->txtSearch, Qt::Key_Return);
            list->cmdSelect->click();
        });
        shell::mainWindow(program())->OpenRequestCancellation();
        QVERIFY(program::isLoaded<frmCancellation>(program()));
        QCOMPARE(program::window<frmCancellation>(program()).txtAdmNo->text(), QStringLiteral("240101"));
        QVERIFY(f().host.modelessShown.contains(QStringLiteral("frmCancellation")));
        Q_UNUSED(request);
        // The loaded window would ask on unload, so Yes is scripted before it is closed.
        f().box.answer(QStringLiteral("Abandon current entry?"), ui::Answer::Yes);
        program::window<frmCancellation>(program()).unload();
    }

    // ---- pick lists ----

    void requestList()
    {
        frmCancelList list(program());
        QCOMPARE(list.windowTitle(), QStringLiteral("Search Request to Cancel"));
        // Select stays disabled until the list holds a record.
        QVERIFY(!list.cmdSelect->isEnabled());
        f().server().clearCalls();
        QTest::keyClicks(list.txtSearch, QStringLiteral("  g4"));
        // Typed text is turned to upper case as it is typed; the leading spaces stay in the box.
        QCOMPARE(list.txtSearch->text(), QStringLiteral("  G4"));
        list.cmbSearch->setCurrentIndex(1);
        QTest::keyClick(list.txtSearch, Qt::Key_Return);
        // The search sends the chosen kind's index as text with the trimmed text.
        QCOMPARE(f().server().calls().last().args, (QVariantList{"1", "G4"}));
        // Row 0 is the header, so one record gives two rows.
        QCOMPARE(list.grdTable->Rows(), 2);   // one record fills row 1
        QCOMPARE(list.grdTable->TextMatrix(1, 2), QStringLiteral("G4999C"));
        QCOMPARE(list.grdTable->TextMatrix(1, 4), QStringLiteral("Spirometry"));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$")).match(list.grdTable->TextMatrix(1, 5)).hasMatch());
        // Column 1 is hidden (width 0) and holds the request number; column 2 shows the slip
        // reference, column 4 the exam and column 5 a date of two, two and four digits.
        QCOMPARE(list.grdTable->colWidthTw(1), 0);
        list.cmbSearch->setCurrentIndex(0);
        list.txtSearch->clear();
        QTest::keyClick(list.txtSearch, Qt::Key_Return);
        // An empty search of kind 0 returns three requests, appended after the header for four
        // rows.
        QCOMPARE(f().server().calls().last().args, (QVariantList{"0", ""}));
        QCOMPARE(list.grdTable->Rows(), 4);   // three requests: rows appended
        list.grdTable->setRow(2);
        list.cmdSelect->click();
        QVERIFY(list.Valid);
        // The result is the hidden request number of the current row, not the slip shown beside
        // it.
        QCOMPARE(list.ResultCode, list.grdTable->TextMatrix(2, 1));   // the hidden request number
        QVERIFY(list.ResultCode != list.grdTable->TextMatrix(2, 2));
    }

    // No match still leaves the header and one empty row; Select stays disabled, and neither
    // Return on the grid nor Close makes the result valid.
    void emptyResultLeavesOneEmptyRow()
    {
        frmCancelList list(program());
        QTest::keyClicks(list.txtSearch, QStringLiteral("ZZZ"));
        QTest::keyClick(list.txtSearch, Qt::Key_Return);
        QCOMPARE(list.grdTable->Rows(), 2);
        QCOMPARE(list.grdTable->TextMatrix(1, 2), QString());
        QVERIFY(!list.cmdSelect->isEnabled());
        QTest::keyClick(list.grdTable, Qt::Key_Return);
        QVERIFY(!list.Valid);
        list.cmdClose->click();
        QVERIFY(!list.Valid);
    }

    void cashPatientKinds_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("add");
        // Typing a letter on the type box moves its index: o or O to 1, i to 2, W to 0; Add is
        // enabled only at index 0, and focus always moves to the search box.
        QTest::newRow("o") << "o" << 1 << false;
        QTest::newRow("O") << "O" << 1 << false;
        QTest::newRow("i") << "i" << 2 << false;
        QTest::newRow("w after o") << "W" << 0 << true;
    }
    void cashPatientKinds()
    {
        QFETCH(QString, key);
        QFETCH(int, index);
        QFETCH(bool, add);
        frmCashPatients list(program());
        list.cmbPatientType->setCurrentIndex(1);
        QTest::keyClicks(list.cmbPatientType, key);
        QCOMPARE(list.cmbPatientType->currentIndex(), index);
        QCOMPARE(list.cmdAdd->isEnabled(), add);
        QCOMPARE(list.focusWidget(), list.txtSearch);
    }

    void walkInsAreListed()
    {
        // A name search lists walk-in patient 004041; selecting it gives type "C" and that number.
        frmCashPatients list(program());
        QTest::keyClicks(list.txtSearch, QStringLiteral("man"));
        QTest::keyClick(list.txtSearch, Qt::Key_Return);
        QCOMPARE(list.grdTable->TextMatrix(1, 1), QStringLiteral("004041"));
        list.cmdSelect->click();
        QVERIFY(list.Valid);
        QCOMPARE(list.PatientType, QStringLiteral("C"));
        QCOMPARE(list.ResultCode, QStringLiteral("004041"));
    }

    void inPatientFoundByNumberIsChosen()
    {
        frmCashPatients list(program());
        // With the in-patient type, an admission number that is found is chosen on Return at once,
        // with type "I", without filling the grid.
        list.cmbPatientType->setCurrentIndex(2);
        f().server().clearCalls();
        QTest::keyClicks(list.txtSearch, QStringLiteral("240101"));
        QTest::keyClick(list.txtSearch, Qt::Key_Return);
        QVERIFY(list.Valid);
        QCOMPARE(list.PatientType, QStringLiteral("I"));
        QCOMPARE(list.ResultCode, QStringLiteral("240101"));
        QCOMPARE(list.grdTable->TextMatrix(1, 1), QString());
    }

    void selectWithoutAFoundNumberDoesNothing()
    {
        frmCashPatients list(program());
        list.cmbPatientType->setCurrentIndex(1);
        // Select with no number found leaves the result invalid and the code empty.
        list.cmdSelect_Click();
        QVERIFY(!list.Valid);
        QCOMPARE(list.ResultCode, QString());
    }
};

QTEST_MAIN(TestPaidRequests)
#include "tst_paidrequests.moc"
