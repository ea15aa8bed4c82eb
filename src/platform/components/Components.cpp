#include "platform/components/Components.h"
#include "platform/components/PatientSearch.h"
#include "platform/components/UserComponent.h"
#include "platform/db/DbError.h"
#include "platform/ui/DisplayText.h"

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

int KeyPress::AllUppers(int keyAscii) const
{
    if (keyAscii >= 'a' && keyAscii <= 'z')
        return keyAscii - 'a' + 'A';
    return keyAscii;
}

ComponentFactory::ComponentFactory(ui::MessageBox& box, ui::WindowHost& host)
{
    auto add = [this](const QString& id, std::function<std::shared_ptr<SuiteComponent>()> f) {
        m_makers[id.toLower()] = std::move(f);
    };
    add(QStringLiteral("TORVIK_User.clsCurrentUser"), [&box, &host] { return std::make_shared<UserComponent>(box, host); });
    add(QStringLiteral("Varnolt.LabResultViewer"), [&host] { return std::make_shared<LabResultViewer>(host); });
    add(QStringLiteral("Brellin.clsDrug"), [] { return std::make_shared<clsDrug>(); });
    add(QStringLiteral("Quorvane.clsPatientSearch"), [] { return std::make_shared<clsPatientSearch>(); });
    add(QStringLiteral("Ostavel.clsListDrugs"), [] { return std::make_shared<clsListDrugs>(); });
    add(QStringLiteral("Tamsoret.clsListGeneric"), [] { return std::make_shared<clsListGeneric>(); });
    add(QStringLiteral("Pirlode.KeyPress"), [] { return std::make_shared<KeyPress>(); });
    add(QStringLiteral("Fenwarra.clsCodeSearch"), [&host] { return std::make_shared<clsCodeSearch>(host); });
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

namespace components {

db::Recordset clsRequest::GetRequests(db::Connection& connection, const QString& idNum, const QString& kind)
{
    QString filter;
    if (kind == QLatin1String("1"))
        filter = QStringLiteral("ProcessDate is not null and ResultDate is null");
    else if (kind == QLatin1String("2"))
        filter = QStringLiteral("ProcessDate is null");
    else if (kind == QLatin1String("3"))
        filter = QStringLiteral("ResultDate is not null");
    else
        return {};
    const db::Recordset rs = connection.openRecordset(
        QStringLiteral("select Description, Quantity, RevenueID, RequestDate, ItemID, RequestBy, ProcessDate, ProcessBy,"
                       " ResultDate, ResultBy from CLINICAL_AREA..tbVelmorlogbook"
                       " where IdNum = ? and CancelDate is null and %1 order by RequestDate, LogID").arg(filter),
        {idNum.trimmed()});
    const QStringList fields = {QStringLiteral("ITEM DESCRIPTION"), QStringLiteral("QTY"), QStringLiteral("DEPT"),
                                QStringLiteral("REQUEST DATE/TIME"), QStringLiteral("Code"), QStringLiteral("REQUESTED BY"),
                                QStringLiteral("PROCESS DATE/TIME"), QStringLiteral("PROCESSED BY"),
                                QStringLiteral("RESULT DATE/TIME"), QStringLiteral("RESULT BY")};
    const auto dateText = [](const QVariant& v) -> QVariant {
        if (v.isNull() || v.toString().isEmpty())
            return {};
        const QDateTime when = ui::asDateTime(v);
        return when.isValid() ? QVariant(ui::usLocale().toString(when, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"))) : v;
    };
    QList<QVariantList> rows;
    rows.reserve(rs.recordCount());
    for (QVariantList row : rs.rows()) {
        for (int i : {3, 6, 8})
            row[i] = dateText(row[i]);
        if (!row[1].isNull())
            row[1] = QString::number(row[1].toDouble());
        rows.append(row);
    }
    return db::Recordset(fields, rows);
}

} // namespace components
