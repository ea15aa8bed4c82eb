// Eight stations as eight processes on one data folder, saving at the same time through Post
// Charges, the older receivable entry, the assessment entry and the older assessment (the
// station_process helper), once with the generic slip numbers and once with the server-format
// ones (isForBIR). Afterwards the databases must hold every save whole: no number handed out
// twice, each number with exactly its own lines, the stock cards matching the ledger and the
// on-hand, the audit lines of every save, and the three counters of the G slips moved together.
#include "platform/db/Recordset.h"
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace testing;

namespace {

constexpr int kStations = 8;
constexpr int kRounds = 10;

struct StationSave {
    QString kind;
    QString number;
    int lines = 0;
};

QSet<QString> column(db::Connection& c, const QString& sql)
{
    QSet<QString> out;
    const db::Recordset rs = c.openRecordset(sql);
    for (const QVariantList& row : rs.rows())
        out << db::Recordset::toText(row.value(0)).trimmed();
    return out;
}

QStringList sorted(const QSet<QString>& set)
{
    QStringList out(set.begin(), set.end());
    out.sort();
    return out;
}

// Item and location to on-hand.
QMap<QString, double> onHand(db::Connection& c)
{
    QMap<QString, double> out;
    const db::Recordset rs = c.openRecordset(QStringLiteral("select ItemID, LocationID, OnHand from INVENTORY..tbinvent"));
    for (const QVariantList& row : rs.rows())
        out[db::Recordset::toText(row[0]).trimmed() + QLatin1Char('@') + db::Recordset::toText(row[1]).trimmed()] = row[2].toDouble();
    return out;
}

// The digits of a number such as "G1602C", "OC1234" or "KS-1235".
qint64 digitsOf(const QString& number)
{
    QString digits;
    for (const QChar ch : number)
        if (ch.isDigit())
            digits += ch;
    return digits.toLongLong();
}

} // namespace

