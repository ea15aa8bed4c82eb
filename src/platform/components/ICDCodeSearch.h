#pragma once
#include "platform/components/SuiteComponent.h"
#include <QString>

namespace ui {
class WindowHost;
}

namespace components {

// Diagnosis-code search (Nolvary.ICDCodeSearch).
class ICDCodeSearch : public SuiteComponent {
public:
    explicit ICDCodeSearch(ui::WindowHost* host = nullptr) : SuiteComponent(QStringLiteral("Nolvary.ICDCodeSearch")), m_host(host) {}
    db::ConnectionPtr ActiveConnection;
    // Looks a diagnosis code up: a search window over the diagnosis codes; answers the code
    // chosen, or "" when none was (or there is no connection).
    virtual QString ValidateICDCode(const QString& code = QString());

private:
    ui::WindowHost* m_host = nullptr;
};

} // namespace components
