// The package store's saves and removal, on a data folder alone.
#include "packages/rules/PackageStore.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "support/core/DataFolder.h"
#include <QTest>

using namespace testing;

namespace {

// Builds one call to the build procedure with ten arguments; only the code, the item and the
// package name vary, and the item also gives the description, so each line is told apart by the
// three fields stored() reads back.
packages::PackageCall line(const QString& code, const QString& item, const QString& name)
{
    return {QStringLiteral("Hemodialysis..spDorvan_BuildPackage"),
            {code, item, QStringLiteral("LB"), 1.0, 350.0, QStringLiteral("TEST01"), item + QStringLiteral(" exam"), QStringLiteral("1"),
             name, 700.0}};
}

// The stored lines as "code:item:name", in the order they were stored.
QStringList stored(db::Connection& c)
{
    QStringList lines;
    // Ordering by LineID gives the order of insertion, which is why replaced lines appear after
    // the packages left untouched.
    const db::Recordset rs =
        c.openRecordset(QStringLiteral("select PackageCode, ItemID, PackageName from HEMODIALYSIS..tbhemopackage order by LineID"));
    for (const QVariantList& row : rs.rows())
        lines << QStringLiteral("%1:%2:%3").arg(db::Recordset::toText(row.value(0)), db::Recordset::toText(row.value(1)),
                                                db::Recordset::toText(row.value(2)));
    return lines;
}

} // namespace

// Runs StorePackage and DeletePackage against a bare data folder, checking the stored rows and
// that no transaction stays open afterwards.
class TestPackageStore : public QObject {
    Q_OBJECT
private slots:
    // A new package is stored only under a free code; Add replaces the code's lines; the
    // other packages are left as they were.
    void storePackage_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QStringList>("after");
        // The kind travels through the data table as an int and is cast back to PackageStoreKind
        // when the call is made.
        const int build = int(packages::PackageStoreKind::Build), add = int(packages::PackageStoreKind::Add);
        QTest::newRow("new code") << build << "PK03" << true
                                  << QStringList{"PK01:CBC:OLD", "PK01:FBS:OLD", "PK02:CBC:OTHER", "PK03:CBC:NEW", "PK03:UA:NEW"};
        // Build under a code already stored answers false and writes nothing, so the table keeps
        // exactly the seeded lines.
        QTest::newRow("code taken: nothing written") << build << "PK01" << false
                                                     << QStringList{"PK01:CBC:OLD", "PK01:FBS:OLD", "PK02:CBC:OTHER"};
        // Add drops both old PK01 lines; the new ones get higher LineIDs and so follow PK02's
        // line.
        QTest::newRow("add replaces the code's lines") << add << "PK01" << true
                                                       << QStringList{"PK02:CBC:OTHER", "PK01:CBC:NEW", "PK01:UA:NEW"};
    }
    void storePackage()
    {
        QFETCH(int, kind);
        QFETCH(QString, code);
        QFETCH(bool, saved);
        QFETCH(QStringList, after);
        DataFolder f;
        // Seeds PK01 with two lines and PK02 with one before the call under test.
        packages::StorePackage(f.db(), QStringLiteral("PK01"), packages::PackageStoreKind::Build,
                               {line(QStringLiteral("PK01"), QStringLiteral("CBC"), QStringLiteral("OLD")),
                                line(QStringLiteral("PK01"), QStringLiteral("FBS"), QStringLiteral("OLD"))});
        packages::StorePackage(f.db(), QStringLiteral("PK02"), packages::PackageStoreKind::Build,
                               {line(QStringLiteral("PK02"), QStringLiteral("CBC"), QStringLiteral("OTHER"))});
        QCOMPARE(packages::StorePackage(f.db(), code, packages::PackageStoreKind(kind),
                                        {line(code, QStringLiteral("CBC"), QStringLiteral("NEW")),
                                         line(code, QStringLiteral("UA"), QStringLiteral("NEW"))}),
                 saved);
        QCOMPARE(stored(f.db()), after);
        // Checked whether the save succeeded or was refused.
        QVERIFY(!f.db().inTransaction());
    }

    // A line that fails rolls back the whole save, the removal of the old lines included.
    void failedLineRollsBack()
    {
        DataFolder f;
        packages::StorePackage(f.db(), QStringLiteral("PK01"), packages::PackageStoreKind::Build,
                               {line(QStringLiteral("PK01"), QStringLiteral("CBC"), QStringLiteral("OLD"))});
        // The long item is expected to make the store raise DbError on this second line, as the
        // throw check below requires.
        packages::PackageCall tooLong = line(QStringLiteral("PK01"), QStringLiteral("ITEMCODE-TOO-LONG"), QStringLiteral("NEW"));
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 packages::StorePackage(f.db(), QStringLiteral("PK01"), packages::PackageStoreKind::Add,
                                                        {line(QStringLiteral("PK01"), QStringLiteral("UA"), QStringLiteral("NEW")),
                                                         tooLong}));
        // The UA line written before the failure is gone and the CBC line that Add removed is
        // back.
        QCOMPARE(stored(f.db()), QStringList{"PK01:CBC:OLD"});
        QVERIFY(!f.db().inTransaction());
    }

    // Removing a package takes all of its lines and leaves the other packages'.
    void deletePackage()
    {
        DataFolder f;
        // Rows are inserted directly; the doubled quote stores the code O'PK, so deletion is also
        // tried on a code that holds a quote.
        f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbhemopackage (PackageCode, PackageName, RevenueID, ItemID, Amount)"
                                      " values ('PK01', 'DIALYSIS', 'LB', 'CBC', 350), ('PK01', 'DIALYSIS', 'XR', 'CXR', 520),"
                                      " ('O''PK', 'QUOTED', 'LB', 'FBS', 99), ('PK02', 'OTHER', 'LB', 'CBC', 350)"));
        packages::DeletePackage(f.db(), QStringLiteral("PK01"));
        QCOMPARE(stored(f.db()), (QStringList{"O'PK:FBS:QUOTED", "PK02:CBC:OTHER"}));
        packages::DeletePackage(f.db(), QStringLiteral("O'PK"));
        QCOMPARE(stored(f.db()), QStringList{"PK02:CBC:OTHER"});
        // A code with no lines removes nothing and raises no error.
        packages::DeletePackage(f.db(), QStringLiteral("NOSUCH"));
        QCOMPARE(stored(f.db()), QStringList{"PK02:CBC:OTHER"});
    }
};

QTEST_MAIN(TestPackageStore)
#include "tst_package_store.moc"
