// The hemodialysis treatment record: its 203 fields, its save through one procedure call and its
// load back by admission and request number, on a connection as the program opens one.
#include "hemodialysis/rules/clsSaveTreatmentRecord.h"
#include "hospitaldb/Registry.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "support/core/DataFolder.h"
#include "support/core/DbHelpers.h"
#include <QTest>
#include <functional>

using namespace testing;
using hemodialysis::clsSaveTreatmentRecord;

namespace {

using Getter = std::function<QString(const clsSaveTreatmentRecord&)>;
using Setter = std::function<void(clsSaveTreatmentRecord&, const QString&)>;
// Pairs one field's name with calls to its named read and write, so a test can walk every field by
// position instead of naming each accessor.
struct Accessors {
    QString name;
    Getter get;
    Setter set;
};

// Every field's named read and write, in field order.
const QList<Accessors>& accessors()
{
    // Built once, on the first call. The field macro expands ACCESSORS once per field: #name gives
    // the row's text, and the two lambdas call r.name() and r.setname(v). Index i holds position
    // i+1, and roundTrip checks that alignment against field(position) and the sent arguments.
    static const QList<Accessors> list{
#define ACCESSORS(name) \
    {QStringLiteral(#name), [](const clsSaveTreatmentRecord& r) { return r.name(); }, \
     [](clsSaveTreatmentRecord& r, const QString& v) { r.set##name(v); }},
        HEMO_TREATMENT_RECORD_FIELDS(ACCESSORS)
#undef ACCESSORS
    };
    return list;
}

// A distinct text for each position that carries the position: quotes, blanks at both ends,
// non-ASCII letters and one long text among them.
QString valueFor(int position)
{
    // The "position:name" prefix makes each text unique and shows where a misplaced value came
    // from. For example, position 20 gives "20:BFR", and because 20 % 4 == 0 it becomes "20:BFR
    // O'Brien's 'quoted'".
    const QString base = QStringLiteral("%1:%2").arg(position).arg(clsSaveTreatmentRecord::fieldName(position));
    // Tested before the switch, so this long text gets none of the other decorations.
    if (position == 29)   // PhysiciansOrders
        return base + QStringLiteral(" ") + QString(3000, QLatin1Char('x'));
    // The remainder cycles the hard cases. For example, position 1 gives "  1:HospNum  " (blanks
    // must survive), position 2 gives IdNum with non-ASCII letters, and position 3 gives a plain
    // "3:RequestNum". So the key used for loads is both non-ASCII and plain.
    switch (position % 4) {
    case 0: return base + QStringLiteral(" O'Brien's 'quoted'");
    case 1: return QStringLiteral("  ") + base + QStringLiteral("  ");
    case 2: return base + QStringLiteral(" Peña – 腎臓");
    default: return base;
    }
}

} // namespace

// initTestCase makes one full save and one load, and argumentOrder, roundTrip and the
// procedure-order test share their results. The other tests build their own records on the same
// user connection and database.
class TestTreatmentRecord : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolder> m_fixture;
    // Opened in initTestCase and read through userConnection. Any record must be gone before this
    // is reset.
    db::ConnectionPtr m_user;
    // Filled only by loading the key written in initTestCase, so every value it holds came from
    // the stored row.
    std::unique_ptr<clsSaveTreatmentRecord> m_loaded;
    // The arguments the server recorded for that single save, in call order.
    QVariantList m_sent;

    // The user's connection, asked for by each save and load.
    clsSaveTreatmentRecord::ConnectionSource userConnection()
    {
        // Dereferences m_user at each save or load, not when the source is made, so m_user must be
        // open by the first call.
        return [this]() -> db::Connection& { return *m_user; };
    }

    // A record with every field given its own text through its named write, saved.
    void saveFullRecord(const QString& idNum, const QString& requestNum)
    {
        // The loop also writes IdNum and RequestNum, and the next two lines then replace them so
        // the row is stored under the caller's key.
        clsSaveTreatmentRecord record(userConnection());
        for (int i = 0; i < accessors().size(); ++i)
            accessors()[i].set(record, valueFor(i + 1));
        record.setIdNum(idNum);
        record.setRequestNum(requestNum);
        record.SaveDialysisTreatmentRecord();
    }

    // Inserts straight into the table without the save procedure. Columns missing from the map get
    // the table's defaults.
    void seedRow(const QVariantMap& values) { insertRow(m_fixture->db(), QStringLiteral("HEMODIALYSIS..tbHemodialysisResultEntry"), values); }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<DataFolder>();
        // The connection comes from the folder, so the folder must exist first.
        m_user = m_fixture->openConnection();
        clsSaveTreatmentRecord record(userConnection());
        for (int i = 0; i < accessors().size(); ++i)
            accessors()[i].set(record, valueFor(i + 1));
        // Clearing just before the save means calls() holds only what this one save sent.
        m_fixture->server().clearCalls();
        record.SaveDialysisTreatmentRecord();
        const auto calls = m_fixture->server().calls();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].name, QStringLiteral("Hemodialysis..spDorvan_SaveHemodialysisTreatMentRecord"));
        // Kept for the later tests, which read it after initTestCase returns.
        m_sent = calls[0].args;
        // A fresh record, so nothing the save set can leak into the load. The key passed is the
        // IdNum and RequestNum text the loop above wrote.
        m_loaded = std::make_unique<clsSaveTreatmentRecord>(userConnection());
        m_loaded->UpdateDialysisTreatmentRecord(valueFor(2), valueFor(3));
    }

    void cleanupTestCase()
    {
        // Released in reverse order of creation: the record before the connection it reads, and
        // the connection before its folder.
        m_loaded.reset();
        m_user.reset();
        m_fixture.reset();
    }

    // The call's fixed places.
    void argumentOrder()
    {
        // One argument per field, matching the field-name count checked next.
        QCOMPARE(m_sent.size(), 203);
        QCOMPARE(clsSaveTreatmentRecord::fieldNames().size(), 203);
        QCOMPARE(clsSaveTreatmentRecord::fieldName(1), QStringLiteral("HospNum"));
        QCOMPARE(clsSaveTreatmentRecord::fieldName(2), QStringLiteral("IdNum"));
        QCOMPARE(clsSaveTreatmentRecord::fieldName(3), QStringLiteral("RequestNum"));
        QCOMPARE(clsSaveTreatmentRecord::fieldName(7), QStringLiteral("ResultDate"));
        QCOMPARE(clsSaveTreatmentRecord::fieldName(8), QStringLiteral("UserId"));
        QCOMPARE(clsSaveTreatmentRecord::fieldName(20), QStringLiteral("BFR"));
        QCOMPARE(clsSaveTreatmentRecord::fieldName(35), QStringLiteral("Bfr1"));
        QCOMPARE(clsSaveTreatmentRecord::fieldName(51), QStringLiteral("TIMETIME1"));
        QCOMPARE(clsSaveTreatmentRecord::fieldName(129), QStringLiteral("HeartRhythRegular"));
        QCOMPARE(clsSaveTreatmentRecord::fieldName(201), QStringLiteral("PDEvalDcrOThers"));
        QCOMPARE(clsSaveTreatmentRecord::fieldName(203), QStringLiteral("PDEvalNurse"));
        // Checking the first and last arguments catches a shift of the whole list by one place.
        QCOMPARE(m_sent.first().toString(), valueFor(1));
        QCOMPARE(m_sent.last().toString(), valueFor(203));
    }

    // Every field: written by name, sent in its place, stored in its column, loaded into a fresh
    // record and read back by name and by position, unchanged.
    void roundTrip_data()
    {
        QTest::addColumn<int>("position");
        // One data row per field, named after it and carrying its 1-based position.
        for (int i = 0; i < accessors().size(); ++i)
            QTest::newRow(qPrintable(accessors()[i].name)) << i + 1;
    }
    void roundTrip()
    {
        QFETCH(int, position);
        const QString expected = valueFor(position);
        const Accessors& a = accessors()[position - 1];
        // The same expected text is checked four ways: the argument sent, the named read, the
        // positional read, and the stored column.
        QCOMPARE(m_sent[position - 1].toString(), expected);
        QCOMPARE(a.get(*m_loaded), expected);
        QCOMPARE(m_loaded->field(position), expected);
        // The column name is put into the text, while the key values are bound as parameters.
        const db::Recordset column = m_fixture->db().openRecordset(
            QStringLiteral("select %1 from HEMODIALYSIS..tbHemodialysisResultEntry where IdNum = ? and RequestNum = ?").arg(a.name),
            {valueFor(2), valueFor(3)});
        QCOMPARE(column.text(a.name), expected);
    }

    // The stand-in keeps its own list of the record's columns (it includes no subsystem): its
    // save procedure takes the fields in their order, and its table holds them, in that order,
    // ahead of the dialysis sheet's own columns.
    void theStandInTakesTheFieldsInTheirOrder()
    {
        QStringList expected;
        // Each declared parameter is expected to be the field name with an '@' in front, in field
        // order.
        for (const QString& name : clsSaveTreatmentRecord::fieldNames())
            expected << QLatin1Char('@') + name;
        const hospitaldb::ProcedureEntry* save = hospitaldb::Registry::instance().findProcedure(
            QStringLiteral("Hemodialysis..spDorvan_SaveHemodialysisTreatMentRecord"), QStringLiteral("HEMODIALYSIS"));
        // Stops here if the procedure is not registered, before it is dereferenced.
        QVERIFY(save);
        QStringList declared;
        for (const hospitaldb::Param& p : save->params)
            declared << p.name;
        QCOMPARE(declared, expected);
        const db::Recordset row = m_fixture->db().openRecordset(
            QStringLiteral("select * from HEMODIALYSIS..tbHemodialysisResultEntry where IdNum = ? and RequestNum = ?"),
            {valueFor(2), valueFor(3)});
        // The row written by initTestCase must be there.
        QVERIFY(!row.eof());
        // Only the leading FieldCount columns are compared; the table's columns after them are not
        // the record's.
        QCOMPARE(row.fieldNames().mid(0, clsSaveTreatmentRecord::FieldCount), clsSaveTreatmentRecord::fieldNames());
    }

    // Writing one field leaves its like-named neighbours alone.
    void likeNamedFieldsAreApart()
    {
        clsSaveTreatmentRecord r(userConnection());
        r.setBfr1(QStringLiteral("b1"));
        r.setTIMETIME1(QStringLiteral("tt1"));
        // BFR (position 20) and Bfr1 (position 35) differ only in case. Time1 is written after
        // TIMETIME1 and must not overwrite it.
        r.setBFR(QStringLiteral("300"));
        r.setTime1(QStringLiteral("08:00"));
        QCOMPARE(r.Bfr1(), QStringLiteral("b1"));
        QCOMPARE(r.TIMETIME1(), QStringLiteral("tt1"));
        // Clearing position 20 by number must empty BFR only and leave Bfr1 set.
        r.setField(20, QString());
        QCOMPARE(r.BFR(), QString());
        QCOMPARE(r.Bfr1(), QStringLiteral("b1"));
    }

    // A new record starts with all 203 fields empty. Its save sends empty text for each one, never
    // a null.
    void emptyRecordSendsEmptyTexts()
    {
        clsSaveTreatmentRecord r(userConnection());
        for (int n = 1; n <= 203; ++n)
            QVERIFY(r.field(n).isEmpty());
        m_fixture->server().clearCalls();
        r.SaveDialysisTreatmentRecord();
        // calls() was cleared just before, so last() is this save.
        const QVariantList args = m_fixture->server().calls().last().args;
        QCOMPARE(args.size(), 203);
        for (const QVariant& v : args) {
            QVERIFY(!v.isNull());
            QCOMPARE(v.toString(), QString());
        }
    }

    // A second save of the same admission and request replaces the record's values.
    void secondSaveReplacesTheRecord()
    {
        // Writes every field under 240900/KS900. The second record then sets only the key and
        // PDEvalNurse.
        saveFullRecord(QStringLiteral("240900"), QStringLiteral("KS900"));
        clsSaveTreatmentRecord again(userConnection());
        again.setIdNum(QStringLiteral("240900"));
        again.setRequestNum(QStringLiteral("KS900"));
        again.setPDEvalNurse(QStringLiteral("N0003"));
        again.SaveDialysisTreatmentRecord();
        // count(*) comes back as a number, so one row compares as 1.0. One row means the second
        // save replaced the first rather than adding another.
        QCOMPARE(m_fixture->db().openRecordset(QStringLiteral("select count(*) as n from HEMODIALYSIS..tbHemodialysisResultEntry"
                                                              " where IdNum = '240900'")).number(QStringLiteral("n")),
                 1.0);
        clsSaveTreatmentRecord loaded(userConnection());
        loaded.UpdateDialysisTreatmentRecord(QStringLiteral("240900"), QStringLiteral("KS900"));
        QCOMPARE(loaded.PDEvalNurse(), QStringLiteral("N0003"));
        // HospNum was set by the first save, so an empty value here shows the whole row was
        // replaced, not merged.
        QCOMPARE(loaded.HospNum(), QString());
    }

    // What a load finds: no row, nulls, another request, two rows.
    void load_data()
    {
        QTest::addColumn<QString>("requestNum");
        QTest::addColumn<QString>("bath");
        QTest::addColumn<QString>("nurse");
        // If no row is found, the values set before the load stay as they were.
        QTest::newRow("no row keeps the earlier values") << QStringLiteral("KS404") << QStringLiteral("earlier bath")
                                                        << QStringLiteral("earlier nurse");
        // KS502 exists only under admission 240501, so the load must match both IdNum and
        // RequestNum.
        QTest::newRow("another request of the admission is not loaded")
            << QStringLiteral("KS502") << QStringLiteral("earlier bath") << QStringLiteral("earlier nurse");
        QTest::newRow("nulls read as empty text") << QStringLiteral("KS500") << QString() << QStringLiteral("N0001");
        // KS501 has two rows, and the load keeps the values of the one inserted first.
        QTest::newRow("two rows: the first") << QStringLiteral("KS501") << QStringLiteral("first") << QStringLiteral("N0001");
    }
    void load()
    {
        QFETCH(QString, requestNum);
        QFETCH(QString, bath);
        QFETCH(QString, nurse);
        // A function-local static, so the four rows go into the shared database once, not once per
        // data row.
        static bool seeded = false;
        if (!seeded) {
            seeded = true;
            seedRow({{QStringLiteral("IdNum"), QStringLiteral("240500")}, {QStringLiteral("RequestNum"), QStringLiteral("KS500")},
                     {QStringLiteral("Bath"), QVariant()}, {QStringLiteral("PDEvalNurse"), QStringLiteral("N0001")}});
            seedRow({{QStringLiteral("IdNum"), QStringLiteral("240500")}, {QStringLiteral("RequestNum"), QStringLiteral("KS501")},
                     {QStringLiteral("Bath"), QStringLiteral("first")}, {QStringLiteral("PDEvalNurse"), QStringLiteral("N0001")}});
            seedRow({{QStringLiteral("IdNum"), QStringLiteral("240500")}, {QStringLiteral("RequestNum"), QStringLiteral("KS501")},
                     {QStringLiteral("Bath"), QStringLiteral("second")}, {QStringLiteral("PDEvalNurse"), QStringLiteral("N0002")}});
            seedRow({{QStringLiteral("IdNum"), QStringLiteral("240501")}, {QStringLiteral("RequestNum"), QStringLiteral("KS502")},
                     {QStringLiteral("Bath"), QStringLiteral("other admission")}});
        }
        clsSaveTreatmentRecord r(userConnection());
        r.setBath(QStringLiteral("earlier bath"));
        r.setPDEvalNurse(QStringLiteral("earlier nurse"));
        // The key is passed as named variables, so the checks below show the load does not change
        // its arguments.
        QString idNum = QStringLiteral("240500");
        const QString keptRequest = requestNum;
        r.UpdateDialysisTreatmentRecord(idNum, requestNum);
        QCOMPARE(r.Bath(), bath);
        QCOMPARE(r.PDEvalNurse(), nurse);
        QCOMPARE(idNum, QStringLiteral("240500"));
        QCOMPARE(requestNum, keptRequest);
    }

    // A save the server refuses leaves no row and reaches the caller.
    void refusedSaveLeavesNoRow()
    {
        // The trigger aborts any insert whose PDEvalNurse is 'REFUSE', so the server refuses this
        // save.
        m_fixture->db().execute(QStringLiteral(
            "CREATE TRIGGER HEMODIALYSIS.refuseRecord BEFORE INSERT ON tbHemodialysisResultEntry"
            " WHEN NEW.PDEvalNurse = 'REFUSE' BEGIN SELECT RAISE(ABORT, 'record refused'); END"));
        clsSaveTreatmentRecord r(userConnection());
        r.setIdNum(QStringLiteral("240777"));
        r.setRequestNum(QStringLiteral("KS777"));
        r.setPDEvalNurse(QStringLiteral("REFUSE"));
        // The refusal must reach the caller as a DbError, and the count that follows shows no row
        // was left.
        QVERIFY_THROWS_EXCEPTION(db::DbError, r.SaveDialysisTreatmentRecord());
        QCOMPARE(m_fixture->db().openRecordset(QStringLiteral("select count(*) as n from HEMODIALYSIS..tbHemodialysisResultEntry"
                                                              " where IdNum = '240777'")).number(QStringLiteral("n")),
                 0.0);
        // Removed so the shared database takes later inserts again.
        m_fixture->db().execute(QStringLiteral("DROP TRIGGER HEMODIALYSIS.refuseRecord"));
    }

    // A load that fails at a column keeps the fields read before it and no others.
    void loadStopsAtAMissingColumn()
    {
        // A database of its own whose table lacks one column before anyone reads it.
        DataFolder f;
        // Uses a separate folder so m_fixture's table keeps all its columns. The dropped column is
        // position 189.
        f.db().execute(QStringLiteral("ALTER TABLE HEMODIALYSIS.tbHemodialysisResultEntry DROP COLUMN PDEvalEPO"));
        QStringList columns;
        QVariantList values;
        // Position 189 is skipped, leaving 202 columns. The 202 placeholders are one "?" plus 201
        // repeats of ", ?".
        for (int n = 1; n <= 203; ++n)
            if (n != 189) {
                columns << clsSaveTreatmentRecord::fieldName(n);
                values << valueFor(n);
            }
        // Indexes 1 and 2 hold positions 2 and 3, IdNum and RequestNum, which are replaced with
        // the key loaded below.
        values[1] = QStringLiteral("240888");
        values[2] = QStringLiteral("KS888");
        f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbHemodialysisResultEntry (%1) values (?%2)")
                           .arg(columns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(201)),
                       values);
        const db::ConnectionPtr user = f.openConnection();
        // Captures user by reference; user is declared first, so it outlives r.
        clsSaveTreatmentRecord r([&user]() -> db::Connection& { return *user; });
        // "before" marks every field the load does not reach.
        for (int n = 1; n <= 203; ++n)
            r.setField(n, QStringLiteral("before"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, r.UpdateDialysisTreatmentRecord(QStringLiteral("240888"), QStringLiteral("KS888")));
        // Fields are read in position order and each is stored as it is read. So position 188
        // holds the row's value, while 189 and everything after it, up to PDEvalNurse at 203, keep
        // "before".
        QCOMPARE(r.field(188), valueFor(188));
        QCOMPARE(r.PDEvalAccessText(), valueFor(188));
        QCOMPARE(r.PDEvalEPO(), QStringLiteral("before"));
        QCOMPARE(r.PDEvalNurse(), QStringLiteral("before"));
    }
};

// Runs the private slots in the order they are declared, with initTestCase first. Each _data
// function supplies the rows for the slot it names.
QTEST_MAIN(TestTreatmentRecord)
#include "tst_treatment_record.moc"
