// Money is written by one rounding, text::formatNumber, and a number's plain text by
// text::plainNumber: no other code turns a number into text with fixed decimals, whose rounding
// (the binary value's, so that 350.315 shows as 350.31) is not the money rounding. The check reads
// every source file under src/; a small tree of its own shows that it finds each way of doing it.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The ways to write a number with fixed decimals: QString::number, QString::arg and
// QLocale::toString with the 'f' format, and printf-style "%.2f".
const QRegularExpression kFixedDecimals(QStringLiteral(R"(,\s*'[fF]'\s*(\)|,\s*[-\w(])|"[^"\n]*%[-+ #0]*\d*\.\d+[fF])"));

// Files that may: the rounding itself, and the stand-in's laboratory results, which are
// measurements with one decimal, not money.
const QStringList kAllowed{QStringLiteral("platform/text/NumberText.cpp"),
                           QStringLiteral("hospitaldb/procedures/datasheet/results_laboratory.cpp")};

QStringList fixedDecimalPaths(const QString& root)
{
    QStringList found;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        if (kAllowed.contains(relative))
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const QString line = lines.at(i).trimmed();
            if (line.startsWith(QLatin1String("//")))
                continue;
            if (kFixedDecimals.match(line).hasMatch())
                found << QStringLiteral("%1:%2: %3").arg(relative).arg(i + 1).arg(line);
        }
    }
    return found;
}

} // namespace

class TestMoneyRounding : public QObject {
    Q_OBJECT

private slots:
    void noOtherFixedDecimals()
    {
        const QString src = QDir(qEnvironmentVariable("VELMOR_SOURCE_DIR")).filePath(QStringLiteral("src"));
        QVERIFY2(QDir(src).exists(), qPrintable(src));
        const QStringList found = fixedDecimalPaths(src);
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("money written without text::formatNumber:\n") + found.join(QLatin1Char('\n'))));
    }

    void theCheckFindsEachWay_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("found");
        QTest::newRow("QString::number") << "return QString::number(value, 'f', 2);" << true;
        QTest::newRow("QString::arg") << "s.arg(amount, 0, 'f', 2);" << true;
        QTest::newRow("QLocale") << "QLocale().toString(amount, 'f', 2);" << true;
        QTest::newRow("printf") << "QString::asprintf(\"%.2f\", amount);" << true;
        QTest::newRow("printf with a width") << "std::snprintf(b, n, \"%10.2f\", amount);" << true;
        QTest::newRow("the money rounding") << "text::formatNumber(amount, QStringLiteral(\"0.00\"));" << false;
        QTest::newRow("significant digits") << "QString::number(value, 'g', 15);" << false;
        QTest::newRow("a character") << "if (c == 'f') return;" << false;
        QTest::newRow("a letter in a statement") << "\" values ('330', 'F', 'ONC')\"" << false;
        QTest::newRow("a comment") << "// QString::number(value, 'f', 2)" << false;
    }
    void theCheckFindsEachWay()
    {
        QFETCH(QString, code);
        QFETCH(bool, found);
        QTemporaryDir tree;
        QVERIFY(QDir(tree.path()).mkpath(QStringLiteral("assessment/rules")));
        QFile f(QDir(tree.path()).filePath(QStringLiteral("assessment/rules/Money.cpp")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(code.toUtf8() + "\n");
        f.close();
        QCOMPARE(!fixedDecimalPaths(tree.path()).isEmpty(), found);
    }
};

QTEST_GUILESS_MAIN(TestMoneyRounding)
#include "tst_money_rounding.moc"
