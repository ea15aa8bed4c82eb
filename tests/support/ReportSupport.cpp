/*
 * Helpers for report tests that set up the files, rows and hooks a report run reads, then read
 * back what came out. Report files are copied, written or deliberately spoilt under Reports/ in
 * the fixture's program folder. The seed functions insert rows through parameterized statements
 * under the SQL log's Test origin. capturePrints and recordViewers install callbacks that append
 * into lists the caller owns, so those lists must outlive the program's use of them.
 * exportedWorkbook drives an export to disk, readZip unpacks the result through the system unzip,
 * and readWorkbookSheet turns the unpacked entries into cells.
 */
#include "support/ReportSupport.h"
#include "platform/db/SqlLog.h"
#include "platform/reports/ReportViewer.h"
#include "reporting/ReportRoutines.h"
#include "reporting/frmReportviewer.h"
#include "support/Fixture.h"
#include <QAction>
#include <QDir>
#include <filesystem>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace testing {

void placeReportFiles(Fixture& f)
{
    // Only the top-level files of the Reports folder beside the program are copied; subfolders are
    // ignored, and a missing source folder copies nothing.
    const QDir source(besideProgram(QStringLiteral("Reports")));
    QDir target(f.programFolder());
    target.mkpath(QStringLiteral("Reports"));
    // mkpath must come first: cd fails on a folder that does not exist, and target would then
    // still point at the program folder.
    target.cd(QStringLiteral("Reports"));
    // Copied without a sync to disk: a test's files need not survive a power cut. A folder that
    // a test left in a file's place goes first.
    for (const QString& name : source.entryList(QDir::Files)) {
        if (QFileInfo(target.filePath(name)).isDir())
            QDir(target.filePath(name)).removeRecursively();
        // std::filesystem::copy_file throws filesystem_error when a copy fails; overwrite_existing
        // lets a later call restore a file that a test spoilt.
        std::filesystem::copy_file(source.filePath(name).toStdString(), target.filePath(name).toStdString(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

void writeReportFile(Fixture& f, const QString& name, const QString& text)
{
    // The file is opened with Truncate, so an existing report of that name is replaced whole; the
    // text is written as UTF-8.
    QDir target(f.programFolder());
    target.mkpath(QStringLiteral("Reports"));
    QFile file(target.filePath(QStringLiteral("Reports/") + name));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text.toUtf8());
}

QString spoilReportFile(Fixture& f, const QString& name, SpoiltReport how)
{
    QDir folder(f.programFolder());
    folder.mkpath(QStringLiteral("Reports"));
    folder.cd(QStringLiteral("Reports"));
    // path starts as the exact name, and the scan below replaces it with an existing file whose
    // name differs only in case, so "ADMIT.rpt" given for "admit.rpt" spoils the real file; with
    // several such files the last one listed wins.
    QString path = folder.filePath(name);
    for (const QString& present : folder.entryList(QDir::Files))
        if (present.compare(name, Qt::CaseInsensitive) == 0)
            path = folder.filePath(present);
    // Each branch returns a fragment of the error text that opening the file is then expected to
    // produce, for the test to search for.
    if (how == SpoiltReport::Missing) {
        QFile::remove(path);
        return QStringLiteral("Load report failed: the report file ");
    }
    if (how == SpoiltReport::Folder) {
        // The file has to be removed before a folder of the same name can be made; the folder
        // takes the matched file name, so its case follows the file that was there.
        if (!QFile::remove(path) || !folder.mkdir(QFileInfo(path).fileName()))
            failTest(QStringLiteral("no folder could take the place of %1").arg(path));
        return QStringLiteral("is a folder, not a file.");
    }
    if (how == SpoiltReport::Empty || how == SpoiltReport::CutInHalf) {
        QFile file(path);
        const qint64 size = file.size();
        // A file under two bytes fails the test for both choices; otherwise, e.g., 1000 bytes
        // become 500 for CutInHalf and 0 for Empty.
        if (size < 2 || !file.resize(how == SpoiltReport::Empty ? 0 : size / 2))
            failTest(QStringLiteral("the report file %1 could not be cut").arg(path));
        return how == SpoiltReport::Empty ? QStringLiteral("cannot be read: the file is empty") : QStringLiteral("cannot be read: ");
    }
    // Reached only for Damaged, since every other value returns above; the file is replaced by 512
    // zero bytes, so it keeps a size but loses its real content.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(QByteArray(512, '\0')) != 512)
        failTest(QStringLiteral("the report file %1 could not be spoilt").arg(path));
    return QStringLiteral("cannot be read: the file does not start with \"velmor-report 1\"");
}

void capturePrints(Fixture& f, PrintLog& log)
{
    const QString folder = QDir(f.programFolder()).filePath(QStringLiteral("printed"));
    QDir().mkpath(folder);
    PrintLog* out = &log;
    // The callback holds a raw pointer to log, so the PrintLog must outlive every print the
    // program makes; each call hands the program a new PDF printer that it then owns.
    reporting::state(*f.program).printer = [folder, out](const QString& job) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        // The number comes from the jobs already logged, before this one is appended: the first
        // job gets job1.pdf, the second job2.pdf.
        const QString file = QDir(folder).filePath(QStringLiteral("job%1.pdf").arg(out->jobs.size() + 1));
        printer->setOutputFileName(file);
        out->jobs << job;
        out->files << file;
        return printer;
    };
}

void recordViewers(Fixture& f, QList<ShownReport>& shown, bool render)
{
    Program* program = f.program.get();
    QList<ShownReport>* out = &shown;
    // Runs in place of a modal loop for every report viewer shown; closing the viewer at the end
    // returns control to the code that showed it.
    f.host.onModal<reporting::frmReportviewer>([program, out, render](reporting::frmReportviewer* viewer) {
        ShownReport s;
        s.caption = viewer->windowTitle();
        s.groupTree = viewer->CRViewer1->displayGroupTree();
        s.directPrint = viewer->DirectPrint;
        // With no current report, only the caption and the two flags are recorded.
        if (reports::ReportPtr report = reporting::CurrentReport(*program)) {
            s.file = QFileInfo(report->fileName()).fileName();
            for (reports::ParameterField* p : report->parameterFields()) {
                // values gets every parameter, with or without a value, while hasValue names only
                // those that have one, so the two lists can differ in length.
                s.values << p->currentValue();
                if (p->hasCurrentValue())
                    s.hasValue << p->Name();
            }
            // The report is rendered to text only when the caller asked for it.
            if (render)
                s.text = report->renderText();
        }
        out->append(s);
        viewer->close();
    });
}

void seedPatient(db::Connection& c, const QString& hosp, const QString& last, const QString& first, const QString& middle,
                 const QString& address, const QVariant& zip)
{
    // Held for the whole call so the insert runs under the SQL log's Test origin; every seed
    // function does the same.
    const db::sqllog::Origin seeding(db::sqllog::Test);
    // Sex, birth date and civil status are fixed; a null address becomes SQL NULL, while an empty
    // but non-null string is stored as it is.
    c.execute(QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate,"
                             " CivilStatus, Address, ZipCode) values (?, ?, ?, ?, 'F', '1960-05-01 00:00:00.000', 'M', ?, ?)"),
              {hosp, last, first, middle, address.isNull() ? QVariant() : QVariant(address), zip});
}

void seedAdmission(db::Connection& c, const QString& id, const QString& hosp, const QString& room, const QString& account,
                   const QDateTime& admitted, const QVariant& discharged, const QVariant& billed)
{
    const db::sqllog::Origin seeding(db::sqllog::Test);
    // An invalid QVariant (the default for discharged and billed) becomes NULL; a valid one is
    // converted to a date-time and written as yyyy-MM-dd HH:mm:ss.zzz text.
    auto stamp = [](const QVariant& v) {
        return v.isValid() ? QVariant(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))) : QVariant();
    };
    c.execute(QStringLiteral("insert into PATIENT_DATA..tbPatient (IdNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, AccountNum)"
                             " values (?, ?, ?, ?, ?, ?, ?)"),
              {id, hosp, stamp(admitted), stamp(discharged), stamp(billed), room, account});
}

