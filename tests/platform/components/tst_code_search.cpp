// The code-search component: the address listing (kind 0) and the catalogue kinds 6, 18 and 29.
#include "platform/components/AddressList.h"
#include "platform/components/CodeList.h"
#include "platform/components/CodeSearch.h"
#include "platform/ui/FlexGrid.h"
#include "support/Fixture.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace testing;

namespace {

// Three zip codes are seeded, two in PAMPANGA and one in TARLAC. SearchMode is on, so a partial
// text opens the list instead of failing.
struct Search {
    Fixture f;
    components::clsCodeSearch codeSearch{f.host};
    Search()
    {
        // Each triple is bound positionally, as zip code, town and province.
        for (const QStringList& z : {QStringList{"2000", "SAN FERNANDO", "PAMPANGA"}, QStringList{"2009", "ANGELES CITY", "PAMPANGA"},
                                     QStringList{"2300", "TARLAC CITY", "TARLAC"}})
            f.db().execute(QStringLiteral("insert into BUILD_FILE..tbCoZipCode (ZipCode, Town, Province) values (?, ?, ?)"), {z[0], z[1], z[2]});
        codeSearch.Connection = db::Connection::open(f.connectionString());
        codeSearch.SearchMode = true;
    }
};

// The demo catalogues: diets, laboratory and X-ray examinations.
struct Catalogues {
    // The catalogue rows these tests expect come from the fixture built with true, not from
    // inserts here.
    Fixture f{true};
    components::clsCodeSearch codeSearch{f.host};
    Catalogues() { codeSearch.Connection = db::Connection::open(f.connectionString()); }
    // The record of the kind as "code|name|first rate|section".
    QString record(int kind) const
    {
        // Kind 6 joins three diet fields, kind 18 five lab fields, and any other kind the four
        // X-ray fields. For example, kind 18 for CREA gives "CREA|Creatinine|280|392|CHE".
        switch (kind) {
        case 6: return QStringList{codeSearch.DietRecord.ResultCode, codeSearch.DietRecord.Diet, codeSearch.DietRecord.remarks}.join('|');
        case 18: {
            const auto& r = codeSearch.LABExamRecord;
            return QStringList{r.ResultCode, r.LabExam, r.RateA, r.RateE, r.LabSectionID}.join('|');
        }
        default: {
            const auto& r = codeSearch.XRayExamRecord;
            return QStringList{r.ResultCode, r.XrayExam, r.RateA, r.RateE}.join('|');
        }
        }
    }
};

} // namespace

class TestCodeSearch : public QObject {
    Q_OBJECT
private slots:
    void exactZipCodeIsFoundAtOnce()
    {
        Search s;
        // The surrounding spaces do not stop an exact match, and no list is shown.
        QVERIFY(s.codeSearch.SearchListing(QStringLiteral(" 2300 "), 0));
        QVERIFY(s.f.host.modalShown.isEmpty());
        QCOMPARE(s.codeSearch.AddressRecord.ResultCode, QStringLiteral("2300"));
        QCOMPARE(s.codeSearch.AddressRecord.Town, QStringLiteral("TARLAC CITY"));
        QCOMPARE(s.codeSearch.AddressRecord.Province, QStringLiteral("TARLAC"));
    }

    void partialTextOpensTheList()
    {
        Search s;
        // The handler runs once the list opens. Three rows are two PAMPANGA matches plus a header
        // row, whose column 1 reads "Zip Code".
        s.f.host.onceModal<components::frmAddressList>([](components::frmAddressList* list) {
            QCOMPARE(list->txtSearch->text(), QStringLiteral("PAMP"));
            QCOMPARE(list->grdList->Rows(), 3);
            QCOMPARE(list->grdList->TextMatrix(0, 1), QStringLiteral("Zip Code"));
            // A new text lists again; Down arrow and Enter choose.
            list->txtSearch->clear();
            QTest::keyClicks(list->txtSearch, QStringLiteral("tar"));
            QTest::keyClick(list->txtSearch, Qt::Key_Return);
            // After "tar" and Return the grid is listed again as the header plus the single TARLAC
            // row.
            QCOMPARE(list->grdList->Rows(), 2);
            QTest::keyClick(list->txtSearch, Qt::Key_Down);
            QTest::keyClick(list->grdList, Qt::Key_Return);
        });
        QVERIFY(s.codeSearch.SearchListing(QStringLiteral("PAMP"), 0));
        QCOMPARE(s.codeSearch.AddressRecord.ResultCode, QStringLiteral("2300"));
        QCOMPARE(s.codeSearch.AddressRecord.Town, QStringLiteral("TARLAC CITY"));
    }

