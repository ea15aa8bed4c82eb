// Each employee's charge-slip sequence as it is stored, without the dialog: a new employee's
// row, and two stations saving one sequence at once.
#include "charges/rules/ChargeSlipSequence.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "support/core/DataFolder.h"
#include <QSet>
#include <QThread>
#include <QTest>
#include <atomic>

using namespace testing;

namespace {

struct Sequence {
    DataFolder f{true};
    Sequence()
    {
        f.db().execute(QStringLiteral("insert into HEMODIALYSIS..tbDorvanChargeSlip (Employeeid, ChargeSlip, Labnum)"
                                      " values ('TEST01', 120, '1520')"));
    }
    QVariant stored(const QString& employee)
    {
        const db::Recordset rs = f.db().openRecordset(
            QStringLiteral("select ChargeSlip from HEMODIALYSIS..tbDorvanChargeSlip where Employeeid = ?"), {employee});
        return rs.isEmpty() ? QVariant() : QVariant(qint64(rs.number(QStringLiteral("ChargeSlip"))));
    }
};

} // namespace

class TestSlipSequenceSave : public QObject {
    Q_OBJECT
private slots:
    void aNewRowSharesTheRequestCounter()
    {
        Sequence s;
        QCOMPARE(charges::SaveChargeSlipSequence(s.f.db(), QStringLiteral("7"), QStringLiteral("N9999")).value_or(-1), 7);
        const db::Recordset row = s.f.db().openRecordset(
            QStringLiteral("select Labnum from HEMODIALYSIS..tbDorvanChargeSlip where Employeeid = 'N9999'"));
        QCOMPARE(row.text(QStringLiteral("Labnum")), QStringLiteral("1520"));
        QCOMPARE(s.stored(QStringLiteral("N9999")).toLongLong(), 6);
    }

    // Two stations save one employee's sequence at the same time, again and again: one types a
    // number whose sixty successors are taken, the other a free number. Each save waits for the
    // other's and answers as if it had run alone; none fails for the wait, and a third station
    // reading the sequence meanwhile never sees a number halfway through a save.
    void twoStationsSaveOneSequence()
    {
        Sequence s;
        for (int n = 200; n < 260; ++n)
            s.f.db().execute(QStringLiteral("insert into STATION..tbNurseLabMaster (RefNum) values (?)"),
                             {QStringLiteral("C%1K").arg(n)});
        const QString cs = s.f.connectionString();
        std::atomic<int> failures{0};
        QList<qint64> answers[2];
        QList<QThread*> threads;
        for (int station = 0; station < 2; ++station)
            threads << QThread::create([&, station] {
                try {
                    auto connection = db::Connection::open(cs);
                    connection->setCommandTimeout(30);
                    for (int round = 0; round < 10; ++round)
                        answers[station] << charges::SaveChargeSlipSequence(*connection, station ? QStringLiteral("50")
                                                                                                 : QStringLiteral("200"),
                                                                            QStringLiteral("TEST01")).value_or(-1);
                } catch (const std::exception&) {
                    ++failures;
                }
            });
        std::atomic<bool> saving{true};
        QSet<qint64> seen;
        QThread* reader = QThread::create([&] {
            auto connection = db::Connection::open(s.f.connectionString());
            connection->setCommandTimeout(30);
            while (saving)
                seen << qint64(connection->openRecordset(QStringLiteral("select ChargeSlip from HEMODIALYSIS..tbDorvanChargeSlip"
                                                                        " where Employeeid = 'TEST01'")).number(QStringLiteral("ChargeSlip")));
        });
        reader->start();
        for (QThread* t : threads)
            t->start();
        for (QThread* t : threads) {
            t->wait();
            delete t;
        }
        saving = false;
        reader->wait();
        delete reader;
        QCOMPARE(failures.load(), 0);
        QStringList halfway;
        for (qint64 value : seen - QSet<qint64>{120, 259, 49})
            halfway << QString::number(value);
        QVERIFY2(halfway.isEmpty(), qPrintable(halfway.join(QLatin1Char(' '))));
        QCOMPARE(answers[0], QList<qint64>(10, 260));
        QCOMPARE(answers[1], QList<qint64>(10, 50));
        const qint64 last = s.stored(QStringLiteral("TEST01")).toLongLong();
        QVERIFY2(last == 259 || last == 49, qPrintable(QString::number(last)));
    }
};

QTEST_MAIN(TestSlipSequenceSave)
#include "tst_slip_sequence_save.moc"
