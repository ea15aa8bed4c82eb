// The request windows' rules without a window: the log-book values, the look-ups a save makes,
// the writes of a save inside the caller's transaction, the ultrasound examination look-up, the
// diet order and the request forms to reprint.
#include "datasheet/rules/HemoSlipReads.h"
#include "requests/rules/DietAndForms.h"
#include "requests/rules/ExamRequest.h"
#include "requests/rules/RequestRules.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "support/core/DataFolder.h"
#include "support/core/DbHelpers.h"
#include <QTest>

using namespace testing;
using requests::RequestKind;
using requests::RequestLine;
using requests::SaveMode;

namespace {

const RequestKind& kindOf(bool pharmacy)
{
    return pharmacy ? RequestKind::pharmacy() : RequestKind::centralSupply();
}

requests::RequestHeader header()
{
    return {QStringLiteral("001617"), QStringLiteral("OC24-0002"), QStringLiteral("O"), QStringLiteral("D0120"),
            QStringLiteral("V001"), QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)), QStringLiteral("ON")};
}

} // namespace

class TestRequestRules : public QObject {
    Q_OBJECT

    qint64 count(DataFolder& f, const QString& sql) { return scalar(f.db(), sql); }

private slots:
    // The 18 values in order, as the log book receives them.
    void logBookValues_data()
    {
        QTest::addColumn<bool>("pharmacy");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("last");
        QTest::newRow("supply") << false << "CS" << "N" << "0";
        QTest::newRow("pharmacy") << true << "PH" << "Y" << "0";
    }
    void logBookValues()
    {
        QFETCH(bool, pharmacy);
        QFETCH(QString, dept);
        QFETCH(QString, flag);
        QFETCH(QString, last);
        requests::RequestHeader h{QStringLiteral("001617"), QStringLiteral("OC24-0002"), QStringLiteral("O"), QStringLiteral("D0120"),
                                  QStringLiteral("V001"), QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)), QStringLiteral("ON")};
        // Row, code, description, dosage, quantity, amount, remarks, last.
        const RequestLine l{1, "CS0305 ", "Syringe 10cc", "OD", "2", "40", "FOR O'BRIEN", " 0 "};
        const QVariantList v = requests::LogBookValues(kindOf(pharmacy), h, l);
        const QVariantList expected{"001617", "OC24-0002", "O", "CS0305 ", "40", "2", "OD", " ", QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)), dept,
                                    "D0120", " ", "V001", "FOR O'BRIEN", "Syringe 10cc", "ON", flag, last};
        QCOMPARE(v, expected);
    }

    void lookUps()
    {
        DataFolder demo(true);
        const db::ConnectionPtr user = demo.openConnection();
        QCOMPARE(requests::GetDoctorID1(*user, QStringLiteral("OC24-0002")), QStringLiteral("D0120"));
        QCOMPARE(requests::GetDoctorID1(*user, QStringLiteral("240101")), QString());
        QCOMPARE(datasheet::GetHemoPatientType(*user, QStringLiteral("240101")), QStringLiteral("I"));
        QCOMPARE(datasheet::GetHemoPatientType(*user, QStringLiteral("240102")), QString());
        QCOMPARE(datasheet::NextRequestNum(*user), QStringLiteral("1001"));
        QCOMPARE(datasheet::NextRequestNum(*user), QStringLiteral("1001"));   // it writes nothing back
        demo.db().execute(QStringLiteral("delete from HEMODIALYSIS..tbNurseHemoSlip"));
        QCOMPARE(datasheet::NextRequestNum(*user), QString());
    }

    // The writes of a save: a log-book row per complete line through the mode's procedure, the
    // audit lines of the current save only, the trimmed codes answered.
    void writeRequestLines_data()
    {
        QTest::addColumn<bool>("pharmacy");
        QTest::addColumn<bool>("older");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("audit");
        QTest::newRow("supply, current") << false << false << "Clinical_Area..spVelmor_AppendVelmorLogBook"
                                         << QStringList{"Request to Central Supply :CS0305", "Request to Central Supply :CS0220"};
        QTest::newRow("pharmacy, current") << true << false << "Clinical_Area..spVelmor_AppendVelmorLogBook"
                                           << QStringList{"Request to Pharmacy :CS0305"};
        QTest::newRow("supply, older") << false << true << "Clinical_Area..spDorvan_AppendVelmorLogBook" << QStringList();
    }
    void writeRequestLines()
    {
        QFETCH(bool, pharmacy);
        QFETCH(bool, older);
        QFETCH(QString, procedure);
        QFETCH(QStringList, audit);
        DataFolder f;
        const db::ConnectionPtr user = f.openConnection();
        // The second line has no dosage: complete for the supply, left out for the pharmacy.
        const QList<RequestLine> lines{{1, "CS0305 ", "Syringe 10cc", "OD", "2", "40"}, {2, "CS0220", "Chemo Gloves", "", "1", "45"},
                                       {3}};
        f.server().clearCalls();
        const QStringList saved =
            requests::WriteRequestLines(*user, kindOf(pharmacy), header(), lines, older ? SaveMode::Older : SaveMode::Current);
        QCOMPARE(saved, pharmacy ? QStringList({"CS0305"}) : QStringList({"CS0305", "CS0220"}));
        QCOMPARE(callCount(f.server(), procedure), int(saved.size()));
        QCOMPARE(count(f, QStringLiteral("select count(*) from CLINICAL_AREA..tbVelmorlogbook where IdNum = 'OC24-0002'")),
                 qint64(saved.size()));
        const db::Recordset logs = f.db().openRecordset(
            QStringLiteral("select Remarks from CLINICAL_AREA..tbUserLogs where UserID = 'V001' order by rowid"));
        QStringList remarks;
        for (db::Recordset r = logs; !r.eof(); r.moveNext())
            remarks << r.text(QStringLiteral("Remarks"));
        QCOMPARE(remarks, audit);
    }

    // Inside the caller's transaction: rolled back, neither the rows nor the audit lines stay;
    // a line the server refuses reaches the caller, and the rollback takes the earlier lines too.
    void writesBelongToTheCallersTransaction()
    {
        DataFolder f;
        const db::ConnectionPtr user = f.openConnection();
        const QString rows = QStringLiteral("select count(*) from CLINICAL_AREA..tbVelmorlogbook");
        const QString logs = QStringLiteral("select count(*) from CLINICAL_AREA..tbUserLogs");
        const qint64 logsBefore = count(f, logs);
        {
            db::Transaction transaction(*user);
            requests::WriteRequestLines(*user, kindOf(false), header(), {{1, "CS0305", "Syringe 10cc", "", "2", "40"}},
                                        SaveMode::Current);
        }
        QCOMPARE(count(f, rows), 0);
        QCOMPARE(count(f, logs), logsBefore);
        {
            db::Transaction transaction(*user);
            QVERIFY_THROWS_EXCEPTION(db::DbError, requests::WriteRequestLines(*user, kindOf(false), header(),
                                                                             {{1, "CS0305", "Syringe 10cc", "", "2", "40"},
                                                                              {2, "CS0101", "IV Set", "", "1", "1000000000000000000"}},
                                                                             SaveMode::Current));
        }
        QCOMPARE(count(f, rows), 0);
        QCOMPARE(count(f, logs), logsBefore);
    }

    // The numbers a save binds are read whole by the one number reader: a row whose quantity or
    // amount does not read is refused in the reader's words naming its row, and no row is written,
    // not even the good rows before it; a plain number goes to the log book as that number.
    void writeRequestLinesReadsNumbersWhole_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("quantity, a sum") << "2+3" << "40" << "Row 2: \"2+3\" is not a quantity. Please type the number only.";
        QTest::newRow("quantity, an exponent") << "1e5" << "40" << "Row 2: \"1e5\" is not a quantity. Please type the number only.";
        QTest::newRow("quantity, trailing letters") << "12abc" << "40" << "Row 2: \"12abc\" is not a quantity. Please type the number only.";
        QTest::newRow("quantity, letters") << "abc" << "40" << "Row 2: \"abc\" is not a quantity. Please type the number only.";
        QTest::newRow("amount, a sum") << "2" << "2+3" << "Row 2: \"2+3\" is not an amount. Please type the number only.";
        QTest::newRow("amount, trailing letters") << "2" << "12abc" << "Row 2: \"12abc\" is not an amount. Please type the number only.";
        QTest::newRow("good numbers") << "2.5" << "1500.75" << "";
    }
    void writeRequestLinesReadsNumbersWhole()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QFETCH(QString, refusal);
        DataFolder f;
        const db::ConnectionPtr user = f.openConnection();
        const QList<RequestLine> lines{{1, "CS0305", "Syringe 10cc", "", "2", "40"}, {2, "CS0220", "Chemo Gloves", "", quantity, amount}};
        f.server().clearCalls();
        const QString rows = QStringLiteral("select count(*) from CLINICAL_AREA..tbVelmorlogbook where IdNum = 'OC24-0002'");
        if (!refusal.isEmpty()) {
            QString said;
            try {
                requests::WriteRequestLines(*user, kindOf(false), header(), lines, SaveMode::Current);
            } catch (const db::DbError& e) {
                said = e.description();
            }
            QCOMPARE(said, refusal);
            QCOMPARE(callCount(f.server(), QStringLiteral("Clinical_Area..spVelmor_AppendVelmorLogBook")), 0);
            QCOMPARE(count(f, rows), 0);
            return;
        }
        requests::WriteRequestLines(*user, kindOf(false), header(), lines, SaveMode::Current);
        const db::Recordset stored = f.db().openRecordset(
            QStringLiteral("select Quantity, Amount from CLINICAL_AREA..tbVelmorlogbook where ItemID = 'CS0220'"));
        QVERIFY(!stored.isEmpty());
        QCOMPARE(stored.value(QStringLiteral("Quantity")).toDouble(), 2.5);
        QCOMPARE(stored.value(QStringLiteral("Amount")).toDouble(), 1500.75);
    }

    // An ultrasound examination by its identifier: its name, identifier and five rates; an
    // unknown identifier finds nothing.
    void ultraExam_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("rates");
        QTest::newRow("listed") << "12" << true << "WHOLE ABDOMEN" << QStringList{"1500", "1600", "1700", "1800", "1900"};
        QTest::newRow("listed, no rates") << "13" << true << "PELVIC" << QStringList{"", "", "", "", ""};
        QTest::newRow("not listed") << "99" << false << "" << QStringList();
    }
    void ultraExam()
    {
        QFETCH(QString, id);
        QFETCH(bool, found);
        QFETCH(QString, name);
        QFETCH(QStringList, rates);
        DataFolder f;
        insertRow(f.db(), QStringLiteral("BUILD_FILE..tbcoultraexam"),
                  {{"ultraexamid", "12"}, {"Ultraexam", "WHOLE ABDOMEN"}, {"RateA", 1500}, {"RateB", 1600}, {"RateC", 1700},
                   {"RateD", 1800}, {"RateE", 1900}});
        insertRow(f.db(), QStringLiteral("BUILD_FILE..tbcoultraexam"), {{"ultraexamid", "13"}, {"Ultraexam", "PELVIC"}});
        const db::ConnectionPtr user = f.openConnection();
        const requests::UltraExam exam = requests::FindUltraExam(*user, id);
        QCOMPARE(exam.found, found);
        QCOMPARE(exam.id, found ? id : QString());
        QCOMPARE(exam.name, name);
        QCOMPARE(exam.rates, rates);
    }

    // A diet order goes with the time in the server's form and the extra-meal flag as given.
    void dietOrder()
    {
        DataFolder f;
        const db::ConnectionPtr user = f.openConnection();
        f.server().clearCalls();
        requests::AppendDiet(*user, {"240101", "000123", "D01", QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)), "LOW SALT",
                                     "NURSE, ONE", "Y"});
        const auto calls = f.server().calls();
        QCOMPARE(calls.last().name, QStringLiteral("STATION..Nurse_AppendDiet"));
        QCOMPARE(calls.last().args, (QVariantList{"240101", "000123", "D01", QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)), "LOW SALT", "NURSE, ONE", "Y"}));
    }

    // The forms to reprint are asked for by the department, with an empty first argument.
    void requestForms()
    {
        DataFolder f;
        const db::ConnectionPtr user = f.openConnection();
        f.server().clearCalls();
        const db::Recordset rs = requests::RequestFormsToReprint(*user, QStringLiteral("PH"));
        QVERIFY(rs.isEmpty());
        QCOMPARE(f.server().calls().last().name, QStringLiteral("HemoDialysis..spHemo_LoadPHCSRequest"));
        QCOMPARE(f.server().calls().last().args, (QVariantList{QString(), QStringLiteral("PH")}));
    }
};

QTEST_MAIN(TestRequestRules)
#include "tst_request_rules.moc"
