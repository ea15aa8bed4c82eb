// Charge batches, cancellations and package items as the core saves them, with the slip
// numbering and the stock card passed in: what each writes, and that a failure anywhere leaves
// nothing and no open transaction.
#include "charges/rules/BatchSample.h"
#include "charges/rules/ChargePosting.h"
#include "charges/rules/ServicePrice.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "pricing/rules/Rates.h"
#include "support/core/DbHelpers.h"
#include "support/core/DataFolder.h"
#include <QTest>

using namespace testing;

namespace {

// The departments' lines: department, item, description, quantity, unit price, amount, location, package.
charges::BatchLine line(const QStringList& cells)
{
    // QStringList::value gives an empty string past the end, so a seven-cell row such as kLab ends
    // up with an empty package instead of failing.
    auto at = [&](int i) { return cells.value(i); };
    // The eight cells fill the line in the order of the comment above; the two trailing fields are
    // always left empty.
    return {at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), QString(), QString()};
}

// Fixture for one test: a fresh data folder and its connection, plus recorders for the two
// services the core is handed. The tests read and set these fields directly.
struct Station {
    DataFolder f{true};
    // Members initialise in declaration order, so f must stay above c: the connection is opened
    // from the folder.
    db::ConnectionPtr c = f.openConnection();
    QList<QVariantList> cards;   // the stock-card movements written
    // Counts the slip numbers handed out. It rises only on a successful call, so a refused slip
    // request adds nothing.
    int takes = 0;
    QString failOn;              // "card" or "slip": that service raises a database error

    // The stock-card writer passed to the core records each argument list and then runs the real
    // procedure on whatever connection the core gives it. Its writes therefore land inside the
    // core's transaction.
    charges::StockCardWriter writer()
    {
        return [this](db::Connection& on, const QVariantList& arguments) {
            // The throw comes before recording, so a refused card leaves cards unchanged. The
            // cancel test relies on this and expects zero entries.
            if (failOn == QLatin1String("card"))
                throw db::DbError(QStringLiteral("The stock card is locked."));
            cards << arguments;
            // The write goes through the connection passed in, not c, so a rollback by the core
            // also removes these rows.
            on.callProcedure(QStringLiteral("INVENTORY..spInv_AppendStockCard"), arguments);
        };
    }
    // Bundles the values and the two services for one batch. The slip service always answers
    // "G77C". The fourth value is the slip a batch names when it takes no number, as the "nothing
    // complete, printed" row shows.
    charges::BatchSources sources()
    {
        return {QString(), QStringLiteral("PK"), QStringLiteral("TEST01"), QStringLiteral("G1500C"),
                [this] {
                    // Uses the same message the batch tests expect when the generic counter row is
                    // missing.
                    if (failOn == QLatin1String("slip"))
                        throw db::DbError(QStringLiteral("There is no generic charge-slip counter."));
                    // The batch test compares takes with the posted count, so the core is expected
                    // to ask once per posted line and never for a skipped one.
                    ++takes;
                    return QStringLiteral("G77C");
                },
                writer()};
    }
    // Starts from the shared sample header and changes only the printed flag.
    static charges::BatchHeader header(bool printed = false)
    {
        charges::BatchHeader h = chargetest::sampleBatchHeader();
        h.printed = printed;
        return h;
    }
    // Reads a single number through the folder's own handle, not through c.
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return scalar(f.db(), sql, params);
    }
    // Returns the audit remarks of user V001, sorted, so a comparison does not depend on the order
    // of the inserts.
    QStringList auditLines()
    {
        QStringList lines;
        const db::Recordset rs = f.db().openRecordset(
            QStringLiteral("select Remarks from CLINICAL_AREA..tbUserLogs where UserID = 'V001'"));
        for (const QVariantList& row : rs.rows())
            lines << row.value(0).toString();
        lines.sort();
        return lines;
    }
};

// Only this line has a location and a package, so it is the one line that moves stock and writes a
// card.
const QStringList kStock{"PH", "PH1021", "Ondansetron 8mg/4ml amp", "2", "185", "370", "PH01", "PK01"};
const QStringList kLab{"LB", "LB0001", "Complete Blood Count", "1", "350", "350", "N"};
const QStringList kEcg{"HS", "HS0001", "ECG 12 Leads", "1", "400", "400", "N"};
// Unit price and amount are zero: the line counts as incomplete and is skipped.
const QStringList kNoPrice{"LB", "LB0045", "Creatinine", "1", "0", "0", "N"};
// An empty quantity also makes the line incomplete.
const QStringList kNoQuantity{"HS", "HS0002", "Holter", "", "900", "900", "N"};
// No revenue row exists for this department, so posting it raises a database error.
const QStringList kUnknown{"ZZ", "ZZ0001", "Unknown", "1", "10", "10", "N"};

} // namespace

