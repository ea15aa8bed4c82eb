#include "support/core/DataFolder.h"
#include "hospitaldb/DepartmentAccess.h"
#include "hospitaldb/EmbeddedBackend.h"
#include "hospitaldb/Install.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/SqlLog.h"
#include "platform/security/ScrambleCode.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QFile>
#include <QSettings>
#include <cstdio>

namespace testing {

namespace {

// The databases as a fresh installation has them (schema only, or with the demo department),
// prepared once per test program; every fixture starts from a copy of the files.
QString preparedTemplate(bool demo)
{
    static QTemporaryDir folders[2];
    static bool prepared[2] = {false, false};
    const int which = demo ? 1 : 0;
    if (!folders[which].isValid())
        qFatal("no temporary folder for the template databases");
    if (!prepared[which]) {
        hospitaldb::prepareDatabases(folders[which].path(), demo);
        prepared[which] = true;
    }
    return folders[which].path();
}

void copyFiles(const QString& from, const QString& to)
{
    const QDir source(from);
    for (const QString& name : source.entryList(QDir::Files)) {
        if (!QFile::copy(source.filePath(name), QDir(to).filePath(name)))
            qFatal("cannot copy the template database %s", qPrintable(name));
    }
}

} // namespace

DataFolder::DataFolder(bool demo)
{
    // The tests open the stand-in as the program does: installed, then named by a connection
    // string or the user's settings.
    hospitaldb::install();
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    QDir(m_dir.path()).mkpath(QStringLiteral("program"));
    copyFiles(preparedTemplate(demo), dataFolder());
    // The copy is as prepared as its template: sign-ins on it do not prepare it again.
    m_server = hospitaldb::EmbeddedServer::forFolder(dataFolder());
    m_server->setPrepared(demo);
    m_admin = db::Connection::open(connectionString());
    db::sqllog::setOrigin(m_admin.get(), db::sqllog::Test);
    writeUserSettings({{QStringLiteral("Database/Backend"), QStringLiteral("Embedded")},
                       {QStringLiteral("Database/Folder"), dataFolder()},
                       {QStringLiteral("Database/Demo"), false}});
    placeCharacterFile();
}

DataFolder::~DataFolder() = default;

db::ConnectionPtr DataFolder::openConnection() const { return db::Connection::open(connectionString()); }

db::ConnectionPtr DataFolder::openOwnConnection() const
{
    db::ConnectionPtr connection = db::Connection::open(connectionString());
    db::sqllog::setOrigin(connection.get(), db::sqllog::Test);
    return connection;
}

QString DataFolder::dataFolder() const { return QDir(m_dir.path()).filePath(QStringLiteral("data")); }
QString DataFolder::programFolder() const { return QDir(m_dir.path()).filePath(QStringLiteral("program")); }
QString DataFolder::connectionString() const { return db::embeddedConnectionString(dataFolder()); }

void DataFolder::writeUserSettings(const QVariantMap& values)
{
    QSettings ini(QDir(programFolder()).filePath(QStringLiteral("user-component.ini")), QSettings::IniFormat);
    for (auto it = values.begin(); it != values.end(); ++it)
        ini.setValue(it.key(), it.value());
    ini.sync();
}

QString tidyAsideTheDatabases(const QString& dataFolder, bool replace)
{
    const QDir data(dataFolder);
    for (const QString& name : data.entryList(QDir::Files | QDir::Hidden)) {
        if (name.endsWith(QLatin1String(".db")))
            continue;
        const QString path = data.filePath(name);
        const QString copy = path + QStringLiteral(".restored");
        const bool done = replace ? QFile::copy(path, copy) && ::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()) == 0
                                  : QFile::remove(path);
        if (!done)
            return path;
    }
    return {};
}

QString besideProgram(const QString& name)
{
    const QString here = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    if (QFileInfo::exists(here) || !qEnvironmentVariableIsSet("VELMOR_BIN_DIR"))
        return here;
    return QDir(qEnvironmentVariable("VELMOR_BIN_DIR")).filePath(name);
}

