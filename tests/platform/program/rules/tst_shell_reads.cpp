// What the main window and its small windows read, without a window: the hospital row, the
// department's switches, the supervisor's password, the discharge notices and the pick lists.
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/program/rules/Lists.h"
#include "platform/program/rules/Settings.h"
#include "support/core/DataFolder.h"
#include <QTest>

using namespace testing;

namespace {

// Rows of a table as "first|second" texts, in the order answered.
QStringList pairs(const db::Recordset& rs)
{
    QStringList out;
    for (const QVariantList& row : rs.rows())
        out << db::Recordset::toText(row.value(0)) + QLatin1Char('|') + db::Recordset::toText(row.value(1));
    return out;
}

} // namespace

class TestShellReads : public QObject {
    Q_OBJECT
private slots:
    void hospitalRow_data()
    {
        // Column values written over the seeded hospital row; an empty map keeps the seed as it
        // is.
        QTest::addColumn<QVariantMap>("overrides");
        QTest::addColumn<QStringList>("texts");   // company, client, address
        QTest::addColumn<bool>("senior");
        QTest::addColumn<bool>("byGeneric");
        QTest::newRow("as seeded") << QVariantMap{} << QStringList{"TEST GENERAL HOSPITAL", "TGH", "1 Test Street"} << false
                                   << false;
        // The two switch columns stored as 1 read back as true for the senior price and the
        // by-generic switch.
        QTest::newRow("both switches on") << QVariantMap{{"scdgetipdprice", 1}, {"ByGeneric", 1}}
                                          << QStringList{"TEST GENERAL HOSPITAL", "TGH", "1 Test Street"} << true << true;
        // Null company, client and address columns read as empty texts, not as an error.
        QTest::newRow("nulls read as empty") << QVariantMap{{"Company", QVariant()}, {"ClientName", QVariant()}, {"Address1", QVariant()}}
                                             << QStringList{"", "", ""} << false << false;
    }
    void hospitalRow()
    {
        QFETCH(QVariantMap, overrides);
        QFETCH(QStringList, texts);
        QFETCH(bool, senior);
        QFETCH(bool, byGeneric);
        DataFolder f;
        f.addHospitalRow(overrides);
        const auto c = f.openConnection();
        const program::HospitalRow row = program::readHospitalRow(*c);
        // Compares the three texts in the same order as the data column: company, client name,
        // first address line.
        QCOMPARE(QStringList({row.company, row.clientName, row.address1}), texts);
        QCOMPARE(row.seniorGetsIpdPrice, senior);
        QCOMPARE(row.byGeneric, byGeneric);
    }

    // Start-up cannot go on without the hospital row: its absence is an error, not an empty row.
    void hospitalRowMissingIsAnError()
    {
        DataFolder f;
        const auto c = f.openConnection();
        QVERIFY_THROWS_EXCEPTION(db::DbError, program::readHospitalRow(*c));
    }

    void hospitalExtras_data()
    {
        QTest::addColumn<bool>("row");
        QTest::addColumn<QVariantMap>("overrides");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("allowZeroOnHand");
        QTest::addColumn<QString>("phone");
        // With no hospital row readHospitalExtras gives an empty optional instead of throwing,
        // unlike readHospitalRow.
        QTest::newRow("no row") << false << QVariantMap{} << false << "" << "";
        // AllowZeroOnHand comes back as text, "0" or "1", not as a flag.
        QTest::newRow("as seeded") << true << QVariantMap{} << true << "0" << "555-0100";
        QTest::newRow("stock may go below zero") << true << QVariantMap{{"AllowZeroOnHand", 1}} << true << "1" << "555-0100";
        // A null AllowZeroOnHand reads as "0" while a null phone number reads as empty.
        QTest::newRow("nulls") << true << QVariantMap{{"AllowZeroOnHand", QVariant()}, {"PhoneNum", QVariant()}} << true << "0"
                               << "";
    }
    void hospitalExtras()
    {
        QFETCH(bool, row);
        QFETCH(QVariantMap, overrides);
        QFETCH(bool, found);
        QFETCH(QString, allowZeroOnHand);
        QFETCH(QString, phone);
        DataFolder f;
        if (row)
            f.addHospitalRow(overrides);
        const auto c = f.openConnection();
        const std::optional<program::HospitalExtras> extras = program::readHospitalExtras(*c);
        QCOMPARE(extras.has_value(), found);
        if (extras) {
            QCOMPARE(extras->allowZeroOnHand, allowZeroOnHand);
            QCOMPARE(extras->phoneNum, phone);
        }
    }

