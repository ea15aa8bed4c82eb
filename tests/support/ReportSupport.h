#pragma once
#include "platform/reports/Report.h"
#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Program;
class QAction;

namespace testing {

class Fixture;

// Copies the report files of the source tree into the fixture's program folder (Reports/).
void placeReportFiles(Fixture& f);
// Writes a report file of a test's own into the program folder's Reports/.
void writeReportFile(Fixture& f, const QString& name, const QString& text);

// A report file the program cannot print: gone from Reports/, damaged (overwritten with zeros,
// as a disk fault leaves a file), emptied, cut to half its size (a copy that stopped half-way),
// or a folder of its name in its place. placeReportFiles puts it back.
enum class SpoiltReport { Missing, Damaged, Empty, CutInHalf, Folder };
// Spoils the file (its name matched without regard to case, as the program opens it) and answers
// a part of the words that opening it then fails with.
QString spoilReportFile(Fixture& f, const QString& name, SpoiltReport how);

// Print jobs go to PDF files in a folder of the test; the jobs are counted by name.
struct PrintLog {
    QStringList jobs;
    QStringList files;
};
void capturePrints(Fixture& f, PrintLog& log);

// What a viewer showed: its caption, the report's file and parameter values, the flags.
struct ShownReport {
    QString caption;
    QString file;              // file name only
    QVariantList values;       // each parameter's current value, in the report's order
    QStringList hasValue;      // names of the parameters that received a value
    QString text;              // the report rendered to text
    bool groupTree = false;
    bool directPrint = false;
};
// Scripts every report viewer to record what it shows (rendered to text when `render`).
void recordViewers(Fixture& f, QList<ShownReport>& shown, bool render = false);

// Rows for the report stand-ins.
void seedPatient(db::Connection& c, const QString& hosp, const QString& last, const QString& first, const QString& middle,
                 const QString& address = QString(), const QVariant& zip = QVariant());
void seedAdmission(db::Connection& c, const QString& id, const QString& hosp, const QString& room, const QString& account,
                   const QDateTime& admitted, const QVariant& discharged = QVariant(), const QVariant& billed = QVariant());
void seedRegistration(db::Connection& c, const QString& id, const QString& hosp, const QString& kind, const QString& account,
                      const QDateTime& registered);
void seedCompany(db::Connection& c, const QString& account, const QString& company);
void seedRoom(db::Connection& c, const QString& room, const QString& roomClass, const QString& station, double rate);
void seedDepartment(db::Connection& c, const QString& code, const QString& name);
struct Charge {
    QString ref, id, hosp, dept, item, description;
    double quantity = 1, amount = 0;
    QDateTime when;
    QString user = QStringLiteral("N0001");
    QString kind = QStringLiteral("D");
    QString doctor;
    bool revoked = false;
    QDateTime revokedAt;
    QString reason;
};
void seedCharge(db::Connection& c, const Charge& charge);

// A hidden menu entry reads as disabled whatever its own state; this is its state once shown.
bool enabledOnceShown(QAction* action);

// The entries of a zip archive, tested and unpacked by the system's unzip; an empty map (and
// the reason in *problem) when the archive is damaged.
QMap<QString, QByteArray> readZip(const QByteArray& archive, QString* problem = nullptr);

// One cell of the first sheet of an .xlsx workbook: where it is, what kind of value it holds
// (a text, a number, or a number shown as a date) and its number format.
struct SheetCell {
    enum Kind { Text, Number, Date };
    int row = 0;        // from 0
    int column = 0;     // from 0
    Kind kind = Text;
    QString value;      // the text, or the stored number as written
    QString format;     // the number format code ("General", "#,##0.00", "mm/dd/yyyy", ...)
};
// The cells of the first sheet of an unpacked workbook (see readZip), in order; the sheet's
// column widths in *columnWidths (by column from 0) when asked.
QList<SheetCell> readWorkbookSheet(const QMap<QString, QByteArray>& entries, QMap<int, double>* columnWidths = nullptr);

// Exports a report to a workbook at the path and unpacks it (an empty map and the reason in
// *problem when no readable workbook came of it).
QMap<QString, QByteArray> exportedWorkbook(reports::Report& report, const QString& path, QString* problem = nullptr);

} // namespace testing

Q_DECLARE_METATYPE(testing::SpoiltReport)
