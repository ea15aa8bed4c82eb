// Times posting a batch of charges on the embedded databases:
//  1. one station: a 50-row batch (25 stock items, 25 services) saved from the Post Charges
//     window: its number, stock movements, postings, print rows, audit lines and the re-run of
//     the window's opening steps;
//  2. eight stations posting at once, each on its own connection: batches per second;
//  3. cancelling the 50 lines of one posted slip from the window's list, one after another:
//     each asks, signs the second user in (scripted), returns stock or records the
//     cancellation, writes its audit line and reloads and colours the list. Each of the three
//     runs starts from the same list: the admission's demo lines and the run's own slip.
// Usage: bench_charges [batches]   (BENCH_VERBOSE=1 prints every run and, after the last, the
// time of one list reload and its procedure; BENCH_PARTS=1 times the posting, the commit, the
// audit lines and the opening steps apart)
#include "platform/program/CurrentPatient.h"
#include "charges/frmCharge_batch.h"
#include "charges/rules/ChargeState.h"
#include "charges/frmCharge.h"
#include "platform/components/Components.h"
#include "platform/components/Drug.h"
#include "platform/components/UserComponent.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/FlexGrid.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include "support/OtherStation.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

// The program is this benchmark's own (bench/CMakeLists.txt): its main() calls run().
namespace bench_charges {

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

const char* const kStock[] = {"PH1021", "PH2210", "PH1150", "PH3001", "PH4410", "CS0101", "CS0220", "CS0305", "CS0410"};
const char* const kServices[][2] = {{"LB", "LB0001"}, {"LB", "LB0045"}, {"XR", "XR0010"}, {"HS", "HS0001"},
                                    {"OC", "OC001"},  {"OC", "OC002"},  {"PA", "PA0001"}, {"US", "US0005"}};

// 25 stock rows and 25 service rows, complete, then the empty entry row.
void fillBatch(ui::FlexGrid& g)
{
    g.setCols(12);
    g.setRows(52);
    for (int i = 0; i < 50; ++i) {
        const int r = i + 1;
        if (i < 25) {
            const QString item = QString::fromLatin1(kStock[i % 9]);
            const QStringList v{item.left(2), item, QStringLiteral("Stock item"), QStringLiteral("1"), QStringLiteral("100"),
                                QStringLiteral("100"), QString(), item.left(2) + QStringLiteral("01")};
            for (int c = 0; c < v.size(); ++c)
                g.setTextMatrix(r, c + 1, v[c]);
        } else {
            const auto& s = kServices[i % 8];
            const QStringList v{QString::fromLatin1(s[0]), QString::fromLatin1(s[1]), QStringLiteral("Service"), QStringLiteral("1"),
                                QStringLiteral("350"), QStringLiteral("350"), QStringLiteral("N")};
            for (int c = 0; c < v.size(); ++c)
                g.setTextMatrix(r, c + 1, v[c]);
        }
    }
}

} // namespace

