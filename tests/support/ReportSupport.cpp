#include "support/ReportSupport.h"
#include "platform/reports/ReportViewer.h"
#include "reporting/ReportRoutines.h"
#include "reporting/frmReportviewer.h"
#include "support/Fixture.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QtEndian>

namespace testing {

void placeReportFiles(Fixture& f)
{
    const QDir source(QDir(qEnvironmentVariable("VELMOR_SOURCE_DIR")).filePath(QStringLiteral("Reports")));
    QDir target(f.programFolder());
    target.mkpath(QStringLiteral("Reports"));
    target.cd(QStringLiteral("Reports"));
    for (const QString& name : source.entryList(QDir::Files)) {
        QFile::remove(target.filePath(name));
        QFile::copy(source.filePath(name), target.filePath(name));
    }
}

void writeReportFile(Fixture& f, const QString& name, const QString& text)
{
    QDir target(f.programFolder());
    target.mkpath(QStringLiteral("Reports"));
    QFile file(target.filePath(QStringLiteral("Reports/") + name));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text.toUtf8());
}

void capturePrints(Fixture& f, PrintLog& log)
{
    const QString folder = QDir(f.programFolder()).filePath(QStringLiteral("printed"));
    QDir().mkpath(folder);
    PrintLog* out = &log;
    reporting::state(*f.program).printer = [folder, out](const QString& job) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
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
    f.host.onModal<frmReportviewer>([program, out, render](frmReportviewer* viewer) {
        ShownReport s;
        s.caption = viewer->windowTitle();
        s.groupTree = viewer->CRViewer1->displayGroupTree();
        s.directPrint = viewer->DirectPrint;
        if (reports::ReportPtr report = reporting::CurrentReport(*program)) {
            s.file = QFileInfo(report->fileName()).fileName();
            for (reports::ParameterField* p : report->parameterFields()) {
                s.values << p->currentValue();
                if (p->hasCurrentValue())
                    s.hasValue << p->Name();
            }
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
    c.execute(QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate,"
                             " CivilStatus, Address, ZipCode) values (?, ?, ?, ?, 'F', '1960-05-01 00:00:00.000', 'M', ?, ?)"),
              {hosp, last, first, middle, address.isNull() ? QVariant() : QVariant(address), zip});
}

void seedAdmission(db::Connection& c, const QString& id, const QString& hosp, const QString& room, const QString& account,
                   const QDateTime& admitted, const QVariant& discharged, const QVariant& billed)
{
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
    c.execute(QStringLiteral("insert into PATIENT_DATA..tbOutPatient (IdNum, HospNum, AdmDate, AccountNum, PatientType)"
                             " values (?, ?, ?, ?, ?)"),
              {id, hosp, registered.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")), account, kind});
}

void seedCompany(db::Connection& c, const QString& account, const QString& company)
{
    c.execute(QStringLiteral("insert into BUILD_FILE..tbCoCompany (AccountNum, Company) values (?, ?)"), {account, company});
}

void seedRoom(db::Connection& c, const QString& room, const QString& roomClass, const QString& station, double rate)
{
    c.execute(QStringLiteral("insert into BUILD_FILE..tbCoRoomClass (RoomClassID, Description, RoomRate) values (?, ?, ?)"),
              {roomClass, QStringLiteral("Class ") + roomClass, rate});
    c.execute(QStringLiteral("insert into BUILD_FILE..tbCoRoom (RoomID, RoomClassID, StationID, Description) values (?, ?, ?, ?)"),
              {room, roomClass, station, QStringLiteral("Room ") + room});
}

void seedDepartment(db::Connection& c, const QString& code, const QString& name)
{
    c.execute(QStringLiteral("insert into BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, OnCoActive, DorvanActive)"
                             " values (?, ?, 'Y', 'Y')"), {code, name});
}

void seedCharge(db::Connection& c, const Charge& x)
{
    auto stamp = [](const QDateTime& dt) {
        return dt.isValid() ? QVariant(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))) : QVariant();
    };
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
    action->setVisible(true);
    const bool enabled = action->isEnabled();
    action->setVisible(false);
    return enabled;
}

namespace {

quint32 crcBitwise(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : data) {
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

} // namespace

QMap<QString, QByteArray> readZip(const QByteArray& zip, QString* problem)
{
    QMap<QString, QByteArray> entries;
    auto fail = [&](const QString& why) {
        if (problem)
            *problem = why;
        return QMap<QString, QByteArray>();
    };
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(zip.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(zip.constData() + at); };
    // The end of the central directory, then each entry it lists.
    qsizetype end = zip.size() - 22;
    while (end >= 0 && u32(end) != 0x06054b50)
        --end;
    if (end < 0)
        return fail(QStringLiteral("no end of central directory"));
    const int count = u16(end + 10);
    qsizetype at = u32(end + 16);
    for (int i = 0; i < count; ++i) {
        if (at + 46 > zip.size() || u32(at) != 0x02014b50)
            return fail(QStringLiteral("bad central directory entry %1").arg(i));
        const quint16 method = u16(at + 10);
        const quint32 crc = u32(at + 16);
        const quint32 size = u32(at + 20);
        const quint16 nameLength = u16(at + 28);
        const quint32 local = u32(at + 42);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        at += 46 + nameLength + u16(at + 30) + u16(at + 32);
        if (u32(local) != 0x04034b50)
            return fail(QStringLiteral("bad local header of %1").arg(name));
        const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
        if (method != 0)
            return fail(QStringLiteral("%1 is compressed").arg(name));
        const QByteArray content = zip.mid(data, size);
        if (content.size() != qsizetype(size) || crcBitwise(content) != crc)
            return fail(QStringLiteral("%1 fails its CRC").arg(name));
        entries.insert(name, content);
    }
    return entries;
}

} // namespace testing
