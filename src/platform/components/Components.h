#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

// The suite components start-up creates and the factory that makes them. Each component has a
// header of its own (CodeSearch.h, Drug.h, HemoMainComponent.h, ...): include the one you call.
namespace ui {
class MessageBox;
class WindowHost;
}

namespace components {

class SuiteComponent;
class LabResultViewer;
class clsDrug;
class clsPatientSearch;
class clsListDrugs;
class KeyPress;
class clsCodeSearch;
class clsSOA;
class ICDCodeSearch;
class clsRequest;
class clsResults;
class clsConfinementResults;
class clsConfinement;
class clshemomain;

// The suite components that start-up creates, in their order, kept for the whole run.
struct SharedComponents {
    std::shared_ptr<LabResultViewer> labResultViewer;        // 1
    std::shared_ptr<clsDrug> drug;                            // 2
    std::shared_ptr<clsPatientSearch> patientSearch;          // 3
    std::shared_ptr<clsListDrugs> listDrugs;                  // 4
    std::shared_ptr<KeyPress> keyPress;                       // 5
    std::shared_ptr<clsCodeSearch> codeSearch;                // 6
    std::shared_ptr<KeyPress> keyPress2;                      // 7
    std::shared_ptr<clsSOA> soa;                              // 8
    std::shared_ptr<ICDCodeSearch> icdCodeSearch;             // 9
    std::shared_ptr<clsRequest> request;                      // 10
    std::shared_ptr<clsResults> results;                      // 11
    std::shared_ptr<clsConfinementResults> confinementResults;// 12
    std::shared_ptr<clsConfinement> confinement;              // 13
    std::shared_ptr<clshemomain> hemoMain;                    // 14
    std::shared_ptr<clsListDrugs> drugList;                   // 15: generic or a second drug list
};

// Creates components by their class names and remembers what it created, in order.
class ComponentFactory {
public:
    // Components that show messages or windows show them through `box` and `host`.
    ComponentFactory(ui::MessageBox& box, ui::WindowHost& host);
    std::shared_ptr<SuiteComponent> create(const QString& progId);
    template <class T> std::shared_ptr<T> make(const QString& progId)
    {
        return std::dynamic_pointer_cast<T>(create(progId));
    }
    const QStringList& created() const { return m_created; }
    // Replaces how a class is created (a different implementation of the same component).
    void setMaker(const QString& progId, std::function<std::shared_ptr<SuiteComponent>()> maker)
    {
        m_makers[progId.toLower()] = std::move(maker);
    }

private:
    std::map<QString, std::function<std::shared_ptr<SuiteComponent>()>> m_makers;
    QStringList m_created;
};

} // namespace components
