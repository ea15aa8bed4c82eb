#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

class Program;

namespace ui {
class FlexGrid;
}

namespace program {

// A window of a subsystem that a subsystem below it must open. The lower one calls the hand-off
// by its name; the higher one sets it when the program starts: each subsystem's
// registerHandoffs(), run from one list (shell/RegisterHandoffs.cpp) by main() and by the tests'
// fixtures, never by a static initialiser. A hand-off nobody set throws, naming itself, so that a
// missing registration fails at its first call.
class HandoffSlot {
public:
    explicit HandoffSlot(const char* name);
    virtual ~HandoffSlot();
    HandoffSlot(const HandoffSlot&) = delete;
    HandoffSlot& operator=(const HandoffSlot&) = delete;
    const char* name() const { return m_name; }
    virtual bool isSet() const = 0;

protected:
    [[noreturn]] void failUnset() const;

private:
    const char* m_name;
};

template <class Signature> class Handoff;
template <class R, class... Args> class Handoff<R(Args...)> : public HandoffSlot {
public:
    using Function = std::function<R(Args...)>;
    explicit Handoff(const char* name) : HandoffSlot(name) {}
    void set(Function function) { m_function = std::move(function); }
    // The function set, which a test may keep to set it back.
    const Function& function() const { return m_function; }
    bool isSet() const override { return bool(m_function); }
    R operator()(Args... args) const
    {
        if (!m_function)
            failUnset();
        return m_function(std::forward<Args>(args)...);
    }

private:
    Function m_function;
};

// The out-patient registration the patients subsystem finds for a number (its own search may
// ask the user to pick one of several).
struct FoundOutpatient {
    QString IDNumber, HospitalNumber, LastName, FirstName, MiddleName, Company, AdmTime, DcrTime;
};

// A package that Post Charges' package picker leaves chosen: its code and name (both empty when
// the picker's Exit forgot the choice).
struct PackageChoice {
    QString code, name;
};

// One line of a stored package, as Post Charges' entry grid takes it (its columns 1 to 6 and 8
// to 10; the stat column stays open).
struct PackageLine {
    QString department, itemCode, description, quantity, unitPrice, amount;
    QString location;   // the stock location, only of the hemodialysis stock (KM, KU)
    QString packageCode, packageAmount;
};

// A package's lines in order and its name ("" when it has no line).
struct LoadedPackage {
    QString name;
    QList<PackageLine> lines;
};

// Every hand-off, named by what it opens; the subsystem that sets it is said beside it.
struct Handoffs {
    // Set by the datasheet. The nurse datasheet (frmFinal) modeless on the tab of its tabSSTab1
    // (0 Send Requests, 2 View Results, 5 Clinical Summary); opened by the patient search.
    Handoff<void(Program&, int tab)> openDatasheet{"openDatasheet"};
    // Set by the datasheet. The datasheet's banner box txtId; reading it loads the datasheet
    // without showing it (the ledger's patient).
    Handoff<QString(Program&)> datasheetAdmissionNumber{"datasheetAdmissionNumber"};
    // Set by receivables. The receivable entry list (frmReceivableEntry) modeless, or in front
    // while open; opened by the patient search in receivable mode.
    Handoff<void(Program&)> openReceivableEntryList{"openReceivableEntryList"};
    // Set by receivables. Whether the receivable entry list offers the account of this admission
    // or registration number (billing opened it to late charges); asked by Post Charge's gate.
    Handoff<bool(Program&, const QString& idNum)> receivableListOffers{"receivableListOffers"};
    // Set by patients. The out-patient registration of the number (the user picks among
    // several); false when none was found. Used by the ledger and the slip reprint.
    Handoff<bool(Program&, QString& idNum, FoundOutpatient& found)> findOutpatient{"findOutpatient"};
    // Set by packages. Post Charges' package picker (frmListPackage) modally; its Accept adds the
    // picked items to the entry grid. Answers the package last clicked (empty after Exit), for
    // Post Charges to show; nothing when no package was clicked and Exit was not pressed.
    Handoff<std::optional<PackageChoice>(Program&, ui::FlexGrid& entry)> openPackagePicker{"openPackagePicker"};
    // Set by packages. A stored package's lines and name, for Post Charges' entry grid.
    Handoff<LoadedPackage(Program&, const QString& packageCode)> loadPackage{"loadPackage"};
    // Set by packages. The breakdown of a posted package charge (frmListPackageCharges) modally.
    Handoff<void(Program&, const QString& idNum, const QString& refNum, const QString& packageCode, const QString& packageName)>
        openPackageBreakdown{"openPackageBreakdown"};
    // Set by packages. The assessment's package picker (frmOPDPackage) modally, on its entry grid.
    Handoff<void(Program&, ui::FlexGrid& entry)> openAssessmentPackagePicker{"openAssessmentPackagePicker"};
    // Set by packages. A package's lines into the older assessment's grid.
    Handoff<void(Program&, ui::FlexGrid& grid, const QString& packageCode)> loadAssessPackage{"loadAssessPackage"};
    // Set by requests. The pharmacy and supply requests (frmPHEntry, frmCSREntry) and the exam
    // request (frmRequest with its caption and department), modally; opened by the datasheet.
    Handoff<void(Program&)> openPharmacyEntry{"openPharmacyEntry"};
    Handoff<void(Program&)> openCentralSupplyEntry{"openCentralSupplyEntry"};
    Handoff<void(Program&, const QString& caption, const QString& department)> openExamRequest{"openExamRequest"};

    // The names of the hand-offs nobody set.
    QStringList unset() const;
};

Handoffs& handoffs();

} // namespace program