class TestChargePosting : public QObject {
    Q_OBJECT
private slots:
    // posted is the expected number of stored lines and print rows; cards is the number of
    // stock-card movements; audit is the expected remarks.
    void batch_data()
    {
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<int>("posted");
        QTest::addColumn<int>("cards");
        QTest::addColumn<QStringList>("audit");
        // Each line gets the slip, but only the stock line writes a card. This gives one card and
        // three audit lines.
        QTest::newRow("stock and service lines")
            << QList<QStringList>{kStock, kLab, kEcg} << false << 3 << 1
            << QStringList{"Charge Patient :G77C", "Charge Patient :G77C", "Charge Patient :G77C"};
        // kNoPrice and kNoQuantity are both skipped, so only kLab is stored and only one number is
        // taken.
        QTest::newRow("incomplete lines are left out")
            << QList<QStringList>{kNoPrice, kLab, kNoQuantity} << false << 1 << 0 << QStringList{"Charge Patient :G77C"};
        // A printed batch adds a print remark beside the charge remark, so one line gives two
        // audit lines.
        QTest::newRow("printed batch records the printing")
            << QList<QStringList>{kEcg} << true << 1 << 0
            << QStringList{"Charge Patient :G77C", "Charge and Print Charge slip :G77C"};
        // Nothing complete takes no number: a printed batch names the slip it had.
        QTest::newRow("nothing complete, printed")
            << QList<QStringList>{kNoPrice} << true << 0 << 0 << QStringList{"Charge and Print Charge slip :G1500C"};
    }
    void batch()
    {
        QFETCH(QList<QStringList>, lines);
        QFETCH(bool, printed);
        QFETCH(int, posted);
        QFETCH(int, cards);
        QFETCH(QStringList, audit);
        Station s;
        QList<charges::BatchLine> batch;
        for (const QStringList& cells : lines)
            batch << line(cells);
        // The return value is the number of lines actually stored.
        QCOMPARE(charges::SaveBatchLines(*s.c, batch, Station::header(printed), s.sources()), posted);
        QCOMPARE(s.takes, posted);
        QCOMPARE(s.cards.size(), cards);
        // Sorted the same way as auditLines, so the two lists compare element by element.
        audit.sort();
        QCOMPARE(s.auditLines(), audit);
        QCOMPARE(s.count(QStringLiteral("select count(*) from CLINICAL_AREA..tbVelmorChargePrint")), posted);
        if (cards > 0) {
            // The movement: 26 arguments, the slip fifth; the card line takes the line's package.
            QCOMPARE(s.cards.first().size(), 26);
            QCOMPARE(s.cards.first().value(4).toString(), QStringLiteral("G77C"));
            // The card row carries the package from the line's eighth cell.
            QCOMPARE(s.count(QStringLiteral("select count(*) from INVENTORY..tbInvStockcard where RefNum = 'G77C' and PackageID = 'PK01'")),
                     1);
        }
        // The core ends its own transaction on success as well as on failure.
        QVERIFY(!s.c->inTransaction());
    }

    // A failure on any line, or in a service passed in, undoes the lines before it, the
    // counters and the audit lines; the caller's transaction, when open, decides alone.
    void batchFailure_data()
    {
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::addColumn<QString>("failOn");
        QTest::addColumn<bool>("callerTransaction");
        // The unknown department comes third, so two lines are already written when it fails and
        // must be undone.
        QTest::newRow("a department without a revenue row") << QList<QStringList>{kLab, kEcg, kUnknown} << "" << false;
        // The card refuses on the second line, after the lab line is saved.
        QTest::newRow("the stock card refuses") << QList<QStringList>{kLab, kStock} << "card" << false;
        // The slip service fails on the first line, before anything is written.
        QTest::newRow("no slip number") << QList<QStringList>{kLab} << "slip" << false;
        QTest::newRow("inside the caller's transaction") << QList<QStringList>{kLab, kEcg, kUnknown} << "" << true;
        // A number is read whole before anything is written: one that only begins with a number
        // is refused, not stored as its leading digits.
        QTest::newRow("a quantity that is a sum")
            << QList<QStringList>{kLab, {"HS", "HS0001", "ECG 12 Leads", "2+3", "400", "400", "N"}} << "" << false;
        QTest::newRow("an amount with letters after it")
            << QList<QStringList>{kLab, {"HS", "HS0001", "ECG 12 Leads", "1", "400", "400abc", "N"}} << "" << false;
        // A negative quantity is refused as a database error, not skipped.
        QTest::newRow("a quantity below zero")
            << QList<QStringList>{kLab, {"HS", "HS0001", "ECG 12 Leads", "-5", "400", "400", "N"}} << "" << false;
    }
    void batchFailure()
    {
        QFETCH(QList<QStringList>, lines);
        QFETCH(QString, failOn);
        QFETCH(bool, callerTransaction);
        Station s;
        s.failOn = failOn;
        QList<charges::BatchLine> batch;
        for (const QStringList& cells : lines)
            batch << line(cells);
        const QString charges = QStringLiteral("select count(*) from BILLING..tbBillCharges");
        const QString labs = QStringLiteral("select count(*) from STATION..tbNurseLabMaster");
        const QString logs = QStringLiteral("select count(*) from CLINICAL_AREA..tbUserLogs");
        // Snapshot taken before the call; each table must end at the same count.
        const qint64 before[] = {s.count(charges), s.count(labs), s.count(logs)};
        if (callerTransaction) {
            // The counts are checked only after this block ends and outer is destroyed.
            // PostBatchLines itself only raises the error into the caller's transaction.
            db::Transaction outer(*s.c);
            QVERIFY_THROWS_EXCEPTION(db::DbError, charges::PostBatchLines(*s.c, batch, Station::header(), s.sources()));
        } else {
            // Without an outer transaction, SaveBatchLines is the entry point and opens its own.
            QVERIFY_THROWS_EXCEPTION(db::DbError, charges::SaveBatchLines(*s.c, batch, Station::header(), s.sources()));
        }
        QCOMPARE(s.count(charges), before[0]);
        QCOMPARE(s.count(labs), before[1]);
        QCOMPARE(s.count(logs), before[2]);
        QVERIFY(!s.c->inTransaction());
    }

