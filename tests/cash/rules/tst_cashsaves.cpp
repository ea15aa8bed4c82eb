// The cash windows' saves without a window: the cash examinations under one request number, the
// paid-request save, the nurse request's processing and the paid request's cancellation, each one
// transaction on the connection it is given.
#include "cash/rules/CashPatients.h"
#include "cash/rules/PaidRequests.h"
#include "cash/rules/PendingRequests.h"
#include "cash/rules/StoredProcs.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "support/core/DataFolder.h"
#include <QTest>

using namespace testing;
using namespace cash;

// QFETCH can only read a data column whose type QMetaType knows, so both line-list types are
// declared here before the test class uses them as columns.
Q_DECLARE_METATYPE(QList<cash::CashExamLine>)
Q_DECLARE_METATYPE(QList<cash::PaidRequestLine>)

class TestCashSaves : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolder> m_folder;
    // The station connection is opened apart from the folder's own db(): the saves under test run
    // on it, while db() sets tables up and reads them back, so a check sees only what a save left
    // behind after its transaction.
    db::ConnectionPtr m_station;
    db::Connection& db() { return m_folder->db(); }
    db::Connection& station() { return *m_station; }
    // Every save gets employee code TEST01 and own department ON; the expected argument lists
    // below carry "TEST01" where the employee goes.
    static StoredProcs procs() { return StoredProcs(QStringLiteral("TEST01"), QStringLiteral("ON")); }

    // Gathers, in call order, the argument lists of each recorded server call whose name matches
    // exactly (case counts), so sent[1] is the second call of that procedure.
    QList<QVariantList> callsOf(const QString& name) const
    {
        QList<QVariantList> out;
        for (const auto& c : m_folder->server().calls())
            if (c.name == name)
                out << c.args;
        return out;
    }
    // The names of all recorded calls in order; paidRequest filters them down to the writes, while
    // pendingRequest and cancellation compare them whole, so an extra or reordered call fails.
    QStringList callNames() const
    {
        QStringList out;
        for (const auto& c : m_folder->server().calls())
            out << c.name;
        return out;
    }
    // Reads the first cell of the first row as a number; counts and counter values are compared as
    // doubles, such as 41.0 or savedBefore + 2.
    double number(const QString& sql) { return db().openRecordset(sql).rows().value(0).value(0).toDouble(); }
    QString text(const QString& sql) { return db::Recordset::toText(db().openRecordset(sql).rows().value(0).value(0)); }

