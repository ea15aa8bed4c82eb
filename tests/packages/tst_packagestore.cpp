// The package table as the program reads and writes it: the package class's loaders into the
// Post Charges and older assessment grids, its uncalled look-ups, the hemodialysis main
// component's package members and the breakdown of a posted package.
#include "charges/frmCharge_packages.h"
#include "packages/clsBuildPack.h"
#include "packages/frmListPackageCharges.h"
#include "platform/components/Components.h"
#include "platform/components/HemoMainComponent.h"
#include "platform/ui/FlexGrid.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/SharedState.h"
#include "packages/PackageGrids.h"
#include "support/Fixture.h"
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace testing;
using packages::BuildPack;
using packages::clsBuildPack;

namespace {

// Quantity and amount are QVariants so each is bound as given, here as whole numbers.
struct Item {
    const char *revenue, *item, *description;
    QVariant quantity, amount;
};

// Inserts one table row per item, every row repeating the package code, name, type and package
// amount; an empty list inserts nothing.
void addPackage(Fixture& f, const QVariant& code, const QVariant& name, const QString& type, const QList<Item>& items,
                const QVariant& amount = 1000)
{
    for (const Item& i : items)
        f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbhemopackage (PackageCode, PackageName, PackageType,"
                                      " PackageAmount, RevenueID, ItemID, ItemDescription, Quantity, Amount) values"
                                      " (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {code, name, type, amount, i.revenue, i.item, i.description, i.quantity, i.amount});
}

// A Post Charges entry grid as the window sets it up: twelve columns, the header row and the
// empty entry row.
std::unique_ptr<ui::FlexGrid> entryGrid(int rows = 2, int cols = 12)
{
    // packagetest::grid takes the column count first, so the arguments are swapped here.
    return packagetest::grid(cols, rows);
}

using packagetest::cells;

} // namespace

// Shares its name with the store test's class, but each file has its own QTEST_MAIN and moc file,
// so they build as separate test programs.
class TestPackageStore : public QObject {
    Q_OBJECT

private slots:
    void unitPriceText_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        // The price is the amount over the quantity, at most four decimals, with trailing zeros
        // dropped: 1500 / 3 gives 500 and 100 / 8 gives 12.5.
        QTest::newRow("whole") << "1500" << "3" << "500";
        QTest::newRow("half") << "100" << "8" << "12.5";
        QTest::newRow("the price column's four decimals") << "10" << "3" << "3.3333";
        // 1050.35 / 3 is 350.11666…, rounded a single time to 350.1167.
        QTest::newRow("rounded once") << "1050.35" << "3" << "350.1167";
        QTest::newRow("thousands comma") << "1,500" << "3" << "500";
        // The comma ends the reading when three digits do not follow it, so only 1 is read and 1 /
        // 3 gives 0.3333.
        QTest::newRow("comma not before three digits stops the number") << "1,50" << "3" << "0.3333";
        // Leading blanks are skipped and the reading stops at the first letter, giving 12.
        QTest::newRow("leading number") << " 12abc" << "1" << "12";
        QTest::newRow("no amount") << "" << "2" << "0";
        // A quantity of zero, or one that cannot be read, is taken as 1, so the price is the whole
        // amount.
        QTest::newRow("quantity zero divides by one") << "75" << "0" << "75";
        QTest::newRow("quantity unreadable divides by one") << "75" << "abc" << "75";
    }
    void unitPriceText()
    {
        QFETCH(QString, amount);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QCOMPARE(packages::UnitPriceText(amount, quantity), price);
    }