void DataFolder::placeCharacterFile()
{
    const QString source = besideProgram(QStringLiteral("merlin.acs"));
    const QString target = QDir(programFolder()).filePath(QStringLiteral("merlin.acs"));
    QFile::remove(target);
    QFile::copy(source, target);
}

namespace {

// A test employee's access code, stored as the stand-in stores any (a salted, iterated hash),
// under a salt fixed by the employee and the station: every fixture of a test program sets up
// the same employees, so each code is hashed once per program, and the sign-in, which remembers
// a code once confirmed, confirms it once per program too.
void setTestAccess(db::Connection& connection, const QString& id, const QString& station, const QString& code)
{
    static QHash<QString, QByteArray> hashes;
    const QByteArray salt =
        QCryptographicHash::hash((QStringLiteral("test employee ") + id + QLatin1Char('/') + station).toUtf8(), QCryptographicHash::Sha256)
            .left(16)
            .toHex();
    const QString kept = QString::fromLatin1(salt) + QLatin1Char('/') + code;
    auto hash = hashes.find(kept);
    if (hash == hashes.end())
        hash = hashes.insert(kept, hospitaldb::departmentAccessHash(code, security::defaultScrambleKey(), salt));
    hospitaldb::storeDepartmentAccess(connection, id, station, hash.value(), salt);
}

} // namespace

void DataFolder::addEmployee(const QString& id, const QString& password, const QString& lastName, const QString& firstName)
{
    db().execute(QStringLiteral("insert into PASSWORD..tbpasswordmaster (EmployeeID, LastName, FirstName) values (?, ?, ?)"),
                 {id, lastName, firstName});
    // The sign-in's password: an access code for the department the program signs in for.
    setTestAccess(db(), id, QStringLiteral("9"), password);
}

void DataFolder::setRights(const QString& id, const QVariantList& tenFlags)
{
    QVariantList params{id};
    params += tenFlags;
    db().execute(QStringLiteral("delete from CLINICAL_AREA..tbVelmorUserSetting where EmpID = ?"), {id});
    db().execute(QStringLiteral(
        "insert into CLINICAL_AREA..tbVelmorUserSetting (EmpID, isCashAssessment, isNurseActivity, isPostCharge,"
        " isCSRReqeust, isPHRequest, isMaintenance, isReports, isReceivableEntry, isPatientLedger, isCancelCharges)"
        " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), params);
}

void DataFolder::allRights(const QString& id)
{
    setRights(id, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
}

void DataFolder::addHospitalRow(const QVariantMap& overrides)
{
    QVariantMap row{{QStringLiteral("Company"), QStringLiteral("TEST GENERAL HOSPITAL")},
                    {QStringLiteral("Address1"), QStringLiteral("1 Test Street")},
                    {QStringLiteral("ClientName"), QStringLiteral("TGH")},
                    {QStringLiteral("PhoneNum"), QStringLiteral("555-0100")},
                    {QStringLiteral("TinNo"), QStringLiteral("000-000")},
                    {QStringLiteral("scdgetipdprice"), 0},
                    {QStringLiteral("ByGeneric"), 0},
                    {QStringLiteral("AllowZeroOnHand"), 0},
                    {QStringLiteral("OPDPassword"), QStringLiteral("pass")}};
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        row[it.key()] = it.value();
    QStringList cols, marks;
    QVariantList values;
    for (auto it = row.begin(); it != row.end(); ++it) {
        cols << it.key();
        marks << QStringLiteral("?");
        values << it.value();
    }
    db().execute(QStringLiteral("insert into PATIENT_DATA..tbHospitalInfo (%1) values (%2)")
                     .arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))), values);
}

void DataFolder::addSecondUser(const QString& id, const QString& accessCode)
{
    addEmployee(id, QStringLiteral("x"));
    setTestAccess(db(), id, QStringLiteral("ON"), accessCode);
}

} // namespace testing
