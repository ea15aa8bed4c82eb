// Times the older entry grid with 200 lines: a typed key reaching its cell, and a code committed
// on the last line (its look-up and the duplicate scan over every line), several rounds.
//   build/bin/bench_older_entry_grid [lines] [rounds]
#include "cash/OlderEntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "support/Fixture.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cstdio>

// The program is this benchmark's own (bench/CMakeLists.txt): its main() calls run().
namespace bench_older_entry_grid {

namespace {
// Sorts its own copy of the list and returns the element at size/2, which for an even count is the
// upper of the two middle values (of 4 values, the third smallest). An empty list would index out
// of range, but rounds is at least 1, so both lists get at least one value.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int run(int argc, char** argv)
{
    QApplication app(argc, argv);
    // At least 2 lines, because the grid gets lines+1 rows and rows 1 to lines-1 are filled while
    // row `lines` is left empty for the rounds to type into. For example, 200 gives 201 rows, 199
    // of them filled.
    const int lines = argc > 1 ? std::max(2, atoi(argv[1])) : 200;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 50;
    testing::Fixture f(true);
    if (!f.startAsNurse()) {
        std::fprintf(stderr, "sign-in failed\n");
        return 1;
    }
    f.box.expectAnyMessage();
    QWidget window;
    window.resize(1000, 500);
    // The grid and both line edits have the window as their Qt parent, so they are deleted with it
    // when run returns.
    auto* grid = new ui::FlexGrid(&window);
    grid->setGeometry(0, 0, 980, 400);
    auto* entry = new QLineEdit(&window);
    auto* total = new QLineEdit(&window);
    cash::OlderEntryGrid older(*f.program, grid, entry, total, cash::OlderGridSettings::Assessment(), {});
    older.InitEntryGrid();
    grid->setRows(lines + 1);
    for (int r = 1; r < lines; ++r) {
        // Cells go in from column 1, so column 0 is never written. Each filled row gets its own
        // zero-padded code (XR0001, XR0002, …), so none of them matches the LB0001 committed
        // below.
        const QStringList cells{"XR", QStringLiteral("XR%1").arg(r, 4, 10, QLatin1Char('0')), "Item", "450.00", "1", "450.00",
                                "Y", "N", "N", ""};
        for (int c = 0; c < cells.size(); ++c)
            grid->setTextMatrix(r, c + 1, cells[c]);
    }
    window.show();

    QList<double> keys, codes;
    for (int i = 0; i < rounds; ++i) {
        // Each round moves the editor back to the last row, column 5, and opens the entry box
        // before the timer starts, so the timed span covers only the key reaching its cell.
        older.editor().setCell(lines, 5);
        older.editor().ShowEntryBox();
        QElapsedTimer t;
        t.start();
        QTest::keyClick(entry, Qt::Key_1);
        keys << t.nsecsElapsed() / 1e6;

        // Column 1 and LastDepartment are both set to LB before the code cell is opened. Only the
        // Return press is timed. Every round commits the same code into the same row.
        grid->setTextMatrix(lines, 1, QStringLiteral("LB"));
        older.LastDepartment = QStringLiteral("LB");
        older.editor().setCell(lines, 2);
        older.editor().ShowEntryBox();
        entry->setText(QStringLiteral("LB0001"));
        t.restart();
        QTest::keyClick(entry, Qt::Key_Return);
        codes << t.nsecsElapsed() / 1e6;
    }
    std::printf("%d lines: a key into its cell median %.2f ms (worst %.2f); a committed code with its duplicate scan"
                " median %.2f ms (worst %.2f), %d rounds\n",
                lines, median(keys), *std::max_element(keys.begin(), keys.end()), median(codes),
                *std::max_element(codes.begin(), codes.end()), rounds);
    return 0;
}

} // namespace bench_older_entry_grid
