// The entry grids' doctor's-fee look-up, without a window: the line a found doctor makes, and
// the code search's doctors' listing as its finder.
#include "pricing/rules/DoctorFee.h"
#include <QTest>

namespace {

// Stands in for the code search: the doctors it holds, the texts and kinds it was asked for.
struct FakeCodeSearch {
    struct Record {
        QString ResultCode, FirstName, LastName, MiddleName;
    };
    QHash<QString, Record> doctors;
    QStringList asked;
    bool SearchMode = false;
    Record DoctorRecord;
    bool SearchListing(const QString& text, int kind)
    {
        asked << QStringLiteral("%1:%2").arg(kind).arg(text);
        if (!doctors.contains(text))
            return false;
        DoctorRecord = doctors.value(text);
        return true;
    }
};

} // namespace

class TestDoctorFee : public QObject {
    Q_OBJECT
private slots:
    void lookup_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line");   // "code|description", or "none"
        QTest::newRow("exact code") << "D001" << "D001|(PF) DR. REYES, MARIA";
        // The search decides what a typed text finds (here a name chosen from the list): the line
        // carries the doctor's code, not the text typed.
        QTest::newRow("chosen from the list") << "rey" << "D001|(PF) DR. REYES, MARIA";
        QTest::newRow("apostrophe and middle name") << "D002" << "D002|(PF) DR. O'BRIEN, PATRICK";
        QTest::newRow("text passed as typed, blanks kept") << " D001" << "none";
        QTest::newRow("not found") << "NOSUCH" << "none";
    }
    void lookup()
    {
        QFETCH(QString, typed);
        QFETCH(QString, line);
        FakeCodeSearch search;
        search.doctors.insert(QStringLiteral("D001"), {QStringLiteral("D001"), QStringLiteral("MARIA"), QStringLiteral("REYES"), {}});
        search.doctors.insert(QStringLiteral("rey"), {QStringLiteral("D001"), QStringLiteral("MARIA"), QStringLiteral("REYES"), {}});
        search.doctors.insert(QStringLiteral("D002"),
                              {QStringLiteral("D002"), QStringLiteral("PATRICK"), QStringLiteral("O'BRIEN"), QStringLiteral("X")});
        const std::optional<pricing::DoctorFeeLine> fee = pricing::LookupDoctorFee(typed, pricing::DoctorsListing(search));
        QCOMPARE(fee ? fee->code + QLatin1Char('|') + fee->description : QStringLiteral("none"), line);
        // One search of the doctors' listing (kind 1) for the text as typed.
        QCOMPARE(search.asked, QStringList{QStringLiteral("1:") + typed});
    }

    // Through the code search: the search is put in its search mode before its listing is asked;
    // without a search nothing is found.
    void throughCodeSearch()
    {
        FakeCodeSearch search;
        search.doctors.insert(QStringLiteral("D001"), {QStringLiteral("D001"), QStringLiteral("MARIA"), QStringLiteral("REYES"), {}});
        const std::optional<pricing::DoctorFeeLine> fee = pricing::SearchDoctorFee(&search, QStringLiteral("D001"));
        QVERIFY(fee);
        QCOMPARE(fee->description, QStringLiteral("(PF) DR. REYES, MARIA"));
        QVERIFY(search.SearchMode);
        QCOMPARE(search.asked, QStringList{QStringLiteral("1:D001")});
        QVERIFY(!pricing::SearchDoctorFee(static_cast<FakeCodeSearch*>(nullptr), QStringLiteral("D001")));
    }

    void withoutFinder()
    {
        QVERIFY(!pricing::LookupDoctorFee(QStringLiteral("D001"), {}));
    }
};

QTEST_MAIN(TestDoctorFee)
#include "tst_doctorfee.moc"