    // An exact code at once; a partial text in search mode opens the list narrowed to it, where
    // the user chooses or cancels; without search mode a partial text finds nothing.
    void catalogueKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("searchMode");
        QTest::addColumn<QString>("choice");   // "" the list must not open; "cancel"; else the row to choose
        QTest::addColumn<int>("listed");
        QTest::addColumn<QString>("record");
        QTest::newRow("diet by code") << 6 << " SOFT " << false << "" << 0 << "SOFT|SOFT DIET|Easy to chew and swallow";
        QTest::newRow("diet chosen") << 6 << "d" << true << "1" << 1 << "DM1800|DIABETIC DIET 1800 KCAL|Low sugar";
        QTest::newRow("diet list cancelled") << 6 << "d" << true << "cancel" << 1 << "";
        QTest::newRow("diet, no search mode") << 6 << "d" << false << "" << 0 << "";
        QTest::newRow("lab exam by code") << 18 << "CREA" << false << "" << 0 << "CREA|Creatinine|280|392|CHE";
        QTest::newRow("lab exam chosen") << 18 << "s" << true << "2" << 2 << "52|SGPT (ALT)|300|260|CC";
        QTest::newRow("X-ray by code") << 29 << "XR002" << false << "" << 0 << "XR002|CHEST PA AND LATERAL|780|1092";
        QTest::newRow("X-ray chosen by code prefix") << 29 << "XR00" << true << "2" << 5 << "XR001|CHEST PA|520|728";
        QTest::newRow("X-ray list cancelled") << 29 << "O'BRIEN" << true << "cancel" << 0 << "";
    }
    void catalogueKinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(bool, searchMode);
        QFETCH(QString, choice);
        QFETCH(int, listed);
        QFETCH(QString, record);
        Catalogues s;
        s.codeSearch.SearchMode = searchMode;
        // The count stays -1 unless the list opens, and Rows() - 1 leaves out the header row.
        int rows = -1;
        if (!choice.isEmpty())
            s.f.host.onceModal<components::frmCodeList>([&](components::frmCodeList* list) {
                rows = list->grdList->Rows() - 1;
                if (choice == QLatin1String("cancel")) {
                    list->cmdCancel->click();
                    return;
                }
                list->grdList->setRow(choice.toInt());
                list->cmdSelect->click();
            });
        // SearchListing returns true exactly when the row expects a record, and false for a
        // cancelled list or a miss outside search mode.
        QCOMPARE(s.codeSearch.SearchListing(text, kind), !record.isEmpty());
        QCOMPARE(s.f.host.modalShown.size(), choice.isEmpty() ? 0 : 1);
        // A listed value of 0 skips the count, as in the cancelled "O'BRIEN" row.
        if (!choice.isEmpty() && listed > 0)
            QCOMPARE(rows, listed);
        if (!record.isEmpty())
            QCOMPARE(s.record(kind), record);
    }

    void cancelAndNoSearchModeFindNothing()
    {
        Search s;
        // This exact search sets AddressRecord to 2000, and the calls that follow must leave it
        // unchanged.
        QVERIFY(s.codeSearch.SearchListing(QStringLiteral("2000"), 0));
        s.f.host.onceModal<components::frmAddressList>([](components::frmAddressList* list) {
            list->txtSearch->setText(QStringLiteral("NOWHERE"));
            QTest::keyClick(list->txtSearch, Qt::Key_Return);
            // Nothing matches "NOWHERE", so Select is disabled and Escape is the way out.
            QVERIFY(!list->cmdSelect->isEnabled());
            QTest::keyClick(list, Qt::Key_Escape);
        });
        QVERIFY(!s.codeSearch.SearchListing(QString(), 0));
        QCOMPARE(s.codeSearch.AddressRecord.ResultCode, QStringLiteral("2000"));
        s.codeSearch.SearchMode = false;
        QVERIFY(!s.codeSearch.SearchListing(QStringLiteral("20"), 0));
        // The count is still one because, without search mode, "20" opened no list.
        QCOMPARE(s.f.host.modalShown.size(), 1);
        // Kind 3 with a zip code that exists still finds nothing.
        QVERIFY(!s.codeSearch.SearchListing(QStringLiteral("2000"), 3));
    }
};

QTEST_MAIN(TestCodeSearch)
#include "tst_code_search.moc"
