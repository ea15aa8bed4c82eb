#pragma once
#include "platform/components/SuiteComponent.h"
#include <QByteArray>
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QLabel;

namespace ui {
class MessageBox;
class WindowHost;
}

namespace components {

// Where the user component finds the databases: its own settings file (INI).
//   [Database]
//   Backend=Embedded            ; or SqlServer
//   Folder=data                 ; embedded data folder, relative to the program's folder
//   Demo=true                   ; a new embedded folder gets the demo department
//   ConnectionString=...        ; SqlServer: an ODBC connection string
struct UserSettings {
    QString backend = QStringLiteral("Embedded");
    QString folder;              // absolute
    bool demo = true;
    QString connectionString;    // for SqlServer
    static UserSettings load(const QString& settingsFile, const QString& programFolder);
    QString effectiveConnectionString() const;
    bool embedded() const;
};

// The sign-in dialog of the user component.
class frmSignIn : public QDialog {
    Q_OBJECT
public:
    explicit frmSignIn(QWidget* owner = nullptr);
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

    // Shows the sign-in dialog modally; returns when it closes.
    void ShowMain();
    bool Connected() const { return m_connected; }
    db::ConnectionPtr SQLConnection() const { return m_connection; }
    QString EmployeeCode() const { return m_employeeCode; }
    QString EmployeeName() const { return m_employeeName; }
    QString ServerName() const { return m_serverName; }
    QString UserId() const { return m_userId; }
    QString serverpassword() const { return m_serverPassword; }
    QString password() const { return m_serverPassword; }
    QString Database() const { return m_database; }

    // Checks an employee ID and password against the employee table; on success the
    // component is connected as that employee. Answers the message to show, or "" on success.
    QString signIn(const QString& employeeId, const QString& password);

private:
    void ensureConnection();
    ui::MessageBox& m_box;
    ui::WindowHost& m_host;
    QString m_settingsFile;
    QString m_programFolder;
    db::ConnectionPtr m_connection;
    bool m_connected = false;
    QString m_employeeCode, m_employeeName, m_serverName, m_userId, m_serverPassword, m_database;
};

} // namespace components