int run(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int batches = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 20;
    const bool verbose = qEnvironmentVariableIntValue("BENCH_VERBOSE") != 0;

    testing::Fixture f(true);
    shell::frmMain* main = f.startAsNurse();
    if (!main)
        return 1;
    f.db().execute(QStringLiteral("update INVENTORY..tbinvent set OnHand = 1000000"));
    Program& p = *f.program;
    testing::setPatient(main, &program::CurrentPatient::HospNum, QStringLiteral("000123"));
    testing::setPatient(main, &program::CurrentPatient::IdNum, QStringLiteral("240101"));
    testing::setPatient(main, &program::CurrentPatient::Kind, QStringLiteral("I"));
    testing::setPatient(main, &program::CurrentPatient::Name, QStringLiteral("DELA CRUZ, MARIA"));
    main->cmdPostCharge->setEnabled(true);
    f.host.onModal(QStringLiteral("frmCharge"), [](QWidget*) {});
    main->cmdPostCharge_Click();
    charges::frmCharge& w = program::window<charges::frmCharge>(p);
    std::vector<double> runs;
    for (int i = 0; i < batches; ++i) {
        fillBatch(*w.mshflexEntry);
        // The second sign-in's approval, which each save spends (the window asks for it before
        // every save).
        program::state<UserValidation>(p).ValidationOK = true;
        program::state<UserValidation>(p).ValidatedUserId = QStringLiteral("TEST01");
        QElapsedTimer t;
        t.start();
        const bool saved = w.SaveCharges();
        runs.push_back(t.nsecsElapsed() / 1e6);
        if (!saved) {
            std::printf("batch %d was not saved: %s\n", i, qPrintable(f.box.lastText()));
            return 1;
        }
        if (verbose)
            std::printf("batch %d: %.1f ms (%s)\n", i, runs.back(), qPrintable(program::state<charges::ChargeSlipState>(p).CurrentSlip));
    }
    if (qEnvironmentVariableIntValue("BENCH_PARTS")) {
        for (int i = 0; i < 3; ++i) {
            fillBatch(*w.mshflexEntry);
            charges::BatchHeader h;
            h.hospNum = QStringLiteral("000123");
            h.idNum = QStringLiteral("240101");
            h.doctorId = QStringLiteral("D0107");
            h.userId = QStringLiteral("TEST01");
            QElapsedTimer t;
            t.start();
            db::Transaction tx(program::connection(p));
            const int n = charges::PostBatch(p, *w.mshflexEntry, h);
            const double post = t.nsecsElapsed() / 1e6;
            tx.commit();
            const double commit = t.nsecsElapsed() / 1e6;
            charges::FinishBatch(p, h, n);
            const double finish = t.nsecsElapsed() / 1e6;
            w.FormLoad();
            const double load = t.nsecsElapsed() / 1e6;
            // The audit lines are part of the posting, inside its transaction.
            std::printf("post %.1f, commit %.1f, finish %.1f, opening %.1f ms\n", post, commit - post, finish - commit, load - finish);
        }
    }
    std::printf("one station, 50-row batch (25 stock, 25 services), saved and the window reset: median %.1f ms, best %.1f ms\n",
                median(runs), *std::min_element(runs.begin(), runs.end()));

    // Eight stations, each a program of its own signed in on its own connection.
    const int stations = 8;
    const int perStation = std::max(1, batches / 2);
    std::atomic<int> failures{0};
    QList<QThread*> threads;
    const QString settings = program::paths(p).userSettingsFile;
    const QString folder = program::paths(p).programFolder;
    // Each station's entry grid is a widget: made and filled here, in the thread that owns the
    // widgets, and only read by its station's thread.
    std::vector<std::unique_ptr<ui::FlexGrid>> grids;
    for (int s = 0; s < stations; ++s) {
        grids.push_back(std::make_unique<ui::FlexGrid>());
        fillBatch(*grids.back());
    }
    QElapsedTimer all;
    all.start();
    for (int s = 0; s < stations; ++s) {
        threads << QThread::create([&, s] {
            try {
                // As start-up does: a statement waits up to two minutes for another station's lock.
                testing::OtherStation other(ProgramPaths{folder, settings, QString()}, QStringLiteral("TEST01"),
                                       QStringLiteral("secret"), 120);
                Program& station = other.program;
                station.components().drug = std::make_shared<components::clsDrug>();
                station.codes.SlipSuffix = QStringLiteral("C");
                ui::FlexGrid& grid = *grids[size_t(s)];
                charges::BatchHeader h;
                h.hospNum = QStringLiteral("000123");
                h.idNum = QStringLiteral("240101");
                h.doctorId = QStringLiteral("D0107");
                h.room = QStringLiteral("301");
                h.patInOut = QStringLiteral("I");
                h.userId = QStringLiteral("S%1").arg(s);
                for (int i = 0; i < perStation; ++i)
                    charges::SaveBatch(station, grid, h);
            } catch (const std::exception& e) {
                std::printf("station %d: %s\n", s, e.what());
                ++failures;
            }
        });
    }
    for (QThread* t : threads)
        t->start();
    for (QThread* t : threads) {
        t->wait();
        delete t;
    }
    const double seconds = all.nsecsElapsed() / 1e9;
    std::printf("eight stations at once, %d batches of 50 rows each: %.1f batches per second (%.2f s, %d failed)\n",
                stations * perStation, stations * perStation / seconds, seconds, failures.load());

    // Cancelling every line of one slip from the list, with the answers scripted.
    f.scriptSecondUserWithReason(QStringLiteral("Charged to the wrong patient"));
    f.box.respond(QStringLiteral("Are you sure you want to Cancel this Charge?"),
                  [](const testing::ScriptedMessageBox::Shown&) { return ui::Answer::Yes; });
    // Another admission, whose list holds the demo's lines and these slips only.
    program::state<ChargeContext>(p).ChargeIdNum = QStringLiteral("240102");
    program::state<ChargeContext>(p).ChargeHospNum = QStringLiteral("000456");
    w.FormLoad();
    std::vector<double> cancels;
    for (int run = 0; run < 3; ++run) {
        fillBatch(*w.mshflexEntry);
        program::state<UserValidation>(p).ValidationOK = true;
        program::state<UserValidation>(p).ValidatedUserId = QStringLiteral("TEST01");
        if (!w.SaveCharges())
            return 1;
        const QString slip = program::state<charges::ChargeSlipState>(p).CurrentSlip;
        w.Get_Charges();
        const int before = int(f.box.shown.size());
        QElapsedTimer t;
        t.start();
        int cancelled = 0;
        for (int line = 0; line < 50; ++line) {
            // The slip's lines come in posting order, each cancellation after them: take the next one.
            int row = 0;
            for (int r = 1, seen = 0; r < w.mshflexList->Rows() && row == 0; ++r)
                if (w.mshflexList->TextMatrix(r, 6) == slip && !w.mshflexList->TextMatrix(r, 5).startsWith(QLatin1Char('-'))
                    && seen++ == line)
                    row = r;
            if (row == 0)
                break;
            w.mshflexList->setRow(row);
            w.vkcmdOption_Click(1);
            ++cancelled;
        }
        cancels.push_back(t.nsecsElapsed() / 1e6);
        const qint64 open = f.db().openRecordset(QStringLiteral("select count(*) from BILLING..tbBillCharges where RefNum = ?"
                                                                " and Status is null"), {slip}).value(0).toLongLong();
        if (cancelled != 50 || open != 0) {
            std::printf("run %d: %d lines cancelled, %lld left; last message: %s\n", run, cancelled, open,
                        qPrintable(f.box.lastText()));
            return 1;
        }
        if (verbose)
            std::printf("cancel run %d: %.1f ms, %d messages, %d rows listed at the end\n", run, cancels.back(),
                        int(f.box.shown.size()) - before, w.mshflexList->Rows() - 1);
        if (verbose && run == 2) {
            // Where a reload's time goes: the list procedure alone, then the window's whole reload.
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < 100; ++i)
                program::connection(p).callProcedure(QStringLiteral("Clinical_Area..List_All_VelmorCharges"),
                                             {QStringLiteral("000456"), QStringLiteral("240102"), QStringLiteral("ON")});
            const double procedure = t.nsecsElapsed() / 1e8;
            t.restart();
            for (int i = 0; i < 100; ++i)
                w.Get_Charges();
            const double reload = t.nsecsElapsed() / 1e8;
            t.restart();
            for (int i = 0; i < 100; ++i)
                w.LoadColor();
            std::printf("list of %d rows: procedure %.3f ms, whole reload %.3f ms, colouring %.3f ms\n", w.mshflexList->Rows() - 1,
                        procedure, reload, t.nsecsElapsed() / 1e8);
        }
        // Each run starts from the same list: the demo's lines of the admission and its own slip.
        f.db().execute(QStringLiteral("delete from BILLING..tbBillCharges where RefNum = ?"), {slip});
        f.db().execute(QStringLiteral("delete from INVENTORY..tbInvStockcard where RefNum = ?"), {slip});
    }
    std::printf("cancelling the 50 lines of one slip from the list (returns, tags, audit, list reloaded and coloured each time):"
                " median %.1f ms, best %.1f ms\n", median(cancels), *std::min_element(cancels.begin(), cancels.end()));
    return failures.load() == 0 ? 0 : 1;
}

} // namespace bench_charges