    // Checks the hemodialysis component's package members against the package table the fixture
    // starts with; per the count below it holds PK01, P0001 and P0002.
    void hemodialysisComponentAnswersForThePackageTable()
    {
        Fixture f(true);
        f.startAsNurse();
        components::clshemomain& hemo = *program::components(*f.program).hemoMain;
        hemo.PackType = QStringLiteral("0");
        // A name holding a quote is stored and read back unchanged.
        hemo.PackName = QStringLiteral("O'NEIL SET");
        hemo.PackAmount = QStringLiteral("0.00");
        QCOMPARE(hemo.PackType, QStringLiteral("0"));
        QCOMPARE(hemo.PackName, QStringLiteral("O'NEIL SET"));
        QVERIFY(hemo.IsPackageCode(QStringLiteral("P0001"), 0));
        // A trailing blank still matches P0001; a revenue code and an empty text do not.
        QVERIFY(hemo.IsPackageCode(QStringLiteral("P0001 "), 0));
        QVERIFY(!hemo.IsPackageCode(QStringLiteral("LB"), 0));
        QVERIFY(!hemo.IsPackageCode(QString(), 0));
        // P0002 is already in the table, so it is not new; P0099 is.
        QVERIFY(!hemo.IsNewPackageCode(QStringLiteral("P0002")));
        QVERIFY(hemo.IsNewPackageCode(QStringLiteral("P0099")));

        int listed = 0;
        // ViewPackageCode opens frmPackageCodes modally; the handler counts its grid rows less the
        // header row.
        f.host.onModal(QStringLiteral("frmPackageCodes"), [&](QWidget* w) {
            listed = child<ui::FlexGrid>(w, QStringLiteral("grdPackageCodes"))->Rows() - 1;
        });
        hemo.ViewPackageCode();
        QCOMPARE(listed, 3);   // PK01, P0001, P0002
    }

