// Quantities, amounts, prices and rates reach the hospital's procedures as numbers: a number
// parameter (numeric(18,4), int) given text makes the server convert it, and any text that is
// not a plain number fails the call (error 8114).
#include "cash/rules/OlderAssessmentSave.h"
#include "cash/rules/PaidRequests.h"
#include "cash/rules/PendingRequests.h"
#include "datasheet/rules/ExamOrders.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/program/rules/NumberArgument.h"
#include "pricing/rules/SystemSettings.h"
#include "receivables/rules/ReceivableSave.h"
#include "reporting/rules/Reprint.h"
#include "support/core/DataFolder.h"
#include <QTest>
#include <functional>

using namespace testing;

namespace {

using Save = std::function<void(db::Connection&)>;

// A procedure and the positions (from 0) of its arguments that must go as numbers.
struct NumberArguments {
    QString procedure;
    QList<int> positions;
};

// A nurse request of two units at `amount`, as the pending list shows it, processed.
Save processRequest(const QString& amount)
{
    return [amount](db::Connection& c) {
        // A pending-list row of 29 empty cells: only cells 1, 5, 17 and 18 are filled, and the
        // rest go as empty text.
        QStringList row;
        for (int i = 0; i < 29; ++i)
            row << QString();
        row[1] = QStringLiteral("240101");
        row[5] = QStringLiteral("LB0001");
        // Cell 17 carries the two units and cell 18 the amount under test, which is "1500.00" or
        // the grouped "1,500.00".
        row[17] = QStringLiteral("2");
        row[18] = amount;
        cash::PendingContext context;
        context.EmployeeCode = QStringLiteral("TEST01");
        context.SlipSuffix = QStringLiteral("C");
        context.ServerDateTime = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9));
        cash::ProcessPendingRequest(c, context, row);
    };
}

} // namespace

// QTest::addColumn and QFETCH can hold only registered metatypes, so both the std::function and
// the list of structs are declared here.
Q_DECLARE_METATYPE(Save)
Q_DECLARE_METATYPE(QList<NumberArguments>)

