// The hemodialysis service's members, as program::clsGlobal and the hemodialysis main component offer
// them: sheet and monitor, master file and counts, cash patient and request numbers, summary of
// medicines, log-book status and cash cancellation.
#include "hemodialysis/rules/clsSaveTreatmentRecord.h"
#include "platform/components/Components.h"
#include "platform/components/HemoMainComponent.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "platform/program/clsGlobal.h"
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include <QTest>
#include <thread>

using namespace testing;

namespace {

// Tests the hemodialysis members that both program::clsGlobal and the hemodialysis main component
// offer. These are checked against fixture tables and the server's call log. The helpers seed the
// request counter table in a known row order, read it back in that order, run count queries, and
// build a second-station environment on one connection. init builds a fresh Fixture signed in as a
// nurse before every slot, and cleanup drops it, so tables and global state never carry over
// between slots or data rows. Slots that inspect a stored-procedure call clear the log first, so
// the last call belongs to the member under test.
void seedCounter(db::Connection& c, const QVariantList& labnums)
{
    // The table is emptied first, so its rows are exactly the given labnums.
    c.execute(QStringLiteral("delete from HEMODIALYSIS..tbDorvanChargeSlip"));
    // Employee IDs are padded to three digits, for example the third row gets "E003", so ordering
    // by Employeeid gives back insertion order.
    int employee = 1;
    for (const QVariant& v : labnums)
        insertRow(c, QStringLiteral("HEMODIALYSIS..tbDorvanChargeSlip"),
                  {{QStringLiteral("Employeeid"), QStringLiteral("E%1").arg(employee++, 3, 10, QLatin1Char('0'))},
                   {QStringLiteral("ChargeSlip"), 0}, {QStringLiteral("Labnum"), v}});
}

QStringList counterValues(db::Connection& c)
{
    QStringList out;
    // The same Employeeid order as seedCounter, so each value lines up with the labnum it was
    // seeded from.
    const db::Recordset rs = c.openRecordset(QStringLiteral("select Labnum from HEMODIALYSIS..tbDorvanChargeSlip order by Employeeid"));
    for (const QVariantList& row : rs.rows())
        out << db::Recordset::toText(row.value(0));
    return out;
}

double count(db::Connection& c, const QString& sql)
{
    // The query must alias its count as n. The result is a double, which is why callers compare
    // against 1.0.
    return c.openRecordset(sql).number(QStringLiteral("n"));
}

// An instance of the members on connections of its own (a second station).
components::HemoMain::Environment stationOn(db::Connection& c)
{
    // Both the user and shared getters return the same connection c, so c must outlive the
    // environment. The patient type always reads empty and setting it does nothing. Asking for a
    // message box throws DbError, which the thread's catch in stationsNeverShareANumber records as
    // a failure.
    components::HemoMain::Environment env;
    env.userConnection = [&c]() -> db::Connection& { return c; };
    env.sharedConnection = [&c]() -> db::Connection& { return c; };
    env.patientType = [] { return QString(); };
    env.setPatientType = [](const QString&) {};
    env.box = []() -> ui::MessageBox& { throw db::DbError(QStringLiteral("no box")); };
    return env;
}

} // namespace

class TestHemoMembers : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> m_fixture;
    // These accessors are valid only between init and cleanup, while m_fixture is set.
    Program& program() { return *m_fixture->program; }
    program::clsGlobal& global() { return program::clsGlobal::of(program()); }
    db::Connection& db() { return m_fixture->db(); }

