#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {
class Connection;
class Recordset;
}

namespace assessment {

// What the status column of the status list says about an assessment.
enum class AssessmentState { Open, Revoked, Processed, Other };

// Column 7 trimmed: a date (saved, not yet paid), "REVOKED", an official receipt number
// starting "OR" (upper case only), or anything else.
AssessmentState StateOf(const QString& status);
// Print and Revoke are enabled on a row whose status reads as a date.
bool ActionsEnabled(const QString& status);

// Why a revoke is refused ("" when it may be asked); the refusal's icon and title follow it.
struct Refusal {
    QString text;
    bool exclamation = false;
    QString title;   // the program's title when empty
};
Refusal RevokeRefusal(const QString& status);
// A reprint is refused only for a revoked assessment.
QString ReprintRefusal(const QString& status);

// The seven values of the assessment slip: first print ("OC", "ORIGINAL COPY", the admission
// number third) or reprint ("ON", "REPRINT COPY", the list's column 9 third).
QVariantList SlipValues(const QString& number, const QString& third, bool reprint, const QString& company,
                        const QString& address);

// The status list's rows for a last name typed (`previous` "Y" adds the earlier assessments):
// the status procedure's columns, the number in the sixth and the status in the eighth.
db::Recordset AssessmentStatusList(db::Connection& connection, const QString& search, const QString& previous);
// Revokes an assessment as the employee; on the caller's connection, so inside its save.
void RevokeAssessment(db::Connection& connection, const QString& department, const QString& number, const QString& employee);

// The audit lines of the status list.
QString RevokeAuditText(const QString& number);
QString ReprintAuditText(const QString& number);

} // namespace assessment
