#include "support/Fixture.h"
#include "patients/frmSearchPatient.h"
#include "platform/db/SqlLog.h"
#include "platform/components/UserComponent.h"
#include "platform/db/ConnectionString.h"
#include "platform/hospitaldb/EmbeddedBackend.h"
#include "platform/hospitaldb/DepartmentAccess.h"
#include "platform/ui/Controls.h"
#include "shell/ProgramSettings.h"
#include "platform/security/PasswordHash.h"
#include "platform/security/ScrambleCode.h"
#include "shell/frmMain.h"
#include "shell/frmUserValidation.h"
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTreeWidget>
#include <QSettings>
#include <stdexcept>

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

Fixture::Fixture(bool demo)
{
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
    ProgramPaths paths;
    paths.programFolder = programFolder();
    paths.userSettingsFile = QDir(programFolder()).filePath(QStringLiteral("user-component.ini"));
    paths.instanceLockFile = QDir(m_dir.path()).filePath(QStringLiteral("velmor.lock"));
    program = std::make_unique<Program>(box, host, paths);
}

Fixture::~Fixture()
{
    m_main.reset();
    program.reset();
}

QString Fixture::dataFolder() const { return QDir(m_dir.path()).filePath(QStringLiteral("data")); }
QString Fixture::programFolder() const { return QDir(m_dir.path()).filePath(QStringLiteral("program")); }
QString Fixture::connectionString() const { return db::embeddedConnectionString(dataFolder()); }

void Fixture::writeUserSettings(const QVariantMap& values)
{
    QSettings ini(QDir(programFolder()).filePath(QStringLiteral("user-component.ini")), QSettings::IniFormat);
    for (auto it = values.begin(); it != values.end(); ++it)
        ini.setValue(it.key(), it.value());
    ini.sync();
}

void Fixture::placeCharacterFile()
{
    const QString source = QDir(qEnvironmentVariable("VELMOR_SOURCE_DIR")).filePath(QStringLiteral("resources/merlin.acs"));
    const QString target = QDir(programFolder()).filePath(QStringLiteral("merlin.acs"));
    QFile::remove(target);
    QFile::copy(source, target);
}

void Fixture::addEmployee(const QString& id, const QString& password, const QString& lastName, const QString& firstName)
{
    const QByteArray salt = security::newSalt();
    db().execute(QStringLiteral("insert into PASSWORD..tbpasswordmaster (EmployeeID, LastName, FirstName, PasswordHash, PasswordSalt)"
                                " values (?, ?, ?, ?, ?)"),
                 {id, lastName, firstName, QString::fromLatin1(security::passwordHash(password, salt)), QString::fromLatin1(salt)});
}

void Fixture::setRights(const QString& id, const QVariantList& tenFlags)
{
    QVariantList params{id};
    params += tenFlags;
    db().execute(QStringLiteral("delete from CLINICAL_AREA..tbVelmorUserSetting where EmpID = ?"), {id});
    db().execute(QStringLiteral(
        "insert into CLINICAL_AREA..tbVelmorUserSetting (EmpID, isCashAssessment, isNurseActivity, isPostCharge,"
        " isCSRReqeust, isPHRequest, isMaintenance, isReports, isReceivableEntry, isPatientLedger, isCancelCharges)"
        " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), params);
}

void Fixture::allRights(const QString& id)
{
    setRights(id, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
}

void Fixture::addHospitalRow(const QVariantMap& overrides)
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

void Fixture::addSecondUser(const QString& id, const QString& accessCode)
{
    addEmployee(id, QStringLiteral("x"));
    hospitaldb::setDepartmentAccess(db(), id, QStringLiteral("ON"), accessCode, security::defaultScrambleKey());
}

void Fixture::scriptSecondUser(const QString& id, const QString& accessCode)
{
    addSecondUser(id, accessCode);
    answerValidation(id, accessCode);
}

void Fixture::answerValidation(const QString& id, const QString& accessCode)
{
    host.onModal(QStringLiteral("frmUserValidation"), [id, accessCode](QWidget* w) {
        auto* u = static_cast<shell::frmUserValidation*>(w);
        QTest::keyClicks(u->txtUserID, id);
        QTest::keyClicks(u->txtAccessCode, accessCode);
        QTest::keyClick(u->txtAccessCode, Qt::Key_Return);
    });
}

void Fixture::scriptSecondUserWithReason(const QString& reason)
{
    addSecondUser();
    host.onModal(QStringLiteral("frmUserValidation"), [reason](QWidget* w) {
        auto* u = static_cast<shell::frmUserValidation*>(w);
        QTest::keyClicks(u->txtUserID, QStringLiteral("V001"));
        QTest::keyClicks(u->txtAccessCode, QStringLiteral("code9"));
        u->txtReason->setText(reason);
        QTest::keyClick(u->txtAccessCode, Qt::Key_Return);
    });
}

void Fixture::scriptCancelledValidation()
{
    host.onModal(QStringLiteral("frmUserValidation"),
                 [](QWidget* w) { QTest::keyClick(static_cast<shell::frmUserValidation*>(w)->txtUserID, Qt::Key_Escape); });
}

void Fixture::scriptSignIn(const QString& id, const QString& password)
{
    host.onceModal<components::frmSignIn>([id, password](components::frmSignIn* dialog) {
        if (id.isEmpty()) {
            dialog->cmdCancel->click();
            return;
        }
        dialog->txtEmployeeID->setText(id);
        dialog->txtPassword->setText(password);
        dialog->cmdOK->click();
    });
}

shell::frmMain* Fixture::start(const QString& id, const QString& password)
{
    scriptSignIn(id, password);
    m_main = std::make_unique<shell::frmMain>(*program);
    ui::named(*m_main);
    if (!m_main->Form_Load())
        return nullptr;
    return m_main.get();
}

void Fixture::selectListedPatient(const QString& hospNum, const QString& billingDate)
{
    auto& search = program->window<patients::frmSearchPatient>();
    auto* row = new QTreeWidgetItem(QStringList{hospNum, QString(), QString(), QString(), billingDate});
    search.ListView1->addTopLevelItem(row);
    row->setSelected(true);
}

shell::frmMain* Fixture::startAsNurse()
{
    addEmployee(QStringLiteral("TEST01"), QStringLiteral("secret"), QStringLiteral("NURSE"), QStringLiteral("TESTING"));
    allRights(QStringLiteral("TEST01"));
    addHospitalRow();
    return start();
}

OtherStation::OtherStation(const ProgramPaths& paths, const QString& id, const QString& password, int timeoutSeconds)
    : program(box, host, paths), user(std::make_shared<components::UserComponent>(box, host))
{
    user->setEnvironment(paths.userSettingsFile, paths.programFolder);
    const QString refusal = user->signIn(id, password);
    if (!refusal.isEmpty())
        throw std::runtime_error(refusal.toStdString());
    user->SQLConnection()->setCommandTimeout(timeoutSeconds);
    program.session.CurrentUser = user;
    program.session.SharedConnection = user->SQLConnection();
}

} // namespace testing
