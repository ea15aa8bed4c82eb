#include "platform/components/UserComponent.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/ServerLack.h"
#include "platform/security/ScrambleCode.h"
#include "platform/text/SettingsFile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/LockWaitNotice.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/Save.h"
#include "platform/ui/Handlers.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace components {

namespace {

// What the user component's settings file holds.
const text::SettingsLayout& userSettingsLayout()
{
    using Kind = text::SettingsKey::Kind;
    // A connection string and a password hold ';' (and '=', '#', blanks): their values run to
    // the end of the line, never cut as a comment.
    static const text::SettingsLayout layout{
        {QStringLiteral("Database"),
         {{QStringLiteral("Backend"), Kind::Choice, {QStringLiteral("Embedded"), QStringLiteral("SqlServer")}},
          {QStringLiteral("Folder"), Kind::Text, {}},
          {QStringLiteral("Demo"), Kind::Truth, {}},
          {QStringLiteral("ConnectionString"), Kind::WholeLine, {}}}},
        {QStringLiteral("Reports"),
         {{QStringLiteral("UserId"), Kind::Text, {}}, {QStringLiteral("Password"), Kind::WholeLine, {}}}},
    };
    return layout;
}

// The file the first run writes, and what a run without one reads.
constexpr char defaultSettings[] =
    "; Where the program finds the hospital's databases.\n"
    "; Backend=Embedded uses the SQLite stand-in in Folder (relative to the program's folder);\n"
    "; Backend=SqlServer uses ConnectionString (ODBC). Keep this file readable by its owner only.\n"
    "[Database]\n"
    "Backend=Embedded\n"
    "Folder=data\n"
    "Demo=true\n";

} // namespace

UserSettings UserSettings::load(const QString& settingsFile, const QString& programFolder)
{
    UserSettings s;
    text::SettingsFile ini = text::SettingsFile::read(settingsFile, userSettingsLayout());
    if (!ini.exists())
        ini = text::SettingsFile::parse(QByteArray(defaultSettings), userSettingsLayout(), settingsFile);
    // A file that is there says which databases to use: it is never taken for the demo.
    if (!ini.contains(QStringLiteral("Database/Backend")))
        throw ini.refusal(QStringLiteral("it does not say which databases to use (its [Database] section needs the line "
                                         "Backend=Embedded or Backend=SqlServer)"));
    s.backend = ini.value(QStringLiteral("Database/Backend"));
    const QString folder = ini.value(QStringLiteral("Database/Folder"), QStringLiteral("data"));
    if (folder.isEmpty())
        throw ini.refusal(QStringLiteral("line %1 sets Folder, and names no folder").arg(ini.line(QStringLiteral("Database/Folder"))));
    s.folder = QDir::isAbsolutePath(folder) ? folder : QDir(programFolder).absoluteFilePath(folder);
    // The demo department only where the file asks for it.
    s.demo = ini.flag(QStringLiteral("Database/Demo"), false);
    s.connectionString = ini.value(QStringLiteral("Database/ConnectionString"));
    if (!s.embedded() && s.connectionString.isEmpty())
        throw ini.refusal(QStringLiteral("line %1 sets Backend=SqlServer, and no line sets its ConnectionString")
                              .arg(ini.line(QStringLiteral("Database/Backend"))));
    // A string the driver would read otherwise than the program (a value it takes to the end of the
    // string) would only be answered "cannot connect": it is refused here, naming its line.
    if (!s.embedded())
        if (const QString problem = db::connectionStringProblem(s.connectionString); !problem.isEmpty())
            throw ini.refusal(QStringLiteral("line %1 sets ConnectionString, and %2")
                                  .arg(ini.line(QStringLiteral("Database/ConnectionString")))
                                  .arg(problem));
    s.reportsUserId = ini.value(QStringLiteral("Reports/UserId"));
    s.reportsPassword = ini.value(QStringLiteral("Reports/Password"));
    // The reports' own login is written into the connection string for its driver: a value the
    // driver cannot be given, or a string it would then read otherwise, is refused here too.
    if (!s.embedded() && !s.reportsUserId.isEmpty()) {
        for (const auto& [key, value] : {std::pair{QStringLiteral("UserId"), s.reportsUserId},
                                         std::pair{QStringLiteral("Password"), s.reportsPassword}})
            if (const QString problem = db::connectionStringValueProblem(value, s.connectionString); !problem.isEmpty())
                throw ini.refusal(QStringLiteral("line %1 sets the reports' %2, and %3")
                                      .arg(ini.line(QStringLiteral("Reports/") + key))
                                      .arg(key, problem));
        const QString reports = db::connectionStringWithLogin(s.connectionString, s.reportsUserId, s.reportsPassword);
        if (const QString problem = db::connectionStringProblem(reports); !problem.isEmpty())
            throw ini.refusal(QStringLiteral("lines %1 and %2 set the reports' login, and the connection string written with it "
                                             "cannot be read as written: %3")
                                  .arg(ini.line(QStringLiteral("Reports/UserId")))
                                  .arg(ini.line(QStringLiteral("Reports/Password")))
                                  .arg(problem));
    }
    return s;
}

