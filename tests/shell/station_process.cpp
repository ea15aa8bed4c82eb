// One station of the department as a process of its own, for the tests that run several at
// once on one data folder. It signs in as the employee and, round after round, saves through
// the routines the windows call: a Post Charges batch (stock items and services), an older
// receivable entry (a stock row and services), the assessment entry (through its window, which
// writes the audit lines) and the older assessment.
//
// Usage: station_process <program folder> <data folder> <employee> <password> <rounds>
// Each committed save prints one line on standard output: its kind, its number and the number
// of lines it saved ("charge G1601C 4"). A save that failed prints "failed <kind> <reason>"; a
// message box prints "message <text>". The exit code is the number of failures (2 when it
// could not sign in).
#include "assessment/frmAssessmentEntry.h"
#include "cash/CashProgram.h"
#include "cash/rules/OlderAssessmentSave.h"
#include "charges/frmCharge_batch.h"
#include "charges/rules/ChargeState.h"
#include "platform/components/Components.h"
#include "platform/components/Drug.h"
#include "platform/db/DbError.h"
#include "hospitaldb/EmbeddedServer.h"
#include "hospitaldb/Install.h"
#include "platform/ui/FlexGrid.h"
#include "receivables/ReceivableProgram.h"
#include "receivables/rules/ReceivableSave.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "support/Fixture.h"
#include "support/OtherStation.h"
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <cstdio>
#include <exception>
#include <functional>

