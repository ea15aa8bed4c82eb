#include "assessment/rules/AssessmentStatus.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include <QDate>

namespace assessment {

namespace {
bool readsAsDate(const QString& text)
{
    for (const char* format : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"})
        if (QDate::fromString(text, QString::fromLatin1(format)).isValid())
            return true;
    return false;
}
} // namespace

AssessmentState StateOf(const QString& status)
{
    const QString s = status.trimmed();
    if (s == QLatin1String("REVOKED"))
        return AssessmentState::Revoked;
    if (s.startsWith(QLatin1String("OR"), Qt::CaseSensitive))
        return AssessmentState::Processed;
    if (readsAsDate(s))
        return AssessmentState::Open;
    return AssessmentState::Other;
}

bool ActionsEnabled(const QString& status)
{
    return StateOf(status) == AssessmentState::Open;
}

Refusal RevokeRefusal(const QString& status)
{
    switch (StateOf(status)) {
    case AssessmentState::Revoked:
        return {QStringLiteral("Cannot Reprint Revoked Assessments."), false, QString()};
    case AssessmentState::Processed:
        return {QStringLiteral("Can't Revoke this Assessment! It is already been PROCESSED BY the CASHIER.."), true,
                QStringLiteral("Message")};
    default:
        return {};
    }
}

QString ReprintRefusal(const QString& status)
{
    return StateOf(status) == AssessmentState::Revoked ? QStringLiteral("Cannot Reprint Revoked Assessments.") : QString();
}

QVariantList SlipValues(const QString& number, const QString& third, bool reprint, const QString& company,
                        const QString& address)
{
    return {QStringLiteral(" Assessment Slip :") + number, number, third,
            reprint ? QStringLiteral("ON") : QStringLiteral("OC"), company, address,
            reprint ? QStringLiteral("REPRINT COPY") : QStringLiteral("ORIGINAL COPY")};
}

QString RevokeAuditText(const QString& number)
{
    return QStringLiteral("Cancel Assessment Slip :") + number;
}

QString ReprintAuditText(const QString& number)
{
    return QStringLiteral("Re-Print Assessment Slip :") + number;
}

db::Recordset AssessmentStatusList(db::Connection& connection, const QString& search, const QString& previous)
{
    return connection.callProcedure(QStringLiteral("Clinical_Area..spVelmor_AssessmentStatusNew"), {search, previous});
}

void RevokeAssessment(db::Connection& connection, const QString& department, const QString& number, const QString& employee)
{
    connection.callProcedure(QStringLiteral("Hemodialysis..spDorvan_AssessRevoke"), {department, number, employee});
}

} // namespace assessment
