// The call builders of the older cash windows, and the slip reference and assessment counters.
#include "cash/rules/StoredProcs.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/numbering/Numbering.h"
#include "support/core/DataFolder.h"
#include "support/core/DbHelpers.h"
#include <QSet>
#include <QTest>
#include <functional>
#include <thread>

using namespace testing;
using cash::ProcCall;
using cash::StoredProcs;

// QFETCH needs the builder type registered with QMetaType before it can be a data column.
Q_DECLARE_METATYPE(std::function<ProcCall(const StoredProcs&)>)

namespace {

using Builder = std::function<ProcCall(const StoredProcs&)>;

// Reads the first cell of the first row and truncates it to a whole number, for the counter
// checks.
qint64 number(db::Connection& c, const QString& sql)
{
    return qint64(c.openRecordset(sql).rows().value(0).value(0).toDouble());
}

// Resets the station slip and clinical-area counters to own, and replaces the hemodialysis counter
// rows with one row per value in hemo, in order.
void setSlipCounters(db::Connection& c, qint64 own, const QList<qint64>& hemo)
{
    c.execute(QStringLiteral("delete from STATION..tbDorvanSlip"));
    c.execute(QStringLiteral("insert into STATION..tbDorvanSlip (RefNum) values (?)"), {own});
    c.execute(QStringLiteral("delete from CLINICAL_AREA..tbGenericChargeslip"));
    c.execute(QStringLiteral("insert into CLINICAL_AREA..tbGenericChargeslip (ChargeSlip) values (?)"), {own});
    c.execute(QStringLiteral("delete from HEMODIALYSIS..tbDorvanChargeSlip"));
    // Employee ids run E001, E002 and so on, zero-padded to three digits, so {60, 7} gives E001 =
    // 60 and E002 = 7.
    int employee = 1;
    for (qint64 v : hemo)
        insertRow(c, QStringLiteral("HEMODIALYSIS..tbDorvanChargeSlip"),
                  {{QStringLiteral("Employeeid"), QStringLiteral("E%1").arg(employee++, 3, 10, QLatin1Char('0'))},
                   {QStringLiteral("ChargeSlip"), v}, {QStringLiteral("Labnum"), QStringLiteral("1")}});
}

} // namespace

class TestStoredProcs : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolder> m_folder;
    db::ConnectionPtr m_station;
    db::Connection& db() { return m_folder->db(); }
    // The connection the code under test works on, as a station opens it.
    db::Connection& station() { return *m_station; }
    // The signed-in employee and the department's own code the windows pass.
    static StoredProcs procs() { return StoredProcs(QStringLiteral("TEST01"), QStringLiteral("ON")); }
    // Draws the next slip reference on the station connection with suffix C: counter 41 gives
    // "G41C" and leaves 42.
    QString nextSlip() { return cash::NextSlipRefNum(station(), QStringLiteral("C")); }

