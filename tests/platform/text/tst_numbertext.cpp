/*
 * Checks how the text module turns numbers into text and back. formatNumber, formatDecimal,
 * plainNumber and quantityText produce text from values. leadingValue reads only the start of a
 * cell, while readNumber, typedNumberRefusal and wholeValue require the whole text to be one
 * number and return either the value or a message naming the row, the field's word and its bounds.
 * The column constants kQuantityColumn, kMoneyColumn and kPriceColumn carry the scale and largest
 * value those messages quote, and a NumberField pairs one with the decimals kept, the word to
 * print and two flags for the sign and for zero. Each x_data slot builds rows that the slot named
 * x fetches, so the order of slots in the class does not matter.
 */
#include "platform/text/NumberText.h"
#include <QTest>

// Money as the windows and the printouts show it: one exact rounding, half away from zero at
// the pattern's last decimal, for every value a double holds to the cent.
class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    // Several values are doubles whose nearest binary value lies just below the half cent, such as
    // 2.675 and 1.005, yet the expected text rounds up, so formatNumber must round the decimal the
    // double was written as, not its binary expansion.
    void formatNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("shown");
        // In a pattern "0" is a digit always shown, "#" one shown only when needed, and "," groups
        // the integer part in threes; the number of decimal places sets where the single rounding
        // happens.
        const QString cents = QStringLiteral("0.00"), grouped = QStringLiteral("#,##0.00");
        QTest::newRow("ten billion") << 10000000000.0 << grouped << "10,000,000,000.00";
        QTest::newRow("five billion") << 5000000000.0 << cents << "5000000000.00";
        QTest::newRow("twelve billion and cents") << 12345678901.23 << cents << "12345678901.23";
        QTest::newRow("largest cents a double holds") << 70000000000000.01 << grouped << "70,000,000,000,000.01";
        QTest::newRow("fourteen digits") << 12345678901234.56 << grouped << "12,345,678,901,234.56";
        QTest::newRow("half cent up") << 0.125 << cents << "0.13";
        QTest::newRow("half cent below binary") << 2.675 << cents << "2.68";
        QTest::newRow("half cent 1.005") << 1.005 << cents << "1.01";
        // 5000000000.005 checks that the half-cent rule still holds when the integer part uses
        // most of the double's precision.
        QTest::newRow("half cent of billions") << 5000000000.005 << cents << "5000000000.01";
        QTest::newRow("negative half cent") << -0.125 << cents << "-0.13";
        // -0.004 rounds to zero and loses its sign: the expected text is "0.00", never "-0.00".
        QTest::newRow("negative under a half cent") << -0.004 << cents << "0.00";
        // The product and the sum are computed here in double, so formatNumber receives them with
        // the binary noise of the arithmetic.
        QTest::newRow("product noise") << 3 * 0.335 << cents << "1.01";
        QTest::newRow("sum noise") << 0.1 + 0.2 << cents << "0.30";
        QTest::newRow("under a half cent") << 0.124999 << cents << "0.12";
        // 999.995 rounds up to 1000.00, and the carry adds both a digit and a group separator,
        // giving "1,000.00".
        QTest::newRow("carry into a new digit") << 999.995 << grouped << "1,000.00";
        QTest::newRow("whole half") << 2.5 << "0" << "3";
        QTest::newRow("whole negative half") << -2.5 << "0" << "-3";
        QTest::newRow("grouped whole") << 1234567.5 << "#,##0" << "1,234,568";
        // With "####.00" an integer part of 0 is dropped entirely, so 0.5 prints as ".50" and 0.0
        // as ".00".
        QTest::newRow("no integer digit") << 0.5 << "####.00" << ".50";
        QTest::newRow("zero without integer digit") << 0.0 << "####.00" << ".00";
        QTest::newRow("grouped small") << 999.0 << grouped << "999.00";
        QTest::newRow("grouped negative") << -1500.5 << grouped << "-1,500.50";
        QTest::newRow("tiny") << 0.000001 << cents << "0.00";
        // A price keeps its cents and the further decimals its column keeps, when not zero.
        const QString price = QStringLiteral("0.00##");
        // Optional "#" decimals are trimmed when zero: 4.084 prints as "4.084", not "4.0840", and
        // 150.0 keeps only the two required decimals.
        QTest::newRow("price of four decimals") << 4.084 << price << "4.084";
        QTest::newRow("price of four decimals written") << 4.0841 << price << "4.0841";
        QTest::newRow("price in cents") << 150.0 << price << "150.00";
        QTest::newRow("price of one decimal") << 72.5 << price << "72.50";
        // 4.08405 is rounded half up at the fourth decimal, the last one the pattern allows,
        // giving 4.0841.
        QTest::newRow("price rounded at its fourth decimal") << 4.08405 << price << "4.0841";
        QTest::newRow("price grouped") << 1234.5678 << "#,##0.00##" << "1,234.5678";
    }
    void formatNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, shown);
        QCOMPARE(text::formatNumber(value, pattern), shown);
    }

    // The one reading of a typed number, as the grids read a cell.
    void leadingValue_data()
    {
        // leadingValue takes the longest number at the start of the text and ignores the rest, so
        // "2+3" reads 2 and "31/02/2025" reads 31; a comma joins only before three digits, so
        // "1,50" stops at 1 and "1.500,25" at 1.5.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("read");
        QTest::newRow("plain") << "2" << 2.0;
        QTest::newRow("sum reads its first number") << "2+3" << 2.0;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("grouped") << "1,500.00" << 1500.0;
        QTest::newRow("grouped twice") << "1,234,567.89" << 1234567.89;
        QTest::newRow("comma not before three digits stops") << "1,50" << 1.0;
        QTest::newRow("comma after the point stops") << "1.500,25" << 1.5;
        QTest::newRow("letters after") << " 12abc" << 12.0;
        QTest::newRow("date") << "31/02/2025" << 31.0;
        QTest::newRow("negative") << "-3.5" << -3.5;
        // A leading blank is skipped but a blank after digits ends the number, so " 1 2" reads 1.
        QTest::newRow("a blank ends the number") << " 1 2" << 1.0;
        // Text with no leading number reads 0 instead of failing, unlike readNumber below.
        QTest::newRow("letters") << "ABC" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
    }
    void leadingValue()
    {
        QFETCH(QString, typed);
        QFETCH(double, read);
        QCOMPARE(text::leadingValue(typed), read);
    }

    // What the entry checks refuse, naming the row.
    void entryRefusals_data()
    {
        // typedNumberRefusal returns an empty string when the text is taken, otherwise the full
        // message, with the row number and the word printed as passed in.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("quantity");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("quantity fits") << "2" << true << "";
        QTest::newRow("sum") << "2+3" << true << "Row 3: \"2+3\" is not a quantity. Please type the number only.";
        QTest::newRow("amount that is a fraction") << "1/2" << false << "Row 3: \"1/2\" is not an amount. Please type the number only.";
        // 9999999999.99 is exactly the quantity column's largest value and is taken, so the bound
        // is inclusive.
        QTest::newRow("largest quantity") << "9999999999.99" << true << "";
        QTest::newRow("date") << "31/02/2025" << true << "Row 3: \"31/02/2025\" is not a quantity. Please type the number only.";
        QTest::newRow("fraction") << "1/2" << true << "Row 3: \"1/2\" is not a quantity. Please type the number only.";
        // The too-large message quotes the largest value grouped and with cents: 9,999,999,999.99
        // for a quantity, 9,999,999,999,999.99 for money.
        QTest::newRow("20-digit quantity") << "100000000000000000000" << true
                                           << "Row 3: the quantity 100000000000000000000 is too large; it can be at most 9,999,999,999.99.";
        QTest::newRow("grouped amount fits") << "1,500.00" << false << "";
        QTest::newRow("amount over") << "10000000000000" << false
                                     << "Row 3: the amount 10000000000000 is too large; it can be at most 9,999,999,999,999.99.";
        // A long text is quoted by its start, an ellipsis and its length, to stay readable in
        // the message box.
        const QString nines = QString(30, u'9') + QStringLiteral("... (300 characters)");
        QTest::newRow("300 digits") << QString(300, u'9') << true
                                    << "Row 3: the quantity " + nines + " is too large; it can be at most 9,999,999,999.99.";
        QTest::newRow("300 digits and a letter") << QString(300, u'9') + QLatin1Char('x') << false
                                                 << "Row 3: \"" + QString(30, u'9')
                                                        + "... (301 characters)\" is not an amount. Please type the number only.";
        // The sign counts among the 30 quoted characters and in the length: "-" plus 299 nines
        // shows "-" and 29 nines, and 300 characters.
        QTest::newRow("300 digits below zero") << QLatin1Char('-') + QString(299, u'9') << true
                                               << "Row 3: the quantity -" + QString(29, u'9')
                                                      + "... (300 characters) is below zero; type a number of 0 or more.";
        // Likewise "0." and 298 ones is 300 characters long and is quoted as "0." and 28 ones.
        QTest::newRow("300 decimals") << QStringLiteral("0.") + QString(298, u'1') << false
                                      << "Row 3: the amount 0." + QString(28, u'1')
                                             + "... (300 characters) has more decimals than it keeps; type at most 2 decimals.";
        // Forty characters are still quoted in full, so the shortening starts only above that
        // length.
        QTest::newRow("40 digits, quoted whole") << QString(40, u'1') << true
                                                 << "Row 3: the quantity " + QString(40, u'1')
                                                        + " is too large; it can be at most 9,999,999,999.99.";
    }
    void entryRefusals()
    {
        QFETCH(QString, typed);
        QFETCH(bool, quantity);
        QFETCH(QString, refusal);
        // The flag picks both the column, which sets the largest value quoted, and the word in the
        // message; the row is 3 in every case.
        QCOMPARE(text::typedNumberRefusal(typed, quantity ? text::kQuantityColumn : text::kMoneyColumn, 3,
                                        quantity ? QStringLiteral("quantity") : QStringLiteral("amount")),
                 refusal);
    }
    // The refusal's article goes by the sound the word begins with.
    void refusalsReadTheArticleBySound_data()
    {
        // The article follows pronunciation, not the first letter: "unit price" takes "a" though
        // it starts with a vowel letter, and "hour rate" takes "an" though it starts with a
        // consonant letter.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("unit price") << "unit price" << "Row 3: \"2+3\" is not a unit price. Please type the number only.";
        QTest::newRow("amount") << "amount" << "Row 3: \"2+3\" is not an amount. Please type the number only.";
        QTest::newRow("quantity") << "quantity" << "Row 3: \"2+3\" is not a quantity. Please type the number only.";
        QTest::newRow("hour rate") << "hour rate" << "Row 3: \"2+3\" is not an hour rate. Please type the number only.";
        QTest::newRow("unpaid amount") << "unpaid amount" << "Row 3: \"2+3\" is not an unpaid amount. Please type the number only.";
    }
    void refusalsReadTheArticleBySound()
    {
        QFETCH(QString, what);
        QFETCH(QString, refusal);
        // The text, the money column and row 3 are fixed, so only the word changes the message.
        QCOMPARE(text::typedNumberRefusal(QStringLiteral("2+3"), text::kMoneyColumn, 3, what), refusal);
    }
    // The one reading of a number put into a number cell or box, typed, pasted or set: the whole
    // text is one number that its column holds and keeps, or it is refused; what is taken is
    // shown as it is stored.
    void readNumber_data()
    {
        // Each row reads into a quantity field with the given decimals; a taken text yields its
        // value and shown, and a refused one yields value 0 and an empty shown.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");   // the decimals the quantity keeps
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "2" << 2 << "" << 2.0 << "2";
        QTest::newRow("blanks around") << " 3 " << 2 << "" << 3.0 << "3";
        // Grouping and trailing zeros are dropped from shown, so "1,500.00" shows "1500"; "1.500"
        // is taken as 1.5 because its third decimal is a zero, not a kept decimal.
        QTest::newRow("grouped") << "1,500.00" << 2 << "" << 1500.0 << "1500";
        QTest::newRow("cents") << "1.25" << 2 << "" << 1.25 << "1.25";
        QTest::newRow("zeros past the scale") << "1.500" << 2 << "" << 1.5 << "1.5";
        // Empty text is taken as 0 with no refusal and an empty shown.
        QTest::newRow("empty") << "" << 2 << "" << 0.0 << "";
        QTest::newRow("sum") << "2+3" << 2 << "Row 1: \"2+3\" is not a quantity. Please type the number only." << 0.0 << "";
        // Exponents, a second point, a decimal comma and trailing letters each get the
        // not-a-number message, where leadingValue would read their start.
        QTest::newRow("exponent") << "1e5" << 2 << "Row 1: \"1e5\" is not a quantity. Please type the number only." << 0.0 << "";
        QTest::newRow("second point") << "1.2.3" << 2 << "Row 1: \"1.2.3\" is not a quantity. Please type the number only." << 0.0 << "";
        QTest::newRow("decimal comma") << "1,5" << 2 << "Row 1: \"1,5\" is not a quantity. Please type the number only." << 0.0 << "";
        QTest::newRow("letters after") << "12AB" << 2 << "Row 1: \"12AB\" is not a quantity. Please type the number only." << 0.0 << "";
        QTest::newRow("date") << "31/02/2025" << 2 << "Row 1: \"31/02/2025\" is not a quantity. Please type the number only." << 0.0 << "";
        // The decimals message counts the field's decimals, with the singular for one: "at most 1
        // decimal".
        QTest::newRow("past the column's scale") << "0.004" << 2
                                                 << "Row 1: the quantity 0.004 has more decimals than it keeps; type at most 2 decimals."
                                                 << 0.0 << "";
        QTest::newRow("one decimal kept") << "0.25" << 1
                                          << "Row 1: the quantity 0.25 has more decimals than it keeps; type at most 1 decimal." << 0.0 << "";
        // With 0 decimals a fraction gets its own whole-number message, but "2.00" is taken, since
        // zeros past the point add no decimals.
        QTest::newRow("decimal in a whole quantity") << "1.5" << 0 << "Row 1: the quantity 1.5 must be a whole number." << 0.0 << "";
        QTest::newRow("whole quantity written with zeros") << "2.00" << 0 << "" << 2.0 << "2";
        QTest::newRow("too large") << "100000000000000000000" << 2
                                   << "Row 1: the quantity 100000000000000000000 is too large; it can be at most 9,999,999,999.99."
                                   << 0.0 << "";
        // Below zero: the field takes no sign.
        QTest::newRow("below zero") << "-2" << 2 << "Row 1: the quantity -2 is below zero; type a number of 0 or more." << 0.0 << "";
        QTest::newRow("below zero, blanks around") << " -3 " << 0 << "Row 1: the quantity -3 is below zero; type a number of 0 or more."
                                                   << 0.0 << "";
        // A blank between the sign and the digits makes the text not a number, so it is not
        // refused as below zero.
        QTest::newRow("a blank after the sign") << " - 3 " << 0 << "Row 1: \"- 3\" is not a quantity. Please type the number only."
                                                << 0.0 << "";
        // Text with no number at all is refused as a sum is.
        QTest::newRow("letters") << "abc" << 2 << "Row 1: \"abc\" is not a quantity. Please type the number only." << 0.0 << "";
        QTest::newRow("a name") << "O'Brien" << 2 << "Row 1: \"O'Brien\" is not a quantity. Please type the number only." << 0.0 << "";
        // Only ASCII digits and "-" count: the Unicode minus sign and full-width digits are
        // refused and quoted unchanged.
        QTest::newRow("unicode minus") << QStringLiteral("\u22125") << 2
                                       << QStringLiteral("Row 1: \"\u22125\" is not a quantity. Please type the number only.") << 0.0 << "";
        QTest::newRow("full-width digits") << QStringLiteral("\uFF11\uFF12") << 2
                                           << QStringLiteral("Row 1: \"\uFF11\uFF12\" is not a quantity. Please type the number only.")
                                           << 0.0 << "";
        // Shown as it is stored.
        QTest::newRow("plus sign") << "+5" << 0 << "" << 5.0 << "5";
        QTest::newRow("leading zeros") << "00012" << 0 << "" << 12.0 << "12";
        QTest::newRow("a blank between digits") << "1 000" << 0 << "Row 1: \"1 000\" is not a quantity. Please type the number only."
                                                << 0.0 << "";
    }

    // Blanks are taken only around a number: a blank, a tab or a line break between its digits is
    // refused as "2+3" is, never read as the digits joined.
    void readNumberTakesBlanksOnlyAround_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<double>("value");
        // Builds the expected row-2 not-a-number message for the text being read.
        const auto notOne = [](const QString& given) {
            return QStringLiteral("Row 2: \"%1\" is not a quantity. Please type the number only.").arg(given);
        };
        QTest::newRow("two digits apart") << "2 3" << notOne(QStringLiteral("2 3")) << 0.0;
        QTest::newRow("a blank before the point") << "12 .5" << notOne(QStringLiteral("12 .5")) << 0.0;
        QTest::newRow("a blank after the point") << "12. 5" << notOne(QStringLiteral("12. 5")) << 0.0;
        QTest::newRow("a blank after a thousands comma") << "1, 500" << notOne(QStringLiteral("1, 500")) << 0.0;
        QTest::newRow("a tab between digits") << "1\t5" << notOne(QStringLiteral("1\t5")) << 0.0;
        QTest::newRow("a line break between digits") << "1\n5" << notOne(QStringLiteral("1\n5")) << 0.0;
        QTest::newRow("three digits apart") << "3 5 0" << notOne(QStringLiteral("3 5 0")) << 0.0;
        QTest::newRow("blanks around") << " 15 " << "" << 15.0;
        // Tab, carriage return and line feed around the number are trimmed like blanks.
        QTest::newRow("a tab and a line break around") << "\t15\r\n" << "" << 15.0;
        QTest::newRow("thousands commas") << "1,500.00" << "" << 1500.0;
        QTest::newRow("thousands commas, blanks around") << "  1,500.25 " << "" << 1500.25;
    }
    void readNumberTakesBlanksOnlyAround()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        QFETCH(double, value);
        // The field is a quantity keeping two decimals, and rowPlace(2) supplies the "Row 2:"
        // start of each message.
        const text::NumberReading r = text::readNumber(text, {text::kQuantityColumn, 2, QStringLiteral("quantity")}, text::rowPlace(2));
        QCOMPARE(r.refusal, refusal);
        QCOMPARE(r.value, value);
        // wholeValue must accept exactly the texts readNumber takes in these rows, so both readers
        // agree on what counts as one number.
        QCOMPARE(text::wholeValue(text).has_value(), refusal.isEmpty());
    }

    // A unit price is read with its column's scale, four decimals; a quantity or an amount with
    // theirs. The same text is taken where it fits and refused where it does not.
    void readNumberByTheColumnsScale_data()
    {
        // A price's shown drops the trailing zero, "4.0840" to "4.084", and the grouping,
        // "1,234.5678" to "1234.5678".
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("shown");
        QTest::newRow("price of four decimals") << "4.0840" << "price" << "" << "4.084";
        QTest::newRow("price of four decimals, grouped") << "1,234.5678" << "price" << "" << "1234.5678";
        QTest::newRow("price of five decimals") << "4.08405" << "price"
                                               << "Row 1: the unit price 4.08405 has more decimals than it keeps; type at most 4 decimals."
                                               << "";
        QTest::newRow("the price as an amount") << "4.0840" << "amount"
                                               << "Row 1: the amount 4.0840 has more decimals than it keeps; type at most 2 decimals." << "";
        // The same "4.0840" is taken as a price, refused as an amount for its third and fourth
        // decimals, and refused as a whole-number quantity.
        QTest::newRow("the price as a quantity") << "4.0840" << "quantity" << "Row 1: the quantity 4.0840 must be a whole number." << "";
        // The price column's largest value is quoted with four decimals: 99,999,999,999,999.9999.
        QTest::newRow("a price too large") << "100000000000000" << "price"
                                          << "Row 1: the unit price 100000000000000 is too large; it can be at most 99,999,999,999,999.9999."
                                          << "";
    }
    void readNumberByTheColumnsScale()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QFETCH(QString, refusal);
        QFETCH(QString, shown);
        // Maps each row's field key to the NumberField it reads with; price and amount use their
        // column's own scale, while the quantity keeps 0 decimals.
        const QHash<QString, text::NumberField> fields{
            {QStringLiteral("price"), {text::kPriceColumn, text::kPriceColumn.scale, QStringLiteral("unit price")}},
            {QStringLiteral("amount"), {text::kMoneyColumn, text::kMoneyColumn.scale, QStringLiteral("amount")}},
            {QStringLiteral("quantity"), {text::kQuantityColumn, 0, QStringLiteral("quantity")}}};
        const text::NumberReading r = text::readNumber(text, fields.value(field), text::rowPlace(1));
        QCOMPARE(r.refusal, refusal);
        QCOMPARE(r.shown, shown);
    }

    // A line's amount is its quantity times its unit price, rounded once as money.
    void amountsAreRoundedOnceAsMoney_data()
    {
        // roundedMoney rounds the product to cents once, half away from zero: 3 × 4.084 = 12.252
        // gives 12.25, and 2 × 4.0825 = 8.165 goes up to 8.17.
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("amount");
        QTest::newRow("three at 4.0840") << 3.0 << 4.084 << 12.25;
        QTest::newRow("one at 4.0840") << 1.0 << 4.084 << 4.08;
        QTest::newRow("five at 4.0840") << 5.0 << 4.084 << 20.42;
        QTest::newRow("half a cent up") << 1.0 << 4.085 << 4.09;
        QTest::newRow("two at 4.0825") << 2.0 << 4.0825 << 8.17;
        QTest::newRow("cents") << 3.0 << 12.5 << 37.5;
    }
    void amountsAreRoundedOnceAsMoney()
    {
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(double, amount);
        // The product is computed in double here, so roundedMoney receives any binary noise from
        // the multiplication.
        QCOMPARE(text::roundedMoney(quantity * price), amount);
    }
    // Paired by name with readNumber_data, although it is defined after the other slots.
    void readNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(QString, refusal);
        QFETCH(double, value);
        QFETCH(QString, shown);
        // A quantity field with the row's decimals, reported as row 1.
        const text::NumberReading r = text::readNumber(text, {text::kQuantityColumn, decimals, QStringLiteral("quantity")}, text::rowPlace(1));
        QCOMPARE(r.refusal, refusal);
        QCOMPARE(r.value, value);
        QCOMPARE(r.shown, shown);
    }
    // The bounds a refusal names are the field's own: the least number it takes (0, or above 0
    // where 0 is refused too), and its largest with the decimals it keeps (none for a whole number).
    void readNumberNamesTheRealBounds_data()
    {
        // With decimals 0 the quoted largest value is 9,999,999,999 and with 1 it is
        // 9,999,999,999.9, both cut from the quantity column's 9,999,999,999.99.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("aboveZero");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("below zero, 0 taken") << "-2" << 2 << false << "Row 1: the quantity -2 is below zero; type a number of 0 or more.";
        QTest::newRow("below zero, 0 refused") << "-2" << 2 << true << "Row 1: the quantity -2 is below zero; type a number above 0.";
        QTest::newRow("whole, too large") << "100000000000000000000" << 0 << false
                                          << "Row 1: the quantity 100000000000000000000 is too large; it can be at most 9,999,999,999.";
        QTest::newRow("one decimal, too large") << "100000000000000000000" << 1 << false
                                                << "Row 1: the quantity 100000000000000000000 is too large; it can be at most 9,999,999,999.9.";
        // Eleven nines exceed the whole-number largest value of ten nines, with or without zero
        // refused.
        QTest::newRow("whole, 0 refused, too large") << "99999999999" << 0 << true
                                                     << "Row 1: the quantity 99999999999 is too large; it can be at most 9,999,999,999.";
    }
    void readNumberNamesTheRealBounds()
    {
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(bool, aboveZero);
        QFETCH(QString, refusal);
        const text::NumberReading r =
            text::readNumber(text, {text::kQuantityColumn, decimals, QStringLiteral("quantity"), false, aboveZero}, text::rowPlace(1));
        QCOMPARE(r.refusal, refusal);
    }

    // A field that may be below zero takes the sign.
    void readNumberBelowZero()
    {
        // The fourth member, set to true, lets the money field take a sign, and shown keeps it as
        // "-2.5".
        const text::NumberReading r = text::readNumber(QStringLiteral("-2.5"), {text::kMoneyColumn, 2, QStringLiteral("amount"), true},
                                                       text::rowPlace(1));
        QVERIFY2(r.taken(), qPrintable(r.refusal));
        QCOMPARE(r.value, -2.5);
        QCOMPARE(r.shown, QStringLiteral("-2.5"));
    }

    // A number's plain text is its shortest exact text, without the noise of its binary digits.
    void plainNumber_data()
    {
        // plainNumber never uses an exponent, so 1e20 is written out with all 21 digits and
        // 0.0000001 in full; -0.0 shows as "0".
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << 300.0 << "300";
        QTest::newRow("product") << 3 * 12.5 << "37.5";
        QTest::newRow("a million with cents") << 1185185.16 << "1185185.16";
        QTest::newRow("product of a million") << 3 * 395061.72 << "1185185.16";
        QTest::newRow("sum noise") << 0.1 + 0.2 << "0.3";
        QTest::newRow("small") << 0.0000001 << "0.0000001";
        QTest::newRow("twenty digits") << 1e20 << "100000000000000000000";
        QTest::newRow("negative") << -42.25 << "-42.25";
        QTest::newRow("negative zero") << -0.0 << "0";
    }
    void plainNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, shown);
        QCOMPARE(text::plainNumber(value), shown);
    }

    // A total adds the numbers as the decimals they were stored as, digit for digit, and prints
    // by the same patterns and rounding as a single number: `count` times each value.
    void exactSum_data()
    {
        // Worked totals: 470 × 9999999999.99 is exactly 4699999999995.3, and 1000 ×
        // 9999999999999.99 gives 9999999999999990, which a double cannot hold to the cent.
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("shown");
        const QString grouped = QStringLiteral("#,##0.00");
        // An empty total reads "0", and formatDecimal gives it the pattern's decimals.
        QTest::newRow("none") << QList<double>{} << 1 << "0" << grouped << "0.00";
        QTest::newRow("470 of the largest quantity") << QList<double>{9999999999.99} << 470 << "4699999999995.3" << grouped
                                                     << "4,699,999,999,995.30";
        QTest::newRow("past what a double holds to the cent") << QList<double>{9999999999999.99} << 1000 << "9999999999999990"
                                                              << grouped << "9,999,999,999,999,990.00";
        QTest::newRow("tenths") << QList<double>{0.1, 0.2} << 1 << "0.3" << grouped << "0.30";
        // 0.1 + 0.2 − 0.3 comes to exactly "0", not a tiny remainder or "-0".
        QTest::newRow("to nothing") << QList<double>{0.1, 0.2, -0.3} << 1 << "0" << grouped << "0.00";
        QTest::newRow("below zero") << QList<double>{-9999999999.99, 0.01} << 2 << "-19999999999.96" << grouped << "-19,999,999,999.96";
        // The sum keeps the largest scale it has seen, four decimals from 4.0841, and "0.00##"
        // shows them.
        QTest::newRow("scales grow") << QList<double>{2, 0.5, 4.0841} << 1 << "6.5841" << QStringLiteral("0.00##") << "6.5841";
        // formatDecimal rounds as formatNumber does: "-2.5" under "0" gives "-3", and "-0.001"
        // under cents gives "0.00" without its sign.
        QTest::newRow("a half rounds away from zero") << QList<double>{-1.25, -1.25} << 1 << "-2.5" << QStringLiteral("0") << "-3";
        QTest::newRow("rounded to nothing") << QList<double>{-0.001} << 1 << "-0.001" << grouped << "0.00";
        QTest::newRow("rounding carries") << QList<double>{999.995} << 1 << "999.995" << grouped << "1,000.00";
        QTest::newRow("no integer digit") << QList<double>{0.25, 0.25} << 1 << "0.5" << QStringLiteral("####.00") << ".50";
    }
    void exactSum()
    {
        QFETCH(QList<double>, values);
        QFETCH(int, count);
        QFETCH(QString, sum);
        QFETCH(QString, pattern);
        QFETCH(QString, shown);
        text::ExactSum total;
        for (int k = 0; k < count; ++k)
            for (double v : values)
                total.add(v);
        QCOMPARE(total.text(), sum);
        // formatDecimal works from the exact text rather than a double, so the 16-digit total
        // prints without loss.
        QCOMPARE(text::formatDecimal(total.text(), pattern), shown);
    }

    // A quantity shows as a charge line keeps it: whole without decimals, else with its two.
    void quantityText_data()
    {
        // 0.25 and 0.5 both show two decimals ("0.50"), 3.0 shows "3", and the sign is kept, so
        // -0.5 shows "-0.50".
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a quarter") << 0.25 << "0.25";
        QTest::newRow("a half") << 0.5 << "0.50";
        QTest::newRow("two and a half") << 2.5 << "2.50";
        QTest::newRow("whole") << 3.0 << "3";
        QTest::newRow("cents of a large quantity") << 116919.74 << "116919.74";
        QTest::newRow("the largest") << 9999999999.99 << "9999999999.99";
        QTest::newRow("below zero") << -0.5 << "-0.50";
    }
    void quantityText()
    {
        QFETCH(double, value);
        QFETCH(QString, shown);
        QCOMPARE(text::quantityText(value), shown);
    }

    // computedAmountRefusal checks a computed amount against the money column's largest value:
    // that value itself is taken, while 8e22 is refused with the amount printed grouped with cents
    // under the given row, 2.
    void computedAmountRefusals()
    {
        QCOMPARE(text::computedAmountRefusal(9999999999999.99, 1), QString());
        QCOMPARE(text::computedAmountRefusal(8e22, 2),
                 QStringLiteral("Row 2: the amount 80,000,000,000,000,000,000,000.00 is too large; it can be at most 9,999,999,999,999.99."));
    }
};

// Runs every slot under a core application with no GUI.
QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