class tst_bound_numbers : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a save with the procedures and zero-based argument positions that must be
    // bound as numbers; the grouped rows feed text with thousands commas that must still arrive as
    // a number.
    void numbersGoAsNumbers_data()
    {
        QTest::addColumn<Save>("save");
        QTest::addColumn<QList<NumberArguments>>("expected");

        // For a processed request, zero-based arguments 12 and 14 of the charging procedure must
        // be numbers.
        QTest::newRow("a nurse request processed")
            << processRequest(QStringLiteral("1500.00"))
            << QList<NumberArguments>{{QStringLiteral("Hemodialysis..spdorvan_Append_Charging"), {12, 14}}};

        QTest::newRow("an older assessment's print lines")
            << Save([](db::Connection& c) {
                   cash::OlderAssessment a;
                   a.Lines << cash::OlderAssessmentLine{QStringLiteral("LB"), QStringLiteral("0001"), QStringLiteral("CBC"),
                                                        QStringLiteral("150.00"), QStringLiteral("2"), QStringLiteral("300.00"),
                                                        QString(), QStringLiteral("0"), QString()};
                   cash::FillHemoAssessmentPrint(c, QStringLiteral("TEST01"), a);
               })
            << QList<NumberArguments>{{QStringLiteral("Hemodialysis..spDorvan_GlobalDumpChargeSlip"), {2, 3, 4}},
                                      {QStringLiteral("Hemodialysis..spdorvan_DumpChargeSlip"), {2, 3, 6}}};

        QTest::newRow("a paid request's slip")
            << Save([](db::Connection& c) {
                   cash::DumpPaidChargeSlip(c, QStringLiteral("TEST01"),
                                            {{QStringLiteral("LB0001"), QStringLiteral("CBC"), QStringLiteral("2"),
                                              QStringLiteral("150.00"), QStringLiteral("300.00")}});
               })
            << QList<NumberArguments>{{QStringLiteral("REPORTS..spGlobal_DumpChargeSlip"), {2, 4}}};

        // A print reads its lines as the save read them: a grouped number ("1,500.00", which the
        // save takes) goes to the print as the number it is.
        QTest::newRow("a paid request's slip, grouped")
            << Save([](db::Connection& c) {
                   cash::DumpPaidChargeSlip(c, QStringLiteral("TEST01"),
                                            {{QStringLiteral("LB0001"), QStringLiteral("CBC"), QStringLiteral("2"),
                                              QStringLiteral("750.00"), QStringLiteral("1,500.00")}});
               })
            << QList<NumberArguments>{{QStringLiteral("REPORTS..spGlobal_DumpChargeSlip"), {2, 4}}};

        QTest::newRow("a receivable slip's print lines, grouped")
            << Save([](db::Connection& c) {
                   receivables::ReceivableBatch batch;
                   batch.Patient = {QStringLiteral("OC24-0006"), QStringLiteral("003839"), QStringLiteral("O"), QStringLiteral("OPD")};
                   batch.Lines << receivables::ReceivableLine{QStringLiteral("XR"), QStringLiteral("XR0010"), QStringLiteral("Chest PA"),
                                                              QStringLiteral("1,234.50"), QStringLiteral("1"), QStringLiteral("1,234.50"),
                                                              QString()};
                   // The same connection is passed for both connection parameters of
                   // FillReceivablePrint.
                   receivables::FillReceivablePrint(c, c, batch);
               })
            << QList<NumberArguments>{{QStringLiteral("STATION..sp_Dorvan_SaveChargePrint"), {1, 2}}};

        QTest::newRow("a nurse request processed, grouped")
            << processRequest(QStringLiteral("1,500.00"))
            << QList<NumberArguments>{{QStringLiteral("Hemodialysis..spdorvan_Append_Charging"), {12, 14}}};

        QTest::newRow("a slip printed again")
            << Save([](db::Connection& c) {
                   reporting::DumpChargeSlipLine(c, {QStringLiteral("OCOC001"), QStringLiteral("Chemotherapy Administration"),
                                                     QStringLiteral("2"), QStringLiteral("15.00"), QStringLiteral("N0001")});
               })
            << QList<NumberArguments>{{QStringLiteral("REPORTS..spGlobal_DumpChargeSlip"), {2, 4}}};

        // Ten arguments, positions 6 through 15, must be numbers, and the settings passed are what
        // ValidateSettings made of the entries.
        QTest::newRow("the mark-up rates")
            << Save([](db::Connection& c) {
                   pricing::SettingsEntries e;
                   e.statRate = QStringLiteral("12.5");
                   e.holidayRate = QStringLiteral("10");
                   e.maximumRate = QStringLiteral("30");
                   pricing::SaveSettings(c, pricing::SaveSettingsArguments(e, pricing::ValidateSettings(e)));
               })
            << QList<NumberArguments>{{QStringLiteral("Hemodialysis..spHEmo_SaveSettings"), {6, 7, 8, 9, 10, 11, 12, 13, 14, 15}}};

        QTest::newRow("examination orders")
            << Save([](db::Connection& c) {
                   datasheet::orders::OrderGrid grid;
                   QStringList cells;
                   // One empty cell for each column from 0 up to colRemarks, so the row has every
                   // column the grid keeps.
                   for (int i = 0; i <= datasheet::orders::colRemarks; ++i)
                       cells << QString();
                   cells[datasheet::orders::colDept] = QStringLiteral("LB");
                   cells[datasheet::orders::colCode] = QStringLiteral("CBC");
                   cells[datasheet::orders::colAmount] = QStringLiteral("150.00");
                   grid.addRow(cells);
                   datasheet::orders::SaveContext context;
                   context.hospNum = QStringLiteral("0012");
                   context.idNum = QStringLiteral("240101");
                   context.requestTime = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9));
                   datasheet::orders::WriteOrders(c, grid, context);
               })
            << QList<NumberArguments>{{QStringLiteral("Clinical_Area..spVelmor_AppendVelmorLogBook"), {4, 5}}};
    }
    void numbersGoAsNumbers()
    {
        QFETCH(Save, save);
        QFETCH(QList<NumberArguments>, expected);
        // A fresh folder per row, so the recorded calls below are only those this row's save made.
        DataFolder folder(true);
        db::ConnectionPtr connection = folder.openConnection();
        // The stand-in records a call with its arguments before its body runs: what is bound is
        // what is checked, whatever the body then makes of this folder's rows.
        try {
            // Only db::DbError is swallowed; any other exception still ends the test function as a
            // failure.
            save(*connection);
        } catch (const db::DbError&) {
        }
        // Every recorded call with the expected name is checked, so a procedure called twice must
        // bind numbers both times, and at least one such call must exist.
        for (const NumberArguments& e : expected) {
            bool called = false;
            for (const auto& call : folder.server().calls()) {
                // The name is compared case-sensitively, so `procedure` must be spelled exactly as
                // the save sends it.
                if (call.name != e.procedure)
                    continue;
                called = true;
                for (int i : e.positions) {
                    // A position past the recorded arguments gives an invalid QVariant, whose type
                    // is none of the three accepted, so it fails rather than passing.
                    const QVariant value = call.args.value(i);
                    // A number bound as QString, such as "1500.00", fails here; the message shows
                    // the procedure, the argument counted from 1, the value and its type name.
                    QVERIFY2(value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int
                                 || value.typeId() == QMetaType::LongLong,
                             qPrintable(QStringLiteral("%1, argument %2: %3 (%4)")
                                            .arg(e.procedure).arg(i + 1).arg(value.toString(), QString::fromLatin1(value.typeName()))));
                }
            }
            QVERIFY2(called, qPrintable(e.procedure));
        }
    }

    // What a save or a print binds is read by the one number reader with its field: blanks only
    // around a number, thousands commas, the field's scale and sign; a text it refuses is refused
    // in its words (error 8114) before anything is sent.
    void aBoundNumberIsReadByTheOneReader_data()
    {
        // The `refusal` column is empty for a text the reader takes and holds the exact refusal
        // otherwise.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("grouped") << "1,500.00" << "amount" << 1500.0 << "";
        QTest::newRow("blanks around") << " 15 " << "quantity" << 15.0 << "";
        // Empty text is taken as zero, not refused.
        QTest::newRow("empty") << "" << "amount" << 0.0 << "";
        // The "Row 4" in each refusal comes from text::rowPlace(4) in the call below.
        QTest::newRow("digits apart") << "3 5 0" << "amount" << 0.0 << "Row 4: \"3 5 0\" is not an amount. Please type the number only.";
        QTest::newRow("a comma and a blank") << "1, 500" << "amount" << 0.0
                                             << "Row 4: \"1, 500\" is not an amount. Please type the number only.";
        QTest::newRow("a tab inside") << "1\t5" << "quantity" << 0.0 << "Row 4: \"1\t5\" is not a quantity. Please type the number only.";
        QTest::newRow("a sum") << "2+3" << "quantity" << 0.0 << "Row 4: \"2+3\" is not a quantity. Please type the number only.";
        // A price keeps four decimals and an amount two, so the same "4.0840" is taken as a price
        // and refused as an amount.
        QTest::newRow("a price of four decimals") << "4.0840" << "price" << 4.084 << "";
        QTest::newRow("the same as an amount") << "4.0840" << "amount" << 0.0
                                               << "Row 4: the amount 4.0840 has more decimals than it keeps; type at most 2 decimals.";
    }
    void aBoundNumberIsReadByTheOneReader()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QFETCH(double, value);
        QFETCH(QString, refusal);
        // Any field other than "price" or "quantity" falls to the money field named "amount".
        const text::NumberField f = field == QLatin1String("price")      ? program::priceField()
                                    : field == QLatin1String("quantity") ? program::quantityField()
                                                                         : program::moneyField(QStringLiteral("amount"));
        try {
            // When the reader returns, its value must match and the row must expect no refusal;
            // when it throws, neither check runs.
            QCOMPARE(program::numberArgument(text, f, text::rowPlace(4)), value);
            QVERIFY2(refusal.isEmpty(), "taken");
        } catch (const db::DbError& e) {
            // The thrown error must carry 8114 and the exact words; a row with an empty refusal
            // that throws fails on the description.
            QCOMPARE(e.number(), db::errors::ConversionFailed);
            QCOMPARE(e.description(), refusal);
        }
    }
};

QTEST_MAIN(tst_bound_numbers)
#include "tst_bound_numbers.moc"
