// The older receivable window: its load, the last-name key and the search dialog, the
// late-charges check, the patient header, and the search dialog's differences from the design.
#include "datasheet/chart/ChartState.h"
#include "platform/components/CodeList.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include "receivables/rules/ReceivableAccount.h"
#include "receivables/frmARPatients.h"
#include "receivables/frmReceivable.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "support/Fixture.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace testing;
using namespace receivables;

// Every test function shares one Fixture, created once in initTestCase, so database changes made
// by one test (such as the late-charges updates) remain for the tests after it. Only the recorded
// server calls are cleared between tests.
class TestReceivable : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> m_fixture;
    Fixture& f() { return *m_fixture; }
    Program& program() { return *m_fixture->program; }

    // Unloading comes first, so the next call builds a new window instead of returning the one an
    // earlier test left with typed rows, a chosen patient or a checked option.
    frmReceivable& fresh()
    {
        program::unload<frmReceivable>(program());
        return program::window<frmReceivable>(program());
    }
    // Scripts the search dialog to choose the row of the number (Close when it is not listed).
    void chooseInSearch(const QString& idNum, QStringList* asked = nullptr)
    {
        // The script is registered here and runs when the next frmARPatients is shown modally, so
        // it must be set before the Return key that opens the dialog. idNum and asked are captured
        // by value because the lambda runs after this helper returns.
        f().host.onceModal<frmARPatients>([idNum, asked](frmARPatients* s) {
            // Records what the window handed to the dialog. For example, keysAndRefusals expects
            // {"vil", "I"} after typing "vil" with In Patient checked.
            if (asked)
                *asked << s->SearchText << s->PatientType;
            // Row 0 holds the headers, so the scan starts at 1. Column 2 holds the number (240104
            // in searchDialogRows), while column 1 holds another number (001213).
            for (int r = 1; r < s->grdTable->Rows(); ++r)
                if (!idNum.isEmpty() && s->grdTable->TextMatrix(r, 2) == idNum) {
                    // The row is set before Select because Select answers from the current row.
                    s->grdTable->setRow(r);
                    s->cmdSelect_Click();
                    return;
                }
            // An empty idNum, or a number not listed, ends in Close, which leaves the dialog's
            // Valid false.
            s->cmdClose_Click();
        });
    }
    // Keeps only the patient-search procedure's arguments, in the order they were called. Because
    // init clears the record, only calls from the current test appear.
    QList<QVariantList> searchCalls()
    {
        QList<QVariantList> out;
        for (const auto& c : f().server().calls())
            if (c.name == QLatin1String("STATION..spDorvan_SearchPatient"))
                out << c.args;
        return out;
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<Fixture>(true);
        // Every later test needs this session, and a failed QVERIFY returns from initTestCase at
        // once.
        QVERIFY(f().startAsNurse());
        // A registration whose late-charges flag was never set, and one of each kind closed.
        f().db().execute(QStringLiteral("update PATIENT_DATA..tbOutPatient set BillingDate = getdate(), Latecharges = null"
                                        " where IdNum = 'OC24-0003'"));
    }
    // Clearing here lets searchCalls and any call counts see only the current test's calls.
    void init() { f().server().clearCalls(); }
    // Checks after each test that the doubles' expectations, such as box.expect messages, were
    // met.
    void cleanup() { f().verifyDoubles(); }

    // Loaded: the grid laid out, every active department in the revenue list, the first four in
    // the hidden labels, the entry frame off, Out Patient on.
    void load()
    {
        frmReceivable& w = fresh();
        QCOMPARE(w.windowTitle(), QStringLiteral("Receivable Entry"));
        QCOMPARE(w.grdTable->Cols(), 13);
        QCOMPARE(w.grdTable->Rows(), 9);
        QCOMPARE(w.grdTable->TextMatrix(0, 3), QStringLiteral("Particular"));
        QVERIFY(!w.fmeGrid->isEnabled());
        QVERIFY(w.optType[0]->isChecked());
        QCOMPARE(w.grdRevenue->TextMatrix(0, 0), QStringLiteral("Code"));
        // The database is counted directly so the revenue grid can be compared as one header row
        // plus one row per active code. For example, 6 active codes give 7 rows.
        const int active = int(f().db().openRecordset(QStringLiteral(
            "select count(*) as n from BUILD_FILE..tbCoRevenueCode where DorvanActive = 'Y'")).number(QStringLiteral("n")));
        // More than four active codes are needed for the empty fifth label to show that only the
        // first four departments fill lblDept.
        QVERIFY(active > 4);
        QCOMPARE(w.grdRevenue->Rows(), active + 1);
        QVERIFY(w.grdRevenue->TextMatrix(1, 0).endsWith(QLatin1String(" -")));
        QStringList labels;
        for (QLabel* l : w.lblDept)
            labels << l->text();
        QVERIFY2(labels[0].contains(QLatin1String(" - ")) && labels[3].contains(QLatin1String(" - ")), qPrintable(labels.join('|')));
        QCOMPARE(labels[4], QString());
        QVERIFY(w.fraDepartments->isHidden());
        QCOMPARE(w.txtSname->columnLength(), 30);
    }

    void isAccountClosed_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<int>("state");
        // Admission and registration numbers go through the same check. Accounts taking late
        // charges, and the registration whose flag is null, both read as Open.
        QTest::newRow("admission, late charges") << "240104" << int(AccountCheck::Open);
        QTest::newRow("admission, closed") << "240107" << int(AccountCheck::Closed);
        QTest::newRow("registration, late charges") << "OC24-0006" << int(AccountCheck::Open);
        QTest::newRow("registration, null") << "OC24-0003" << int(AccountCheck::Open);
        QTest::newRow("registration, closed") << "OC23-0415" << int(AccountCheck::Closed);
        // A number with no record gives Unreadable rather than Open or Closed. So does a number
        // containing an apostrophe.
        QTest::newRow("no admission") << "999999" << int(AccountCheck::Unreadable);
        QTest::newRow("no registration") << "OC99-0001" << int(AccountCheck::Unreadable);
        QTest::newRow("an apostrophe") << "OC24'0006" << int(AccountCheck::Unreadable);
    }
    void isAccountClosed()
    {
        QFETCH(QString, idNum);
        QFETCH(int, state);
        const AccountCheck check = IsAccountClosed(program::connection(program()), idNum);
        QCOMPARE(int(check.state), state);
        // The error text is empty exactly when the state is Open or Closed, and set only for
        // Unreadable.
        QCOMPARE(check.error.isEmpty(), state != int(AccountCheck::Unreadable));
    }

    void header_data()
    {
        QTest::addColumn<bool>("outPatient");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("roomClass");
        QTest::addColumn<QString>("room");
        QTest::addColumn<bool>("senior");
        QTest::newRow("out-patient") << true << "OC24-0006" << "FERNANDEZ" << "A" << "OPD" << false;
        QTest::newRow("in-patient") << false << "240104" << "MENDOZA" << "D" << "320" << true;
        QTest::newRow("in-patient, no room") << false << "240109" << "" << "" << "" << true;
    }
    // Choosing a patient: the header from the registration or the confinement (its class and
    // room, even empty), the shared room class and room, the senior mark, the entry box shown.
    void header()
    {
        QFETCH(bool, outPatient);
        QFETCH(QString, idNum);
        QFETCH(QString, lastName);
        QFETCH(QString, roomClass);
        QFETCH(QString, room);
        QFETCH(bool, senior);
        // Both updates run for every data row. They give 240109 no room and late charges, so the
        // "no room" row still reaches the header and enabled grid, with an empty class and room.
        f().db().execute(QStringLiteral("update PATIENT_DATA..tbPatient set RoomID = null where IdNum = '240109'"));
        f().db().execute(QStringLiteral("update PATIENT_DATA..tbPatient set Latecharges = 1 where IdNum = '240109'"));
        frmReceivable& w = fresh();
        w.optType[outPatient ? 0 : 1]->setChecked(true);
        // Seeding "X" lets the comparison below prove the window overwrites the shared room class,
        // even with an empty string.
        program::state<SelectedPatient>(program()).RoomClassID = QStringLiteral("X");
        chooseInSearch(idNum);
        w.txtSname->setText(lastName);
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        QCOMPARE(w.ChosenIdNum, idNum);
        QCOMPARE(w.txtIDNum->text(), idNum);
        QVERIFY(!w.txtHospNum->text().isEmpty());
        QVERIFY(!w.txtFname->text().isEmpty());
        QCOMPARE(w.txtRoomClassID->text(), roomClass);
        QCOMPARE(program::state<SelectedPatient>(program()).RoomClassID, roomClass);
        QCOMPARE(w.txtRoom->text(), room);
        QCOMPARE(program::state<program::ChartValues>(program()).RoomID, room);
        // The senior frame is visible only for the in-patient rows, which the data marks as
        // senior.
        QCOMPARE(!w.fmSenior->isHidden(), senior);
        QVERIFY(w.fmeGrid->isEnabled());
        QVERIFY(!w.txtEntry->isHidden());
    }

    void seniorSupplyPrice_data()
    {
        QTest::addColumn<bool>("outPatient");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<bool>("seniorSwitch");
        QTest::addColumn<QString>("price");
        // A senior gets the in-patient price, 185.00, with the hospital switch off or on. Only the
        // non-senior out-patient gets 205.00.
        QTest::newRow("a senior, the hospital's switch off: in-patient price") << false << "MENDOZA" << "240104" << false << "185.00";
        QTest::newRow("a senior, the switch on: in-patient price") << false << "MENDOZA" << "240104" << true << "185.00";
        QTest::newRow("not a senior: out-patient price") << true << "FERNANDEZ" << "OC24-0006" << true << "205.00";
    }
    // A supply's price: the in-patient selling price for a senior citizen, the out-patient one
    // for anyone else.
    void seniorSupplyPrice()
    {
        QFETCH(bool, outPatient);
        QFETCH(QString, lastName);
        QFETCH(QString, idNum);
        QFETCH(bool, seniorSwitch);
        QFETCH(QString, price);
        // The hospital setting is shared by every test, so it is put back to false at the end.
        program::hospital(program()).SeniorGetsIpdPrice = seniorSwitch;
        frmReceivable& w = fresh();
        w.optType[outPatient ? 0 : 1]->setChecked(true);
        chooseInSearch(idNum);
        w.txtSname->setText(lastName);
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        QCOMPARE(w.txtIDNum->text(), idNum);
        // Any list the look-up shows is answered with the item's row, when it holds one.
        f().host.onModal<components::frmCodeList>([](components::frmCodeList* list) {
            for (int r = 1; r < list->grdList->Rows(); ++r)
                for (int c = 0; c < list->grdList->Cols(); ++c)
                    if (list->grdList->TextMatrix(r, c) == QLatin1String("PH1021")) {
                        list->grdList->setRow(r);
                        list->cmdSelect_Click();
                        return;
                    }
            list->cmdCancel_Click();
        });
        // "PH" is entered before the full code "PH1021". Any list either entry raises is answered
        // by the script above, and the item is expected in row 1.
        for (const QString& typed : {QStringLiteral("PH"), QStringLiteral("PH1021")}) {
            w.txtEntry->setText(typed);
            QTest::keyClick(w.txtEntry, Qt::Key_Return);
        }
        // The repeating script must go, or it would answer code lists in later tests.
        f().host.clearScripts();
        // Column 2 of row 1 holds the code, and column 4 holds the price the senior rule chose.
        QCOMPARE(w.grdTable->TextMatrix(1, 2), QStringLiteral("PH1021"));
        QCOMPARE(w.grdTable->TextMatrix(1, 4), price);
        program::hospital(program()).SeniorGetsIpdPrice = false;
    }

    // The patient kind is the option at the last key in the box; a closed account is refused with
    // its two-line message; a dialog closed without a choice runs no check at all.
    void keysAndRefusals()
    {
        frmReceivable& w = fresh();
        w.optType[1]->setChecked(true);
        // The kind is taken when a key is typed, so "vil" typed with In Patient checked sets "I".
        // Switching to Out Patient afterwards leaves it "I".
        QTest::keyClicks(w.txtSname, QStringLiteral("vil"));
        QCOMPARE(w.txtSname->text(), QStringLiteral("vil"));
        QCOMPARE(w.ChosenPatientType, QStringLiteral("I"));
        w.optType[0]->setChecked(true);
        QCOMPARE(w.ChosenPatientType, QStringLiteral("I"));
        QStringList asked;
        chooseInSearch(QStringLiteral("240107"), &asked);
        // In Patient is checked again before Return, and the dialog receives the kind the keys
        // recorded.
        w.optType[1]->setChecked(true);
        f().box.expect(QStringLiteral("Patient`s account has already been closed.\nIf you have charges to make, pls. notify the "
                                      "Credit/Collections for further instructions."));
        // The script picks 240107, a closed admission. The expected two-line message must be
        // registered before this key, and afterwards the grid stays off and no number is kept.
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        QCOMPARE(asked, (QStringList{"vil", "I"}));
        QCOMPARE(f().box.shown.last().icon, ui::Icon::Information);
        QCOMPARE(f().box.shown.last().title, QStringLiteral("Message"));
        QVERIFY(!w.fmeGrid->isEnabled());
        QVERIFY(w.ChosenIdNum.isEmpty());

        // Forgetting the earlier messages lets the check below see only messages from the second
        // attempt.
        f().box.clear();
        // An empty number makes the script press Close, so no account check and no message follow.
        chooseInSearch(QString());
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        QVERIFY(f().box.shown.isEmpty());
        QVERIFY(!w.fmeGrid->isEnabled());
    }

    // Another patient empties the rows typed for the first one; List of Charges needs a patient.
    void anotherPatientEmptiesTheGrid()
    {
        frmReceivable& w = fresh();
        // Registered before the click, because List of Charges with no patient chosen shows this
        // message.
        f().box.expect(QStringLiteral("No Patient Found."));
        w.cmdListCharges_Click();
        QCOMPARE(f().box.shown.last().title, QStringLiteral("Message Alert"));
        chooseInSearch(QStringLiteral("OC24-0006"));
        w.txtSname->setText(QStringLiteral("FERNANDEZ"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        w.grdTable->setTextMatrix(1, 1, QStringLiteral("XR"));
        w.grdTable->setTextMatrix(1, 6, QStringLiteral("450.00"));
        w.txtGross->setText(QStringLiteral("450.00"));
        // A row with a department and an amount qualifies.
        QVERIFY(w.QualifiedRow(1));
        // A row whose only content is blanks in the Particular column does not qualify.
        w.grdTable->setTextMatrix(2, 3, QStringLiteral("   "));
        QVERIFY(!w.QualifiedRow(2));
        // In Patient is checked before choosing 240104, so the dialog searches in-patients.
        w.optType[1]->setChecked(true);
        chooseInSearch(QStringLiteral("240104"));
        w.txtSname->setText(QStringLiteral("MENDOZA"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        QCOMPARE(w.txtIDNum->text(), QStringLiteral("240104"));
        // Choosing another patient empties row 1 and resets the gross to 0.00, while the header
        // row stays.
        QCOMPARE(w.grdTable->TextMatrix(1, 1), QString());
        QCOMPARE(w.txtGross->text(), QStringLiteral("0.00"));
        QCOMPARE(w.grdTable->TextMatrix(0, 1), QStringLiteral("Department"));
    }

    void searchDialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("sentKind");
        // The typed text is sent as it is, in lower case and with its trailing blanks. Only the
        // kind is trimmed, so " I " is sent as "I".
        QTest::newRow("lower case, blanks inside and after") << "dela cruz  " << "O" << "O";
        QTest::newRow("kind with blanks around") << "MENDOZA" << " I " << "I";
        QTest::newRow("an apostrophe") << "O'BRIEN" << "O" << "O";
    }
    // The dialog searches at once with the text as typed and the kind trimmed; the kind box
    // shows "LastName" and changes nothing; Select answers the second result column.
    void searchDialog()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kind);
        QFETCH(QString, sentKind);
        // Building the dialog searches at once, so exactly one call is recorded before any key is
        // pressed.
        frmARPatients s(program(), typed, kind);
        QCOMPARE(s.windowTitle(), QStringLiteral("Search Patient"));
        QCOMPARE(s.cmbSearch->currentText(), QStringLiteral("LastName"));
        QCOMPARE(s.cmbSearch->count(), 3);
        QCOMPARE(s.txtSearch->text(), typed);
        QVERIFY(!s.Valid);
        QCOMPARE(searchCalls(), (QList<QVariantList>{{sentKind, typed}}));
        // Changing the search box's choice has no effect. Return searches again with the same kind
        // and text.
        s.cmbSearch->setCurrentIndex(0);
        QTest::keyClick(s.txtSearch, Qt::Key_Return);
        QCOMPARE(searchCalls().last(), (QVariantList{sentKind, typed}));
        // With no Select, the result code stays empty.
        QCOMPARE(s.ResultCode, QString());
    }

    // A search without a row keeps the rows of the one before; Select and a double click answer
    // the second column; Close leaves Valid false and IdNum as it was.
    void searchDialogRows()
    {
        frmARPatients s(program(), QStringLiteral("MENDOZA"), QStringLiteral("I"));
        QCOMPARE(s.grdTable->TextMatrix(1, 1), QStringLiteral("001213"));
        QCOMPARE(s.grdTable->TextMatrix(1, 2), QStringLiteral("240104"));
        QCOMPARE(s.grdTable->TextMatrix(1, 5), QStringLiteral("LATE CHARGES"));
        QVERIFY(s.cmdSelect->isEnabled());
        // keyClicks appends to the text already in the box, giving "MENDOZAx".
        QTest::keyClicks(s.txtSearch, QStringLiteral("x"));
        QCOMPARE(s.txtSearch->text(), QStringLiteral("MENDOZAx"));
        // Nothing matches "MENDOZAx", yet the grid still shows 240104 from the first search.
        QTest::keyClick(s.txtSearch, Qt::Key_Return);
        QCOMPARE(s.grdTable->TextMatrix(1, 2), QStringLiteral("240104"));
        s.cmdClose_Click();
        QVERIFY(!s.Valid);
        // Close leaves IdNum empty, as it was when the dialog was built.
        QCOMPARE(s.IdNum, QString());

        frmARPatients picked(program(), QStringLiteral("FERN"), QStringLiteral("O"));
        // The row is set before the double click, and the double click answers that row's number
        // from column 2: OC24-0006.
        picked.grdTable->setRow(1);
        QTest::mouseDClick(picked.grdTable->viewport(), Qt::LeftButton, {}, QPoint(30, 10));
        QVERIFY(picked.Valid);
        QCOMPARE(picked.IdNum, QStringLiteral("OC24-0006"));
    }
};

// QTEST_MAIN runs initTestCase once, then each test between init and cleanup. A test with a _data
// function runs once per data row.
QTEST_MAIN(TestReceivable)
#include "tst_receivable.moc"