namespace {

// Two stock rows and two services of the in-patient DELA CRUZ, then the empty entry row.
void fillChargeBatch(ui::FlexGrid& g)
{
    const QList<QStringList> rows{
        {"PH", "PH1021", "Heparin", "2", "170.00", "340.00", "", "PH01"},
        {"CS", "CS0305", "Syringe 10cc", "3", "18.00", "54.00", "", "CS01"},
        {"LB", "LB0001", "Complete Blood Count", "1", "350.00", "350.00", "N"},
        {"XR", "XR0010", "Chest PA", "1", "450.00", "450.00", "N"},
    };
    g.setCols(12);
    g.setRows(int(rows.size()) + 2);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            g.setTextMatrix(r + 1, c + 1, rows[r][c]);
}

receivables::ReceivableBatch receivableBatch()
{
    receivables::ReceivableBatch b;
    b.Patient = {QStringLiteral("240101"), QStringLiteral("000123"), QStringLiteral("I"), QStringLiteral("301")};
    b.Lines = {{"PH", "PH2210", "Ondansetron", "120.00", "2", "240.00", "PH01"},
               {"LB", "LB0045", "Creatinine", "280.00", "1", "280.00", ""},
               {"US", "US0005", "Ultrasound", "900.00", "1", "900.00", ""}};
    return b;
}

cash::OlderAssessment olderAssessment()
{
    cash::OlderAssessment a;
    a.PatientName = QStringLiteral("DELA CRUZ, MARIA");
    a.HospNum = QStringLiteral("000123");
    a.IdNum = QStringLiteral("240101");
    a.DoctorCode = QStringLiteral("D0107");
    a.DoctorName = QStringLiteral("DR. LUIS MARASIGAN");
    a.Lines = {{"LB", "LB0001", "Complete Blood Count", "350.00", "1", "350.00", "", "", ""},
               {"XR", "XR0010", "Chest PA", "450.00", "1", "450.00", "", "", ""}};
    return a;
}

// The assessment window as the user leaves it before Save: the patient, the doctor and two lines.
void fillAssessment(assessment::frmAssessmentEntry& w)
{
    w.txtSname->setText(QStringLiteral("O'NEIL, MARY"));
    w.txtIdnum->setText(QStringLiteral("OC24-0001"));
    w.txtHospNum->setText(QStringLiteral("001011"));
    w.txtDoctorID->setText(QStringLiteral("D003"));
    w.txtDoctor->setText(QStringLiteral("DR. O'BRIEN, PATRICK"));
    const QList<QStringList> rows{{"LB", "CBC", "Complete Blood Count", "350.00", "2", "700.00"},
                                  {"XR", "CXRPA", "Chest PA", "450.00", "1", "450.00"}};
    w.grdTable->setRows(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c)
            w.grdTable->setTextMatrix(r + 1, c + 1, rows[r][c]);
        w.grdTable->setTextMatrix(r + 1, 11, QStringLiteral("N"));
    }
}

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: station_process <program folder> <data folder> <employee> <password> <rounds>\n");
        return 2;
    }
    const QString programFolder = args[1];
    const int rounds = args[5].toInt();
    // The test prepared the folder's databases; a station only signs in and saves.
    hospitaldb::install();
    hospitaldb::EmbeddedServer::forFolder(args[2])->setPrepared(true);

    int failures = 0;
    std::unique_ptr<testing::OtherStation> station;
    try {
        // As start-up does: a statement waits up to a minute for another station's lock.
        station = std::make_unique<testing::OtherStation>(
            ProgramPaths{programFolder, QDir(programFolder).filePath(QStringLiteral("user-component.ini")), QString()}, args[3],
            args[4], 60);
    } catch (const std::exception& e) {
        say(QStringLiteral("failed sign-in %1").arg(QString::fromStdString(e.what())));
        return 2;
    }
    Program& p = station->program;
    program::components(p).drug = std::make_shared<components::clsDrug>();
    program::codes(p).SlipSuffix = QStringLiteral("C");
    // Any message is a failure of this station's save: the routines show none when all goes well.
    // The station reports each one itself, so none is left for the box to fail on at the end.
    const auto sayMessages = [&] {
        for (const QString& text : station->box.takeUnexpected()) {
            say(QStringLiteral("message %1").arg(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
            ++failures;
        }
        station->box.clear();
    };
    auto attempt = [&](const QString& kind, const std::function<QString()>& save) {
        try {
            const QString result = save();
            sayMessages();
            say(kind + QLatin1Char(' ') + result);
        } catch (const db::DbError& e) {
            sayMessages();
            say(QStringLiteral("failed %1 %2").arg(kind, e.description()));
            ++failures;
        } catch (const std::exception& e) {
            sayMessages();
            say(QStringLiteral("failed %1 %2").arg(kind, QString::fromStdString(e.what())));
            ++failures;
        }
    };

    ui::FlexGrid grid;
    charges::BatchHeader header;
    header.hospNum = QStringLiteral("000123");
    header.idNum = QStringLiteral("240101");
    header.doctorId = QStringLiteral("D0107");
    header.doctorName = QStringLiteral("DR. LUIS MARASIGAN");
    header.room = QStringLiteral("301");
    header.patInOut = QStringLiteral("I");
    header.userId = args[3];
    for (int round = 0; round < rounds; ++round) {
        // The server's time, as the main window's clock keeps it.
        program::session(p).ServerDateTime = QDateTime::currentDateTime();
        attempt(QStringLiteral("charge"), [&] {
            fillChargeBatch(grid);
            const int posted = charges::SaveBatch(p, grid, header);
            return QStringLiteral("%1 %2").arg(program::state<charges::ChargeSlipState>(p).CurrentSlip.trimmed()).arg(posted);
        });
        attempt(QStringLiteral("receivable"), [&] {
            const receivables::ReceivableBatch batch = receivableBatch();
            return QStringLiteral("%1 %2").arg(receivables::SaveReceivableCharges(p, batch)).arg(batch.Lines.size());
        });
        attempt(QStringLiteral("assessment"), [&] {
            auto& w = program::window<assessment::frmAssessmentEntry>(p);
            fillAssessment(w);
            QString number;
            if (!w.SaveAssessment(number))
                throw std::runtime_error("the window did not save");
            program::unload<assessment::frmAssessmentEntry>(p);
            return QStringLiteral("%1 2").arg(number);
        });
        attempt(QStringLiteral("older"), [&] {
            const cash::OlderAssessment a = olderAssessment();
            return QStringLiteral("%1 %2").arg(cash::SaveHemoAssessment(p, a)).arg(a.Lines.size());
        });
    }
    return failures;
}
