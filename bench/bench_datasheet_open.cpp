// Times what the nurse datasheet reads when it opens for a patient holding 2,000 log-book
// requests, on the embedded databases: the hospital-bill total, the ten exam lists, and the
// three request lists (read and laid into their grids).
// Usage: QT_QPA_PLATFORM=offscreen bench_datasheet_open [requests]   (BENCH_VERBOSE=1 prints every run)
#include "datasheet/orders/ExamOrders.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/hospitaldb/EmbeddedBackend.h"
#include "platform/ui/FlexGrid.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int requests = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 2000;
    QTemporaryDir dir;
    hospitaldb::prepareDatabases(dir.path(), true);
    db::Connection c(std::make_unique<hospitaldb::EmbeddedBackend>(dir.path()), db::embeddedConnectionString(dir.path()));

    // The patient's requests, a third each pending, processed and resulted, and as many again
    // spread over 200 other admissions.
    c.beginTrans();
    const QDateTime start(QDate(2026, 1, 5), QTime(6, 0));
    for (int i = 0; i < requests * 2; ++i) {
        const bool ours = i < requests;
        const QString id = ours ? QStringLiteral("240101") : QStringLiteral("25%1").arg(i % 200, 4, 10, QLatin1Char('0'));
        const QString at = start.addSecs(i * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        const QString later = start.addSecs(i * 60 + 1800).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        c.execute(QStringLiteral("insert into CLINICAL_AREA..tbVelmorlogbook (HospNum, IdNum, PatientType, ItemID, Amount, Quantity,"
                                 " RequestDate, RevenueID, RequestBy, Description, StationID, StatFlag, RequestFlag,"
                                 " ProcessDate, ProcessBy, ResultDate, ResultBy) values (?, ?, 'I', ?, 350, 1, ?, 'LB', 'N0001',"
                                 " 'Complete Blood Count', 'ON', 'N', '0', ?, ?, ?, ?)"),
                  {QStringLiteral("000123"), id, QString::number(i % 50), at, i % 3 ? QVariant(later) : QVariant(),
                   i % 3 ? QVariant(QStringLiteral("MT001")) : QVariant(), i % 3 == 2 ? QVariant(later) : QVariant(),
                   i % 3 == 2 ? QVariant(QStringLiteral("MT001")) : QVariant()});
    }
    c.commitTrans();

    ui::FlexGrid lists[3];
    std::vector<double> runs;
    for (int run = 0; run < 11; ++run) {
        QElapsedTimer t;
        t.start();
        datasheet::orders::HospitalBillTotal(c, QStringLiteral("240101"));
        const auto catalogues = datasheet::orders::LoadExamCatalogues(c);
        int rows = 0;
        for (const char* kind : {"2", "1", "3"}) {
            const db::Recordset rs = components::clsRequest::GetRequests(c, QStringLiteral("240101"), QString::fromLatin1(kind));
            ui::FlexGrid& grid = lists[kind[0] - '1'];
            grid.setRedraw(false);
            grid.setRows(std::max(2, rs.recordCount() + 1));
            grid.setCols(11);
            for (int r = 0; r < rs.recordCount(); ++r)
                for (int col = 0; col < 10; ++col)
                    grid.setTextMatrix(r + 1, col + 1, db::Recordset::toText(rs.rows().at(r).value(col)));
            grid.setRedraw(true);
            rows += rs.recordCount();
        }
        const double ms = t.nsecsElapsed() / 1e6;
        runs.push_back(ms);
        if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
            std::printf("run %d: %.1f ms (%d request rows, %lld lab items)\n", run, ms, rows,
                        static_cast<long long>(catalogues.laboratory.size()));
    }
    std::sort(runs.begin(), runs.end());
    std::printf("datasheet opening data, %d requests of the patient: median %.1f ms, worst %.1f ms\n", requests,
                runs[runs.size() / 2], runs.back());
    return 0;
}
