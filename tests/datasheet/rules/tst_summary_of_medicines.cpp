// The summary of medicines without a window: which lines the grid reads and the save that
// replaces an admission's lines in one transaction.
#include "SummaryLines.h"
#include "datasheet/rules/SummaryOfMedicines.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "support/core/DbHelpers.h"
#include "support/core/RulesFolder.h"
#include <QTest>

using namespace testing;
using namespace datasheet::chart;

namespace {

const QDateTime kSummaryNow(QDate(2026, 3, 4), QTime(9, 0));

} // namespace

class TestSummaryOfMedicines : public QObject {
    Q_OBJECT

    std::unique_ptr<RulesFolder> f;

    void saveLines(const QString& id, const QStringList& drugs)
    {
        for (int i = 0; i < drugs.size(); ++i)
            f->db().execute(QStringLiteral("insert into HEMODIALYSIS..tbhemosummarymeds (idnum, RowNum, DrugName) values (?, ?, ?)"),
                            {id, i + 1, drugs[i]});
    }
    QStringList savedDrugs(const QString& id) { return savedSummaryDrugs(f->db(), id); }

private slots:
    void init() { f = std::make_unique<RulesFolder>(kSummaryNow); }
    void cleanup() { f.reset(); }

    // An admission with saved lines reads them back; one without reads its list of drugs.
    void readLines_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("drugs");
        QTest::newRow("saved lines") << true << "Clinical_Area..spVelmor_LoadupdatedSummary" << QStringList{"SAVED A", "SAVED B"};
        QTest::newRow("list of drugs") << false << "Clinical_Area..spVelmor_ListOfDrugs" << QStringList{"CHARGED"};
    }
    void readLines()
    {
        QFETCH(bool, saved);
        QFETCH(QString, procedure);
        QFETCH(QStringList, drugs);
        saveLines(QStringLiteral("24001"), {QStringLiteral("SAVED A"), QStringLiteral("SAVED B")});
        insertRow(f->db(), QStringLiteral("BILLING..tbBillCharges"),
                  {{QStringLiteral("IdNum"), "24001"}, {QStringLiteral("RevenueID"), "PH"}, {QStringLiteral("ItemID"), "M1"},
                   {QStringLiteral("Description"), "CHARGED"}, {QStringLiteral("TransDate"), "2026-03-01 08:00:00.000"}});
        f->folder.server().clearCalls();
        const db::Recordset rs = ReadMedicationLines(*f->connection, saved, QStringLiteral("24001"));
        QStringList got;
        for (const QVariantList& row : rs.rows())
            got << row.value(rs.fieldIndex(QStringLiteral("DrugName"))).toString();
        QCOMPARE(got, drugs);
        QCOMPARE(callCount(f->folder.server(), procedure), 1);
    }

    // The save replaces the admission's lines (other admissions keep theirs), handing the store
    // the admission and columns 2 to 6 and 0 of each row, in order, on the caller's connection;
    // a refused line rolls everything back and the error reaches the caller.
    void save_data()
    {
        QTest::addColumn<QStringList>("newDrugs");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QStringList>("afterwards");
        QTest::newRow("replaced") << QStringList{"NEW 1", "NEW 2"} << false << QStringList{"NEW 1", "NEW 2"};
        QTest::newRow("emptied") << QStringList{} << false << QStringList{};
        QTest::newRow("refused line") << QStringList{"NEW 1", "BREAKS"} << true << QStringList{"OLD 1", "OLD 2"};
    }
    void save()
    {
        QFETCH(QStringList, newDrugs);
        QFETCH(bool, fails);
        QFETCH(QStringList, afterwards);
        saveLines(QStringLiteral("24001"), {QStringLiteral("OLD 1"), QStringLiteral("OLD 2")});
        saveLines(QStringLiteral("24002"), {QStringLiteral("OTHER")});
        f->db().execute(QStringLiteral("CREATE TRIGGER HEMODIALYSIS.failSave BEFORE INSERT ON tbhemosummarymeds"
                                       " WHEN NEW.DrugName = 'BREAKS' BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        QList<SummaryRow> rows;
        for (int i = 0; i < newDrugs.size(); ++i)
            rows << SummaryRow{QStringLiteral(" %1").arg(i + 1), QStringLiteral("24001"), QStringLiteral("03/01/2026"), newDrugs[i],
                               QStringLiteral("5 mg"), QStringLiteral("OD"), QStringLiteral("03/02/2026")};
        QList<QStringList> stored;
        bool ownConnection = true;
        const StoreSummaryLine store = [&](db::Connection& on, const QStringList& values) {
            ownConnection = ownConnection && &on == f->connection.get();
            stored << values;
            QVariantList args;
            for (const QString& v : values)
                args << v;
            on.callProcedure(QStringLiteral("Hemodialysis..spDorvan_SaveSummaryMeds"), args);
        };
        bool raised = false;
        try {
            SaveMedicationSummary(*f->connection, QStringLiteral("24001"), rows, store);
        } catch (const std::exception&) {
            raised = true;
        }
        QCOMPARE(raised, fails);
        QVERIFY(ownConnection);
        QCOMPARE(savedDrugs(QStringLiteral("24001")), afterwards);
        QCOMPARE(savedDrugs(QStringLiteral("24002")), QStringList{QStringLiteral("OTHER")});
        QCOMPARE(stored.size(), newDrugs.size());
        if (!stored.isEmpty())
            QCOMPARE(stored.first(), (QStringList{"24001", "03/01/2026", newDrugs.first(), "5 mg", "OD", "03/02/2026", " 1"}));
        QVERIFY(!f->connection->inTransaction());
    }
};

QTEST_GUILESS_MAIN(TestSummaryOfMedicines)
#include "tst_summary_of_medicines.moc"
