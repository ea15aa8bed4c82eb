/*
 * Sets up and drives the program under test over a temporary data folder. Fixture builds a Program
 * on its scripted message box and window host, with paths taken from the folder. start scripts the
 * sign-in, then creates the main window and runs its Form_Load. restart drops the window and the
 * program and builds both again. The script methods register answers on the host for validation
 * and sign-in dialogs. OtherStation signs a second Program in directly through its own user
 * component. setPatient changes one field of the current patient.
 */
#include "support/Fixture.h"
#include "support/OtherStation.h"
#include "patients/frmSearchPatient.h"
#include "platform/db/SqlLog.h"
#include "platform/components/UserComponent.h"
#include "platform/db/ConnectionString.h"
#include "hospitaldb/EmbeddedBackend.h"
#include "hospitaldb/DepartmentAccess.h"
#include "platform/ui/Controls.h"
#include "platform/program/CurrentPatient.h"
#include "platform/program/Program.h"
#include "platform/program/ProgramSettings.h"
#include "platform/security/ScrambleCode.h"
#include "shell/frmMain.h"
#include "platform/program/frmUserValidation.h"
#include "shell/RegisterHandoffs.h"
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTreeWidget>
#include <QSettings>
#include <stdexcept>

namespace testing {


namespace {

// Every Program built from the same folder gets the same settings file, in the program folder, and
// the same lock file, in the root folder.
ProgramPaths pathsOf(const DataFolder& folder)
{
    ProgramPaths paths;
    paths.programFolder = folder.programFolder();
    paths.userSettingsFile = QDir(folder.programFolder()).filePath(QStringLiteral("user-component.ini"));
    paths.instanceLockFile = QDir(folder.rootFolder()).filePath(QStringLiteral("velmor.lock"));
    return paths;
}

} // namespace

Fixture::Fixture(bool demo) : DataFolder(demo)
{
    // The program is built on the fixture's own box and host, so the messages and modal windows it
    // raises go to the scripted doubles.
    program = std::make_unique<Program>(box, host, pathsOf(*this));
    shell::registerHandoffs();   // as main() does
}

shell::frmMain* Fixture::restart(const QString& id, const QString& password)
{
    // The main window goes before the program it was built on, and the new program is made only
    // after the old one is gone. This way two programs never exist over the same folder at once.
    m_main.reset();
    program.reset();
    program = std::make_unique<Program>(box, host, pathsOf(*this));
    return start(id, password);
}

Fixture::~Fixture()
{
    // The window is released before the program it refers to.
    m_main.reset();
    program.reset();
}

void Fixture::scriptSecondUser(const QString& id, const QString& accessCode)
{
    // The user is added first. answerValidation on its own expects that user to exist already.
    addSecondUser(id, accessCode);
    answerValidation(id, accessCode);
}

void Fixture::answerValidation(const QString& id, const QString& accessCode)
{
    // onModal answers every frmUserValidation, not just the next one. The lambda copies the ID and
    // code, so it stays valid after this call returns. Return in the access-code box submits the
    // dialog.
    host.onModal(QStringLiteral("frmUserValidation"), [id, accessCode](QWidget* w) {
        auto* u = static_cast<program::frmUserValidation*>(w);
        QTest::keyClicks(u->txtUserID, id);
        QTest::keyClicks(u->txtAccessCode, accessCode);
        QTest::keyClick(u->txtAccessCode, Qt::Key_Return);
    });
}

void Fixture::scriptSecondUserWithReason(const QString& reason)
{
    addSecondUser();
    // Signs in as the default second user, V001 with code9. The reason is set directly rather than
    // typed, before Return submits.
    host.onModal(QStringLiteral("frmUserValidation"), [reason](QWidget* w) {
        auto* u = static_cast<program::frmUserValidation*>(w);
        QTest::keyClicks(u->txtUserID, QStringLiteral("V001"));
        QTest::keyClicks(u->txtAccessCode, QStringLiteral("code9"));
        u->txtReason->setText(reason);
        QTest::keyClick(u->txtAccessCode, Qt::Key_Return);
    });
}

void Fixture::scriptCancelledValidation()
{
    // Esc in the user ID box leaves the dialog unanswered each time it appears.
    host.onModal(QStringLiteral("frmUserValidation"),
                 [](QWidget* w) { QTest::keyClick(static_cast<program::frmUserValidation*>(w)->txtUserID, Qt::Key_Escape); });
}

void Fixture::scriptSignIn(const QString& id, const QString& password)
{
    // onceModal answers only the next sign-in dialog. An empty ID clicks Cancel instead, which
    // lets a test drive the cancelled start-up.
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
    // The answer is registered before Form_Load runs, so it is ready whenever start-up shows the
    // dialog.
    scriptSignIn(id, password);
    m_main = std::make_unique<shell::frmMain>(*program);
    ui::named(*m_main);
    // On a false Form_Load this returns null, but m_main stays alive until the next restart or the
    // destructor.
    if (!m_main->Form_Load())
        return nullptr;
    return m_main.get();
}

void Fixture::selectListedPatient(const QString& hospNum, const QString& billingDate)
{
    auto& search = program::window<patients::frmSearchPatient>(*program);
    // Column 0 holds the hospital number and column 4 the billing date, with the others blank. The
    // row is added and selected as if the search had listed it, and the tree owns the item.
    auto* row = new QTreeWidgetItem(QStringList{hospNum, QString(), QString(), QString(), billingDate});
    search.ListView1->addTopLevelItem(row);
    row->setSelected(true);
}

shell::frmMain* Fixture::startAsNurse()
{
    // Seeds TEST01 with the same defaults start() uses, so the start() below signs in as that
    // employee.
    addEmployee(QStringLiteral("TEST01"), QStringLiteral("secret"), QStringLiteral("NURSE"), QStringLiteral("TESTING"));
    allRights(QStringLiteral("TEST01"));
    addHospitalRow();
    return start();
}

// A second station in the same process. It signs in without a dialog, and any refusal text from
// signIn is thrown, so construction either yields a signed-in station or fails.
OtherStation::OtherStation(const ProgramPaths& paths, const QString& id, const QString& password, int timeoutSeconds)
    : program(box, host, paths), user(std::make_shared<components::UserComponent>(box, host))
{
    user->setEnvironment(paths.userSettingsFile, paths.programFolder);
    user->PasswordDeptCode = QStringLiteral("9");
    const QString refusal = user->signIn(id, password);
    if (!refusal.isEmpty())
        throw std::runtime_error(refusal.toStdString());
    // Each statement on this station's connection is bounded by timeoutSeconds.
    user->SQLConnection()->setCommandTimeout(timeoutSeconds);
    // The session's current user and its shared connection are both set from the signed-in user,
    // so this program's database work runs on that connection.
    program::session(program).CurrentUser = user;
    program::session(program).SharedConnection = user->SQLConnection();
}

void setPatient(shell::frmMain* main, QString program::CurrentPatient::*field, const QString& value)
{
    // The patient is read, one field is changed through the member pointer, and the patient is
    // written back, so every other field keeps its value.
    program::CurrentPatient patient = program::currentPatient(main->program());
    patient.*field = value;
    program::setCurrentPatient(main->program(), patient);
}

} // namespace testing