void seedRegistration(db::Connection& c, const QString& id, const QString& hosp, const QString& kind, const QString& account,
                      const QDateTime& registered)
{
    const db::sqllog::Origin seeding(db::sqllog::Test);
    // Unlike seedAdmission there is no NULL case here: the registration time is always formatted
    // and written.
    c.execute(QStringLiteral("insert into PATIENT_DATA..tbOutPatient (IdNum, HospNum, AdmDate, AccountNum, PatientType)"
                             " values (?, ?, ?, ?, ?)"),
              {id, hosp, registered.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")), account, kind});
}

void seedCompany(db::Connection& c, const QString& account, const QString& company)
{
    const db::sqllog::Origin seeding(db::sqllog::Test);
    c.execute(QStringLiteral("insert into BUILD_FILE..tbCoCompany (AccountNum, Company) values (?, ?)"), {account, company});
}

void seedRoom(db::Connection& c, const QString& room, const QString& roomClass, const QString& station, double rate)
{
    const db::sqllog::Origin seeding(db::sqllog::Test);
    // Each call inserts its own room-class row, with "Class " plus the id as its description,
    // before the room row that refers to it.
    c.execute(QStringLiteral("insert into BUILD_FILE..tbCoRoomClass (RoomClassID, Description, RoomRate) values (?, ?, ?)"),
              {roomClass, QStringLiteral("Class ") + roomClass, rate});
    c.execute(QStringLiteral("insert into BUILD_FILE..tbCoRoom (RoomID, RoomClassID, StationID, Description) values (?, ?, ?, ?)"),
              {room, roomClass, station, QStringLiteral("Room ") + room});
}

void seedDepartment(db::Connection& c, const QString& code, const QString& name)
{
    const db::sqllog::Origin seeding(db::sqllog::Test);
    // Both active flags are written as 'Y'.
    c.execute(QStringLiteral("insert into BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, OnCoActive, DorvanActive)"
                             " values (?, ?, 'Y', 'Y')"), {code, name});
}

void seedCharge(db::Connection& c, const Charge& x)
{
    const db::sqllog::Origin seeding(db::sqllog::Test);
    // An invalid date-time becomes NULL, so a charge with no revokedAt leaves RevokeDate NULL even
    // when it is revoked.
    auto stamp = [](const QDateTime& dt) {
        return dt.isValid() ? QVariant(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))) : QVariant();
    };
    // An empty doctor or reason becomes NULL; revoked sets Status to "R" and a fixed revoking
    // user, and leaves both NULL otherwise.
    c.execute(QStringLiteral(
        "insert into BILLING..tbBillCharges (RefNum, TransDate, HospNum, IdNum, RevenueID, ItemID, Description, Quantity,"
        " Amount, ChargeType, DoctorName, UserID, Status, RevokeDate, RevokeUserID, RevokeReason)"
        " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {x.ref, stamp(x.when), x.hosp, x.id, x.dept, x.item, x.description, x.quantity, x.amount, x.kind,
         x.doctor.isEmpty() ? QVariant() : QVariant(x.doctor), x.user, x.revoked ? QVariant(QStringLiteral("R")) : QVariant(),
         stamp(x.revokedAt), x.revoked ? QVariant(QStringLiteral("N0001")) : QVariant(),
         x.reason.isEmpty() ? QVariant() : QVariant(x.reason)});
}

