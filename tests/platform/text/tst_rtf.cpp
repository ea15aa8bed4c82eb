// The reader of the departments' rich-text readings.
#include "platform/text/Rtf.h"
#include <QTextDocument>
#include <QTextBlock>
#include <QTest>

class TestRtf : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs RTF input with the plain text expected from text::rtfToPlainText. A paragraph
    // mark becomes a newline, but the last \par before the closing brace adds no trailing newline,
    // as "First line.\nSecond line." shows.
    void plainText_data()
    {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("plain");
        QTest::newRow("paragraphs") << R"({\rtf1\ansi First line.\par Second line.\par})" << "First line.\nSecond line.";
        QTest::newRow("tables and fonts skipped")
            << R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red255\green0\blue0;}\f0\fs20 Text\par})" << "Text";
        // \'e9 and \'96 give hex bytes of the ANSI code page, so the expected text holds é and an
        // en dash.
        QTest::newRow("code page character") << R"({\rtf1\ansi Caf\'e9 \'96 ok})" << QString::fromUtf8("Café – ok");
        QTest::newRow("unicode with its fallback") << R"({\rtf1\ansi\uc1 Na\u241?o})" << QString::fromUtf8("Naño");
        QTest::newRow("escapes and line breaks") << R"({\rtf1 a\\b \{c\}\line d\tab e})" << "a\\b {c}\nd\te";
        // A group opened with \* is skipped along with all of its text.
        QTest::newRow("ignorable destination") << R"({\rtf1{\*\generator Riched20;}Kept\par})" << "Kept";
        QTest::newRow("blank paragraph kept") << R"({\rtf1 A\par\par B})" << "A\n\nB";
        // Input whose braces do not balance comes back unchanged, not partly converted. Text that
        // does not start as RTF is also returned as it is.
        QTest::newRow("unbalanced: shown as it is") << R"({\rtf1 broken {\b bold)" << R"({\rtf1 broken {\b bold)";
        QTest::newRow("not RTF") << "Plain reading: no lesion." << "Plain reading: no lesion.";
    }
    void plainText()
    {
        QFETCH(QString, rtf);
        QFETCH(QString, plain);
        QCOMPARE(text::rtfToPlainText(rtf), plain);
    }

    void formatting()
    {
        QString html;
        // The HTML is checked by loading it into a QTextDocument and reading the character formats
        // back from it.
        QVERIFY(text::rtfToHtml(QStringLiteral(R"({\rtf1\ansi Normal {\b bold} {\i italic\i0  upright} \ul under\ulnone\par})"), &html));
        QTextDocument doc;
        doc.setHtml(html);
        QCOMPARE(doc.toPlainText(), QStringLiteral("Normal bold italic upright under"));
        // find selects the first match of word, and charFormat then gives the format at the end of
        // that selection.
        auto formatAt = [&doc](const QString& word) {
            QTextCursor c = doc.find(word);
            return c.charFormat();
        };
        QVERIFY(formatAt(QStringLiteral("bold")).fontWeight() == QFont::Bold);
        QVERIFY(formatAt(QStringLiteral("Normal")).fontWeight() != QFont::Bold);
        QVERIFY(formatAt(QStringLiteral("italic")).fontItalic());
        QVERIFY(!formatAt(QStringLiteral("upright")).fontItalic());
        QVERIFY(formatAt(QStringLiteral("under")).fontUnderline());
        // Both non-RTF input and unbalanced input make rtfToHtml return false.
        QVERIFY(!text::rtfToHtml(QStringLiteral("not rtf"), &html));
        QVERIFY(!text::rtfToHtml(QStringLiteral(R"({\rtf1 open)"), &html));
    }
};

QTEST_MAIN(TestRtf)
#include "tst_rtf.moc"