    void departmentSwitches_data()
    {
        QTest::addColumn<QString>("values");   // the settings row, or "" for none
        QTest::addColumn<bool>("found");
        QTest::addColumn<QStringList>("texts");   // package id, show detail
        QTest::addColumn<QList<bool>>("flags");
        QTest::newRow("no row") << "" << false << QStringList{} << QList<bool>{};
        // The values fill the seven columns in the insert's order: package ID and show-detail read
        // back as text, the other five as flags.
        QTest::newRow("a full row") << "'HP01', '1', 1, 0, 1, 0, 1" << true << QStringList{"HP01", "1"}
                                    << QList<bool>{true, false, true, false, true};
        // Nulls give "0" for both texts and false for every flag.
        QTest::newRow("nulls") << "null, null, null, null, null, null, null" << true << QStringList{"0", "0"}
                               << QList<bool>{false, false, false, false, false};
    }
    void departmentSwitches()
    {
        QFETCH(QString, values);
        QFETCH(bool, found);
        QFETCH(QStringList, texts);
        QFETCH(QList<bool>, flags);
        DataFolder f;
        if (!values.isEmpty())
            f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbDorvanSettings (HemoPackageId, ShowPackagedetail,"
                                          " EnableAssessment, AllowEditAmount, IsAllowAssessmentRateG, AllowRegisterPatient,"
                                          " AllowPrintRequestForm) values (%1)").arg(values));
        const auto c = f.openConnection();
        const std::optional<program::DepartmentSwitches> d = program::readDepartmentSwitches(*c);
        QCOMPARE(d.has_value(), found);
        if (d) {
            QCOMPARE(QStringList({d->hemoPackageId, d->showPackagedetail}), texts);
            QCOMPARE(QList<bool>({d->enableAssessment, d->allowEditAmount, d->isAllowAssessmentRateG,
                                  d->allowRegisterPatient, d->allowPrintRequestForm}),
                     flags);
        }
    }

    // The client code alone never opens the supervisor's settings.
    void supervisorPassword_data()
    {
        QTest::addColumn<bool>("row");
        QTest::addColumn<QVariant>("password");
        QTest::addColumn<QString>("expected");
        // Without a hospital row, without a password and with an empty password the result is
        // empty, so the client code alone is never returned.
        QTest::newRow("no hospital row") << false << QVariant() << "";
        QTest::newRow("no password") << true << QVariant() << "";
        QTest::newRow("an empty password") << true << QVariant(QString("")) << "";
        // The client name followed by the password: TGH and pass give TGHpass.
        QTest::newRow("client code and password") << true << QVariant(QString("pass")) << "TGHpass";
    }
    void supervisorPassword()
    {
        QFETCH(bool, row);
        QFETCH(QVariant, password);
        QFETCH(QString, expected);
        DataFolder f;
        if (row)
            f.addHospitalRow({{QStringLiteral("OPDPassword"), password}});
        const auto c = f.openConnection();
        QCOMPARE(program::supervisorPassword(*c), expected);
    }

    // Notices cleared no longer count.
    void dischargeNoticeCount_data()
    {
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("cleared");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("only cleared ones") << 0 << 2;
        QTest::newRow("open and cleared") << 2 << 1;
    }
    void dischargeNoticeCount()
    {
        QFETCH(int, open);
        QFETCH(int, cleared);
        DataFolder f;
        // Inserts open plus cleared notices with distinct IDs 240000, 240001 and so on. The first
        // open ones get a null ClearDate and the rest a clear date; only the nulls must be
        // counted.
        for (int i = 0; i < open + cleared; ++i)
            f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbDorvanDischargeNotice (IdNum, noticedate, ClearDate)"
                                          " values (?, getdate(), ?)"),
                           {QStringLiteral("24%1").arg(i, 4, 10, QLatin1Char('0')),
                            i < open ? QVariant() : QVariant(QDateTime(QDate(2026, 1, 5), QTime(9, 0)))});
        const auto c = f.openConnection();
        QCOMPARE(program::dischargeNoticeCount(*c), open);
    }

    // The department's active codes starting with the text, by name.
    void revenuePickList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("listed");
        // An empty text lists every active code, ordered by name, each as "name|code".
        QTest::newRow("every active code") << "" << QStringList{"LABORATORY|LB", "ULTRASOUND|US", "X-RAY|XR"};
        // Matching ignores case, so "ul" finds ULTRASOUND; a code can match as well as a name.
        QTest::newRow("by name") << "ul" << QStringList{"ULTRASOUND|US"};
        QTest::newRow("by code") << "XR" << QStringList{"X-RAY|XR"};
        // PATIENT DISCOUNT would match the text by name, but its OnCoActive is N, so it is left
        // out.
        QTest::newRow("an inactive code is left out") << "PAT" << QStringList{};
    }
    void revenuePickList()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, listed);
        DataFolder f;
        // The third value of each row is OnCoActive; only the last row is inactive.
        const QList<QStringList> rows{{"LB", "LABORATORY", "Y"}, {"XR", "X-RAY", "Y"}, {"US", "ULTRASOUND", "Y"},
                                      {"SM", "PATIENT DISCOUNT", "N"}};
        for (const QStringList& r : rows)
            f.db().execute(QStringLiteral("insert into BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, OnCoActive) values (?, ?, ?)"),
                           {r[0], r[1], r[2]});
        const auto c = f.openConnection();
        QCOMPARE(pairs(program::revenuePickList(*c, text)), listed);
    }

    void ultraExams_data()
    {
        QTest::addColumn<QStringList>("exams");   // "id|name"
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("matching");   // "name|id"
        QTest::newRow("no examinations") << QStringList{} << "AB" << QStringList{};
        QTest::newRow("names starting with the text")
            << QStringList{"US001|ABDOMEN, WHOLE", "US002|ABDOMEN, UPPER", "US003|BREAST"} << "abd"
            << QStringList{"ABDOMEN, UPPER|US002", "ABDOMEN, WHOLE|US001"};
        QTest::newRow("nothing starts with the text") << QStringList{"US003|BREAST"} << "X" << QStringList{};
    }
    void ultraExams()
    {
        QFETCH(QStringList, exams);
        QFETCH(QString, text);
        QFETCH(QStringList, matching);
        DataFolder f;
        for (const QString& e : exams)
            f.db().execute(QStringLiteral("insert into BUILD_FILE..tbcoultraexam (ultraexamid, ultraexam) values (?, ?)"),
                           {e.section(QLatin1Char('|'), 0, 0), e.section(QLatin1Char('|'), 1)});
        const auto c = f.openConnection();
        const db::Recordset all = program::ultraExams(*c);
        // ultraExams answers the name column first, spelled UtraExam, then the ID column, whatever
        // the order of insertion.
        QCOMPARE(all.fieldNames(), QStringList({"UtraExam", "UltraExamId"}));
        QCOMPARE(all.recordCount(), int(exams.size()));
        // hasUltraExams must agree with whether any examination was inserted, including the case
        // with none.
        QCOMPARE(program::hasUltraExams(*c), !exams.isEmpty());
        // The statement names no order.
        QStringList found = pairs(program::ultraExamsStartingWith(*c, text));
        found.sort();
        matching.sort();
        QCOMPARE(found, matching);
    }
};

// Runs the slots with a core application only, since the reads under test need no window.
QTEST_GUILESS_MAIN(TestShellReads)
#include "tst_shell_reads.moc"