bool UserSettings::embedded() const
{
    return backend.compare(QLatin1String("Embedded"), Qt::CaseInsensitive) == 0;
}

QString UserSettings::effectiveConnectionString() const
{
    return embedded() ? db::embeddedConnectionString(folder) : connectionString;
}

bool UserSettings::createDefault(const QString& settingsFile)
{
    const QFileInfo info(settingsFile);
    if (info.exists() || info.isSymLink())
        return true;
    QFile file(settingsFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    file.write(defaultSettings);
    return file.error() == QFileDevice::NoError;
}

frmSignIn::frmSignIn(ui::MessageBox& box, QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmSignIn"));
    setWindowTitle(QStringLiteral("Sign In"));
    setModal(true);
    auto* form = new QFormLayout;
    txtEmployeeID = new ui::TextBox(this, 20, box, QStringLiteral("Employee ID"));
    txtEmployeeID->setObjectName(QStringLiteral("txtEmployeeID"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Employee ID:"), txtEmployeeID);
    form->addRow(QStringLiteral("Password:"), txtPassword);
    lblServer = new QLabel(this);
    lblServer->setObjectName(QStringLiteral("lblServer"));
    lblServer->setTextFormat(Qt::PlainText);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblServer);
    layout->addLayout(buttons);
    ui::connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(ui::px(5200), sizeHint().height());
}

UserComponent::UserComponent(ui::MessageBox& box, ui::WindowHost& host)
    : SuiteComponent(QStringLiteral("TORVIK_User.clsCurrentUser")), m_box(box), m_host(host)
{
}

void UserComponent::setEnvironment(QString settingsFile, QString programFolder)
{
    m_settingsFile = std::move(settingsFile);
    m_programFolder = std::move(programFolder);
}

void UserComponent::ensureConnection()
{
    if (m_connection)
        return;
    UserSettings::createDefault(m_settingsFile);
    const UserSettings settings = UserSettings::load(m_settingsFile, m_programFolder);
    const QString cs = settings.effectiveConnectionString();
    // The embedded databases are checked and opened once, on the connection the user keeps.
    m_connection = settings.embedded() ? db::prepareEmbeddedDatabases(settings.folder, settings.demo) : db::Connection::open(cs);
    // A statement that waits for another station keeps the windows painted and says why.
    m_connection->setLockWaitListener(std::make_shared<ui::LockWaitNotice>());
    const auto keys = db::parseConnectionString(cs);
    m_serverName = settings.embedded() ? QStringLiteral("EMBEDDED") : m_connection->serverName();
    m_userId = keys.value(QStringLiteral("uid"), keys.value(QStringLiteral("user id")));
    m_serverPassword = keys.value(QStringLiteral("pwd"), keys.value(QStringLiteral("password")));
    m_database = keys.value(QStringLiteral("database"), QStringLiteral("CLINICAL_AREA"));
}

QString UserComponent::signIn(const QString& employeeId, const QString& password)
{
    const QString id = employeeId.trimmed();
    if (id.isEmpty())
        return QStringLiteral("Please enter your employee ID.");
    ensureConnection();
    // The server keeps the codes; the program sends the code scrambled, as the second sign-in does.
    const QString key = m_scrambleKey.isEmpty() ? security::defaultScrambleKey() : m_scrambleKey;
    const QString code = security::ScrambleCode(QStringLiteral("E"), key, password.trimmed()).trimmed();
    const db::Recordset rs = m_connection->callProcedure(QStringLiteral("Clinical_Area..sp_Check_User_Department_Access"),
                                                         {id, code, PasswordDeptCode});
    if (rs.eof())
        return refuse();
    // The employee's ID as the employee master keeps it (the check answers only the name).
    const db::Recordset employee = m_connection->openRecordset(
        QStringLiteral("select EmployeeID from PASSWORD..tbpasswordmaster where EmployeeID = ?"), {id});
    m_tries.accepted();
    m_employeeCode = employee.eof() ? id : employee.text(QStringLiteral("EmployeeID")).trimmed();
    const QString first = rs.text(QStringLiteral("FirstName")).trimmed();
    const QString last = rs.text(QStringLiteral("LastName")).trimmed();
    m_employeeName = (first + QLatin1Char(' ') + last).trimmed();
    m_connected = true;
    return QString();
}

QString UserComponent::refuse()
{
    m_tries.refused();
    return refusedMessage();
}

bool UserComponent::ShowMain()
{
    frmSignIn dialog(m_box, hwndParentForm);
    try {
        ensureConnection();
        dialog.lblServer->setText(QStringLiteral("Server: %1").arg(m_serverName));
    } catch (const text::SettingsFileError& e) {
        // A settings file it cannot read as written: said in the sign-in's place, and nothing
        // is created or written.
        m_box.show(e.message(), ui::Icon::Critical, ui::Buttons::Ok, QString());
        return false;
    } catch (const db::DataFolderError& e) {
        m_box.show(e.description(), ui::Icon::Critical, ui::Buttons::Ok, QString());
        return false;
    } catch (const db::DbError& e) {
        const QString lack = db::serverLackText(e);
        m_box.show(QStringLiteral("Cannot connect to the database server.\n") + (lack.isEmpty() ? ui::errorText(e) : lack),
                        ui::Icon::Critical, ui::Buttons::Ok, QStringLiteral("Sign In"));
        return false;
    }
    ui::connect(dialog.cmdOK, &QPushButton::clicked, &dialog, [this, &dialog] {
        dialog.setEnabled(false);
        QString problem;
        try {
            problem = signIn(dialog.txtEmployeeID->text(), dialog.txtPassword->text());
            if (problem.isEmpty() && m_opening) {
                try {
                    m_opening();
                } catch (...) {
                    m_connected = false;
                    throw;
                }
                m_opening = nullptr;
            }
        } catch (const db::DbError& e) {
            dialog.setEnabled(true);
            // What the server lacks (a right, an object, a row) is named with what to do, and a
            // database file found damaged or not the program's (or a data folder that cannot be
            // opened) is named with what to do; the dialog stays, and the user may sign in again
            // once it is put right, or cancel. Nothing was written. The files are opened and
            // checked afresh at the next try, so that a file restored meanwhile is the one read.
            const bool files = e.isDamagedFile() || dynamic_cast<const db::DataFolderError*>(&e);
            if (files)
                m_connection.reset();
            QString text = files ? db::withRetryAdvice(e.description(), QStringLiteral("then sign in again.")) : db::serverLackText(e);
            if (text.isEmpty())
                text = QStringLiteral("The sign-in could not be completed.\n") + ui::errorText(e);
            m_box.show(text, ui::Icon::Critical, ui::Buttons::Ok, files ? QString() : QStringLiteral("Sign In"));
            return;
        }
        dialog.setEnabled(true);
        if (problem.isEmpty()) {
            dialog.accept();
            return;
        }
        m_box.show(problem, ui::Icon::Exclamation, ui::Buttons::Ok, QStringLiteral("Sign In"));
        dialog.txtPassword->clear();
        dialog.txtPassword->setFocus();
    });
    m_host.showModal(&dialog);
    return dialog.result() == QDialog::Accepted;
}

} // namespace components
