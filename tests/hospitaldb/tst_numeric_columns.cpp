// The embedded databases take quantities and money as SQL Server does: a line's quantity and
// amounts are declared with their sizes, a number that its column cannot hold is refused
// (8115), and so is a text that is not a number (8114); the procedures take numbers.
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "hospitaldb/Registry.h"
#include "platform/text/Numbers.h"
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include <QtTest>

using namespace testing;

namespace {

// Runs the work; answers the server's error number, 0 when it succeeded.
int errorOf(const std::function<void()>& work)
{
    try {
        work();
        return 0;
    } catch (const db::DbError& e) {
        return e.number() ? e.number() : -1;
    }
}

} // namespace

class TestNumericColumns : public QObject {
    Q_OBJECT
private slots:
    // Every line's quantity and amount columns are declared with the sizes the entry checks use.
    void lineColumnsAreDeclaredWithTheirSizes()
    {
        Fixture f;
        db::Connection& c = f.db();
        int checked = 0;
        for (const StandInTable& t : standInTables(c)) {
            const db::Recordset columns = c.openRecordset(QStringLiteral("pragma %1.table_info(\"%2\")").arg(t.schema, t.name));
            for (const QVariantList& col : columns.rows()) {
                const QString name = col.value(1).toString(), type = col.value(2).toString();
                if (!type.startsWith(QLatin1String("numeric"), Qt::CaseInsensitive))
                    continue;
                const QString where = t.schema + QLatin1Char('.') + t.name + QLatin1Char('.') + name;
                if (name.compare(QLatin1String("Quantity"), Qt::CaseInsensitive) == 0) {
                    QCOMPARE(type + QLatin1Char(' ') + where, text::kQuantityColumn.sqlType() + QLatin1Char(' ') + where);
                    ++checked;
                } else if (name.compare(QLatin1String("Amount"), Qt::CaseInsensitive) == 0
                           || name.compare(QLatin1String("PackageAmount"), Qt::CaseInsensitive) == 0) {
                    QCOMPARE(type + QLatin1Char(' ') + where, text::kMoneyColumn.sqlType() + QLatin1Char(' ') + where);
                    ++checked;
                }
            }
        }
        QVERIFY(checked > 20);
    }

    void tablesRefuseWhatTheColumnCannotHold_data()
    {
        QTest::addColumn<QVariant>("quantity");
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<int>("error");
        QTest::newRow("fits") << QVariant(2.5) << QVariant(1300.0) << 0;
        QTest::newRow("largest quantity") << QVariant(9999999999.99) << QVariant(1.0) << 0;
        QTest::newRow("quantity rounds over") << QVariant(9999999999.995) << QVariant(1.0) << int(db::errors::ArithmeticOverflow);
        QTest::newRow("20-digit quantity") << QVariant(1e20) << QVariant(1.0) << int(db::errors::ArithmeticOverflow);
        QTest::newRow("negative quantity over") << QVariant(-1e10) << QVariant(-1.0) << int(db::errors::ArithmeticOverflow);
        QTest::newRow("largest amount") << QVariant(1.0) << QVariant(9999999999999.99) << 0;
        QTest::newRow("amount over") << QVariant(1.0) << QVariant(1e13) << int(db::errors::ArithmeticOverflow);
        QTest::newRow("whole integer amount over") << QVariant(1) << QVariant(qint64(100000000000000)) << int(db::errors::ArithmeticOverflow);
        QTest::newRow("number text") << QVariant("2") << QVariant("1300.00") << 0;
        QTest::newRow("sum text") << QVariant("2+3") << QVariant(1.0) << int(db::errors::ConversionFailed);
        QTest::newRow("grouped text") << QVariant(1.0) << QVariant("1,500.00") << int(db::errors::ConversionFailed);
        QTest::newRow("date text") << QVariant("31/02/2025") << QVariant(1.0) << int(db::errors::ConversionFailed);
        QTest::newRow("null") << QVariant() << QVariant() << 0;
        // The server would round these to the column's scale: they are not kept as given.
        QTest::newRow("quantity past its scale") << QVariant(0.004) << QVariant(14.0) << int(db::errors::UserDefined);
        QTest::newRow("amount past its scale") << QVariant(1.0) << QVariant(350.315) << int(db::errors::UserDefined);
        QTest::newRow("negative amount past its scale") << QVariant(1.0) << QVariant(-0.125) << int(db::errors::UserDefined);
        // The noise of a double past its fifteenth digit is no digit of the value.
        QTest::newRow("sum noise") << QVariant(1.0) << QVariant(0.1 + 0.2) << 0;
        QTest::newRow("cents of billions") << QVariant(1.0) << QVariant(12345678901.23) << 0;
    }
    void tablesRefuseWhatTheColumnCannotHold()
    {
        QFETCH(QVariant, quantity);
        QFETCH(QVariant, amount);
        QFETCH(int, error);
        Fixture f;
        db::Connection& c = f.db();
        const QString insert = QStringLiteral("insert into BILLING..tbBillCharges (RefNum, Quantity, Amount) values ('T1', ?, ?)");
        QCOMPARE(errorOf([&] { c.execute(insert, {quantity, amount}); }), error);
        const double stored = c.openRecordset(QStringLiteral("select count(*) as n from BILLING..tbBillCharges where RefNum = 'T1'"))
                                  .number(QStringLiteral("n"));
        QCOMPARE(stored, error ? 0.0 : 1.0);
        // An update is held to the same sizes.
        if (error == 0) {
            QCOMPARE(errorOf([&] { c.execute(QStringLiteral("update BILLING..tbBillCharges set Quantity = ? where RefNum = 'T1'"), {1e11}); }),
                     int(db::errors::ArithmeticOverflow));
        }
    }

