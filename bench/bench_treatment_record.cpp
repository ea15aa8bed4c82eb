// Times a hemodialysis treatment record with every field filled: saved through its procedure and
// loaded back into a fresh record, on the demo databases with a few thousand stored records.
// Run offscreen: QT_QPA_PLATFORM=offscreen ./build/bin/bench_treatment_record
#include "hemodialysis/rules/clsSaveTreatmentRecord.h"
#include "BenchSupport.h"
#include "platform/components/UserComponent.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "hospitaldb/EmbeddedBackend.h"
#include "hospitaldb/Install.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowHost.h"
#include "platform/program/Program.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

// The program is this benchmark's own (bench/CMakeLists.txt): its main() calls run().
namespace bench_treatment_record {

using namespace bench;

namespace {

// Sets every field from 1 to FieldCount to text that names the field and carries an apostrophe.
// The ID is "24" followed by the patient zero-padded to 4 digits, so patient 17 gives "240017",
// and the request number is "KS" followed by the request, so 1000 gives "KS1000".
void fill(hemodialysis::clsSaveTreatmentRecord& r, int patient, int request)
{
    for (int n = 1; n <= hemodialysis::clsSaveTreatmentRecord::FieldCount; ++n)
        r.setField(n, QStringLiteral("%1 value of field %2, O'Brien's reading").arg(hemodialysis::clsSaveTreatmentRecord::fieldName(n)).arg(n));
    r.setIdNum(QStringLiteral("24%1").arg(patient, 4, 10, QLatin1Char('0')));
    r.setRequestNum(QStringLiteral("KS%1").arg(request));
}

} // namespace

int run(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString programFolder = dir.filePath(QStringLiteral("program"));
    QDir().mkpath(programFolder);
    const QString ini = QDir(programFolder).filePath(QStringLiteral("user-component.ini"));
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("Database/Backend"), QStringLiteral("Embedded"));
        s.setValue(QStringLiteral("Database/Folder"), data);
    }
    hospitaldb::install();
    hospitaldb::prepareDatabases(data, true);

    SilentBox box;
    AutoHost host;
    // The Program and the user component read the same settings file and program folder.
    Program program(box, host, ProgramPaths{programFolder, ini, dir.filePath(QStringLiteral("velmor.lock"))});
    auto user = std::make_shared<components::UserComponent>(box, host);
    user->setEnvironment(ini, programFolder);
    user->PasswordDeptCode = QStringLiteral("9");   // the department the sign-in is for, as the main window sets it
    // ShowMain signs in, and the benchmark stops with code 1 when no connection results.
    user->ShowMain();
    if (!user->Connected())
        return 1;
    // The signed-in user and its connection are put into the program's session before any record
    // is built.
    program::session(program).CurrentUser = user;
    program::session(program).SharedConnection = user->SQLConnection();
    // Records take this lambda, which asks the program for its connection each time it is called
    // rather than holding one fixed reference.
    const auto userConnection = [&program]() -> db::Connection& { return program::connection(program); };

    // A department with some history: 3,000 stored records (not timed).
    {
        db::Connection& c = program::connection(program);
        // All 3,000 saves go through one transaction. i % 300 gives 300 patients ("240000" to
        // "240299") with 10 records each, under requests KS1000 to KS3999.
        c.beginTrans();
        for (int i = 0; i < 3000; ++i) {
            hemodialysis::clsSaveTreatmentRecord r(userConnection);
            fill(r, i % 300, 1000 + i);
            r.SaveDialysisTreatmentRecord();
        }
        c.commitTrans();
    }

    QList<double> saves, loads, both;
    // Runs use patients 9000 to 9049 ("249000" to "249049") and requests KS5000 to KS5049, outside
    // the stored ranges, so each timed save writes a record that is not there yet.
    for (int run = 0; run < 50; ++run) {
        hemodialysis::clsSaveTreatmentRecord record(userConnection);
        fill(record, 9000 + run, 5000 + run);
        QElapsedTimer t;
        // One timer serves both steps: `saved` is read after the save and `total` after the load,
        // so the load's time is total minus saved.
        t.start();
        record.SaveDialysisTreatmentRecord();
        const double saved = t.nsecsElapsed() / 1e6;
        hemodialysis::clsSaveTreatmentRecord loaded(userConnection);
        // A fresh record loads by the saved record's ID and request number.
        loaded.UpdateDialysisTreatmentRecord(record.IdNum(), record.RequestNum());
        const double total = t.nsecsElapsed() / 1e6;
        // A load that does not bring back the saved PDEvalNurse ends with code 2, kept apart from
        // the sign-in failure's code 1.
        if (loaded.PDEvalNurse() != record.PDEvalNurse())
            return 2;
        saves << saved;
        loads << total - saved;
        both << total;
    }
    std::printf("treatment record, 203 fields filled, 3,000 records stored (50 runs):\n");
    std::printf("  save median %.2f ms, load median %.2f ms, save and load median %.2f ms (max %.2f ms)\n", median(saves),
                median(loads), median(both), *std::max_element(both.begin(), both.end()));
    return 0;
}

} // namespace bench_treatment_record
