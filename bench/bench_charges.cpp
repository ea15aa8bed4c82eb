// Times posting a batch of charges on the embedded databases:
//  1. one station: a 50-row batch (25 stock items, 25 services) saved from the Post Charges
//     window: its number, stock movements, postings, print rows, audit lines and the re-run of
//     the window's opening steps;
//  2. eight stations posting at once, each on its own connection: batches per second.
// Usage: bench_charges [batches]   (BENCH_VERBOSE=1 prints every run; BENCH_PARTS=1 times the
// posting, the commit, the audit lines and the opening steps apart)
#include "charges/ChargeBatch.h"
#include "charges/ChargeState.h"
#include "charges/frmCharge.h"
#include "platform/components/Components.h"
#include "platform/components/UserComponent.h"
#include "platform/db/Transaction.h"
#include "platform/ui/FlexGrid.h"
#include "shell/Program.h"
#include "shell/SharedState.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <cstdio>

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

int main(int argc, char** argv)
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
    main->txtHospNum->setText(QStringLiteral("000123"));
    main->txtIDNum->setText(QStringLiteral("240101"));
    main->txtPatInOut->setText(QStringLiteral("I"));
    main->txtPatName->setText(QStringLiteral("DELA CRUZ, MARIA"));
    main->cmdPostCharge->setEnabled(true);
    f.host.onModal(QStringLiteral("frmCharge"), [](QWidget*) {});
    main->cmdPostCharge_Click();
    charges::frmCharge& w = p.window<charges::frmCharge>();
    p.state<UserValidation>().ValidatedUserId = QStringLiteral("TEST01");

    std::vector<double> runs;
    for (int i = 0; i < batches; ++i) {
        fillBatch(*w.mshflexEntry);
        QElapsedTimer t;
        t.start();
        const bool saved = w.SaveCharges();
        runs.push_back(t.nsecsElapsed() / 1e6);
        if (!saved) {
            std::printf("batch %d was not saved: %s\n", i, qPrintable(f.box.lastText()));
            return 1;
        }
        if (verbose)
            std::printf("batch %d: %.1f ms (%s)\n", i, runs.back(), qPrintable(p.state<charges::ChargeSlipState>().CurrentSlip));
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
            db::Transaction tx(p.connection());
            const int n = charges::PostBatch(p, *w.mshflexEntry, h);
            const double post = t.nsecsElapsed() / 1e6;
            tx.commit();
            const double commit = t.nsecsElapsed() / 1e6;
            charges::FinishBatch(p, h, n);
            const double audit = t.nsecsElapsed() / 1e6;
            w.FormLoad();
            const double load = t.nsecsElapsed() / 1e6;
            std::printf("post %.1f, commit %.1f, audit %.1f, opening %.1f ms\n", post, commit - post, audit - commit, load - audit);
        }
    }
    std::printf("one station, 50-row batch (25 stock, 25 services), saved and the window reset: median %.1f ms, best %.1f ms\n",
                median(runs), *std::min_element(runs.begin(), runs.end()));

    // Eight stations, each a program of its own signed in on its own connection.
    const int stations = 8;
    const int perStation = std::max(1, batches / 2);
    std::atomic<int> failures{0};
    QList<QThread*> threads;
    const QString settings = p.paths().userSettingsFile;
    const QString folder = p.paths().programFolder;
    QElapsedTimer all;
    all.start();
    for (int s = 0; s < stations; ++s) {
        threads << QThread::create([&, s] {
            try {
                testing::ScriptedMessageBox box;
                testing::ScriptedWindowHost host;
                Program station(box, host, ProgramPaths{folder, settings, QString()});
                auto user = std::make_shared<components::UserComponent>(box, host);
                user->setEnvironment(settings, folder);
                if (!user->signIn(QStringLiteral("TEST01"), QStringLiteral("secret")).isEmpty()) {
                    ++failures;
                    return;
                }
                // As start-up does: a statement waits up to two minutes for another station's lock.
                user->SQLConnection()->setCommandTimeout(120);
                station.session.CurrentUser = user;
                station.session.SharedConnection = user->SQLConnection();
                station.components().drug = std::make_shared<components::clsDrug>();
                station.codes.SlipSuffix = QStringLiteral("C");
                ui::FlexGrid grid;
                fillBatch(grid);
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
    return failures.load() == 0 ? 0 : 1;
}
