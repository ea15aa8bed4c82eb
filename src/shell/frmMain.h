#pragma once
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
class QLockFile;
class QMdiArea;
class QMenu;
class QPushButton;

namespace agent {
class Character;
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
class frmMain : public QMainWindow {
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
    // One tick of the server clock.
    void tmrServerDateTime_Timer();
    // Panels 1 to 4 of the status bar from the user component and the server clock.
    void writeStatusBar();
    QString statusPanel(int index) const;   // 1-based

    Program& program() { return m_program; }
    QMdiArea* mdiArea() const { return m_mdi; }
    QString BackgroundPath;
    bool CashBasisFlag = false;

    // Top band, toolbar and banner.
    QWidget* Picture1;
    QToolButton* cmdCash;
    QToolButton* cmdResultEntry;
    QToolButton* cmdPostCharge;
    QToolButton* cmdCSRRequest;
    QToolButton* cmdPharmacy;
    QToolButton* cmdRegister;
    QToolButton* cmdPatientList;
    QFrame* fraPat;
    QLabel* Label2;
    QLineEdit* txtPatName;
    QLineEdit* txtHospNum;
    QLineEdit* txtIDNum;
    QLineEdit* txtPatInOut;
    QToolButton* cmdDatasheet;
    QPushButton* cmdClosePatient;
    QGroupBox* fraHidden;
    QLineEdit* txtBillingDate;

    // Timers.
    QTimer* tmrServerDateTime;
    FlagTimer* tmrNotice;     // the discharge-notice check (tmrNotice_Timer)
    FlagTimer* tmrMerlin;     // the announcement (tmrMerlin_Timer)
    QTimer* Timer1;
    QTimer* Timer2;

    // The announcing character, loaded at start-up (hidden).
    agent::Character* Agent1() const { return m_agent.get(); }

    // Menus (top menus as their menu-bar actions).
    QAction* mnuFile;
    QAction* mnuPatientList;
    QAction* mnuCashAssessment;
    QAction* mnuPostCharge;
    QAction* mnuNurseActivity;
    QAction* mnuCsr;
    QAction* mnuPhRequest;
    QAction* mnuLedger;
    QAction* mnuReceivable;
    QAction* mnuUserSetting;
    QAction* mnuExit2;
    QAction* mnuRequest;
    QAction* mnuAssessment;
    QAction* mnuHemoTransac;
    QAction* mnuCash;
    QAction* mnuExit;
    QAction* mnuResult;
    QAction* mnuResultEntry;
    QAction* mnuRandomResult;
    QAction* mnuResultInquiry;
    QAction* mnuReport;
    QAction* mnuA;
    QAction* mnuReportAudit;
    QAction* mnuAuditIn;
    QAction* mnuAuditOut;
    QAction* mnuAuditCash;
    QAction* mnuMonth;
    QAction* mnuReportMonthly;
    QAction* mnuMonthIn;
    QAction* mnuMonthOut;
    QAction* mnuMonthCash;
    QAction* mnuDaily;
    QAction* mnuReportDailyTrans;
    QAction* mnuMonthTrans;
    QAction* mnuReportAdjustment;
    QAction* mnuCensus;
    QAction* mnuMLedger;
    QAction* mnuMaintenance;
    QAction* mnuBuildPack;
    QAction* mnuDischargeNotice;
    QAction* mnuReportStatus;
    QAction* mnuViewResults;
    QAction* mnuChange;
    QAction* mnuSetup;
    QAction* mnuTrail;
    QAction* mnuLock;
    QAction* mnuAbout;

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
    void readHospitalRow();
    void loadBackground();
    // Shows the patient search window (modeless), the last step of start-up.
    void showPatientSearch();

    Program& m_program;
    QMdiArea* m_mdi;
    QLabel* m_panels[4];
    std::unique_ptr<agent::Character> m_agent;
    std::unique_ptr<QLockFile> m_instanceLock;
};

} // namespace shell
