#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

class Program;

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

// The audit lines of the status list.
QString RevokeAuditText(const QString& number);
QString ReprintAuditText(const QString& number);

} // namespace assessment