    void loadPackage_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QString>("description");
        // The three T1 lines fill rows 1 to 3 from the empty entry row, and a new empty row 4
        // makes five. Columns 1 to 10 read revenue, item, description, quantity, price (100 / 4 =
        // 25), amount, a blank, stock location, package code and package amount.
        QTest::newRow("fresh grid") << "fresh" << 5 << 1
                                    << QStringList{"KM", "PH1021", "Heparin", "4", "25", "100", "", "199", "T1", "900"}
                                    << "TEST SET";
        // Rows 1 and 2 hold entered codes and row 3 is empty, so the lines go in rows 3 to 5 and
        // the empty row 6 makes seven.
        QTest::newRow("two rows entered") << "two rows" << 7 << 3
                                          << QStringList{"KM", "PH1021", "Heparin", "4", "25", "100", "", "199", "T1", "900"}
                                          << "TEST SET";
        // After a first load of five rows, the second starts at row 4 and ends with eight rows.
        QTest::newRow("loaded twice") << "twice" << 8 << 4
                                      << QStringList{"KM", "PH1021", "Heparin", "4", "25", "100", "", "199", "T1", "900"}
                                      << "TEST SET";
        // T2 has a null name, read as an empty description, and its LB line gets no stock
        // location.
        QTest::newRow("null name") << "nulls" << 3 << 1
                                   << QStringList{"LB", "CBC", "Complete Blood Count", "1", "350", "350", "", "", "T2", "50"}
                                   << "";
    }
    void loadPackage()
    {
        QFETCH(QString, setup);
        QFETCH(int, rows);
        QFETCH(int, firstRow);
        QFETCH(QStringList, first);
        QFETCH(QString, description);
        Fixture f(true);
        f.startAsNurse();
        addPackage(f, "T1", "TEST SET", "1",
                   {{"KM", "PH1021", "Heparin", 4, 100}, {"KU", "CS0101", "IV Set", 0, 95}, {"OC", "OC0001", "Fee", 3, 10}}, 900);
        f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbhemopackage (PackageCode, PackageName, PackageType,"
                                      " PackageAmount, RevenueID, ItemID, ItemDescription, Quantity, Amount) values"
                                      " ('T2', null, '1', 50, 'LB', 'CBC', 'Complete Blood Count', 1, 350)"));
        // BuildPack answers one instance per program, as uncalledLookUps checks, so strDescription
        // holds the last load's name.
        clsBuildPack& pack = BuildPack(*f.program);
        auto g = entryGrid();
        QString code = QStringLiteral("T1");
        if (setup == QLatin1String("two rows")) {
            g->setRows(4);
            g->setTextMatrix(1, 1, QStringLiteral("LB"));
            g->setTextMatrix(2, 1, QStringLiteral("XR"));
        } else if (setup == QLatin1String("twice")) {
            // A first load fills the grid before the load under test.
            charges::AppendPackageLines(*g, pack.LoadPackage(code));
        } else if (setup == QLatin1String("nulls")) {
            code = QStringLiteral("T2");
        }
        // The package class answers the lines; Post Charges appends them to its own grid.
        charges::AppendPackageLines(*g, pack.LoadPackage(code));
        QCOMPARE(g->Rows(), rows);
        QCOMPARE(cells(*g, firstRow, 1, 10), first);
        QCOMPARE(pack.strDescription, description);
        // The hand-off answers the same name, with the lines, and touches no grid.
        const program::LoadedPackage loaded = program::handoffs().loadPackage(*f.program, code);
        QCOMPARE(loaded.name, description);
        QCOMPARE(loaded.lines.size(), code == QLatin1String("T1") ? 3 : 1);
        QCOMPARE(loaded.lines.first().packageCode, code);
        // Whatever the setup, the last row stays the empty entry row across columns 1 to 11.
        QVERIFY(cells(*g, g->Rows() - 1, 1, 11).join(QString()).isEmpty());
        if (setup == QLatin1String("two rows"))
            QCOMPARE(g->TextMatrix(2, 1), QStringLiteral("XR"));
        if (setup != QLatin1String("nulls")) {
            // Quantity 0 divides by 1; the stock location only for KM and KU, no carry-over.
            QCOMPARE(cells(*g, firstRow + 1, 4, 8), (QStringList{"0", "95", "95", "", "200"}));
            // The OC line gets no location; KU's 200 is not copied down into it.
            QCOMPARE(g->TextMatrix(firstRow + 2, 8), QString());
            // OC's amount 10 over quantity 3 gives 3.3333.
            QCOMPARE(g->TextMatrix(firstRow + 2, 5), QStringLiteral("3.3333"));
        }
    }

    void loadPackageBindsTheTypedText()
    {
        Fixture f(true);
        f.startAsNurse();
        // Code, name and description all hold quotes, so the load must pass these texts as values
        // to find the package.
        addPackage(f, "O'K", "QUOTE'S SET", "1", {{"LB", "CBC", "Patient's CBC", 1, 350}});
        auto g = entryGrid();
        charges::AppendPackageLines(*g, BuildPack(*f.program).LoadPackage(QStringLiteral("O'K")));
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("Patient's CBC"));
        QCOMPARE(BuildPack(*f.program).strDescription, QStringLiteral("QUOTE'S SET"));
        // A code written as a quoted condition is compared as plain text, matches no package and
        // adds no rows, leaving three.
        charges::AppendPackageLines(*g, BuildPack(*f.program).LoadPackage(QStringLiteral("x' or '1'='1")));
        QCOMPARE(g->Rows(), 3);
    }

    void uncalledLookUps()
    {
        Fixture f(true);
        f.startAsNurse();
        clsBuildPack& pack = BuildPack(*f.program);
        // Two calls give the same object.
        QVERIFY(&pack == &BuildPack(*f.program));
        QVERIFY(pack.CheckPackCode(QStringLiteral("P0001")));
        QVERIFY(!pack.CheckPackCode(QStringLiteral("P9")));
        QVERIFY(pack.ValidateCode(QStringLiteral("PK01")));
        QVERIFY(!pack.ValidateCode(QStringLiteral("'")));
        // GetLocationID answers whether the revenue code is known and sets LocationID: KU gives
        // 200, an unknown code answers false and leaves the old value, and LB answers true but
        // empties it.
        QVERIFY(pack.GetLocationID(QStringLiteral("KU")));
        QCOMPARE(pack.LocationID, QStringLiteral("200"));
        QVERIFY(!pack.GetLocationID(QStringLiteral("ZZ")));
        QCOMPARE(pack.LocationID, QStringLiteral("200"));
        QVERIFY(pack.GetLocationID(QStringLiteral("LB")));
        QCOMPARE(pack.LocationID, QString());
        // spUpdatePackage builds the call without running it; the sixth argument passed is not
        // used, TEST01 takes its place.
        const clsBuildPack::Call call = pack.spUpdatePackage("P1", "CBC", "LB", 1, 350.5, "ignored", "O'Brien test", "OLD",
                                                             "1", "SET", 1350.25);
        QCOMPARE(call.procedure, QStringLiteral("Hemodialysis..spDorvan_UpdatePackage"));
        QCOMPARE(call.args.size(), 11);
        QCOMPARE(call.args[5].toString(), QStringLiteral("TEST01"));
        // text() shows the procedure name, then each argument in single quotes, comma separated,
        // with numbers written shortest, as 1 and 350.5.
        QCOMPARE(call.text(), QStringLiteral("Hemodialysis..spDorvan_UpdatePackage 'P1','CBC','LB','1','350.5','TEST01',"
                                             "'O'Brien test','OLD','1','SET','1350.25'"));
        // Quantities and amounts go as numbers.
        QCOMPARE(call.args[3].typeId(), QMetaType::Double);
        QCOMPARE(call.args[10].typeId(), QMetaType::Double);
        // The build call carries ten arguments, one fewer than the update call.
        QCOMPARE(pack.spBuildPackage("P1", "CBC", "LB", 1, 350, "x", "D", "1", "N", 0).args.size(), 10);
    }

    void loadAssessPackage_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<QString>("code11");
        QTest::addColumn<QString>("message");
        // A1's three lines plus the trailing empty row give five; column 11 gets the package code
        // only when the package type is not 0.
        QTest::newRow("fresh grid") << "fresh" << 5 << 1 << "A1" << "";
        QTest::newRow("after two lines") << "lines" << 7 << 3 << "A1" << "";
        // The code typed in row 1 is replaced by the first line, so no extra row is left behind.
        QTest::newRow("after Clear, typed in line 1") << "clear" << 5 << 1 << "A1" << "";
        QTest::newRow("type 0 carries no code") << "nonhmo" << 5 << 1 << "" << "";
        // Loading starts at the grid's current row, so the lines go in rows 1 to 3 and the typed
        // XR and US move down to rows 4 and 5.
        QTest::newRow("typed above kept lines") << "above" << 7 << 1 << "A1" << "";
        // Once a package is loaded, loading another shows this message and leaves the grid as the
        // first load left it.
        QTest::newRow("second package refused") << "second" << 5 << 1 << "A1"
                                                << "You have already entered a package for this patient...";
        // A package with no lines loads nothing, leaving the load count at 0, and A1 then loads as
        // on a fresh grid.
        QTest::newRow("empty package then one") << "empty" << 5 << 1 << "A1" << "";
    }
    void loadAssessPackage()
    {
        QFETCH(QString, setup);
        QFETCH(int, rows);
        QFETCH(int, firstRow);
        QFETCH(QString, code11);
        QFETCH(QString, message);
        Fixture f(true);
        f.startAsNurse();
        const QString type = setup == QLatin1String("nonhmo") ? QStringLiteral("0") : QStringLiteral("1");
        addPackage(f, "A1", "ASSESS SET", type, {{"LB", "CBC", "CBC", 2, 50}, {"KM", "PH1021", "Heparin", 0, 170},
                                                 {"OC", "OC0001", "Fee", 1, 10}}, 230);
        addPackage(f, "B1", "OTHER SET", "1", {{"LB", "CREA", "Creatinine", 1, 280}});
        clsBuildPack& pack = BuildPack(*f.program);
        // Fourteen columns: column 0 takes a marker and columns 11 to 13 the package code, package
        // amount and name.
        auto g = entryGrid(2, 14);
        // Lines are loaded from the current row, so each setup places it before the load.
        g->setRow(1);
        if (setup == QLatin1String("lines")) {
            g->setRows(4);
            g->setTextMatrix(1, 1, QStringLiteral("XR"));
            g->setTextMatrix(2, 1, QStringLiteral("US"));
            g->setRow(3);
            g->setTextMatrix(3, 1, QStringLiteral("A1"));
        } else if (setup == QLatin1String("clear")) {
            g->setTextMatrix(1, 1, QStringLiteral("A1"));
        } else if (setup == QLatin1String("above")) {
            g->setRows(4);
            g->setTextMatrix(1, 1, QStringLiteral("A1"));
            g->setTextMatrix(2, 1, QStringLiteral("XR"));
            g->setTextMatrix(3, 1, QStringLiteral("US"));
        } else if (setup == QLatin1String("second")) {
            pack.LoadAssessPackage(*g, QStringLiteral("A1"));
            g->setRow(4);
            // The expected box text is registered before the refused load and compared afterwards
            // with what was shown.
            f.box.expect(message);
            pack.LoadAssessPackage(*g, QStringLiteral("B1"));
            QCOMPARE(f.box.texts(), QStringList{message});
            g->setRow(1);
        } else if (setup == QLatin1String("empty")) {
            pack.LoadAssessPackage(*g, QStringLiteral("NONE"));
            // Checked before A1 loads, so the empty package did not count.
            QCOMPARE(program::state<PackageSelection>(*f.program).PackageLoadCount, 0);
        }
        if (setup != QLatin1String("second"))
            pack.LoadAssessPackage(*g, QStringLiteral("A1"));
        QCOMPARE(g->Rows(), rows);
        // Unlike the Post Charges grid, this one shows the price before the quantity: 50 / 2 = 25,
        // then 2 and 50.
        QCOMPARE(cells(*g, firstRow, 0, 6), (QStringList{"*", "LB", "CBC", "CBC", "25", "2", "50"}));
        QCOMPARE(cells(*g, firstRow, 11, 13), (QStringList{code11, "230", "ASSESS SET"}));
        // Heparin with quantity 0: price 170 / 1 = 170, quantity 0, amount 170.
        QCOMPARE(cells(*g, firstRow + 1, 4, 6), (QStringList{"170", "0", "170"}));
        // After the accepted load and the refused one the count reads 2.
        QCOMPARE(program::state<PackageSelection>(*f.program).PackageLoadCount, setup == QLatin1String("second") ? 2 : 1);
        QVERIFY(cells(*g, g->Rows() - 1, 1, 13).join(QString()).isEmpty());
        if (setup == QLatin1String("lines"))
            QCOMPARE(cells(*g, 1, 1, 1) + cells(*g, 2, 1, 1), (QStringList{"XR", "US"}));
        if (setup == QLatin1String("above"))
            QCOMPARE(cells(*g, 4, 1, 1) + cells(*g, 5, 1, 1), (QStringList{"XR", "US"}));
        // The current row is back on the first loaded line.
        QCOMPARE(g->Row(), firstRow);
    }

    void breakdownShowsTheSlipsPackageLines()
    {
        Fixture f(true);
        f.startAsNurse();
        // Two charges on slip G100C under package P0001 for the breakdown to list.
        for (const char* item : {"CBC", "PH1021"})
            f.db().execute(QStringLiteral("insert into BILLING..tbBillCharges (RefNum, TransDate, HospNum, IdNum, RevenueID, ItemID,"
                                          " Description, Quantity, Amount, PackageID) values ('G100C', '2026-01-02 10:00:00',"
                                          " '000123', '123456', 'LB', ?, 'Line', 1, 100, 'P0001')"),
                           {QString::fromLatin1(item)});
        // Calls made while the fixture was set up are cleared, so only the breakdown's own call is
        // counted.
        f.server().clearCalls();
        int shownRows = -1;
        QString title, slip;
        // The handler copies what the window shows, then unloads it to end the modal display.
        f.host.onModal<packages::frmListPackageCharges>([&](packages::frmListPackageCharges* w) {
            shownRows = w->grdExams->Rows() - 1;
            title = w->lblExam->text();
            slip = w->txtRefNum->text();
            w->unload();
        });
        packages::ShowPackageBreakdown(*f.program, QStringLiteral("123456"), QStringLiteral("G100C"), QStringLiteral("P0001"),
                                       QStringLiteral("DIALYSIS SET"));
        QCOMPARE(f.server().calls().size(), 1);
        QCOMPARE(f.server().calls()[0].name, QStringLiteral("HEMODIALYSIS..spDorvan_GetPackageCharges"));
        // Only the id number, the slip and the package code go to the procedure; the hospital
        // number is not passed.
        QCOMPARE(f.server().calls()[0].args, (QVariantList{"123456", "G100C", "P0001"}));
        // The title joins code and name with a hyphen and a blank.
        QCOMPARE(title, QStringLiteral("P0001- DIALYSIS SET"));
        QCOMPARE(slip, QStringLiteral("G100C"));
        QCOMPARE(shownRows, 2);

        // Starting from a question mark shows that the handler really read an empty cell.
        QString firstCode = QStringLiteral("?");
        f.host.onModal<packages::frmListPackageCharges>([&](packages::frmListPackageCharges* w) {
            firstCode = w->grdExams->TextMatrix(1, 1);
            title = w->lblExam->text();
            w->unload();
        });
        packages::ShowPackageBreakdown(*f.program, QStringLiteral("123456"), QStringLiteral("G999C"), QStringLiteral("P0002"),
                                       QString());
        // With no name the title ends after the hyphen and blank, and the unknown slip lists no
        // code in row 1.
        QCOMPARE(title, QStringLiteral("P0002- "));
        QVERIFY(firstCode.isEmpty());
    }
};

QTEST_MAIN(TestPackageStore)
#include "tst_packagestore.moc"