bool enabledOnceShown(QAction* action)
{
    // Showing the action lets isEnabled report its own state; it is hidden again afterwards, so an
    // action that was visible before ends up hidden.
    action->setVisible(true);
    const bool enabled = action->isEnabled();
    action->setVisible(false);
    return enabled;
}

QMap<QString, QByteArray> readZip(const QByteArray& zip, QString* problem)
{
    // The archive is checked (CRCs included) and unpacked by the system's unzip.
    auto fail = [&](const QString& why) {
        if (problem)
            *problem = why;
        return QMap<QString, QByteArray>();
    };
    // The temporary folder, with the archive and everything unpacked, is deleted when the function
    // returns, so the entries are read into memory first.
    QTemporaryDir folder;
    const QString archive = folder.filePath(QStringLiteral("archive.zip"));
    QFile file(archive);
    if (!file.open(QIODevice::WriteOnly) || file.write(zip) != zip.size())
        return fail(QStringLiteral("cannot write the archive"));
    file.close();
    auto run = [&](const QStringList& arguments, QByteArray* output) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), arguments);
        // waitForFinished(-1) waits with no time limit; it also returns false when unzip cannot be
        // started, which gives a failure with empty output.
        if (!unzip.waitForFinished(-1) || unzip.exitStatus() != QProcess::NormalExit)
            return false;
        if (output)
            *output = unzip.readAllStandardOutput() + unzip.readAllStandardError();
        return unzip.exitCode() == 0;
    };
    QByteArray output;
    // -tqq tests every entry quietly without unpacking; only an archive that passes is unpacked
    // into content.
    if (!run({QStringLiteral("-tqq"), archive}, &output))
        return fail(QStringLiteral("the archive fails its test: %1").arg(QString::fromLocal8Bit(output)));
    const QString content = folder.filePath(QStringLiteral("content"));
    if (!run({QStringLiteral("-qq"), archive, QStringLiteral("-d"), content}, &output))
        return fail(QStringLiteral("the archive cannot be unpacked: %1").arg(QString::fromLocal8Bit(output)));
    QMap<QString, QByteArray> entries;
    // Subfolders are walked and hidden files included, so the keys are relative paths such as
    // "xl/worksheets/sheet1.xml".
    QDirIterator it(content, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile entry(it.next());
        if (!entry.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1").arg(entry.fileName()));
        entries.insert(QDir(content).relativeFilePath(entry.fileName()), entry.readAll());
    }
    return entries;
}