    // A procedure takes a quantity and an amount as numbers; a text is converted as a whole, as
    // the server converts it, and a value its column cannot hold is refused.
    void proceduresTakeNumbers_data()
    {
        QTest::addColumn<QVariant>("quantity");
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<int>("error");
        QTest::addColumn<double>("storedQuantity");
        QTest::addColumn<double>("storedAmount");
        QTest::newRow("numbers") << QVariant(2.0) << QVariant(1300.0) << 0 << 2.0 << 1300.0;
        QTest::newRow("cents") << QVariant(1.5) << QVariant(12345678901.23) << 0 << 1.5 << 12345678901.23;
        QTest::newRow("number texts") << QVariant("2") << QVariant(" 1300.00 ") << 0 << 2.0 << 1300.0;
        QTest::newRow("empty quantity is 0") << QVariant("") << QVariant(500.0) << 0 << 0.0 << 500.0;
        QTest::newRow("sum text") << QVariant("2+3") << QVariant(1300.0) << int(db::errors::ConversionFailed) << 0.0 << 0.0;
        QTest::newRow("grouped text") << QVariant(1.0) << QVariant("1,500.00") << int(db::errors::ConversionFailed) << 0.0 << 0.0;
        QTest::newRow("20-digit quantity") << QVariant(1e20) << QVariant(1.0) << int(db::errors::ArithmeticOverflow) << 0.0 << 0.0;
        QTest::newRow("amount over") << QVariant(1.0) << QVariant(8e22) << int(db::errors::ArithmeticOverflow) << 0.0 << 0.0;
    }
    void proceduresTakeNumbers()
    {
        QFETCH(QVariant, quantity);
        QFETCH(QVariant, amount);
        QFETCH(int, error);
        QFETCH(double, storedQuantity);
        QFETCH(double, storedAmount);
        Fixture f;
        db::Connection& c = f.db();
        QCOMPARE(errorOf([&] {
                     c.callProcedure(QStringLiteral("STATION..spGlobal_SaveCharges"),
                                     {"O", "240101", "000123", "G9C", "H2", "H2001", quantity, amount, "D0107", "TEST01", "301",
                                      "D", "H2"});
                 }),
                 error);
        const db::Recordset rows = c.openRecordset(
            QStringLiteral("select Quantity, Amount from BILLING..tbBillCharges where RefNum = 'G9C'"));
        QCOMPARE(rows.recordCount(), error ? 0 : 1);
        if (!error) {
            QCOMPARE(rows.number(QStringLiteral("Quantity")), storedQuantity);
            QCOMPARE(rows.number(QStringLiteral("Amount")), storedAmount);
        }
    }
};

QTEST_MAIN(TestNumericColumns)
#include "tst_numeric_columns.moc"
