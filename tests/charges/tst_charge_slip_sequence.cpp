// The charge-slip sequence dialog: the proposal, skipping taken numbers, storing one less than
// the free number, employees without a row, the keys of the number box and the employee
// look-up. The demo laboratory holds C121K and C122K.
#include "charges/rules/ChargeSlipSequence.h"
#include "charges/frmChargeSlipVerification.h"
#include "platform/db/Recordset.h"
#include "shell/frmMain.h"
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include "support/OtherStation.h"
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace testing;
using charges::frmChargeSlipVerification;

namespace {

struct Sequence {
    Fixture f{true};
    shell::frmMain* main = nullptr;
    Sequence()
    {
        main = f.startAsNurse();
        f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbDorvanChargeSlip (Employeeid, ChargeSlip, Labnum)"
                                      " values ('TEST01', 120, '1520')"));
    }
    Program& p() { return *f.program; }
    QVariant stored(const QString& employee)
    {
        const db::Recordset rs = f.db().openRecordset(
            QStringLiteral("select ChargeSlip from HEMODIALYSIS..tbDorvanChargeSlip where Employeeid = ?"), {employee});
        return rs.isEmpty() ? QVariant() : QVariant(qint64(rs.number(QStringLiteral("ChargeSlip"))));
    }
};

} // namespace

class TestChargeSlipSequence : public QObject {
    Q_OBJECT
private slots:
    void save_data()
    {
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("taken");      // further laboratory slips
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("announced");  // "" for a refusal
        QTest::newRow("free: stores one less") << "TEST01" << "124" << "" << QVariant(123) << "124";
        QTest::newRow("C121K, C122K taken") << "TEST01" << "121" << "" << QVariant(122) << "123";
        QTest::newRow("backwards") << "TEST01" << "50" << "" << QVariant(49) << "50";
        QTest::newRow("another employee's row") << "N0003" << " 130 " << "" << QVariant(129) << "130";
        QTest::newRow("no row: skips on the typed number") << "N9999" << "121" << "C123K" << QVariant(123) << "124";
        QTest::newRow("a dot is no number") << "TEST01" << "." << "" << QVariant(120) << "";
        QTest::newRow("a slash is no number") << "TEST01" << "/" << "" << QVariant(120) << "";
        QTest::newRow("a trailing slash is no number") << "TEST01" << "121/" << "" << QVariant(120) << "";
        QTest::newRow("a trailing dot is no number") << "TEST01" << "121." << "" << QVariant(120) << "";
        QTest::newRow("a decimal is no number") << "TEST01" << "12.1" << "" << QVariant(120) << "";
        QTest::newRow("a sign is no number") << "TEST01" << "+125" << "" << QVariant(120) << "";
    }
    void save()
    {
        QFETCH(QString, employee);
        QFETCH(QString, typed);
        QFETCH(QString, taken);
        QFETCH(QVariant, stored);
        QFETCH(QString, announced);
        Sequence s;
        if (!taken.isEmpty())
            s.f.db().execute(QStringLiteral("insert into STATION..tbNurseLabMaster (RefNum) values (?)"), {taken});
        frmChargeSlipVerification d(s.p());
        d.Form_Activate();
        QCOMPARE(d.txtChargeSlip->text(), QStringLiteral("121"));
        QCOMPARE(d.txtEmployeeID->text(), QStringLiteral("TEST01"));
        d.txtChargeSlip->setText(typed);
        d.txtEmployeeID->setText(employee);
        s.f.box.expect(announced.isEmpty() ? QStringLiteral("Invalid Chargeslip Number!")
                                           : QStringLiteral("Available Charge Slip Number : ") + announced);
        d.lblExit_Click(1);
        QCOMPARE(s.stored(employee).toLongLong(), stored.toLongLong());
        if (announced.isEmpty()) {
            QCOMPARE(s.f.box.lastText(), QStringLiteral("Invalid Chargeslip Number!"));
            return;
        }
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Available Charge Slip Number : ") + announced);
        QCOMPARE(s.f.box.shown.last().title, QStringLiteral("Message"));
        QCOMPARE(d.txtChargeSlip->text(), announced);
        QCOMPARE(s.stored(QStringLiteral("TEST01")).toLongLong(), employee == QLatin1String("TEST01") ? stored.toLongLong() : 120);
    }

