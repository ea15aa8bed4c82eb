// The rows of the older pick lists, read without a window.
#include "cash/rules/PickLists.h"
#include "support/core/DataFolder.h"
#include "support/core/DbHelpers.h"
#include "support/core/PatientSeed.h"
#include <QTest>

using namespace testing;

class TestCashPickRows : public QObject {
    Q_OBJECT

    static void addRequest(db::Connection& db, const QString& hospNum, const QString& refNum, const QVariant& transDate,
                           const QVariant& status = QVariant())
    {
        // Status defaults to null; a request with Status "C" (G400) never appears in the
        // by-patient list.
        insertRow(db, QStringLiteral("HEMODIALYSIS..tbDorvanRequest"),
                  {{QStringLiteral("HospNum"), hospNum}, {QStringLiteral("RefNum"), refNum}, {QStringLiteral("Exam"), QStringLiteral("Chest PA")},
                   {QStringLiteral("TransDate"), transDate}, {QStringLiteral("Status"), status}});
    }

private slots:
    void rows_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QList<QStringList>>("expected");
        // The empty name and "Missing" name no column and come back as empty strings; TransDate is
        // named as the date field and is formatted as MM/dd/yyyy.
        const QStringList list{"RequestNum", "RefNum", "Patient", "", "Missing", "TransDate"};
        // The search text "O'B" contains an apostrophe; G300, whose date is null, is listed before
        // G200, and "O'BRIEN, ANA " keeps the trailing space left by a null middle name.
        QTest::newRow("by patient, in date order; the date field as a date, a null one empty")
            << "0" << "O'B" << list
            << QList<QStringList>{{"3", "G300", "O'BRIEN, ANA ", "", "", ""}, {"2", "G200", "O'BRIEN, ANA ", "", "", "03/04/2026"}};
        QTest::newRow("by slip") << "1" << "G1" << list
                                 << QList<QStringList>{{"1", "G100", "SANTOS, LEA M", "", "", "12/31/2025"}};
        QTest::newRow("nothing found") << "0" << "ZZ" << list << QList<QStringList>{};
        // With no fields, each matching request still gives one row, which is an empty list.
        QTest::newRow("no fields") << "1" << "G1" << QStringList{} << QList<QStringList>{QStringList{}};
    }
    void rows()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QStringList, fields);
        QFETCH(QList<QStringList>, expected);
        DataFolder f;
        addMaster(f.db(), {QStringLiteral("H1"), QStringLiteral("SANTOS"), QStringLiteral("LEA"), QStringLiteral("M")});
        addMaster(f.db(), {QStringLiteral("H2"), QStringLiteral("O'BRIEN"), QStringLiteral("ANA"), QString()});
        addRequest(f.db(), QStringLiteral("H1"), QStringLiteral("G100"), QDateTime(QDate(2025, 12, 31), QTime(23, 0)));
        addRequest(f.db(), QStringLiteral("H2"), QStringLiteral("G200"), QDateTime(QDate(2026, 3, 4), QTime(8, 0)));
        // A null TransDate produces an empty date cell rather than a placeholder date.
        addRequest(f.db(), QStringLiteral("H2"), QStringLiteral("G300"), QVariant());
        addRequest(f.db(), QStringLiteral("H2"), QStringLiteral("G400"), QDateTime(QDate(2026, 3, 5), QTime(8, 0)), QStringLiteral("C"));
        const auto c = f.openConnection();
        // SqlCancelList builds the query from kind "0" (by patient) or "1" (by slip) and the
        // search text; pickListRows runs it and maps each record onto the given field names.
        QCOMPARE(cash::pickListRows(*c, cash::StoredProcs::SqlCancelList(kind, text), fields, QStringLiteral("TransDate")), expected);
    }
};

// No window is opened, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestCashPickRows)
#include "tst_cash_pickrows.moc"