private slots:
    // One data folder and one station connection serve every test; init puts the counters back
    // between tests instead of rebuilding the folder.
    void initTestCase()
    {
        m_folder = std::make_unique<DataFolder>(true);
        m_station = m_folder->openConnection();
    }
    void init()
    {
        // Each test starts from slip counters at 41 and the hemodialysis Labnum at '700', which is
        // why the expected numbers read G41C and KS700; these statements only update rows, so a
        // test that deletes a counter row must insert it back itself.
        db().execute(QStringLiteral("update STATION..tbDorvanSlip set RefNum = 41"));
        db().execute(QStringLiteral("update CLINICAL_AREA..tbGenericChargeslip set ChargeSlip = 41"));
        db().execute(QStringLiteral("update HEMODIALYSIS..tbDorvanChargeSlip set ChargeSlip = 41, Labnum = '700'"));
        // Cleared last so the resetting statements above are not counted among a test's calls.
        m_folder->server().clearCalls();
    }

    // One request number for every line; a line the server refuses takes every line and the
    // number back with it.
    void cashExams_data()
    {
        QTest::addColumn<QList<CashExamLine>>("lines");
        // refused marks the rows where the save must throw and leave nothing written.
        QTest::addColumn<bool>("refused");
        // Two lines that both succeed; the second's amount carries a thousands comma and is sent
        // as 1200.5.
        QTest::newRow("two examinations, one number")
            << QList<CashExamLine>{{"LB0001", "1", "350"}, {"LB0045", "2", "1,200.50"}} << false;
        QTest::newRow("the second amount is more than the column holds")
            << QList<CashExamLine>{{"LB0001", "1", "350"}, {"LB0045", "1", "100000000000000000"}} << true;
        // A number is read whole: one that only begins with a number is no number.
        QTest::newRow("a quantity that only begins with a number")
            << QList<CashExamLine>{{"LB0001", "1", "350"}, {"LB0045", "2x", "1,200.50"}} << true;
        // A single negative amount is enough to refuse the whole save.
        QTest::newRow("an amount below zero") << QList<CashExamLine>{{"LB0001", "1", "-350"}} << true;
    }
    void cashExams()
    {
        QFETCH(QList<CashExamLine>, lines);
        QFETCH(bool, refused);
        // Counted before the save so the refused case can show that no row stayed.
        const double savedBefore = number(QStringLiteral("select count(*) from HEMODIALYSIS..tbHemoCashPatient"));
        // Its five values reappear in each sent call: the first two lead the list and the last
        // three follow the employee code and "C".
        const CashSaveHeader header{"001819", "CS24-0001", "OPD", "295", "OR-100021"};
        if (refused) {
            // On refusal the row count and the least Labnum both stay as they were, so neither the
            // lines nor the drawn request number survive.
            QVERIFY_THROWS_EXCEPTION(db::DbError, SaveCashExams(station(), procs(), header, lines));
            QCOMPARE(number(QStringLiteral("select count(*) from HEMODIALYSIS..tbHemoCashPatient")), savedBefore);
            QCOMPARE(text(QStringLiteral("select min(Labnum) from HEMODIALYSIS..tbDorvanChargeSlip")), QStringLiteral("700"));
            return;
        }
        const QString requestNumber = SaveCashExams(station(), procs(), header, lines);
        // The request number is "KS" followed by the counter value 700 set in init.
        QCOMPARE(requestNumber, QStringLiteral("KS700"));
        const auto sent = callsOf(QStringLiteral("Hemodialysis..spDorvan_SaveHemoCashPatient"));
        // One call per line: two lines, two calls.
        QCOMPARE(sent.size(), 2);
        // The second line's text "1,200.50" arrives as 1200.5 and quantity "2" as 2.0, followed by
        // the employee, "C", the header's last three values, the prefix "KS" and the request
        // number.
        QCOMPARE(sent[1], (QVariantList{"001819", "CS24-0001", "LB0045", 1200.5, 2.0, "TEST01", "C", "OPD", "295", "OR-100021",
                                        "KS", "KS700"}));
        // The first line's call ends with the same number, so both lines share one request.
        QCOMPARE(sent[0].last(), QVariant("KS700"));
        QCOMPARE(number(QStringLiteral("select count(*) from HEMODIALYSIS..tbHemoCashPatient")), savedBefore + 2);
    }

    // A payment is recorded once: a second save of an O.R. already recorded (the window opened
    // and saved again, or another station's) is refused, naming it, and writes nothing, no
    // request number either.
    void aPaymentIsRecordedOnce()
    {
        const CashSaveHeader header{"001819", "CS24-0001", "OPD", "295", "OR-600001"};
        const QList<CashExamLine> lines{{"LB0001", "1", "350"}, {"LB0045", "1", "280"}};
        // The first save of OR-600001 succeeds and returns its request number, which the later
        // refusals must name.
        const QString first = SaveCashExams(station(), procs(), header, lines);
        // Taken after the first save so the check at the end shows that neither refused save drew
        // a further number.
        const QString labnum = text(QStringLiteral("select min(Labnum) from HEMODIALYSIS..tbDorvanChargeSlip"));
        // A second connection stands for another station saving the same receipt.
        const db::ConnectionPtr other = m_folder->openConnection();
        // The same station and the other one both get the same refusal, with the first request
        // number put into the message.
        for (db::Connection* c : {&station(), other.get()}) {
            try {
                SaveCashExams(*c, procs(), header, lines);
                QFAIL("a recorded O.R. was recorded again");
            } catch (const db::DbError& e) {
                QCOMPARE(e.description(), QStringLiteral("O.R. OR-600001 is already recorded (request %1); it was not recorded again.").arg(first));
            }
        }
        // Only the first save's two rows exist under the O.R., and they share one request number.
        QCOMPARE(number(QStringLiteral("select count(*) from HEMODIALYSIS..tbHemoCashPatient where ORNum = 'OR-600001'")), 2.0);
        QCOMPARE(number(QStringLiteral("select count(distinct RequestNum) from HEMODIALYSIS..tbHemoCashPatient where ORNum = 'OR-600001'")),
                 1.0);
        QCOMPARE(text(QStringLiteral("select min(Labnum) from HEMODIALYSIS..tbDorvanChargeSlip")), labnum);
    }

    // A cash patient's lines go under the O.R. and take no number; anyone else's under a new
    // slip; no lines take no number at all.
    void paidRequest_data()
    {
        QTest::addColumn<bool>("cashPatient");
        QTest::addColumn<QList<PaidRequestLine>>("lines");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QStringList>("calls");
        // The slip counter's value after the save: 41 when no slip is drawn, 42 when G41C is drawn
        // from 41.
        QTest::addColumn<double>("counterAfter");
        // Shared in-patient lines; the second has an empty quantity, and only the first line's
        // sent values are checked.
        const QList<PaidRequestLine> two{{"ON", "OC001", "2", "900.00", "450.00"}, {"MD", "295", "", "500.00"}};
        // A cash patient's lines as the O.R. paid them (one each).
        QTest::newRow("cash patient: under the O.R.")
            << true << QList<PaidRequestLine>{{"ON", "OC001", "1.00", "900.00", "900.00"}, {"MD", "295", "", "500.00"}} << "OR-100021"
            << QStringList{"Hemodialysis..spDorvan_SaveRequest", "BILLING..spGlobal_CashUpdate",
                           "Hemodialysis..spDorvan_SaveRequest", "BILLING..spGlobal_CashUpdate"}
            << 41.0;
        // Not a cash patient: slip G41C is drawn from counter 41 with suffix C, and each line
        // sends a request save followed by a charge save.
        QTest::newRow("in-patient: under a new slip")
            << false << two << "G41C"
            << QStringList{"Hemodialysis..spDorvan_SaveRequest", "STATION..spGlobal_SaveCharges",
                           "Hemodialysis..spDorvan_SaveRequest", "STATION..spGlobal_SaveCharges"}
            << 42.0;
        // With no lines the save returns an empty reference, writes nothing and leaves the counter
        // at 41.
        QTest::newRow("no lines: no number") << false << QList<PaidRequestLine>{} << "" << QStringList{} << 41.0;
    }
    void paidRequest()
    {
        QFETCH(bool, cashPatient);
        QFETCH(QList<PaidRequestLine>, lines);
        QFETCH(QString, reference);
        QFETCH(QStringList, calls);
        QFETCH(double, counterAfter);
        PaidRequestSave save;
        save.CashPatient = cashPatient;
        save.ORNumber = QStringLiteral("OR-100021");
        save.HospNo = QStringLiteral("000123");
        save.AdmNo = QStringLiteral("240101");
        save.DoctorID = QStringLiteral("D0107");
        save.RoomNo = QStringLiteral("320");
        save.SlipSuffix = QStringLiteral("C");
        save.Lines = lines;
        // For the cash patient the receipt's two items are first put into the cash communication
        // table under OR-100021, so the save has the O.R.'s items to read.
        if (cashPatient)
            db().execute(QStringLiteral("insert into BILLING..tbCashCommunication (RefNum, TransDate, IdNum, HospNum, PatientName,"
                                        " ItemID, Description, Amount, RevenueID) values ('OR-100021', getdate(), 'CS24-0001', '001819',"
                                        " 'AQUINO, TERESITA RAMOS', 'OC001', 'Chemotherapy', 900, 'ON'), ('OR-100021', getdate(),"
                                        " 'CS24-0001', '001819', 'AQUINO, TERESITA RAMOS', '295', '(PF) DR. REYES', 500, 'MD')"));
        // The return is the O.R. number for a cash patient, the new slip for anyone else, or empty
        // with no lines.
        QCOMPARE(SavePaidRequest(station(), procs(), save), reference);
        // The writes, in order (a cash save first reads what the O.R. still has to post).
        QStringList written = callNames();
        // Keeps only names containing Save or Update, dropping the reads, so the comparison covers
        // the writes alone.
        written.removeIf([](const QString& name) { return !name.contains(QLatin1String("Save")) && !name.contains(QLatin1String("Update")); });
        QCOMPARE(written, calls);
        QCOMPARE(number(QStringLiteral("select RefNum from STATION..tbDorvanSlip")), counterAfter);
        // The first request call sends the admission number before the hospital number, then the
        // reference, the first line's two codes, 900.0, the doctor, "O", the room and the
        // employee.
        if (!lines.isEmpty())
            QCOMPARE(callsOf(QStringLiteral("Hemodialysis..spDorvan_SaveRequest")).first(),
                     (QVariantList{"240101", "000123", reference, "ON", "OC001", 900.0, "D0107", "O", "320", "TEST01"}));
    }

    void aRefusedPaidRequestKeepsItsNumber()
    {
        // Counted before, so the check after shows that the refused save left no row under G41C.
        const double before = number(QStringLiteral("select count(*) from HEMODIALYSIS..tbDorvanRequest where RefNum = 'G41C'"));
        PaidRequestSave save;
        save.HospNo = QStringLiteral("000123");
        save.AdmNo = QStringLiteral("240101");
        save.SlipSuffix = QStringLiteral("C");
        // The second line's item code is 200 characters long; the save is expected to throw on it.
        save.Lines = {{"ON", "OC001", "1", "450.00"}, {"ON", QString(200, QLatin1Char('X')), "1", "450.00"}};
        QVERIFY_THROWS_EXCEPTION(db::DbError, SavePaidRequest(station(), procs(), save));
        // The counter is back at 41: the slip G41C drawn for this save went back with the
        // rollback.
        QCOMPARE(number(QStringLiteral("select RefNum from STATION..tbDorvanSlip")), 41.0);
        // The first line, which alone would have been accepted, was not kept either.
        QCOMPARE(number(QStringLiteral("select count(*) from HEMODIALYSIS..tbDorvanRequest where RefNum = 'G41C'")), before);
    }

    // A printed row only answers its slip; without a slip counter nothing is written; otherwise
    // one new slip in the print row, the charging row and the request update.
    void pendingRequest_data()
    {
        QTest::addColumn<bool>("printed");
        QTest::addColumn<bool>("counter");
        // kind holds the PendingOutcome kind as an int, compared with int(outcome.kind).
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QStringList>("calls");
        // A row marked printed returns the slip it already carries in cell 23, here G9C, and makes
        // no call.
        QTest::newRow("printed earlier: its slip again") << true << true << int(PendingOutcome::Reprinted) << "G9C" << QStringList{};
        // With the counter table emptied no slip can be drawn: NoCounter, an empty slip and no
        // call.
        QTest::newRow("no slip counter") << false << false << int(PendingOutcome::NoCounter) << "" << QStringList{};
        // Otherwise a new slip G41C and three calls in this order.
        QTest::newRow("a new slip")
            << false << true << int(PendingOutcome::Printed) << "G41C"
            << QStringList{"Hemodialysis..spDorvan_SaveChargePrint", "Hemodialysis..spdorvan_Append_Charging",
                           "Hemodialysis..Hemo_UpdateNurse"};
    }
    void pendingRequest()
    {
        QFETCH(bool, printed);
        QFETCH(bool, counter);
        QFETCH(int, kind);
        QFETCH(QString, slip);
        QFETCH(QStringList, calls);
        // Restored at the end of the test, since init's updates cannot bring back a deleted row.
        if (!counter)
            db().execute(QStringLiteral("delete from HEMODIALYSIS..tbDorvanChargeSlip"));
        // The pending list's row has 29 cells; only the ones the processing reads are filled.
        QStringList row;
        for (int i = 0; i < 29; ++i)
            row << QString();
        row[1] = QStringLiteral("240101");
        // The item code's blanks are dropped: the nurse update sends LB0001.
        row[5] = QStringLiteral(" LB0001 ");
        // Only the date-time at the start of the text is taken: the update's request date is 5
        // March 2026 09:04:05 and the trailing words are ignored.
        row[8] = QStringLiteral("03/05/2026 09:04:05 AM and more");
        row[23] = QStringLiteral("G9C");
        // "Y" in cell 27 marks the row as printed earlier.
        row[27] = printed ? QStringLiteral("Y") : QString();
        PendingContext context;
        context.EmployeeCode = QStringLiteral("TEST01");
        context.SlipSuffix = QStringLiteral("C");
        // The server time goes into the charging row as its transaction date, charging[5].
        context.ServerDateTime = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9));
        // The hemodialysis request number is sent in the charging row as charging[17].
        context.HemoRequestNumber = QStringLiteral("KS700");
        const PendingOutcome outcome = ProcessPendingRequest(station(), context, row);
        QCOMPARE(int(outcome.kind), kind);
        QCOMPARE(outcome.SlipNumber, slip);
        QCOMPARE(callNames(), calls);
        if (kind == PendingOutcome::Printed) {
            // value(0) yields an empty list if the call was never made, so the comparisons below
            // fail instead of indexing past the end.
            const QVariantList update = callsOf(QStringLiteral("Hemodialysis..Hemo_UpdateNurse")).value(0);
            // The print time is the server's, and the request date the date-time the list's text
            // reads as: both bound as date-times.
            QCOMPARE(update.value(3).typeId(), int(QMetaType::QDateTime));
            QVERIFY(update.value(3).toDateTime().isValid());
            // The print time is compared with itself, as only its type and validity are checked
            // above; the rest is admission, slip, trimmed item, employee, an empty value and the
            // request date.
            QCOMPARE(update, (QVariantList{"240101", "G41C", "LB0001", update.value(3), "TEST01", "",
                                           QDateTime(QDate(2026, 3, 5), QTime(9, 4, 5))}));
            const QVariantList charging = callsOf(QStringLiteral("Hemodialysis..spdorvan_Append_Charging")).value(0);
            // Only five charging positions are checked: server time, employee, slip, request
            // number and slip again.
            QCOMPARE((QVariantList{charging[5], charging[8], charging[15], charging[17], charging[18]}),
                     (QVariantList{QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)), "TEST01", "G41C", "KS700", "G41C"}));
            // The charging row keeps its transaction date as it did when the date went as text.
            QCOMPARE(db().openRecordset(QStringLiteral("select TransDate from HEMODIALYSIS..tbDorvanCharging where ChargeSlip = 'G41C'"))
                         .text(QStringLiteral("TransDate")),
                     QStringLiteral("03/05/2026 02:07:09 PM"));
        }
        // Puts back the counter row the no-counter case deleted, with init's values, so later
        // tests can reset it.
        if (!counter)
            db().execute(QStringLiteral("insert into HEMODIALYSIS..tbDorvanChargeSlip (Employeeid, ChargeSlip, Labnum)"
                                        " values ('E001', 41, '700')"));
    }

    // A cash slip clears the examination's posted mark; any other posts the reversing charge.
    void cancellation_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QVariantList>("second");
        // A cash receipt: after the request is cancelled, the cash update for the O.R.'s item is
        // sent with an empty flag.
        QTest::newRow("cash receipt") << "C"
                                      << QStringList{"Hemodialysis..spDorvan_CancelRequest", "BILLING..spGlobal_CashUpdate"}
                                      << QVariantList{"OR-100021", "LB", "LB0001", ""};
        // An in-patient: the reversing charge sends the amount box "1,250.50" as -1250.5, with
        // flag "D" (the builders give "P" only for revenue MD) and own department ON last.
        QTest::newRow("in-patient") << "I"
                                    << QStringList{"Hemodialysis..spDorvan_CancelRequest", "STATION..spGlobal_SaveCharges"}
                                    << QVariantList{"I", "240101", "000123", "OR-100021", "LB", "LB0001", 0.0, -1250.5, "",
                                                    "TEST01", "320", "D", "ON"};
    }
    void cancellation()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, calls);
        QFETCH(QVariantList, second);
        Cancellation c;
        c.RequestNum = QStringLiteral("12");
        c.PatientKind = kind;
        c.AdmNo = QStringLiteral("240101");
        c.HospNo = QStringLiteral("000123");
        c.RefNum = QStringLiteral("OR-100021");
        c.RevenueID = QStringLiteral("LB");
        c.ItemID = QStringLiteral("LB0001");
        c.AmountBox = QStringLiteral("1,250.50");
        c.RoomNo = QStringLiteral("320");
        CancelPaidRequest(station(), procs(), c);
        QCOMPARE(callNames(), calls);
        // value(1) is the second recorded call, the one that differs by kind; the cancellation
        // call's own arguments are not checked here.
        QCOMPARE(m_folder->server().calls().value(1).args, second);
    }
};

QTEST_MAIN(TestCashSaves)
#include "tst_cashsaves.moc"
