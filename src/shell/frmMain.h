#pragma once
#include "platform/program/MainFrame.h"
#include "platform/ui/RepeatedRead.h"
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>
#include <QToolButton>
#include <memory>

class Program;
class QAction;
class QFrame;
class QGroupBox;
class QMdiArea;
class QMenu;
class QPushButton;

namespace agent {
class Character;
}
namespace components {
class UserComponent;
}
namespace program {
class InstanceLock;
}

namespace shell {

// A timer without an interval: it never fires by itself. Code switches it on and off and calls
// its handler directly (a 0 ms QTimer would fire on every pass of the event loop instead).
class FlagTimer : public QObject {
public:
    explicit FlagTimer(QObject* parent) : QObject(parent) {}
    bool Enabled = false;
    bool isActive() const { return false; }
};

// The main window: start-up, the server clock, the toolbar, the patient banner and the menus.
// The windows below the shell reach it as the program's MainFrame.
class frmMain : public QMainWindow, public program::MainFrame {
    Q_OBJECT
public:
    explicit frmMain(Program& program);
    ~frmMain() override;

    // Start-up. Answers false when the program ended during it.
    bool Form_Load();
    // Reads the phone number and AllowZeroOnHand of the hospital row; true when it has a row.
    bool GetHospitalInfo();
    // Loads the department switches (nothing calls it while the program runs).
    void LoadDepartmentSettings();
    // One tick of the server clock. A read that fails (another station's lock past the time-out,
    // say) is told once, until a read succeeds again, and the clock goes on meanwhile from the
    // last server time read.
    void tmrServerDateTime_Timer();
    // Panels 1 to 4 of the status bar from the user component and the server clock.
    void writeStatusBar();
    QString statusPanel(int index) const;   // 1-based

    Program& program() { return m_program; }

    // What the windows below the shell use of it.
    QWidget* widget() override { return this; }
    void showPatient(const program::CurrentPatient& patient) override;
    void setBannerVisible(bool visible) override;
    bool isCommandEnabled(program::MainCommand command) const override;
    void setCommandEnabled(program::MainCommand command, bool enabled) override;
    void setPostChargeCaption(const QString& caption) override;
    void quietDischargeNotice() override;
    void resumeDischargeNoticeCheck() override;

    QMdiArea* mdiArea() const { return m_mdi; }
    QString BackgroundPath;
    bool CashBasisFlag = false;

    // Top band, toolbar and banner.
    QWidget* Picture1 = nullptr;
    QToolButton* cmdCash = nullptr;
    QToolButton* cmdResultEntry = nullptr;
    QToolButton* cmdPostCharge = nullptr;
    QToolButton* cmdCSRRequest = nullptr;
    QToolButton* cmdPharmacy = nullptr;
    QToolButton* cmdRegister = nullptr;
    QToolButton* cmdPatientList = nullptr;
    QFrame* fraPat = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtPatName = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIDNum = nullptr;
    QLineEdit* txtPatInOut = nullptr;
    QToolButton* cmdDatasheet = nullptr;
    QPushButton* cmdClosePatient = nullptr;
    QGroupBox* fraHidden = nullptr;
    QLineEdit* txtBillingDate = nullptr;

    // Timers.
    QTimer* tmrServerDateTime = nullptr;
    FlagTimer* tmrNotice = nullptr;   // the discharge-notice check (tmrNotice_Timer)
    FlagTimer* tmrMerlin = nullptr;   // the announcement (tmrMerlin_Timer)
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

    // The announcing character, loaded at start-up (hidden).
    agent::Character* Agent1() const { return m_agent.get(); }