    // Digits, ".", "/" and Backspace are typed; Esc closes; any other key saves what the box
    // holds and keeps the dialog open (an empty box is refused).
    void numberBoxKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("digit") << int('7') << "12" << true << "";
        QTest::newRow("dot") << int('.') << "12" << true << "";
        QTest::newRow("slash") << int('/') << "12" << true << "";
        QTest::newRow("backspace") << 8 << "12" << true << "";
        QTest::newRow("a letter saves") << int('A') << "55" << false << "Available Charge Slip Number : 55";
        QTest::newRow("Enter on an empty box") << 13 << "" << false << "Invalid Chargeslip Number!";
        QTest::newRow("a blank saves") << int(' ') << "124" << false << "Available Charge Slip Number : 124";
    }
    void numberBoxKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, box);
        QFETCH(bool, typed);
        QFETCH(QString, message);
        Sequence s;
        frmChargeSlipVerification d(s.p());
        d.Form_Activate();
        d.txtChargeSlip->setText(box);
        if (!message.isEmpty())
            s.f.box.expect(message);
        QCOMPARE(d.txtChargeSlip_KeyPress(key), typed);
        QCOMPARE(s.f.box.lastText(), message);
        QCOMPARE(d.result(), 0);
        // Typed through the box itself: a letter never reaches it, and saves what the box holds.
        d.txtChargeSlip->setText(QStringLiteral("12"));
        s.f.box.expect(QStringLiteral("Available Charge Slip Number : 12"));
        QTest::keyClick(d.txtChargeSlip, Qt::Key_B);
        QCOMPARE(d.txtChargeSlip->text(), QStringLiteral("12"));
        QCOMPARE(s.f.box.lastText(), QStringLiteral("Available Charge Slip Number : 12"));
    }

    void employeeLookUp()
    {
        Sequence s;
        s.f.db().execute(QStringLiteral("update PASSWORD..tbpasswordmaster set MiddleName = null where EmployeeID = 'N0003'"));
        frmChargeSlipVerification d(s.p());
        d.Form_Activate();
        d.txtEmployeeID->setText(QStringLiteral(" N0003 "));
        d.txtEmployeeID_Enter();
        QCOMPARE(d.lblEmployeeName[1]->text(), QStringLiteral("GRACE LIM"));
        QCOMPARE(d.txtChargeSlip->text(), QStringLiteral("121"));
        d.txtEmployeeID->setText(QStringLiteral("O'BRIEN"));
        s.f.box.expect(QStringLiteral("There is no employee number record that matched the code entered.\nPlease check your code and try again. "));
        d.txtEmployeeID_Enter();
        QCOMPARE(d.lblEmployeeName[1]->text(), QStringLiteral("GRACE LIM"));
        // Esc in the code box does nothing.
        QTest::keyClick(d.txtEmployeeID, Qt::Key_Escape);
        QCOMPARE(d.result(), 0);
    }

    void highlightAndExit()
    {
        Sequence s;
        frmChargeSlipVerification d(s.p());
        d.Highlight(1);
        QCOMPARE(d.buttonPicture(1), 5);
        QCOMPARE(d.buttonPicture(0), 4);
        d.Highlight(-1);
        QCOMPARE(d.buttonPicture(1), 4);
        d.txtChargeSlip->setText(QStringLiteral("999"));
        d.lblExit_Click(0);
        QCOMPARE(s.stored(QStringLiteral("TEST01")).toLongLong(), 120);
    }

    // The hidden Maintenance entry shows the dialog, proposing the signed-in employee's number.
    void changeChargeSlipMenu()
    {
        Sequence s;
        QVERIFY(!s.main->mnuChange->isVisible());
        QString proposed;
        s.f.host.onceModal<frmChargeSlipVerification>([&](frmChargeSlipVerification* d) {
            d->Form_Activate();
            proposed = d->txtChargeSlip->text();
        });
        s.f.host.modalShown.clear();
        s.main->mnuChange_Click();
        QCOMPARE(s.f.host.modalShown, QStringList{QStringLiteral("frmChargeSlipVerification")});
        QCOMPARE(proposed, QStringLiteral("121"));
    }
};

QTEST_MAIN(TestChargeSlipSequence)
#include "tst_charge_slip_sequence.moc"
