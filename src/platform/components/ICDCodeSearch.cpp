#include "platform/components/CodeList.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/ICDCodeSearch.h"
#include "platform/db/Connection.h"
#include "platform/ui/WindowHost.h"

namespace components {

QString ICDCodeSearch::ValidateICDCode(const QString& code)
{
    db::ConnectionPtr connection = ActiveConnection;
    if (!connection || !m_host)
        return QString();
    frmCodeList list(QStringLiteral("ICD 10"), code.trimmed(), [connection](const QString& typed) {
        const QString like = typed.trimmed() + QStringLiteral("%");
        return connection->openRecordset(QStringLiteral("select ICDCode as Code, Description from BUILD_FILE..tbCoICD10"
                                                        " where ICDCode like ? or Description like ? order by ICDCode"),
                                         {like, like});
    });
    list.setObjectName(QStringLiteral("frmICDCodeSearch"));
    m_host->showModal(&list);
    return list.Valid ? db::Recordset::toText(list.Chosen.value(QStringLiteral("Code"))) : QString();
}

} // namespace components
