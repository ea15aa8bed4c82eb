// The printouts' statements without a window: a patient's charges for the reprint list, the
// encoder's name, a slip line staged for printing, the audit report's staging, and the ledger's
// statement row with the values both ledgers print.
#include "reporting/rules/AuditReport.h"
#include "reporting/rules/Reprint.h"
#include "reporting/rules/Statement.h"
#include "platform/db/Recordset.h"
#include "support/core/DataFolder.h"
#include "support/core/DbHelpers.h"
#include <QTest>

using namespace testing;

namespace {

// Inserts one charge for hospital number 000123 under revenue OC, with the description built as
// the item plus " line"; chargeLineFields checks these values. The status defaults to null and the
// user to TEST01, the encoder the audit report is loaded for.
void addCharge(db::Connection& c, const QString& ref, const QString& idNum, const QString& item, const QVariant& quantity,
               const QVariant& amount, const QString& when, const QVariant& status = QVariant(), const QString& user = "TEST01")
{
    insertRow(c, QStringLiteral("BILLING..tbBillCharges"),
              {{"RefNum", ref}, {"TransDate", when}, {"HospNum", "000123"}, {"IdNum", idNum}, {"RevenueID", "OC"}, {"ItemID", item},
               {"Description", item + QStringLiteral(" line")}, {"Quantity", quantity}, {"Amount", amount}, {"UserID", user},
               {"Status", status}});
}

} // namespace

class TestReportRules : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolder> m_f;
    // A separate connection opened after seeding; the report calls under test go through it, while
    // m_f->db() seeds and checks the tables directly.
    db::ConnectionPtr m_user;

    // Runs a single-value query on the fixture's own connection, used to count staged rows after a
    // call.
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return scalar(m_f->db(), sql, params);
    }

