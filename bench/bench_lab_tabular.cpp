// Times the cumulative laboratory table for two years of daily results: about 700 result days of
// 30 examinations in four sections (21,000 records over 730 day columns), filled into the grid
// from the two procedures' answers; and the laboratory list of the same results, coloured by section.
// Usage: QT_QPA_PLATFORM=offscreen bench_lab_tabular [days] [runs]   (BENCH_VERBOSE=1 prints every run)
#include "datasheet/results/ResultLists.h"
#include "datasheet/results/clsLaboratoryTabularFormat.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int days = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 730;
    const int runs = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 7;
    const bool verbose = qEnvironmentVariableIsSet("BENCH_VERBOSE");
    const QDate first(2024, 1, 1);
    const char* sections[] = {"BLOOD CHEMISTRY", "HEMATOLOGY", "SEROLOGY", "IMMUNOLOGY"};

    // Results on all but one day in twenty-five (about 700 result days), 30 examinations each,
    // in the procedure's order: section, examination, date.
    QList<QVariantList> records, list;
    for (int e = 0; e < 30; ++e) {
        const QString section = QString::fromLatin1(sections[e / 8]);
        const QString exam = QStringLiteral("EXAMINATION %1").arg(e, 2, 10, QLatin1Char('0'));
        for (int d = 0; d < days; ++d) {
            if (d % 25 == 24)
                continue;
            const QString when = QDateTime(first.addDays(d), QTime(7, 30)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
            const QString result = QString::number(4.0 + (d % 17) * 0.1, 'f', 1);
            records << QVariantList{section, exam, QStringLiteral("3.5 - 5.5"), QString::number(100 + e), when, result};
            list << QVariantList{QStringLiteral("L%1").arg(d), when, QString::number(100 + e), exam, section,
                                 QStringLiteral("CS%1").arg(d)};
        }
    }
    const db::Recordset span({QStringLiteral("maxcol"), QStringLiteral("StartDate")},
                             {{days, QDateTime(first, QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))}});
    const db::Recordset rs({QStringLiteral("Section"), QStringLiteral("Exam"), QStringLiteral("NormalValue"),
                            QStringLiteral("LabExamID"), QStringLiteral("ResultDate"), QStringLiteral("result")},
                           records);
    const db::Recordset results({QStringLiteral("RequestNum"), QStringLiteral("ResultDate"), QStringLiteral("LabExamID"),
                                 QStringLiteral("LabExam"), QStringLiteral("SectionName"), QStringLiteral("Reference")},
                                list);

    ui::FlexGrid table;
    ui::FlexGrid labList;
    table.resize(860, 300);
    table.show();
    labList.resize(900, 370);
    labList.show();
    QList<double> tableTimes, listTimes;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        datasheet::results::FillTabularTable(table, span, rs);
        tableTimes << t.nsecsElapsed() / 1e6;
        t.restart();
        datasheet::results::LoadLabList(labList, results);
        listTimes << t.nsecsElapsed() / 1e6;
        if (verbose)
            std::printf("run %d: table %.1f ms, list %.1f ms\n", i + 1, tableTimes.last(), listTimes.last());
    }
    std::printf("cumulative table: %lld records, %d day columns, %d rows: median %.1f ms, best %.1f ms\n",
                static_cast<long long>(records.size()), days, table.Rows(), median(tableTimes),
                *std::min_element(tableTimes.begin(), tableTimes.end()));
    std::printf("laboratory list: %lld rows coloured: median %.1f ms, best %.1f ms\n", static_cast<long long>(list.size()),
                median(listTimes), *std::min_element(listTimes.begin(), listTimes.end()));
    return 0;
}
