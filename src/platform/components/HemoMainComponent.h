#pragma once
#include "platform/components/SuiteComponent.h"
#include "platform/components/HemoMain.h"
#include <QString>

namespace ui {
class MessageBox;
class WindowHost;
}

namespace components {

// Hemodialysis main component (Drossane.clshemomain): the hemodialysis service's members
// (components::HemoMain) with values of its own, apart from clsGlobal's, run on the
// connection start-up gives it (SharedConnection). Its hPatienttype is its own value.
class clshemomain : public SuiteComponent, public components::HemoMain {
public:
    clshemomain();
    db::ConnectionPtr Connection;
    // Where GetPatientIdnum asks its question (start-up gives the program's message boxes).
    void setMessageBox(ui::MessageBox* box) { m_box = box; }
    // Where the package-code view shows itself (the factory gives the program's host).
    void setWindowHost(ui::WindowHost* host) { m_host = host; }

    // The package header the package builder hands to the package class: each reads back the
    // text last set, until the next set.
    QString PackType;     // "1" HMO, "0" NON - HMO
    QString PackName;
    QString PackAmount;
    // True when the package table holds the code (Post Charges and the older assessment ask
    // with the typed text and 0; the kind is not consulted). A blank text is no package.
    bool IsPackageCode(const QString& text, int kind = 0);
    // The new-package-code check: true when no stored package has the code.
    bool IsNewPackageCode(const QString& code);
    // The package-code view: the stored packages' codes, names and types in a list window,
    // shown modally; nothing is read back.
    void ViewPackageCode();

private:
    db::Connection& connection();
    ui::MessageBox* m_box = nullptr;
    ui::WindowHost* m_host = nullptr;
    QString m_patientType;
};

} // namespace components