private slots:
    void initTestCase()
    {
        m_folder = std::make_unique<DataFolder>();
        m_station = m_folder->openConnection();
        // The assessment counter table starts with one row at 1; later tests set or delete it and
        // put it back.
        db().execute(QStringLiteral("insert into BILLING..tbAssessmentNum (AssessmentNum) values (1)"));
    }

    void builders_data()
    {
        QTest::addColumn<Builder>("build");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QVariantList>("values");
        const QString emp = QStringLiteral("TEST01");
        // Every argument but the department is fixed, so the rows differ only in the department
        // and the flag it yields.
        auto charges = [](const QString& dept) {
            return Builder([dept](const StoredProcs& p) {
                return p.SqlSaveCharges("O", "OC24-0001", "001011", "G41C", dept, "PA0001", 0, -1500, "", "OPD");
            });
        };
        // "MD" gives flag "P"; the employee is inserted after the empty value and the own
        // department ON is appended.
        QTest::newRow("charges MD is a professional fee")
            << charges("MD") << "STATION..spGlobal_SaveCharges"
            << QVariantList{"O", "OC24-0001", "001011", "G41C", "MD", "PA0001", 0.0, -1500.0, "", emp, "OPD", "P", "ON"};
        // Lower-case "md", LB and an empty code all give "D": the match on MD is exact.
        for (const char* dept : {"md", "LB", ""})
            QTest::newRow(qPrintable(QStringLiteral("charges '%1' is a department charge").arg(dept)))
                << charges(dept) << "STATION..spGlobal_SaveCharges"
                << QVariantList{"O", "OC24-0001", "001011", "G41C", dept, "PA0001", 0.0, -1500.0, "", emp, "OPD", "D", "ON"};
        // Whatever the fifth argument, the list is the same: values go out as the 2nd, 1st, 3rd,
        // 10th, 4th, 6th, 8th, 7th and 9th argument, then the employee.
        for (double fifth : {1.0, 999.0, 0.0})
            QTest::newRow(qPrintable(QStringLiteral("request ignores its fifth argument %1").arg(fifth)))
                << Builder([fifth](const StoredProcs& p) {
                       return p.SqlSaveRequest("001011", "OC24-0001", "G41C", "PA0001", fifth, 1500.5, "O", "D0107", "OPD", "PA");
                   })
                << "Hemodialysis..spDorvan_SaveRequest"
                << QVariantList{"OC24-0001", "001011", "G41C", "PA", "PA0001", 1500.5, "D0107", "O", "OPD", emp};
        // The 7th and 8th arguments go out swapped, "KS" and the employee are inserted after the
        // amount, and of the padded texts only the doctor code "  D0107 " is trimmed.
        QTest::newRow("assessment: KS, swapped numbers, only the doctor code trimmed")
            << Builder([](const StoredProcs& p) {
                   return p.SqlAssessment("KS-1234", " DELA CRUZ, JUAN ", "LB0001", "LB", 2, 700, "001011", "OC24-0001",
                                          "", 0, "  D0107 ", " DR. REYES ");
               })
            << "Hemodialysis..spDorvan_Assessment"
            << QVariantList{"KS-1234", " DELA CRUZ, JUAN ", "LB0001", "LB", 2.0, 700.0, "KS", emp, "OC24-0001", "001011",
                            "", 0.0, "D0107", " DR. REYES "};
        // The apostrophe in O'HARA is sent unchanged as a bound value.
        QTest::newRow("an apostrophe is a value")
            << Builder([](const StoredProcs&) { return StoredProcs::SqlCancelList("0", "O'HARA"); })
            << "Hemodialysis..spDorvan_CancelList" << QVariantList{"0", "O'HARA"};
        QTest::newRow("walk-in") << Builder([](const StoredProcs&) { return StoredProcs::SqlWalkIn("1", "004041"); })
                                 << "PATIENT_DATA..spGlobal_WalkIn" << QVariantList{"1", "004041"};
        QTest::newRow("out master") << Builder([](const StoredProcs&) { return StoredProcs::SqlOutMaster("C", "CS24-0001"); })
                                    << "PATIENT_DATA..spGlobal_OutMaster" << QVariantList{"C", "CS24-0001"};
        QTest::newRow("cash exams end with the own department")
            << Builder([](const StoredProcs& p) { return p.SqlCashExams("OR-100021"); })
            << "Hemodialysis..spDorvan_CashExams" << QVariantList{"OR-100021", "ON"};
        QTest::newRow("cash update, empty flag")
            << Builder([](const StoredProcs&) { return StoredProcs::SqlCashUpdate("OR-100021", "LB", "LB0001", ""); })
            << "BILLING..spGlobal_CashUpdate" << QVariantList{"OR-100021", "LB", "LB0001", ""};
        QTest::newRow("load request") << Builder([](const StoredProcs&) { return StoredProcs::SqlLoadRequest("12"); })
                                      << "Hemodialysis..spDorvan_LoadRequest" << QVariantList{"12"};
        QTest::newRow("cancel request") << Builder([](const StoredProcs&) { return StoredProcs::SqlCancelRequest("12"); })
                                        << "Hemodialysis..spDorvan_CancelRequest" << QVariantList{"12"};
    }
    void builders()
    {
        QFETCH(Builder, build);
        QFETCH(QString, procedure);
        QFETCH(QVariantList, values);
        // Each row's builder is run against the same procs(), TEST01 and ON.
        const ProcCall call = build(procs());
        QCOMPARE(call.procedure, procedure);
        QCOMPARE(call.values, values);
    }

    // The own department code sent is the one the builders were given.
    void ownDepartmentIsTheOneGiven()
    {
        // A builder made with H2 sends H2, not ON.
        const StoredProcs procs(QStringLiteral("TEST01"), QStringLiteral("H2"));
        QCOMPARE(procs.SqlCashExams(QStringLiteral("OR-1")).values.last().toString(), QStringLiteral("H2"));
    }

    void slipReference_data()
    {
        QTest::addColumn<qint64>("own");
        QTest::addColumn<QList<qint64>>("hemo");
        QTest::addColumn<QStringList>("references");
        // left is the station counter's value after all the draws.
        QTest::addColumn<qint64>("left");
        // Two draws from 41 give G41C and G42C and leave 43.
        QTest::newRow("41 gives G41C, then G42C") << qint64(41) << QList<qint64>{} << QStringList{"G41C", "G42C"} << qint64(43);
        // Only E001's value is weighed: 7 is behind 41, so 41 is used although E002 holds 90.
        QTest::newRow("the hemodialysis counter is behind") << qint64(41) << QList<qint64>{7, 90}
                                                            << QStringList{"G41C"} << qint64(42);
        // E001 at 60 is ahead of 41: the draws start at 60 and both counters end at 62.
        QTest::newRow("its first row is ahead: both move past it") << qint64(41) << QList<qint64>{60, 7}
                                                                    << QStringList{"G60C", "G61C"} << qint64(62);
    }
    void slipReference()
    {
        QFETCH(qint64, own);
        QFETCH(QList<qint64>, hemo);
        QFETCH(QStringList, references);
        QFETCH(qint64, left);
        setSlipCounters(db(), own, hemo);
        QStringList got;
        for (int i = 0; i < references.size(); ++i)
            got << nextSlip();
        QCOMPARE(got, references);
        QCOMPARE(number(db(), QStringLiteral("select RefNum from STATION..tbDorvanSlip")), left);
        // Only when E001 was ahead or equal is its counter expected to have moved along with the
        // station counter.
        if (!hemo.isEmpty() && hemo.first() >= own)
            QCOMPARE(number(db(), QStringLiteral("select ChargeSlip from HEMODIALYSIS..tbDorvanChargeSlip where Employeeid = 'E001'")),
                     left);
    }

    void emptyCountersSayWhyAndMoveNothing_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        // The error text must name the empty table.
        QTest::newRow("slip") << "STATION..tbDorvanSlip" << "STATION..tbDorvanSlip";
        QTest::newRow("assessment") << "BILLING..tbAssessmentNum" << "BILLING..tbAssessmentNum";
    }
    void emptyCountersSayWhyAndMoveNothing()
    {
        QFETCH(QString, table);
        QFETCH(QString, message);
        // A hemodialysis counter of 20 is set so its value afterwards shows that the failed draw
        // moved nothing.
        setSlipCounters(db(), 10, {20});
        db().execute(QStringLiteral("delete from ") + table);
        try {
            // The table name picks which counter is drawn.
            if (table.startsWith(QLatin1String("STATION")))
                nextSlip();
            else
                numbering::takeAssessmentNumber(station());
            QFAIL("an empty counter gave a number");
        } catch (const db::DbError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
        }
        // Still 20 after the failed draw.
        QCOMPARE(number(db(), QStringLiteral("select ChargeSlip from HEMODIALYSIS..tbDorvanChargeSlip")), qint64(20));
        // Both counter rows are put back only where missing, so later tests find them.
        db().execute(QStringLiteral("insert into STATION..tbDorvanSlip (RefNum) select 10 where not exists (select 1 from STATION..tbDorvanSlip)"));
        db().execute(QStringLiteral("insert into BILLING..tbAssessmentNum (AssessmentNum) select 1 where not exists (select 1 from BILLING..tbAssessmentNum)"));
    }

    // A number taken inside a save that rolls back goes back to the counter.
    void aRolledBackSaveGivesTheNumberBack()
    {
        setSlipCounters(db(), 41, {});
        {
            // The scope ends without a commit; the draw inside is expected to come back as G41C
            // afterwards.
            db::Transaction save(station());
            QCOMPARE(nextSlip(), QStringLiteral("G41C"));
        }
        QCOMPARE(nextSlip(), QStringLiteral("G41C"));
    }

    // Two stations drawing slip references and assessment numbers at once never share one.
    void stationsNeverShareANumber()
    {
        setSlipCounters(db(), 1000, {1000, 1000});
        db().execute(QStringLiteral("update BILLING..tbAssessmentNum set AssessmentNum = 1234"));
        // 40 draws of each kind per thread, 80 of each in all.
        const int draws = 40;
        // Each thread writes only its own index, so the arrays need no lock.
        QStringList slips[2], assessments[2];
        QString failures[2];
        auto station = [&](int i) {
            try {
                // Each thread opens its own connection, as a separate station would.
                const auto conn = db::Connection::open(m_folder->connectionString());
                for (int n = 0; n < draws; ++n) {
                    slips[i] << QStringLiteral("G%1C").arg(numbering::takeCashSlipNumber(*conn));
                    assessments[i] << QStringLiteral("KS-%1").arg(numbering::takeAssessmentNumber(*conn));
                }
            } catch (const std::exception& e) {
                failures[i] = QString::fromUtf8(e.what());
            }
        };
        std::thread a(station, 0), b(station, 1);
        a.join();
        b.join();
        QCOMPARE(failures[0], QString());
        QCOMPARE(failures[1], QString());
        // The union of both threads' slips must hold 80 distinct values; any number drawn twice
        // would make it smaller.
        QCOMPARE(QSet<QString>(slips[0].begin(), slips[0].end()).unite(QSet<QString>(slips[1].begin(), slips[1].end())).size(),
                 2 * draws);
        QCOMPARE(QSet<QString>(assessments[0].begin(), assessments[0].end())
                     .unite(QSet<QString>(assessments[1].begin(), assessments[1].end())).size(),
                 2 * draws);
        // Each counter advanced by exactly the 80 draws: 1000 to 1080 and 1234 to 1314.
        QCOMPARE(number(db(), QStringLiteral("select RefNum from STATION..tbDorvanSlip")), qint64(1000 + 2 * draws));
        QCOMPARE(number(db(), QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum")), qint64(1234 + 2 * draws));
    }

    void kSCounter()
    {
        db().execute(QStringLiteral("update BILLING..tbAssessmentNum set AssessmentNum = 1234"));
        // The draw returns the counter's current value and leaves it one higher.
        QCOMPARE(numbering::takeAssessmentNumber(station()), qint64(1234));
        QCOMPARE(number(db(), QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum")), qint64(1235));
    }
};

QTEST_MAIN(TestStoredProcs)
#include "tst_storedprocs.moc"