    // Menus (top menus as their menu-bar actions).
    QAction* mnuFile = nullptr;
    QAction* mnuPatientList = nullptr;
    QAction* mnuCashAssessment = nullptr;
    QAction* mnuPostCharge = nullptr;
    QAction* mnuNurseActivity = nullptr;
    QAction* mnuCsr = nullptr;
    QAction* mnuPhRequest = nullptr;
    QAction* mnuLedger = nullptr;
    QAction* mnuReceivable = nullptr;
    QAction* mnuUserSetting = nullptr;
    QAction* mnuExit2 = nullptr;
    QAction* mnuRequest = nullptr;
    QAction* mnuAssessment = nullptr;
    QAction* mnuHemoTransac = nullptr;
    QAction* mnuCash = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuResult = nullptr;
    QAction* mnuResultEntry = nullptr;
    QAction* mnuRandomResult = nullptr;
    QAction* mnuResultInquiry = nullptr;
    QAction* mnuReport = nullptr;
    QAction* mnuA = nullptr;
    QAction* mnuReportAudit = nullptr;
    QAction* mnuAuditIn = nullptr;
    QAction* mnuAuditOut = nullptr;
    QAction* mnuAuditCash = nullptr;
    QAction* mnuMonth = nullptr;
    QAction* mnuReportMonthly = nullptr;
    QAction* mnuMonthIn = nullptr;
    QAction* mnuMonthOut = nullptr;
    QAction* mnuMonthCash = nullptr;
    QAction* mnuDaily = nullptr;
    QAction* mnuReportDailyTrans = nullptr;
    QAction* mnuMonthTrans = nullptr;
    QAction* mnuReportAdjustment = nullptr;
    QAction* mnuCensus = nullptr;
    QAction* mnuMLedger = nullptr;
    QAction* mnuMaintenance = nullptr;
    QAction* mnuBuildPack = nullptr;
    QAction* mnuDischargeNotice = nullptr;
    QAction* mnuReportStatus = nullptr;
    QAction* mnuViewResults = nullptr;
    QAction* mnuChange = nullptr;
    QAction* mnuSetup = nullptr;
    QAction* mnuTrail = nullptr;
    QAction* mnuLock = nullptr;
    QAction* mnuAbout = nullptr;

public slots:
    // Commands of the toolbar, the banner and the menus.
    void cmdCash_Click();
    void cmdResultEntry_Click();
    void cmdPostCharge_Click();
    void cmdCSRRequest_Click();
    void cmdPharmacy_Click();
    void cmdDatasheet_Click();
    // Close Patient: the banner emptied and hidden, every other loaded window unloaded.
    void cmdClosePatient_Click();
    // Unloads every loaded window but the main window.
    void UnloadChildWindows();
    void cmdRegister_Click();
    void cmdPatientList_Click();
    void mnuLedger_Click();
    void mnuUserSetting_Click();
    void mnuExit2_Click();
    void mnuExit_Click();
    void mnuReportRange_Click(QAction* item);
    void mnuDischargeNotice_Click();
    void mnuChange_Click();
    void mnuReportStatus_Click();
    void mnuTrail_Click();
    void mnuLock_Click();
    void mnuSetup_Click();
    void mnuAbout_Click();
    void mnuMLedger_Click();
    void mnuAssessment_Click();
    // The package builder, modally (Maintenance > Build Package, which is never shown).
    void mnuBuildPack_Click();
    void mnuCash_Click();
    void mnuViewResults_Click();
    void Timer1_Timer();
    // The discharge-notice check: counts the notices not yet cleared; the character announces
    // them, or is hidden when there are none.
    void tmrNotice_Timer();
    void tmrMerlin_Timer() { AnnounceDischargeNotice(); }
    // The character shows itself at 650, 450, plays "announce", says "You have discharge
    // notice." and plays "idle1_1".
    void AnnounceDischargeNotice();
    // A double-click on a character: "merlin" opens the discharge notices, as the menu does,
    // while the menu is the user's (the right isMaintenance).
    void Agent1_DblClick(const QString& characterID);
    // The paid-request cancellation: its pick list, then the cancellation window. Nothing calls it.
    void OpenRequestCancellation();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void buildMenus();
    void connectCommands();
    // Start-up's steps 4 to 14, once the server has accepted the sign-in (the window is built
    // the first time); a database error leaves the user to sign in again.
    void openSession(components::UserComponent& signedIn);
    void readHospitalRow();
    void loadBackground();
    // Shows the patient search window (modeless), the last step of start-up.
    void showPatientSearch();
    // The ledger's patient is the banner's: its numbers become the selection the ledger reads
    // (SelectedIdNum, SelectedHospNum). Answers the hospital number ("" without a patient).
    QString selectLedgerPatient();
    // The department the signed-in user works in (this station's) becomes the department of the
    // windows that charge by it: the paid-request window's examinations and the posting
    // department of the older windows' charge lines.
    void TakeUserDepartment();
    // The tool bar's button and the menu entry by their names (null before the window's controls
    // are built, and for a name of the other kind).
    QToolButton* commandButton(program::MainCommand command) const;
    QAction* commandAction(program::MainCommand command) const;

    Program& m_program;
    QMdiArea* m_mdi = nullptr;
    QLabel* m_panels[4]{};
    std::unique_ptr<agent::Character> m_agent;
    std::unique_ptr<program::InstanceLock> m_instanceLock;
    bool m_windowBuilt = false;
    QElapsedTimer m_sinceClockRead;   // since the server clock was last read
    ui::RepeatedRead m_clockRead;     // the server clock's reads, a failure told once
};

// The program's main window (null before it is built).
frmMain* mainWindow(Program& p);

} // namespace shell
