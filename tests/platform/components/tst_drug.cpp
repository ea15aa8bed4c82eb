// The drug component: item look-ups with and without a location, the generic names, the two
// pick lists and the stock-card line its callers tag afterwards.
#include "platform/components/CodeList.h"
#include "platform/components/Drug.h"
#include "platform/components/DrugList.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/FlexGrid.h"
#include "support/Fixture.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace testing;

namespace {

// Each test builds its own set: a fixture made with true, whose rows the look-ups below expect,
// and the three drug objects. Members are built in declaration order, so f already exists when the
// two lists are handed f.host, the host through which their windows open and are scripted.
struct Drugs {
    Fixture f{true};
    components::clsDrug drug;
    components::clsListDrugs drugs{f.host};
    components::clsListGeneric generics{f.host};
    // All three objects get the fixture's one connection string, so they read the rows a test
    // inserts through f.db() before calling them. The item object is set up with InitConnect, and
    // the two lists with InitConnection.
    Drugs()
    {
        drug.InitConnect(f.connectionString());
        drugs.InitConnection(f.connectionString());
        generics.InitConnection(f.connectionString());
    }
};

} // namespace

class TestDrug : public QObject {
    Q_OBJECT
private slots:
    // Columns: the item and location as typed, whether SearchDrug succeeds, the name and inactive
    // flag it must fill in, and the expected stock on hand. An onHand of -1 asks the test for the
    // total over every location, read from the table itself.
    void searchDrug_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inactive");
        QTest::addColumn<double>("onHand");
        QTest::newRow("at the pharmacy") << "PH1021" << "PH01" << true << "Ondansetron 8mg/4ml amp" << false << 120.0;
        // The code arrives padded with blanks and with no location; the look-up still finds the
        // item and reports the stock of all its locations together.
        QTest::newRow("no location: every location") << " PH1021 " << "" << true << "Ondansetron 8mg/4ml amp" << false << -1.0;
        // A known item with no stock at the location is still found; its stock on hand is 0, not a
        // failed look-up.
        QTest::newRow("not stocked at the location") << "PH1021" << "CS01" << true << "Ondansetron 8mg/4ml amp" << false << 0.0;
        QTest::newRow("inactive item") << "PH5120" << "" << true << "Cisplatin 50mg vial" << true << 0.0;
        // A code holding a single quote must give a plain "not found", not a broken statement.
        QTest::newRow("no such item") << "O'BRIEN" << "" << false << "" << false << 0.0;
    }
    void searchDrug()
    {
        QFETCH(QString, item);
        QFETCH(QString, location);
        QFETCH(bool, found);
        QFETCH(QString, name);
        QFETCH(bool, inactive);
        QFETCH(double, onHand);
        Drugs s;
        // A second location for PH1021, with 30 on hand. The row without a location has to add it
        // in, and the rows with a location have to leave it out.
        s.f.db().execute(QStringLiteral("insert into INVENTORY..tbinvent (ItemID, LocationID, OnHand) values ('PH1021', 'PH02', 30)"));
        QCOMPARE(s.drug.SearchDrug(item, location), found);
        // After a failed look-up the fields are not checked.
        if (!found)
            return;
        QCOMPARE(s.drug.DrugName, name);
        QCOMPARE(s.drug.Status, inactive);
        if (onHand < 0) {   // every location's stock together
            // The total is read back instead of hard-coded. Being above 150 shows that it holds
            // more than the pharmacy's 120 and the 30 just inserted.
            onHand = s.f.db().openRecordset(QStringLiteral("select sum(OnHand) as Total from INVENTORY..tbinvent where ItemID = 'PH1021'"))
                         .number(QStringLiteral("Total"));
            QVERIFY(onHand > 150);
        }
        QCOMPARE(s.drug.Invent.stockOnhand, onHand);
        // Both selling prices are filled on every found row, including the item with no stock at
        // its location and the inactive one.
        QVERIFY(!s.drug.Invent.SellingPriceIn.isEmpty() && !s.drug.Invent.SellingPriceOut.isEmpty());
    }

    void genericNames()
    {
        Drugs s;
        // search takes either a generic code or a generic name; the code G002 fills both the
        // generic name and its classification.
        QVERIFY(s.drug.Generic.search(QStringLiteral("G002")));
        QCOMPARE(s.drug.Generic.GenericName, QStringLiteral("PACLITAXEL"));
        QCOMPARE(s.drug.Generic.ClassificationName, QStringLiteral("ANTINEOPLASTIC"));
        // The name matches whatever its case, and a successful search replaces the classification
        // of the search before it.
        QVERIFY(s.drug.Generic.search(QStringLiteral("ondansetron")));
        QCOMPARE(s.drug.Generic.ClassificationName, QStringLiteral("ANTIEMETIC"));
        // A failed search returns false and leaves the fields of the last successful search in
        // place, which the next check relies on.
        QVERIFY(!s.drug.Generic.search(QStringLiteral("PARACETAMOL")));
        QCOMPARE(s.drug.Generic.GenericName, QStringLiteral("ONDANSETRON"));
    }

    // Both lists answer the chosen item's code, or "" when left without a choice; each shows
    // its window through the host it was given.
    void pickLists_data()
    {
        QTest::addColumn<bool>("byGeneric");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("choose");   // 0 cancels
        QTest::addColumn<int>("listed");
        QTest::addColumn<QString>("code");
        // listed counts the grid's data rows without its heading row. choose picks a grid row by
        // number, 1 being the first data row, so row 2 of the five listed here answers CS0410.
        QTest::newRow("drugs at a location") << false << "CS" << "CS01" << 2 << 5 << "CS0410";
        QTest::newRow("drugs, cancelled") << false << "CS" << "CS01" << 0 << 5 << "";
        QTest::newRow("generic names") << true << "D" << "" << 1 << 1 << "PH1150";
        // An empty text with a location still lists that location's six generic rows; choosing the
        // first answers PH5120.
        QTest::newRow("generic names at a location") << true << "" << "PH01" << 1 << 6 << "PH5120";
        QTest::newRow("generic, cancelled") << true << "PAC" << "" << 0 << 1 << "";
    }
    void pickLists()
    {
        QFETCH(bool, byGeneric);
        QFETCH(QString, text);
        QFETCH(QString, location);
        QFETCH(int, choose);
        QFETCH(int, listed);
        QFETCH(QString, code);
        Drugs s;
        // rows stays -1 only if the list window never opens, so the comparison with listed then
        // fails.
        int rows = -1;
        // The script is registered before ShowList so that it runs when the list window is shown.
        // It records how many rows were listed, then either cancels or selects the chosen row.
        s.f.host.onceModal<components::frmCodeList>([&](components::frmCodeList* list) {
            // Rows() counts the heading row too, hence the minus one.
            rows = list->grdList->Rows() - 1;
            if (choose == 0) {
                list->cmdCancel->click();
                return;
            }
            list->grdList->setRow(choose);
            list->cmdSelect->click();
        });
        QLineEdit box;
        box.setText(text);
        // The generic list is used through a clsListDrugs reference, so every row goes through the
        // same ShowList call.
        components::clsListDrugs& list = byGeneric ? static_cast<components::clsListDrugs&>(s.generics) : s.drugs;
        const QString chosen = list.ShowList(&box, false, location);
        QCOMPARE(rows, listed);
        QCOMPARE(chosen, code);
        // Exactly one modal window opens per call, and it is the code list.
        QCOMPARE(s.f.host.modalShown, QStringList{QStringLiteral("frmCodeList")});
    }

    // The stock-card line exists for the admission, item and reference once the call returns,
    // with the quantity and amount given, inside the caller's transaction.
    void appendStockCardLineIsFoundByTheTagLookUp()
    {
        Drugs s;
        db::Connection& c = s.f.db();
        // An invalid QVariant fills each position given no value.
        const QVariant omitted;
        // The charge the return cancels.
        c.execute(QStringLiteral("insert into BILLING..tbBillCharges (RefNum, TransDate, HospNum, IdNum, RevenueID, ItemID, Quantity,"
                                 " Amount) values ('G1601C', '2026-12-12 09:00:00.000', '000123', '240101', 'CS', 'CS0305', 2, 36)"));
        // The transaction starts after the charge is inserted, so only the stock-card line and its
        // read-back run inside it.
        db::Transaction t(c);
        // Values go by position. The second, third and fifth are the admission, item and reference
        // that the query below filters on. The sixth and eighth are the quantity -2 and amount -36
        // it reads back: the two units and the 36 of the charge above, taken back.
        s.drug.AppendStockCard(c, {"000123", "240101", "CS0305", QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)), "G1601C", -2.0, qint16(0), -36.0,
                                   "V001", "PRN", "", "CS01", "", "301", qint16(1), "CS", "CS", omitted, "D", omitted, omitted,
                                   "I", omitted, omitted, omitted, qint16(0)});
        // Isnull(PackageID,'') = '' treats a null package and an empty one alike, so the line is
        // found only if it carries no package.
        const db::Recordset rs = c.openRecordset(QStringLiteral(
            "Select SequenceNumber, Quantity, Amount From INVENTORY..tbInvStockcard Where IDNum = ? and ItemId = ? and RefNum = ?"
            " and Isnull(PackageID,'') = ''"), {"240101", "CS0305", "G1601C"});
        // Exactly one row: the call appends a single line for this admission, item and reference.
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.number(QStringLiteral("Quantity")), -2.0);
        QCOMPARE(rs.number(QStringLiteral("Amount")), -36.0);
        t.commit();
        // A list of only two values is refused by throwing db::DbError.
        const QVariantList tooFew{"000123", "240101"};
        QVERIFY_THROWS_EXCEPTION(db::DbError, s.drug.AppendStockCard(c, tooFew));
    }
};

QTEST_MAIN(TestDrug)
#include "tst_drug.moc"
