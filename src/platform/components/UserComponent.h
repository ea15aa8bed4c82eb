#pragma once
#include "platform/components/SuiteComponent.h"
#include "platform/security/FailedTries.h"
#include <QByteArray>
#include <QDialog>
#include <QString>
#include <functional>

class QLineEdit;
class QPushButton;
class QLabel;

namespace ui {
class MessageBox;
class WindowHost;
}

namespace components {

// Where the user component finds the databases: its own settings file (INI), read as written
// or refused (text::SettingsFile).
//   [Database]
//   Backend=Embedded            ; or SqlServer; a file without it is refused
//   Folder=data                 ; embedded data folder, relative to the program's folder
//   Demo=true                   ; a new embedded folder gets the demo department (a truth
//                               ; value; without the line, no demo)
//   ConnectionString=...        SqlServer (which needs it): an ODBC connection string, to the
//                               end of its line
//   [Reports]
//   UserId=...                  a separate login for the reports' tables
//   Password=...                its password, to the end of its line
// Without the file, the defaults that createDefault writes hold.
struct UserSettings {
    QString backend = QStringLiteral("Embedded");
    QString folder;              // absolute
    bool demo = true;
    QString connectionString;    // for SqlServer
    QString reportsUserId;
    QString reportsPassword;
    // Throws text::SettingsFileError for a file it cannot read as written.
    static UserSettings load(const QString& settingsFile, const QString& programFolder);
    QString effectiveConnectionString() const;
    bool embedded() const;
    // Writes the default settings when the file does not exist yet, readable by its owner only
    // (it may come to hold a database password). Answers whether the file exists afterwards.
    static bool createDefault(const QString& settingsFile);
};

// The sign-in dialog of the user component.
class frmSignIn : public QDialog {
    Q_OBJECT
public:
    explicit frmSignIn(ui::MessageBox& box, QWidget* owner = nullptr);
    QLineEdit* txtEmployeeID;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QLabel* lblServer;
};

// The suite's user component (TORVIK_User.clsCurrentUser): signs the user in with its own
// dialog and holds the signed-in employee and the program's database connection.
class UserComponent : public SuiteComponent {
public:
    // `box` and `host` show the component's messages and its sign-in dialog.
    UserComponent(ui::MessageBox& box, ui::WindowHost& host);

    // Where the component's settings file and the program's folder are.
    void setEnvironment(QString settingsFile, QString programFolder);

    QString PasswordDeptCode;
    QWidget* hwndParentForm = nullptr;

    // Shows the sign-in dialog modally; returns when it closes, answering whether a user signed
    // in this time. A dialog cancelled leaves the members as they were (the user signed in before
    // stays signed in).
    bool ShowMain();
    // Run once, the first time the server accepts a sign-in, before the dialog closes (the
    // program's start-up reads): a database error it or the sign-in raises is told in words
    // that name what the server lacks, the user is not signed in, and the dialog stays.
    void setSessionOpening(std::function<void()> open) { m_opening = std::move(open); }
    bool Connected() const { return m_connected; }
    db::ConnectionPtr SQLConnection() const { return m_connection; }
    QString EmployeeCode() const { return m_employeeCode; }
    QString EmployeeName() const { return m_employeeName; }
    QString ServerName() const { return m_serverName; }
    QString UserId() const { return m_userId; }
    QString serverpassword() const { return m_serverPassword; }
    QString password() const { return m_serverPassword; }
    QString Database() const { return m_database; }

    // Checks an employee ID and password with the server's department-access check
    // (Clinical_Area..sp_Check_User_Department_Access: the trimmed ID, the trimmed password
    // scrambled as the second sign-in scrambles access codes, and PasswordDeptCode as the
    // station); on success the component is connected as that employee. Answers the message to
    // show, or "" on success. An unknown ID and a wrong password get the same message; after a
    // refusal the delay of security::failedTryDelayMs passes before the answer.
    QString signIn(const QString& employeeId, const QString& password);
    // The key the password is scrambled with (the program's setting; the built-in key when empty).
    void setScrambleKey(QString key) { m_scrambleKey = std::move(key); }
    static QString refusedMessage() { return QStringLiteral("The employee ID or the password is incorrect."); }

    // How a refusal waits (milliseconds); the default keeps the screen alive while it waits.
    void setSignInDelay(std::function<void(int)> wait) { m_tries.setWait(std::move(wait)); }
    int failuresInARow() const { return m_tries.inARow(); }

private:
    QString refuse();
    void ensureConnection();
    ui::MessageBox& m_box;
    ui::WindowHost& m_host;
    QString m_settingsFile;
    QString m_programFolder;
    db::ConnectionPtr m_connection;
    bool m_connected = false;
    security::FailedTries m_tries;
    std::function<void()> m_opening;
    QString m_scrambleKey;
    QString m_employeeCode, m_employeeName, m_serverName, m_userId, m_serverPassword, m_database;
};

} // namespace components