    void cancelChecks_data()
    {
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("refusal");
        // Whether CheckCancel called the status callback at all.
        QTest::addColumn<bool>("statusAsked");
        using R = charges::CancelRefusal;
        // A blank slip or department is refused as NoLine before the status is asked, so the
        // callback never runs.
        QTest::newRow("blank slip") << " " << "LB" << "" << "" << int(R::NoLine) << false;
        QTest::newRow("blank department") << "G77C" << " " << "" << "" << int(R::NoLine) << false;
        // Status "R" means a result is entered and blocks the cancel.
        QTest::newRow("result entered") << "G77C" << "LB" << "R" << "" << int(R::ResultEntered) << true;
        QTest::newRow("still charged") << "G77C" << "LB" << "P" << "" << int(R::None) << true;
        // With an empty status, zeroing the ledger amount for the slip gives TotalZero. The status
        // is still asked first.
        QTest::newRow("total zero") << "G77C" << "LB" << ""
                                    << "update BILLING..tbBillCharges set Amount = 0 where RefNum = 'G77C'" << int(R::TotalZero) << true;
    }
    void cancelChecks()
    {
        QFETCH(QString, slip);
        QFETCH(QString, department);
        QFETCH(QString, status);
        QFETCH(QString, setup);
        QFETCH(int, refusal);
        QFETCH(bool, statusAsked);
        Station s;
        // Posts one lab line so that the ledger holds a G77C row for the check to read.
        charges::SaveBatchLines(*s.c, {line(kLab)}, Station::header(), s.sources());
        if (!setup.isEmpty())
            s.f.db().execute(setup);
        bool asked = false;
        charges::PostedLine posted;
        posted.department = department;
        posted.itemCode = QStringLiteral("LB0001");
        posted.slip = slip;
        QCOMPARE(int(charges::CheckCancel(*s.c, posted, QStringLiteral("240101"), [&] {
                     asked = true;
                     return status;
                 })),
                 refusal);
        QCOMPARE(asked, statusAsked);
    }

