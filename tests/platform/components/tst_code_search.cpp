// The code-search component's address listing (kind 0).
#include "platform/components/AddressList.h"
#include "platform/components/Components.h"
#include "platform/ui/FlexGrid.h"
#include "support/Fixture.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace testing;

namespace {

struct Search {
    Fixture f;
    components::clsCodeSearch codeSearch{f.host};
    Search()
    {
        for (const QStringList& z : {QStringList{"2000", "SAN FERNANDO", "PAMPANGA"}, QStringList{"2009", "ANGELES CITY", "PAMPANGA"},
                                     QStringList{"2300", "TARLAC CITY", "TARLAC"}})
            f.db().execute(QStringLiteral("insert into BUILD_FILE..tbCoZipCode (ZipCode, Town, Province) values (?, ?, ?)"), {z[0], z[1], z[2]});
        codeSearch.Connection = db::Connection::open(f.connectionString());
        codeSearch.SearchMode = true;
    }
};

} // namespace

class TestCodeSearch : public QObject {
    Q_OBJECT
private slots:
    void exactZipCodeIsFoundAtOnce()
    {
        Search s;
        QVERIFY(s.codeSearch.SearchListing(QStringLiteral(" 2300 "), 0));
        QVERIFY(s.f.host.modalShown.isEmpty());
        QCOMPARE(s.codeSearch.AddressRecord.ResultCode, QStringLiteral("2300"));
        QCOMPARE(s.codeSearch.AddressRecord.Town, QStringLiteral("TARLAC CITY"));
        QCOMPARE(s.codeSearch.AddressRecord.Province, QStringLiteral("TARLAC"));
    }

    void partialTextOpensTheList()
    {
        Search s;
        s.f.host.onceModal<components::frmAddressList>([](components::frmAddressList* list) {
            QCOMPARE(list->txtSearch->text(), QStringLiteral("PAMP"));
            QCOMPARE(list->grdList->Rows(), 3);
            QCOMPARE(list->grdList->TextMatrix(0, 1), QStringLiteral("Zip Code"));
            // A new text lists again; Down arrow and Enter choose.
            list->txtSearch->clear();
            QTest::keyClicks(list->txtSearch, QStringLiteral("tar"));
            QTest::keyClick(list->txtSearch, Qt::Key_Return);
            QCOMPARE(list->grdList->Rows(), 2);
            QTest::keyClick(list->txtSearch, Qt::Key_Down);
            QTest::keyClick(list->grdList, Qt::Key_Return);
        });
        QVERIFY(s.codeSearch.SearchListing(QStringLiteral("PAMP"), 0));
        QCOMPARE(s.codeSearch.AddressRecord.ResultCode, QStringLiteral("2300"));
        QCOMPARE(s.codeSearch.AddressRecord.Town, QStringLiteral("TARLAC CITY"));
    }

    void cancelAndNoSearchModeFindNothing()
    {
        Search s;
        QVERIFY(s.codeSearch.SearchListing(QStringLiteral("2000"), 0));
        s.f.host.onceModal<components::frmAddressList>([](components::frmAddressList* list) {
            list->txtSearch->setText(QStringLiteral("NOWHERE"));
            QTest::keyClick(list->txtSearch, Qt::Key_Return);
            QVERIFY(!list->cmdSelect->isEnabled());
            QTest::keyClick(list, Qt::Key_Escape);
        });
        QVERIFY(!s.codeSearch.SearchListing(QString(), 0));
        QCOMPARE(s.codeSearch.AddressRecord.ResultCode, QStringLiteral("2000"));
        s.codeSearch.SearchMode = false;
        QVERIFY(!s.codeSearch.SearchListing(QStringLiteral("20"), 0));
        QCOMPARE(s.f.host.modalShown.size(), 1);
        QVERIFY(!s.codeSearch.SearchListing(QStringLiteral("2000"), 3));
    }
};

QTEST_MAIN(TestCodeSearch)
#include "tst_code_search.moc"