private slots:
    // Seeds one patient with one admission, 240101, and five charges: four on 240101 and one on
    // 240999. Of the four, one is encoded by C0002, one is status R and one has a null quantity
    // and amount. The charges are inserted out of time order, G101C first, so the listing's
    // ordering is really tested.
    void initTestCase()
    {
        m_f = std::make_unique<DataFolder>();
        db::Connection& c = m_f->db();
        insertRow(c, QStringLiteral("PATIENT_DATA..tbMaster"),
                  {{"HospNum", "000123"}, {"LastName", "DELA CRUZ"}, {"FirstName", "MARIA"}, {"MiddleName", "SANTOS"},
                   {"Address", "45 Mabini Street"}, {"ZipCode", "4100"}});
        insertRow(c, QStringLiteral("PATIENT_DATA..tbPatient"),
                  {{"IdNum", "240101"}, {"HospNum", "000123"}, {"AdmDate", "2023-06-16 08:15:00.000"}, {"RoomID", "301"},
                   {"AccountNum", "PHIC"}});
        addCharge(c, "G101C", "240101", "OC002", 1, 450, "2023-03-06 09:00:00.000", QVariant(), "C0002");
        addCharge(c, "G100C", "240101", "OC001", 2, 15, "2023-03-05 14:30:00.000");
        addCharge(c, "G100C", "240101", "OC009", QVariant(), QVariant(), "2023-03-05 14:30:00.000");
        addCharge(c, "G102C", "240101", "OC003", 1, 99, "2023-03-07 10:00:00.000", "R");
        addCharge(c, "G200C", "240999", "OC001", 1, 15, "2023-03-05 15:00:00.000");
        // Gives C0002 a name, so encoderName can turn that code into "REYES, ANA".
        m_f->addEmployee(QStringLiteral("C0002"), QStringLiteral("secret"), QStringLiteral("REYES"), QStringLiteral("ANA"));
        // Opened only after every seed row exists.
        m_user = m_f->openConnection();
    }
    void cleanupTestCase()
    {
        // The connection is dropped before the folder that it was opened on.
        m_user.reset();
        m_f.reset();
    }

    // The number's charges in time order, cancelled ones left out, null numbers read as 0.
    void chargesByPatient_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QStringList>("lines");   // ref item quantity amount user
        // G100C (5 March) comes before G101C (6 March). OC009's null quantity and amount print as
        // 0 0. G102C is missing as status R, and G200C belongs to 240999.
        QTest::newRow("an admission") << "240101"
                                      << QStringList{"G100C OC001 2 15 TEST01", "G100C OC009 0 0 TEST01", "G101C OC002 1 450 C0002"};
        // Trailing blanks on the number still give the same three lines.
        QTest::newRow("blanks after the number") << "240101  "
                                                 << QStringList{"G100C OC001 2 15 TEST01", "G100C OC009 0 0 TEST01",
                                                                "G101C OC002 1 450 C0002"};
        // A number with no charges gives an empty list, not an error.
        QTest::newRow("no charges") << "250000" << QStringList();
    }
    void chargesByPatient()
    {
        QFETCH(QString, idNum);
        QFETCH(QStringList, lines);
        QStringList read;
        for (const reporting::ChargeLine& l : reporting::ChargesByPatient(*m_user, idNum))
            read << QStringLiteral("%1 %2 %3 %4 %5").arg(l.refNum, l.itemId).arg(l.quantity).arg(l.amount).arg(l.userId);
        QCOMPARE(read, lines);
    }

    void chargeLineFields()
    {
        const QList<reporting::ChargeLine> charges = reporting::ChargesByPatient(*m_user, QStringLiteral("240101"));
        // The first line is G100C OC001, the 14:30 charge on 5 March.
        QCOMPARE(charges.first().transDate, QDateTime(QDate(2023, 3, 5), QTime(14, 30)));
        QCOMPARE(charges.first().description, QStringLiteral("OC001 line"));
        QCOMPARE(charges.first().revenueId, QStringLiteral("OC"));
    }

    void encoderName_data()
    {
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QString>("name");
        QTest::newRow("an employee") << "C0002" << "REYES, ANA";
        // An unknown code gives an empty name.
        QTest::newRow("nobody") << "Z9999" << "";
    }
    void encoderName()
    {
        QFETCH(QString, employee);
        QFETCH(QString, name);
        QCOMPARE(reporting::EncoderName(*m_user, employee), name);
    }

    // A slip line is staged with its values in the procedure's order, the remarks empty.
    void slipLineStaged()
    {
        // Fields are item code, description, quantity, amount, user. The user carries a trailing
        // blank, yet the row is found below under 'N0001'.
        reporting::DumpChargeSlipLine(*m_user, {"OCOC001", "Chemotherapy Administration", "2", "15.00", "N0001 "});
        const db::Recordset rs = m_f->db().openRecordset(QStringLiteral(
            "select ItemCode, Description, Quantity, Remarks, Amount, UserID from REPORTS..tbDumpChargeSlip where UserID = 'N0001'"));
        // Exactly one row, since this test runs before anything else stages for N0001 (Qt runs the
        // slots in declaration order).
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.text(QStringLiteral("ItemCode")), QStringLiteral("OCOC001"));
        // The quantity and the amount go as numbers (the procedure's parameters are numeric).
        QCOMPARE(rs.number(QStringLiteral("Quantity")), 2.0);
        // No remarks are passed, so the column reads back as a null string.
        QCOMPARE(rs.text(QStringLiteral("Remarks")), QString());
        QCOMPARE(rs.number(QStringLiteral("Amount")), 15.0);
    }

    // Taking out what an employee left staged takes out every line of that employee's (the code as
    // the staging trims it) and none of another employee's, who may be printing a slip of their own.
    void takingOutStagedLinesLeavesOtherEmployees_data()
    {
        QTest::addColumn<QString>("employee");
        QTest::newRow("the code as staged") << "N0001";
        QTest::newRow("blanks after the code") << "N0001  ";
    }
    void takingOutStagedLinesLeavesOtherEmployees()
    {
        QFETCH(QString, employee);
        // Emptied first so that rows from slipLineStaged or from the previous data row don't
        // change the counts.
        m_f->db().execute(QStringLiteral("delete from REPORTS..tbDumpChargeSlip"));
        reporting::DumpChargeSlipLine(*m_user, {"OCOC001", "Chemotherapy Administration", "2", "15.00", "N0001"});
        reporting::DumpChargeSlipLine(*m_user, {"OCOC009", "Chemo Chair", "1", "0", "N0001"});
        reporting::DumpChargeSlipLine(*m_user, {"OCOC002", "IV Insertion", "1", "450.00", "N0002"});
        // Both N0001 lines must go while N0002's single line stays.
        reporting::TakeOutStagedChargeSlip(*m_user, employee);
        QCOMPARE(count(QStringLiteral("select count(*) from REPORTS..tbDumpChargeSlip where UserID = 'N0001'")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from REPORTS..tbDumpChargeSlip where UserID = 'N0002'")), 1);
        reporting::TakeOutStagedChargeSlip(*m_user, employee);   // nothing left: nothing happens
        // Only N0002's line is left in the table.
        QCOMPARE(count(QStringLiteral("select count(*) from REPORTS..tbDumpChargeSlip")), 1);
    }

    // The encoder's lines of the period, days inclusive, cancelled ones marked.
    void auditReportStaged()
    {
        // The period runs from 5 to 7 March inclusive for encoder TEST01.
        reporting::LoadAuditReport(*m_user, QStringLiteral("TEST01"), QDate(2023, 3, 5), QDate(2023, 3, 7));
        // TEST01 has G100C OC001, G100C OC009, G102C and G200C (another admission) in the period,
        // so 4. G101C is C0002's.
        QCOMPARE(count(QStringLiteral("select count(*) from STATION..tbDorvanAuditReport where Encoder = 'TEST01'")), 4);
        // Only G102C, status R, is marked cancelled.
        QCOMPARE(count(QStringLiteral("select count(*) from STATION..tbDorvanAuditReport where StatusText = 'CANCELLED'")), 1);
        // TEST01 encoded nothing on 6 March. The count of 0 also shows that a reload clears the 4
        // rows staged before.
        reporting::LoadAuditReport(*m_user, QStringLiteral("TEST01"), QDate(2023, 3, 6), QDate(2023, 3, 6));
        QCOMPARE(count(QStringLiteral("select count(*) from STATION..tbDorvanAuditReport where Encoder = 'TEST01'")), 0);
    }

    // The statement row of an admission, and nothing for a number without one.
    void statementRow()
    {
        // Looked up by hospital number and admission number together.
        const reporting::StatementRow row = reporting::readStatementRow(*m_user, QStringLiteral("000123"), QStringLiteral("240101"));
        QCOMPARE(row.AccountNum, QStringLiteral("PHIC"));
        // The address and the zip code are joined with one space.
        QCOMPARE(row.Address, QStringLiteral("45 Mabini Street 4100"));
        // The admission timestamp 2023-06-16 08:15 splits into a month/day/year date and a time
        // with AM or PM and no space.
        QCOMPARE(row.AdmDate, QStringLiteral("06/16/2023"));
        QCOMPARE(row.AdmTime, QStringLiteral("08:15AM"));
        // The admission number is passed with blanks around it, and the first value comes out
        // trimmed.
        const QVariantList values = reporting::ledgerParameters(QStringLiteral(" 240101 "), row.AccountNum, row,
                                                                QStringLiteral("Hospital Road"), QStringLiteral("NURSE, ONE"));
        // Both ledgers take the same 16 values; the name passed last lands at index 13.
        QCOMPARE(values.size(), 16);
        QCOMPARE(values[0], QVariant(QStringLiteral("240101")));
        QCOMPARE(values[13], QVariant(QStringLiteral("NURSE, ONE")));
        // An admission number with no admission gives a row whose fields are all empty.
        const reporting::StatementRow none = reporting::readStatementRow(*m_user, QStringLiteral("000123"), QStringLiteral("999999"));
        QVERIFY(none.AccountNum.isEmpty() && none.PatientName.isEmpty() && none.AdmDate.isEmpty());
    }
};

// Builds the test runner that executes the slots in declaration order, which the staging tests
// rely on.
QTEST_MAIN(TestReportRules)
#include "tst_report_rules.moc"