QList<SheetCell> readWorkbookSheet(const QMap<QString, QByteArray>& entries, QMap<int, double>* columnWidths)
{
    // Shared strings, in order.
    QStringList strings;
    {
        // A missing entry yields empty data and an empty list. Each <si> becomes one string, with
        // the <t> runs inside it concatenated, so a shared-string index n maps to strings[n].
        QXmlStreamReader xml(entries.value(QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        bool inItem = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
                inItem = true;
                current.clear();
            } else if (xml.isStartElement() && xml.name() == QLatin1String("t") && inItem) {
                current += xml.readElementText();
            } else if (xml.isEndElement() && xml.name() == QLatin1String("si")) {
                strings << current;
                inItem = false;
            }
        }
    }
    // Number formats of the cell styles, by style index.
    QStringList styleFormats;
    {
        QMap<int, QString> custom;
        // Used when a style's numFmtId has no <numFmt> of its own in the workbook; an id found in
        // neither map becomes "#" plus the id, e.g. "#9".
        const QMap<int, QString> builtIn{{0, QStringLiteral("General")}, {1, QStringLiteral("0")}, {2, QStringLiteral("0.00")},
                                         {3, QStringLiteral("#,##0")}, {4, QStringLiteral("#,##0.00")},
                                         {14, QStringLiteral("mm-dd-yy")}, {22, QStringLiteral("m/d/yy h:mm")}};
        QXmlStreamReader xml(entries.value(QStringLiteral("xl/styles.xml")));
        // Only <xf> elements inside <cellXfs> are counted, so a position in styleFormats matches a
        // cell's s attribute; the <numFmt> codes must be read before them, which holds when they
        // come earlier in the file.
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("numFmt"))
                custom.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                              xml.attributes().value(QLatin1String("formatCode")).toString());
            else if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
                inCellXfs = false;
            else if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf")) {
                const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                styleFormats << (custom.contains(id) ? custom.value(id) : builtIn.value(id, QStringLiteral("#%1").arg(id)));
            }
        }
    }
    QList<SheetCell> cells;
    QXmlStreamReader xml(entries.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    SheetCell cell;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("col") && columnWidths) {
            // min and max are 1-based and inclusive: min=2 max=3 stores the width under keys 1 and
            // 2.
            for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
                columnWidths->insert(c - 1, a.value(QLatin1String("width")).toDouble());
        } else if (xml.name() == QLatin1String("c")) {
            cell = SheetCell();
            const QString ref = a.value(QLatin1String("r")).toString();
            // The first digit starts the row part; "AB12" has 2 letters, giving column 1*26+2 =
            // 28, minus 1 = 27, and row 12-1 = 11.
            const int letters = int(ref.indexOf(QRegularExpression(QStringLiteral("[0-9]"))));
            for (const QChar ch : ref.left(letters))
                cell.column = cell.column * 26 + (ch.unicode() - 'A' + 1);
            cell.column -= 1;
            cell.row = ref.mid(letters).toInt() - 1;
            // A missing s attribute reads as 0, the first style; an index past the end of the list
            // falls back to "General".
            cell.format = styleFormats.value(a.value(QLatin1String("s")).toInt(), QStringLiteral("General"));
            const QString type = a.value(QLatin1String("t")).toString();
            // Any other cell is a date when its format code contains "yy" (built-in 14 or 22, or a
            // custom code), and a number otherwise.
            cell.kind = type == QLatin1String("s") || type == QLatin1String("inlineStr") || type == QLatin1String("str")
                            ? SheetCell::Text
                            : (cell.format.contains(QLatin1String("yy")) ? SheetCell::Date : SheetCell::Number);
        } else if (xml.name() == QLatin1String("v") || (xml.name() == QLatin1String("t") && cell.kind == SheetCell::Text)) {
            const QString value = xml.readElementText();
            // A text cell's <v> is taken as an index into the shared strings; an inline <t> is
            // kept as written.
            cell.value = cell.kind == SheetCell::Text && xml.name() != QLatin1String("t") ? strings.value(value.toInt()) : value;
            cells << cell;
        }
    }
    return cells;
}

QMap<QString, QByteArray> exportedWorkbook(reports::Report& report, const QString& path, QString* problem)
{
    // The export goes to a disk file in workbook format at path; success is judged only by whether
    // that file can be opened afterwards.
    report.exportOptions() = {reports::DiskFileDestination, reports::ExcelWorkbookFormat, path};
    report.Export(false);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (problem)
            *problem = QStringLiteral("no file %1").arg(path);
        return {};
    }
    // A file that opens but is damaged still gives an empty map, with readZip's reason in
    // *problem.
    return readZip(file.readAll(), problem);
}

} // namespace testing
