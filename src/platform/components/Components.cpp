#include "platform/components/Components.h"
#include "platform/components/PatientSearch.h"
#include "platform/components/UserComponent.h"
#include "platform/db/DbError.h"

namespace components {

bool clsDrug::InitConnect(const QString& connectionString)
{
    ++m_initConnectCalls;
    m_connection = openWorkingConnection(connectionString);
    return m_connection != nullptr;
}

bool clsListDrugs::InitConnection(const QString& connectionString)
{
    m_connection = openWorkingConnection(connectionString);
    return m_connection != nullptr;
}

clshemomain::clshemomain()
    : SuiteComponent(QStringLiteral("Drossane.clshemomain")),
      components::HemoMain(Environment{
          [this]() -> db::Connection& { return connection(); },
          [this]() -> db::Connection& { return connection(); },
          [this] { return m_patientType; },
          [this](const QString& value) { m_patientType = value; },
          [this]() -> ui::MessageBox& {
              if (!m_box)
                  throw db::DbError(QStringLiteral("Object variable or With block variable not set"), progId());
              return *m_box;
          }})
{
}

db::Connection& clshemomain::connection()
{
    if (!Connection)
        throw db::DbError(QStringLiteral("Object variable or With block variable not set"), progId());
    return *Connection;
}

int KeyPress::UpperCase(int keyAscii) const
{
    if (keyAscii >= 'a' && keyAscii <= 'z')
        return keyAscii - 'a' + 'A';
    return keyAscii;
}

ComponentFactory::ComponentFactory()
{
    auto add = [this](const QString& id, std::function<std::shared_ptr<SuiteComponent>()> f) {
        m_makers[id.toLower()] = std::move(f);
    };
    add(QStringLiteral("TORVIK_User.clsCurrentUser"), [] { return std::make_shared<UserComponent>(); });
    add(QStringLiteral("Varnolt.LabResultViewer"), [] { return std::make_shared<LabResultViewer>(); });
    add(QStringLiteral("Brellin.clsDrug"), [] { return std::make_shared<clsDrug>(); });
    add(QStringLiteral("Quorvane.clsPatientSearch"), [] { return std::make_shared<clsPatientSearch>(); });
    add(QStringLiteral("Ostavel.clsListDrugs"), [] { return std::make_shared<clsListDrugs>(); });
    add(QStringLiteral("Tamsoret.clsListGeneric"), [] { return std::make_shared<clsListGeneric>(); });
    add(QStringLiteral("Pirlode.KeyPress"), [] { return std::make_shared<KeyPress>(); });
    add(QStringLiteral("Fenwarra.clsCodeSearch"), [] { return std::make_shared<clsCodeSearch>(); });
    add(QStringLiteral("Ulvenna.clsSOA"), [] { return std::make_shared<clsSOA>(); });
    add(QStringLiteral("Nolvary.ICDCodeSearch"), [] { return std::make_shared<ICDCodeSearch>(); });
    add(QStringLiteral("Selvaro.clsRequest"), [] { return std::make_shared<clsRequest>(); });
    add(QStringLiteral("Selvaro.clsResults"), [] { return std::make_shared<clsResults>(); });
    add(QStringLiteral("Selvaro.clsConfinementResults"), [] { return std::make_shared<clsConfinementResults>(); });
    add(QStringLiteral("Selvaro.clsConfinement"), [] { return std::make_shared<clsConfinement>(); });
    add(QStringLiteral("Drossane.clshemomain"), [] { return std::make_shared<clshemomain>(); });
}

std::shared_ptr<SuiteComponent> ComponentFactory::create(const QString& progId)
{
    const auto it = m_makers.find(progId.toLower());
    if (it == m_makers.end())
        throw db::DbError(QStringLiteral("ActiveX component can't create object (%1)").arg(progId), QStringLiteral("Components"));
    m_created << progId;
    return it->second();
}

} // namespace components