class TestStationProcesses : public QObject {
    Q_OBJECT
private slots:
    void eightStationsSaveAtOnce_data()
    {
        QTest::addColumn<bool>("serverFormat");
        QTest::newRow("generic slips") << false;
        QTest::newRow("server-format slips") << true;
    }
    void eightStationsSaveAtOnce()
    {
        QFETCH(bool, serverFormat);
        Fixture f(true);
        db::Connection& c = f.db();
        c.execute(QStringLiteral("update HEMODIALYSIS..tbHemo_settings set isForBIR = ?"), {serverFormat ? 1 : 0});
        const QString serverSlips = QStringLiteral("select IPDSlip + OPDSlip from CLINICAL_AREA..tbChargeSlipSetUp where DepartmentCode = 'OC'");
        const qint64 serverSlipsBefore = scalar(c, serverSlips);
        for (int s = 1; s <= kStations; ++s) {
            f.addEmployee(QStringLiteral("ST%1").arg(s), QStringLiteral("secret"));
            f.allRights(QStringLiteral("ST%1").arg(s));
        }
        f.addHospitalRow();
        c.execute(QStringLiteral("update INVENTORY..tbinvent set OnHand = 100000"));
        const QMap<QString, double> stockBefore = onHand(c);
        const QStringList tables{QStringLiteral("BILLING..tbBillCharges"), QStringLiteral("BILLING..tbCashAssessment"),
                                 QStringLiteral("HEMODIALYSIS..tbDorvanAssessment")};
        QMap<QString, QSet<QString>> numbersBefore;
        for (const QString& table : tables)
            numbersBefore[table] = column(c, QStringLiteral("select distinct RefNum from %1").arg(table));
        const qint64 lastCard = scalar(c, QStringLiteral("select isnull(max(SequenceNumber), 0) from INVENTORY..tbInvStockcard"));
        const qint64 lastLog = scalar(c, QStringLiteral("select count(*) from CLINICAL_AREA..tbUserLogs"));

        const QString helper = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("station_process"));
        QVERIFY2(QFile::exists(helper), qPrintable(helper));
        QElapsedTimer clock;
        clock.start();
        std::vector<std::unique_ptr<QProcess>> stations;
        for (int s = 1; s <= kStations; ++s) {
            auto process = std::make_unique<QProcess>();
            process->setProgram(helper);
            process->setArguments({f.programFolder(), f.dataFolder(), QStringLiteral("ST%1").arg(s), QStringLiteral("secret"),
                                   QString::number(kRounds)});
            process->start();
            stations.push_back(std::move(process));
        }
        QList<StationSave> saves;
        QStringList troubles;
        for (int s = 0; s < kStations; ++s) {
            QProcess& process = *stations[s];
            // However long a busy machine makes it: a statement waits at most a minute for the
            // others, so every station ends (the test's own time-out ends one that hangs).
            if (!process.waitForFinished(-1)) {
                troubles << QStringLiteral("station %1 did not run: %2").arg(s + 1).arg(process.errorString());
                continue;
            }
            if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
                troubles << QStringLiteral("station %1 ended with %2: %3")
                                .arg(s + 1)
                                .arg(process.exitCode())
                                .arg(QString::fromLocal8Bit(process.readAllStandardError()).right(400));
            for (const QString& line : QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                const QStringList parts = line.split(QLatin1Char(' '));
                if (parts.size() == 3 && !parts[0].startsWith(QLatin1String("failed")) && parts[0] != QLatin1String("message"))
                    saves << StationSave{parts[0], parts[1], parts[2].toInt()};
                else
                    troubles << QStringLiteral("station %1: %2").arg(s + 1).arg(line);
            }
        }
        qInfo("%d stations, %d saves in %.1f s", kStations, int(saves.size()), clock.elapsed() / 1000.0);
        QVERIFY2(troubles.isEmpty(), qPrintable(troubles.join(QLatin1Char('\n'))));
        QCOMPARE(saves.size(), kStations * kRounds * 4);

        // No number twice: the G slips of Post Charges and the receivables share one sequence, the
        // assessment and the older assessment another. With the server's format, Post Charges and
        // the assessment entry take theirs from the slip set-up's counters instead.
        QSet<qint64> slips, assessments;
        QSet<QString> server;
        QMap<QString, StationSave> byNumber;
        for (const StationSave& s : saves) {
            QVERIFY2(!byNumber.contains(s.number), qPrintable(s.kind + QLatin1Char(' ') + s.number));
            byNumber[s.number] = s;
            if (serverFormat && (s.kind == QLatin1String("charge") || s.kind == QLatin1String("assessment"))) {
                server << s.number;
                continue;
            }
            QSet<qint64>& sequence = s.kind == QLatin1String("charge") || s.kind == QLatin1String("receivable") ? slips : assessments;
            QVERIFY2(!sequence.contains(digitsOf(s.number)), qPrintable(s.kind + QLatin1Char(' ') + s.number));
            sequence << digitsOf(s.number);
        }
        // Each server-format number moved its counter once.
        QCOMPARE(scalar(c, serverSlips), serverSlipsBefore + server.size());

        // Every number with exactly its own lines, and no line under a number no save reported.
        QMap<QString, QSet<QString>> expected;
        for (const StationSave& s : saves) {
            const QString table = s.kind == QLatin1String("assessment") ? tables[1]
                                  : s.kind == QLatin1String("older")    ? tables[2]
                                                                        : tables[0];
            // A receivable's stock row goes to the stock card only.
            const int lines = s.kind == QLatin1String("receivable") ? s.lines - 1 : s.lines;
            QCOMPARE(scalar(c, QStringLiteral("select count(*) from %1 where RefNum = ?").arg(table), {s.number}), qint64(lines));
            expected[table] << s.number;
        }
        for (const QString& table : tables)
            QCOMPARE(sorted(column(c, QStringLiteral("select distinct RefNum from %1").arg(table)) - numbersBefore[table]),
                     sorted(expected[table]));

