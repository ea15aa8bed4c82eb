#pragma once
#include <QString>

class Program;
class QWidget;

namespace program {

struct CurrentPatient;

// The main window's commands that the windows below it switch on and off, by their names there:
// the tool bar's buttons and the menus' entries.
enum class MainCommand {
    cmdCash,
    cmdResultEntry,
    cmdPostCharge,
    cmdCSRRequest,
    cmdPharmacy,
    cmdRegister,
    cmdPatientList,
    mnuCashAssessment,
    mnuNurseActivity,
    mnuPostCharge,
    mnuCsr,
    mnuPhRequest,
    mnuMaintenance,
    mnuReport,
    mnuLedger,
    mnuMLedger,
    mnuViewResults,
};

// What the windows below the shell use of the main window, which implements it (shell::frmMain):
// the window that owns theirs, the patient banner's display, the commands that the rights and receivable
// entry switch, the caption of Post Charge and the discharge-notice announcement. The program
// hands it out (program::mainFrame) once the main window is built.
class MainFrame {
public:
    virtual ~MainFrame() = default;

    // The main window itself, the owner of the windows shown over it.
    virtual QWidget* widget() = 0;

    // Shows the current patient in the banner (program::setCurrentPatient calls it on each change).
    virtual void showPatient(const CurrentPatient& patient) = 0;
    // Shows or hides the banner.
    virtual void setBannerVisible(bool visible) = 0;

    virtual bool isCommandEnabled(MainCommand command) const = 0;
    virtual void setCommandEnabled(MainCommand command, bool enabled) = 0;
    // The caption of the Post Charge button: "Post Charge", or "Receivable Entry" in receivable
    // entry.
    virtual void setPostChargeCaption(const QString& caption) = 0;

    // While the discharge notices are listed the announcement is quiet: the character hidden, the
    // notice check and the announcement stopped. Once the list closes the check runs again.
    virtual void quietDischargeNotice() = 0;
    virtual void resumeDischargeNoticeCheck() = 0;

    // Receivable entry switches off the patient list, the registration, both requests and Nurse
    // Activity.
    void switchOffForReceivableEntry();
};

} // namespace program