private slots:
    void init()
    {
        m_fixture = std::make_unique<Fixture>();
        QVERIFY(m_fixture->startAsNurse());
    }
    void cleanup() { m_fixture.reset(); }

    void oneGlobalInstanceAndAComponentApart()
    {
        // of() returns the same instance each time it is called for one program.
        QCOMPARE(&program::clsGlobal::of(program()), &program::clsGlobal::of(program()));
        program::clsGlobal& g = global();
        QCOMPARE(g.HMonitor, qint16(0));
        QCOMPARE(g.CountSummary, qint16(0));
        QVERIFY(!g.Dialysis && !g.blnCash && !g.blnCheckSummary);
        QVERIFY(g.strHnumber.isEmpty() && g.Recordstatus.isEmpty());

        components::clshemomain& component = *program::components(program()).hemoMain;
        // The component works on the session's shared connection.
        QCOMPARE(component.Connection, program::session(program()).SharedConnection);
        // The component keeps its own blnCash and strORRef: writing them leaves the global's
        // values unchanged, and the reverse holds too.
        component.blnCash = true;
        component.strORRef = QStringLiteral("OR-100021");
        QVERIFY(!g.blnCash);
        QVERIFY(g.strORRef.isEmpty());
        g.blnCash = true;
        component.blnCash = false;
        QVERIFY(program::clsGlobal::of(program()).blnCash);
    }

    void aliases()
    {
        program::clsGlobal& g = global();
        // setHospNum/HospNum and strHospnum are one value seen two ways.
        g.setHospNum(QStringLiteral("000123"));
        QCOMPARE(g.strHospnum, QStringLiteral("000123"));
        g.strHospnum = QStringLiteral("000456");
        QCOMPARE(g.HospNum(), QStringLiteral("000456"));
        // strIdnum accepts an integer and reads back as its decimal text, "1234".
        g.strIdnum = 1234;
        QCOMPARE(QString(g.strIdnum), QStringLiteral("1234"));
        QCOMPARE(g.IdNum(), QStringLiteral("1234"));
        g.setIdNum(QStringLiteral("OC24-0001"));
        QCOMPARE(QString(g.strIdnum), QStringLiteral("OC24-0001"));
        g.hUpdateMonitor = 42;
        // An integer assigned to hUpdateMonitor reads back as the text "42".
        QCOMPARE(g.hUpdateMonitor.text(), QStringLiteral("42"));

        // hPatienttype and sethPatienttype read and write the SelectedPatient state rather than a
        // field of clsGlobal.
        program::state<SelectedPatient>(program()).PatientType = QStringLiteral("I");
        QCOMPARE(g.hPatienttype(), QStringLiteral("I"));
        g.sethPatienttype(QStringLiteral("O"));
        QCOMPARE(program::state<SelectedPatient>(program()).PatientType, QStringLiteral("O"));
        // The component keeps a patient type of its own.
        components::clshemomain& component = *program::components(program()).hemoMain;
        component.sethPatienttype(QStringLiteral("C"));
        QCOMPARE(g.hPatienttype(), QStringLiteral("O"));
    }

    // Labnum of every counter row, what the draw gives, what the rows hold afterwards.
    void requestNumber_data()
    {
        QTest::addColumn<QVariantList>("labnums");
        QTest::addColumn<QString>("hnumber");     // empty: the draw fails
        QTest::addColumn<QStringList>("after");
        // Every row holds 1520, so the draw yields KS1520 and every row is moved to 1521.
        QTest::newRow("three rows") << QVariantList{QStringLiteral("1520"), QStringLiteral("1520"), QStringLiteral("1520")}
                                    << QStringLiteral("KS1520") << QStringList{QStringLiteral("1521"), QStringLiteral("1521"), QStringLiteral("1521")};
        // The number comes from the first row by Employeeid, and every row, including 1400 and 9,
        // is set to 1520 + 1.
        QTest::newRow("rows apart take the first row's value + 1")
            << QVariantList{QStringLiteral("1520"), QStringLiteral("1400"), QStringLiteral("9")} << QStringLiteral("KS1520")
            << QStringList{QStringLiteral("1521"), QStringLiteral("1521"), QStringLiteral("1521")};
        // "0012" is read as the number 12, giving KS12, and it is stored back as "13" with no
        // leading zeros.
        QTest::newRow("leading zeros") << QVariantList{QStringLiteral("0012")} << QStringLiteral("KS12") << QStringList{QStringLiteral("13")};
        // With no rows the draw throws and nothing is written.
        QTest::newRow("empty table") << QVariantList{} << QString() << QStringList{};
        // A null in the first row makes the draw throw and leaves both rows as they were,
        // including the second row's 1520.
        QTest::newRow("null counter") << QVariantList{QVariant(), QStringLiteral("1520")} << QString()
                                      << QStringList{QString(), QStringLiteral("1520")};
        // Text that is not a number makes the draw throw, and the counter keeps "15A0".
        QTest::newRow("not a number") << QVariantList{QStringLiteral("15A0")} << QString() << QStringList{QStringLiteral("15A0")};
    }
    void requestNumber()
    {
        QFETCH(QVariantList, labnums);
        QFETCH(QString, hnumber);
        QFETCH(QStringList, after);
        seedCounter(db(), labnums);
        program::clsGlobal& g = global();
        // Preset, so a failing draw can be seen to leave strHnumber untouched.
        g.strHnumber = QStringLiteral("KS0001");
        if (hnumber.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(db::DbError, g.strHemoRequesNum());
            QCOMPARE(g.strHnumber, QStringLiteral("KS0001"));
        } else {
            g.strHemoRequesNum();
            QCOMPARE(g.strHnumber, hnumber);
        }
        QCOMPARE(counterValues(db()), after);
        // Whether the draw succeeds or throws, no transaction may be left open on the program's
        // connection.
        QVERIFY(!program::connection(program()).inTransaction());
    }

    void consecutiveDraws()
    {
        // The global and the component use different connections but one counter, so the draws
        // come out 1520, 1521, 1522.
        seedCounter(db(), {QStringLiteral("1520")});
        global().strHemoRequesNum();
        QCOMPARE(global().strHnumber, QStringLiteral("KS1520"));
        // The component draws from the same counter on its own connection.
        program::components(program()).hemoMain->strHemoRequesNum();
        QCOMPARE(program::components(program()).hemoMain->strHnumber, QStringLiteral("KS1521"));
        global().strHemoRequesNum();
        QCOMPARE(global().strHnumber, QStringLiteral("KS1522"));
    }

    // Drawn inside a caller's save, the number goes back when the save rolls back.
    void drawJoinsTheCallersSave()
    {
        seedCounter(db(), {QStringLiteral("1520")});
        db::Connection& c = program::connection(program());
        {
            // The transaction is never committed, so leaving the scope rolls it back and the
            // counter returns to 1520.
            db::Transaction save(c);
            // Passing c makes the draw run inside the caller's transaction, and the check below
            // shows the draw neither commits it nor ends it.
            program::components(program()).hemoMain->strHemoRequesNum(c);
            QCOMPARE(program::components(program()).hemoMain->strHnumber, QStringLiteral("KS1520"));
            QVERIFY(c.inTransaction());
        }
        QCOMPARE(counterValues(db()), QStringList{QStringLiteral("1520")});
        {
            db::Transaction save(c);
            global().strHemoRequesNum(c);
            // Committing keeps the increment, so the row reads 1521.
            save.commit();
        }
        QCOMPARE(counterValues(db()), QStringList{QStringLiteral("1521")});
    }

    // Two stations drawing at the same time never share a number.
    void stationsNeverShareANumber()
    {
        // Two rows start at 1000, and every draw must move both of them.
        seedCounter(db(), {QStringLiteral("1000"), QStringLiteral("1000")});
        const int draws = 50;
        QStringList numbers[2];
        QString failures[2];
        // Each thread opens its own connection and its own HemoMain, and writes only numbers[i]
        // and failures[i], which are read only after both joins.
        auto station = [&](int i) {
            try {
                const auto conn = db::Connection::open(m_fixture->connectionString());
                components::HemoMain members(stationOn(*conn));
                for (int n = 0; n < draws; ++n) {
                    members.strHemoRequesNum();
                    numbers[i] << members.strHnumber;
                }
            } catch (const std::exception& e) {
                // The exception is caught inside the thread, because one escaping a std::thread
                // would call std::terminate.
                failures[i] = QString::fromUtf8(e.what());
            }
        };
        std::thread a(station, 0), b(station, 1);
        a.join();
        b.join();
        QCOMPARE(failures[0], QString());
        QCOMPARE(failures[1], QString());
        QSet<QString> all;
        for (const QStringList& list : numbers)
            for (const QString& n : list)
                all.insert(n);
        // 100 distinct numbers from 2 × 50 draws means no number was handed out twice.
        QCOMPARE(all.size(), 2 * draws);
        // Each draw advanced the counter exactly once: 1000 + 2 × 50 = 1100 in both rows.
        QCOMPARE(counterValues(db()), (QStringList{QString::number(1000 + 2 * draws), QString::number(1000 + 2 * draws)}));
    }

    void checkSummary_data()
    {
        // Summary lines saved for admission 240101.
        QTest::addColumn<int>("saved");
        // Pharmacy charge rows billed to that admission.
        QTest::addColumn<int>("drugs");
        // Expected blnCheckSummary after the check.
        QTest::addColumn<bool>("summary");
        // Expected CountSummary after the check.
        QTest::addColumn<int>("count");
        // When saved lines exist, the count is the saved lines (3) and the 5 drugs are ignored.
        QTest::newRow("three saved lines") << 3 << 5 << true << 3;
        // With nothing saved, the count falls back to the pharmacy charges, 5.
        QTest::newRow("none saved, five drugs") << 0 << 5 << false << 5;
        QTest::newRow("neither") << 0 << 0 << false << 0;
    }
    void checkSummary()
    {
        QFETCH(int, saved);
        QFETCH(int, drugs);
        QFETCH(bool, summary);
        QFETCH(int, count);
        program::clsGlobal& g = global();
        for (int i = 1; i <= saved; ++i)
            g.SaveSummaryMeds(QStringLiteral("240101"), QStringLiteral("12/01/2026"), QStringLiteral("Drug %1").arg(i),
                              QStringLiteral("8 mg"), QStringLiteral("q8h"), QStringLiteral("12/02/2026"), QString::number(i));
        // Another admission's saved summary is not counted.
        g.SaveSummaryMeds(QStringLiteral("240102"), {}, {}, {}, {}, {}, QStringLiteral("1"));
        for (int i = 0; i < drugs; ++i)
            insertRow(db(), QStringLiteral("BILLING..tbBillCharges"),
                      {{QStringLiteral("IdNum"), QStringLiteral("240101")}, {QStringLiteral("RevenueID"), QStringLiteral("PH")},
                       {QStringLiteral("ItemID"), QStringLiteral("PH%1").arg(i)}, {QStringLiteral("Description"), QStringLiteral("Drug")},
                       {QStringLiteral("TransDate"), QDateTime(QDate(2026, 12, 1), QTime(9, i))}});
        // Both are preset to the wrong values, so the check has to overwrite them.
        g.blnCheckSummary = !summary;
        g.CountSummary = 99;
        g.CheckSummary(QStringLiteral("240101"));
        QCOMPARE(g.blnCheckSummary, summary);
        QCOMPARE(int(g.CountSummary), count);
        // What the chart then loads has as many lines.
        if (!summary)
            QCOMPARE(program::connection(program()).callProcedure(QStringLiteral("Clinical_Area..spVelmor_ListOfDrugs"),
                                                          {QStringLiteral("240101")}).recordCount(), count);
    }

    void summaryLineIsStoredInOrder()
    {
        // Cleared, so last() below is the save's own call.
        m_fixture->server().clearCalls();
        // The apostrophe in the drug name must survive both the call and storage unchanged.
        global().SaveSummaryMeds(QStringLiteral("240101"), QStringLiteral("12/01/2026"), QStringLiteral("O'Neil's mix"),
                                 QStringLiteral("8 mg"), QStringLiteral("q8h"), QStringLiteral("12/02/2026"), QStringLiteral("2"));
        const auto call = m_fixture->server().calls().last();
        QCOMPARE(call.name, QStringLiteral("Hemodialysis..spDorvan_SaveSummaryMeds"));
        // All seven arguments are passed, in parameter order.
        QCOMPARE(call.args.size(), 7);
        const db::Recordset rs = db().openRecordset(QStringLiteral("select * from HEMODIALYSIS..tbhemosummarymeds"));
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.text(QStringLiteral("DrugName")), QStringLiteral("O'Neil's mix"));
        // RowNum and DrugDate hold the last and second-to-last arguments.
        QCOMPARE(rs.text(QStringLiteral("RowNum")), QStringLiteral("2"));
        QCOMPARE(rs.text(QStringLiteral("DrugDate")), QStringLiteral("12/02/2026"));
    }

    void recordStatus_data()
    {
        QTest::addColumn<QString>("refNum");
        QTest::addColumn<QString>("status");
        QTest::newRow("result entered") << QStringLiteral("G1502C") << QStringLiteral("R");
        QTest::newRow("null status") << QStringLiteral("G1503C") << QString();
        QTest::newRow("no log-book row: no stale status") << QStringLiteral("G9999C") << QString();
    }
    void recordStatus()
    {
        QFETCH(QString, refNum);
        QFETCH(QString, status);
        // One log-book row has status R and one has a null status, both for admission 240101.
        insertRow(db(), QStringLiteral("CLINICAL_AREA..tbVelmorlogbook"),
                  {{QStringLiteral("IdNum"), QStringLiteral("240101")}, {QStringLiteral("Refnum"), QStringLiteral("G1502C")},
                   {QStringLiteral("Recordstatus"), QStringLiteral("R")}});
        insertRow(db(), QStringLiteral("CLINICAL_AREA..tbVelmorlogbook"),
                  {{QStringLiteral("IdNum"), QStringLiteral("240101")}, {QStringLiteral("Refnum"), QStringLiteral("G1503C")},
                   {QStringLiteral("Recordstatus"), QVariant()}});
        // The component that Post Charges asks, after an earlier request that had a result.
        components::clshemomain& component = *program::components(program()).hemoMain;
        // Preset to "R", so the row without a match must clear it rather than keep the earlier
        // request's status.
        component.Recordstatus = QStringLiteral("R");
        component.CheckRecordstatus(QStringLiteral("240101"), refNum);
        QCOMPARE(component.Recordstatus, status);
        // The global instance gives the same result as the component.
        global().CheckRecordstatus(QStringLiteral("240101"), refNum);
        QCOMPARE(global().Recordstatus, status);
    }

    // The cancellation of a cash communication: the class letter from the entry's ID number.
    void cashCancel_data()
    {
        QTest::addColumn<QString>("idNum");   // empty: the reference has no entry
        QTest::addColumn<QString>("letter");
        // Only an upper-case T first or an upper-case B last gives "B". Lower case, a digit last,
        // or no entry at all gives "I".
        QTest::newRow("T first") << QStringLiteral("T24-0001") << QStringLiteral("B");
        QTest::newRow("B last") << QStringLiteral("24-0001B") << QStringLiteral("B");
        QTest::newRow("lower-case t, digit last") << QStringLiteral("t24-0001") << QStringLiteral("I");
        QTest::newRow("lower-case b last") << QStringLiteral("24-0001b") << QStringLiteral("I");
        QTest::newRow("no entry") << QString() << QStringLiteral("I");
    }
    void cashCancel()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, letter);
        // The reference contains an apostrophe, so both the lookup and the procedure argument must
        // carry it unchanged.
        const QString ref = QStringLiteral("OR-'7001");
        if (!idNum.isEmpty())
            insertRow(db(), QStringLiteral("BILLING..tbCashCommunication"),
                      {{QStringLiteral("RefNum"), ref}, {QStringLiteral("IdNum"), idNum}, {QStringLiteral("PatientName"), QStringLiteral("X")}});
        m_fixture->server().clearCalls();
        // The fixture's box answers Ok to this question, so the cancellation goes ahead.
        m_fixture->box.answer(QStringLiteral("Are You Sure?"), ui::Answer::Ok);
        program::components(program()).hemoMain->GetPatientIdnum(ref);
        // Exactly one box is shown: a question titled Adjust with OK and Cancel.
        QCOMPARE(m_fixture->box.shown.size(), 1);
        QCOMPARE(m_fixture->box.shown[0].text, QStringLiteral("Are You Sure?"));
        QCOMPARE(m_fixture->box.shown[0].title, QStringLiteral("Adjust"));
        QCOMPARE(m_fixture->box.shown[0].icon, ui::Icon::Question);
        QCOMPARE(m_fixture->box.shown[0].buttons, ui::Buttons::OkCancel);
        const auto call = m_fixture->server().calls().last();
        QCOMPARE(call.name, QStringLiteral("hemodialysis..spDorvan_SaveCashCancel"));
        // The procedure receives the reference and the class letter, in that order.
        QCOMPARE(call.args, (QVariantList{ref, letter}));
        if (!idNum.isEmpty()) {
            const db::Recordset rs = db().openRecordset(QStringLiteral("select Cancelled, CancelClass from BILLING..tbCashCommunication"
                                                                      " where RefNum = ?"), {ref});
            // The entry is marked cancelled and stores the same letter.
            QVERIFY(rs.flag(QStringLiteral("Cancelled")));
            QCOMPARE(rs.text(QStringLiteral("CancelClass")), letter);
        }
    }

    void cashCancelAnsweredCancelSendsNothing()
    {
        insertRow(db(), QStringLiteral("BILLING..tbCashCommunication"),
                  {{QStringLiteral("RefNum"), QStringLiteral("OR-7002")}, {QStringLiteral("IdNum"), QStringLiteral("T1")}});
        m_fixture->server().clearCalls();
        // Answering Cancel must send no cancellation call and leave the Cancelled flag unset.
        m_fixture->box.answer(QStringLiteral("Are You Sure?"), ui::Answer::Cancel);
        global().GetPatientIdnum(QStringLiteral("OR-7002"));
        QCOMPARE(m_fixture->box.shown.size(), 1);
        QCOMPARE(callCount(m_fixture->server(), QStringLiteral("hemodialysis..spDorvan_SaveCashCancel")), 0);
        QVERIFY(!db().openRecordset(QStringLiteral("select Cancelled from BILLING..tbCashCommunication")).flag(QStringLiteral("Cancelled")));
    }

    void dialysisFile()
    {
        program::clsGlobal& g = global();
        // With no master-file row, both values stay empty.
        g.checkdialysisfile(QStringLiteral("000123"));
        QVERIFY(g.DialysisNumber.isEmpty() && g.filenumber.isEmpty());
        g.hemofilemaster(QStringLiteral("000123"), QStringLiteral("D-0007"), QStringLiteral("F-1021"), QStringLiteral("N0001"));
        g.checkdialysisfile(QStringLiteral("000123"));
        QCOMPARE(g.DialysisNumber, QStringLiteral("D-0007"));
        QCOMPARE(g.filenumber, QStringLiteral("F-1021"));
        // The master-file lookup does not fill hDialysisNumber, which comes from the sheet.
        QVERIFY(g.hDialysisNumber.isEmpty());
        // A patient without an entry leaves the last one found.
        g.checkdialysisfile(QStringLiteral("000456"));
        QCOMPARE(g.DialysisNumber, QStringLiteral("D-0007"));
        // A second save replaces the entry; nulls read as "0".
        g.hemofilemaster(QStringLiteral("000123"), QStringLiteral("D-0008"), QStringLiteral("F-1022"), QStringLiteral("N0001"));
        // Saving again for the same hospnum replaces the row, so the count stays 1.
        QCOMPARE(count(db(), QStringLiteral("select count(*) as n from HEMODIALYSIS..tbhemodialysismasterfile")), 1.0);
        // A row with only hospnum set has null numbers, which read back as "0".
        insertRow(db(), QStringLiteral("HEMODIALYSIS..tbhemodialysismasterfile"), {{QStringLiteral("hospnum"), QStringLiteral("000789")}});
        g.checkdialysisfile(QStringLiteral("000789"));
        QCOMPARE(g.DialysisNumber, QStringLiteral("0"));
        QCOMPARE(g.filenumber, QStringLiteral("0"));
    }

    void wholeTableCounts()
    {
        program::clsGlobal& g = global();
        g.CheckHemologbook();
        g.CheckHemoTBResult();
        // On empty tables, both counts read as the text "0".
        QCOMPARE(g.checkLogbook, QStringLiteral("0"));
        QCOMPARE(g.checkTBResult, QStringLiteral("0"));
        const QVariantList statuses{QStringLiteral("R"), QVariant(), QStringLiteral("P"), QStringLiteral(""), QStringLiteral("R")};
        // i gives each log-book row its own idnum, 24010 to 24014.
        int i = 0;
        for (const QVariant& s : statuses)
            insertRow(db(), QStringLiteral("HEMODIALYSIS..tbhemodialysisLogbook"),
                      {{QStringLiteral("idnum"), QStringLiteral("2401%1").arg(i++)}, {QStringLiteral("recordstatus"), s}});
        // Result entries are counted whatever form their IdNum takes, so all 3 are counted.
        for (const char* id : {"240101", "240102", "OC24-0001"})
            insertRow(db(), QStringLiteral("HEMODIALYSIS..tbHemodialysisResultEntry"),
                      {{QStringLiteral("IdNum"), QString::fromLatin1(id)}, {QStringLiteral("RequestNum"), QStringLiteral("KS1")}});
        g.CheckHemologbook();
        g.CheckHemoTBResult();
        QCOMPARE(g.checkLogbook, QStringLiteral("2"));   // "P" and the empty text; nulls and "R" left out
        QCOMPARE(g.checkTBResult, QStringLiteral("3"));
    }

    void sheetSaveAndReload()
    {
        program::clsGlobal& g = global();
        // The sheet holds 25 values, indexed 0 to 24, one per procedure argument.
        components::HemoMain::SheetValues sheet;
        sheet[0] = QStringLiteral("240101");
        sheet[1] = QStringLiteral("KS1518");
        sheet[2] = QStringLiteral("000123");
        sheet[3] = QStringLiteral("I");
        // Indexes 4 to 23 get "sheet 1" to "sheet 20". Indexes 13 and 17 are then overwritten. The
        // reload below reads index 4 into hDialysisNumber, 5 into hMachineNumber, 16 into
        // hDialyzer and 23 into hFlowRate.
        for (int i = 0; i < 20; ++i)
            sheet[std::size_t(4 + i)] = QStringLiteral("sheet %1").arg(i + 1);
        sheet[13] = QStringLiteral("PE: O'Brien's note");   // PhysicalFindings
        sheet[17] = QStringLiteral("yes");                  // New
        sheet[24] = QStringLiteral("N0001");
        m_fixture->server().clearCalls();
        g.SaveHemodialysisSheet(sheet);
        const auto call = m_fixture->server().calls().last();
        QCOMPARE(call.name, QStringLiteral("Hemodialysis..spDorvan_SaveDialysisSheet"));
        QCOMPARE(call.args.size(), 25);
        QCOMPARE(call.args[13].toString(), QStringLiteral("PE: O'Brien's note"));

        // hPhysicalFindings is preset so the reload must overwrite it. The patient type is set so
        // the reload can be seen to leave it alone.
        program::state<SelectedPatient>(program()).PatientType = QStringLiteral("O");
        g.hPhysicalFindings = QStringLiteral("earlier");
        g.UpdateDialysis(QStringLiteral("240101"), QStringLiteral("KS1518"));
        QCOMPARE(g.hDialysisNumber, QStringLiteral("sheet 1"));
        QCOMPARE(g.hMachineNumber, QStringLiteral("sheet 2"));
        QCOMPARE(g.hPhysicalFindings, QStringLiteral("PE: O'Brien's note"));
        QCOMPARE(g.HNew, QStringLiteral("yes"));
        QCOMPARE(g.hFlowRate, QStringLiteral("sheet 20"));
        QCOMPARE(g.hPatienttype(), QStringLiteral("O"));
        // The sheet reload never touches the master-file DialysisNumber.
        QVERIFY(g.DialysisNumber.isEmpty());

        // No row: nothing changes; a null column gives "".
        g.UpdateDialysis(QStringLiteral("240101"), QStringLiteral("KS9999"));
        QCOMPARE(g.hDialysisNumber, QStringLiteral("sheet 1"));
        // Only this column is nulled: it reloads as empty while hDialyzer keeps "sheet 13".
        db().execute(QStringLiteral("update HEMODIALYSIS..tbHemodialysisResultEntry set PhysicalFindings = null"));
        g.UpdateDialysis(QStringLiteral("240101"), QStringLiteral("KS1518"));
        QCOMPARE(g.hPhysicalFindings, QString());
        QCOMPARE(g.hDialyzer, QStringLiteral("sheet 13"));
    }

    void monitorReadings()
    {
        program::clsGlobal& g = global();
        // Saves a reading for admission 240101 with the given request, time and blood pressure.
        // Every other field is fixed.
        auto reading = [&](const QString& request, const QString& time, const QString& bp) {
            components::HemoMain::MonitorValues v{QStringLiteral("240101"), request, QStringLiteral("000123"), time, bp,
                                                    QStringLiteral("78"), QStringLiteral("-150"), QStringLiteral("140"),
                                                    QStringLiteral("300"), QStringLiteral("1"), QStringLiteral("60"),
                                                    QStringLiteral("Patient's BP dropped"), QStringLiteral("N0001"),
                                                    QStringLiteral("12/12/2026")};
            g.SaveHemodialysisMonitor(v);
        };
        // Two readings for KS1518, saved out of time order, and one for KS1519.
        reading(QStringLiteral("KS1518"), QStringLiteral("10:30"), QStringLiteral("130/80"));
        reading(QStringLiteral("KS1518"), QStringLiteral("08:30"), QStringLiteral("150/90"));
        reading(QStringLiteral("KS1519"), QStringLiteral("09:30"), QStringLiteral("140/85"));
        // HMonitor counts the readings for this admission and request: 2 here, and 0 for a request
        // with none.
        g.CheckMonitor(QStringLiteral("240101"), QStringLiteral("KS1518"));
        QCOMPARE(g.HMonitor, qint16(2));
        g.CheckMonitor(QStringLiteral("240101"), QStringLiteral("KS1520"));
        QCOMPARE(g.HMonitor, qint16(0));

        // This update carries no request number and targets the 08:30 reading of 240101.
        components::HemoMain::MonitorUpdateValues fix{QStringLiteral("240101"), QStringLiteral("08:30"), QStringLiteral("145/88"),
                                                        QStringLiteral("80"), QStringLiteral("-140"), QStringLiteral("150"),
                                                        QStringLiteral("320"), QStringLiteral("2"), QStringLiteral("70"),
                                                        QStringLiteral("Settled")};
        m_fixture->server().clearCalls();
        g.UpdateHemodialysisMonitor(fix);
        QCOMPARE(m_fixture->server().calls().last().args.size(), 10);

        // The reload takes every reading of the admission, whatever its request, in ascending
        // time: 08:30, 09:30, 10:30. Column 0 is the time, 1 the blood pressure and 8 the remarks,
        // so row 0 shows the update.
        g.UpdateMonitor(QStringLiteral("240101"));
        const db::Recordset& rows = g.MonitorRows;
        QCOMPARE(rows.recordCount(), 3);
        QCOMPARE(rows.rows()[0][0].toString(), QStringLiteral("08:30"));
        QCOMPARE(rows.rows()[0][1].toString(), QStringLiteral("145/88"));
        QCOMPARE(rows.rows()[0][8].toString(), QStringLiteral("Settled"));
        QCOMPARE(rows.rows()[1][0].toString(), QStringLiteral("09:30"));
        QCOMPARE(rows.rows()[2][1].toString(), QStringLiteral("130/80"));
    }

    void loadCashPatient()
    {
        // The master row has no middle name and the patient row has no room, so both read as empty
        // after loading.
        insertRow(db(), QStringLiteral("PATIENT_DATA..tbMaster"),
                  {{QStringLiteral("HospNum"), QStringLiteral("009001")}, {QStringLiteral("LastName"), QStringLiteral("D'ANGELO")},
                   {QStringLiteral("FirstName"), QStringLiteral("RITA")}, {QStringLiteral("Sex"), QStringLiteral("F")},
                   {QStringLiteral("CivilStatus"), QStringLiteral("2")}, {QStringLiteral("Age"), 45}});
        insertRow(db(), QStringLiteral("PATIENT_DATA..tbPatient"),
                  {{QStringLiteral("IdNum"), QStringLiteral("249001")}, {QStringLiteral("HospNum"), QStringLiteral("009001")},
                   {QStringLiteral("AdmDate"), QDateTime(QDate(2026, 12, 1), QTime(8, 0))}});
        program::clsGlobal& g = global();
        // Preset, so a failed load can be seen to keep them and a successful load to overwrite
        // them.
        g.strRoom = QStringLiteral("earlier room");
        g.strLastName = QStringLiteral("EARLIER");
        // No patient row exists for 249002, so nothing changes.
        g.LoadCashPatient(QStringLiteral("009001"), QStringLiteral("249002"));
        QCOMPARE(g.strLastName, QStringLiteral("EARLIER"));
        g.LoadCashPatient(QStringLiteral("009001"), QStringLiteral("249001"));
        QCOMPARE(g.strLastName, QStringLiteral("D'ANGELO"));
        QCOMPARE(g.strFirstName, QStringLiteral("RITA"));
        QCOMPARE(g.strMiddleName, QString());
        QCOMPARE(g.strAge, QStringLiteral("45"));
        QCOMPARE(QString(g.strCivilStatus), QStringLiteral("2"));
        QCOMPARE(g.strRoom, QString());   // no room
        QCOMPARE(g.HospNum(), QStringLiteral("009001"));
        QCOMPARE(g.IdNum(), QStringLiteral("249001"));
        // The transaction date text starts with the admission date in ISO form.
        QVERIFY(g.strTransdate.startsWith(QStringLiteral("2026-12-01")));
    }

    // The demo department: records, monitor rows, master file, log books, summaries, the counter.
    void demoDepartment()
    {
        // Fixture(true) seeds the demo department, and the values asserted below come from that
        // data.
        Fixture demo(true);
        QVERIFY(demo.startAsNurse());
        program::clsGlobal& g = program::clsGlobal::of(*demo.program);
        g.CheckSummary(QStringLiteral("240101"));
        QVERIFY(g.blnCheckSummary);
        QCOMPARE(int(g.CountSummary), 3);
        g.CheckSummary(QStringLiteral("240103"));
        QVERIFY(!g.blnCheckSummary);
        QVERIFY(g.CountSummary > 0);
        g.CheckRecordstatus(QStringLiteral("240101"), QStringLiteral("G1502C"));
        QCOMPARE(g.Recordstatus, QStringLiteral("R"));
        g.CheckMonitor(QStringLiteral("240101"), QStringLiteral("KS1518"));
        QCOMPARE(g.HMonitor, qint16(3));
        g.UpdateDialysis(QStringLiteral("240103"), QStringLiteral("KS1519"));
        QCOMPARE(g.hDialysisNumber, QStringLiteral("D-0012"));
        g.checkdialysisfile(QStringLiteral("000789"));
        QCOMPARE(g.filenumber, QStringLiteral("F-1033"));
        g.CheckHemologbook();
        QCOMPARE(g.checkLogbook, QStringLiteral("1"));
        g.CheckHemoTBResult();
        QCOMPARE(g.checkTBResult, QStringLiteral("2"));
        g.strHemoRequesNum();
        QCOMPARE(g.strHnumber, QStringLiteral("KS1520"));
        Program& demoProgram = *demo.program;
        // The treatment record reads through a getter that returns the demo program's connection.
        hemodialysis::clsSaveTreatmentRecord record([&demoProgram]() -> db::Connection& { return program::connection(demoProgram); });
        record.UpdateDialysisTreatmentRecord(QStringLiteral("240101"), QStringLiteral("KS1518"));
        QCOMPARE(record.HospNum(), QStringLiteral("000123"));
        QCOMPARE(record.BFR(), QStringLiteral("300"));
        QVERIFY(demo.db().openRecordset(QStringLiteral("select count(*) as n from BILLING..tbCashCommunication"))
                    .number(QStringLiteral("n")) > 0);
    }

    // The audit writer and the component stay on the first sign-in's connection after a lock.
    void afterALockTheComponentKeepsTheFirstConnection()
    {
        // The first sign-in's shared connection, kept for comparison after CurrentUser is reset.
        const db::ConnectionPtr first = program::session(program()).SharedConnection;
        program::session(program()).CurrentUser.reset();
        // With no current user, the TB result count throws DbError, while the audit write and the
        // component's lookup still run on the connection they already hold.
        QVERIFY_THROWS_EXCEPTION(db::DbError, global().CheckHemoTBResult());
        global().SaveAuditTrail_UserLogFile(QStringLiteral("OC"), QStringLiteral("TEST01"), QStringLiteral("after lock"));
        program::components(program()).hemoMain->CheckRecordstatus(QStringLiteral("240101"), QStringLiteral("G1"));
        QCOMPARE(program::components(program()).hemoMain->Connection, first);
        // Exactly one audit row is written.
        QCOMPARE(count(db(), QStringLiteral("select count(*) as n from CLINICAL_AREA..tbUserLogs")), 1.0);
    }
};

QTEST_MAIN(TestHemoMembers)
#include "tst_hemo_members.moc"