        // The stock cards: each card of a Post Charges slip beside its ledger line, one card for
        // each receivable, and every location's on-hand down by what its cards issued.
        const db::Recordset cardRows = c.openRecordset(QStringLiteral(
            "select RefNum, ItemId, LocationID, Quantity from INVENTORY..tbInvStockcard where SequenceNumber > ?"), {lastCard});
        const QList<QVariantList> cards = cardRows.rows();
        QMap<QString, double> issued;
        QMap<QString, int> cardsOf;
        for (const QVariantList& card : cards) {
            const QString slip = db::Recordset::toText(card[0]).trimmed();
            const QString item = db::Recordset::toText(card[1]).trimmed();
            QVERIFY2(byNumber.contains(slip), qPrintable(slip));
            ++cardsOf[slip];
            issued[item + QLatin1Char('@') + db::Recordset::toText(card[2]).trimmed()] += card[3].toDouble();
            if (byNumber[slip].kind == QLatin1String("charge"))
                QVERIFY2(scalar(c, QStringLiteral("select count(*) from BILLING..tbBillCharges where RefNum = ? and ItemID = ? and Quantity = ?"),
                                {slip, item, card[3].toDouble()}) == 1,
                         qPrintable(slip + QLatin1Char(' ') + item));
        }
        for (const StationSave& s : saves)
            if (s.kind == QLatin1String("charge") || s.kind == QLatin1String("receivable"))
                QCOMPARE(cardsOf.value(s.number), s.kind == QLatin1String("charge") ? 2 : 1);
        const QMap<QString, double> stockAfter = onHand(c);
        for (auto it = stockBefore.begin(); it != stockBefore.end(); ++it)
            QVERIFY2(qFuzzyCompare(stockAfter.value(it.key()) + 1, it.value() - issued.value(it.key()) + 1), qPrintable(it.key()));

        // The audit lines of every committed save: one per posted row, one per assessment line.
        for (const StationSave& s : saves) {
            if (s.kind == QLatin1String("charge"))
                QCOMPARE(scalar(c, QStringLiteral("select count(*) from CLINICAL_AREA..tbUserLogs where Remarks = ?"),
                                {QStringLiteral("Charge Patient :") + s.number}),
                         qint64(s.lines));
            else if (s.kind == QLatin1String("assessment"))
                QCOMPARE(scalar(c, QStringLiteral("select count(*) from CLINICAL_AREA..tbUserLogs where Remarks like ?"),
                                {QStringLiteral("Saved Assessment for Patient: %( ") + s.number + QStringLiteral(" - %")}),
                         qint64(s.lines));
        }
        QVERIFY(scalar(c, QStringLiteral("select count(*) from CLINICAL_AREA..tbUserLogs")) > lastLog);

        // The three G counters hold one value: the number after the last slip handed out.
        const qint64 next = *std::max_element(slips.begin(), slips.end()) + 1;
        QCOMPARE(scalar(c, QStringLiteral("select ChargeSlip from CLINICAL_AREA..tbGenericChargeslip")), next);
        QCOMPARE(scalar(c, QStringLiteral("select RefNum from STATION..tbDorvanSlip")), next);
        QCOMPARE(scalar(c, QStringLiteral("select ChargeSlip from HEMODIALYSIS..tbDorvanChargeSlip where Employeeid ="
                                          " (select min(Employeeid) from HEMODIALYSIS..tbDorvanChargeSlip)")),
                 next);
        QCOMPARE(scalar(c, QStringLiteral("select AssessmentNum from BILLING..tbAssessmentNum")),
                 *std::max_element(assessments.begin(), assessments.end()) + 1);
    }
};

QTEST_MAIN(TestStationProcesses)
#include "tst_station_processes.moc"