    // cards is the number of movements the cancel writes; saved is whether it completes without
    // throwing.
    void cancel_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("failOn");
        QTest::addColumn<int>("cards");
        QTest::addColumn<bool>("saved");
        QTest::newRow("service line") << kLab << "" << 0 << true;
        // Cancelling a stock line writes one movement carrying the quantity back: 2 posted becomes
        // -2.
        QTest::newRow("stock line back to stock") << kStock << "" << 1 << true;
        QTest::newRow("the stock card refuses") << kStock << "card" << 0 << false;
    }
    void cancel()
    {
        QFETCH(QStringList, cells);
        QFETCH(QString, failOn);
        QFETCH(int, cards);
        QFETCH(bool, saved);
        Station s;
        // Posting happens before failOn is set, so the setup itself always succeeds.
        charges::SaveBatchLines(*s.c, {line(cells)}, Station::header(), s.sources());
        // Clears the posting's movements so that only the cancellation's are counted.
        s.cards.clear();
        s.failOn = failOn;
        const QString logs = QStringLiteral("select count(*) from CLINICAL_AREA..tbUserLogs where Remarks = 'Cancel Charge Slip :G77C'");
        const QString stockCards = QStringLiteral("select count(*) from INVENTORY..tbInvStockcard");
        const qint64 cardsBefore = s.count(stockCards);
        // Fields are taken from the same cells that were posted; the slip carries a trailing
        // blank.
        charges::PostedLine posted{cells[0], cells[1], cells[3], cells[5], QStringLiteral("G77C "), cells[6], QString(), QString()};
        const charges::CancelHeader header{QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("301"),
                                           QStringLiteral("V001"), QStringLiteral("Wrong item"), QDateTime(QDate(2026, 12, 13), QTime(9, 30))};
        auto run = [&] { charges::CancelPostedLine(*s.c, posted, header, {}, QStringLiteral("PK"), s.writer()); };
        if (saved) {
            run();
        } else {
            QVERIFY_THROWS_EXCEPTION(db::DbError, run());
        }
        QCOMPARE(s.cards.size(), cards);
        // The movement's quantity is the posted quantity with its sign reversed.
        if (cards > 0)
            QCOMPARE(s.cards.first().value(5).toDouble(), -2.0);
        // The table grows by exactly the movements recorded; a refused card adds none.
        QCOMPARE(s.count(stockCards), cardsBefore + cards);
        // The cancel remark is written only when the whole cancel succeeds.
        QCOMPARE(s.count(logs), saved ? 1 : 0);
        QVERIFY(!s.c->inTransaction());
    }

    void packageItems_data()
    {
        QTest::addColumn<int>("sign");
        QTest::newRow("post") << 1;
        // A sign of -1 reverses the package items instead of posting them.
        QTest::newRow("reverse") << -1;
    }
    void packageItems()
    {
        QFETCH(int, sign);
        Station s;
        const charges::PackageContext context{QStringLiteral("000123"), QStringLiteral("240101"), QStringLiteral("301"),
                                              QStringLiteral("D0107"), QStringLiteral("Dr. LUIS MARASIGAN"), QString(),
                                              QStringLiteral("TEST01"), QDateTime(QDate(2026, 12, 13), QTime(9, 30))};
        // The package id is passed with surrounding blanks; the card rows are later matched on it
        // exactly as passed.
        charges::PackageItems(*s.c, QStringLiteral("G77C"), QStringLiteral(" PK01 "), sign, context, s.writer());
        QVERIFY(!s.cards.isEmpty());
        for (const QVariantList& card : s.cards) {
            QCOMPARE(card.size(), 26);
            QCOMPARE(card.value(4).toString(), QStringLiteral("G77C"));
            // Each quantity follows the sign: positive when posting, negative when reversing.
            QVERIFY(card.value(5).toDouble() * sign > 0);
        }
        // Every recorded movement reached the stock card under the slip and the package id as
        // given.
        QCOMPARE(s.count(QStringLiteral("select count(*) from INVENTORY..tbInvStockcard where RefNum = 'G77C' and PackageID = ' PK01 '")),
                 s.cards.size());
    }

    // The switches are read afresh into the set the caller keeps; the item's rates come through
    // the query.
    void servicePrice_data()
    {
        QTest::addColumn<bool>("erRate");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("price");
        // For an in-patient, the price comes from the room-class callback, which prefixes "class "
        // to the class it is given.
        QTest::newRow("in-patient: the admission's class") << false << "I" << "240101" << "class A";
        // An out-patient without the ER switch gets the rate carried in the query.
        QTest::newRow("out-patient: RateA") << false << "O" << "OC24-0005" << "rate A";
        // With the ER switch on, the price comes from the database, not from the query's fields.
        QTest::newRow("ER rate") << true << "O" << "OC24-0005" << "6300.00";
    }
    void servicePrice()
    {
        QFETCH(bool, erRate);
        QFETCH(QString, kind);
        QFETCH(QString, id);
        QFETCH(QString, price);
        Station s;
        // Turns every other switch off so that only the ER switch varies between rows.
        s.f.db().execute(QStringLiteral("update HEMODIALYSIS..tbHemo_settings set isAllowICURate = 0, isAllowERRate = ?,"
                                        " isAllowHmoPriceToAllPatients = 0, AllowHMOSocializedPricing = 0"),
                         {erRate ? 1 : 0});
        // Starts default-constructed; ServiceUnitPrice fills it with the switches it reads.
        pricing::RateSettings rates;
        charges::ServicePriceQuery in{QStringLiteral("OC"), QStringLiteral("OC001"), kind, id, QString(), QStringLiteral("77"),
                                      QStringLiteral("rate A"), [](const QString& roomClass) { return QStringLiteral("class ") + roomClass; }};
        QCOMPARE(charges::ServiceUnitPrice(*s.c, rates, in), price);
        // The caller's set now holds the ER switch just written to the database.
        QCOMPARE(rates.isAllowERRate, erRate);
    }
};

QTEST_MAIN(TestChargePosting)
#include "tst_charge_posting.moc"
