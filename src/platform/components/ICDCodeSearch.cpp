#include "platform/components/CodeList.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/ICDCodeSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/PrefixSearch.h"
#include "platform/ui/WindowHost.h"

namespace components {

QString ICDCodeSearch::ValidateICDCode(const QString& code)
{
    db::ConnectionPtr connection = ActiveConnection;
    if (!connection || !m_host)
        return QString();
    frmCodeList list(QStringLiteral("ICD 10"), code.trimmed(), [connection](const QString& typed) {
        const db::Condition codeOrName =
            db::eitherStartsWith(*connection, QStringLiteral("ICDCode"), QStringLiteral("Description"), typed.trimmed());
        return connection->openRecordset(QStringLiteral("select ICDCode as Code, Description from BUILD_FILE..tbCoICD10"
                                                        " where %1 order by ICDCode").arg(codeOrName.sql),
                                         codeOrName.params);
    });
    list.setObjectName(QStringLiteral("frmICDCodeSearch"));
    m_host->showModal(&list);
    return list.Valid ? db::Recordset::toText(list.Chosen.value(QStringLiteral("Code"))) : QString();
}

} // namespace components
