#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace hospitaldb {

// The conditions of the stand-in's patient searches, with their values bound. Typed texts are
// matched as a user of the server expects: blanks at either end do not count, case does not
// count (the text columns' collation), and a last name matches by its first letters through a
// range on the column's index rather than a scan.
class PatientFilter {
public:
    // Adds "column starts with text" (nothing when the text is blank).
    void startsWith(const QString& column, const QString& text);
    // Adds "column equals text" (nothing when the text is blank).
    void equals(const QString& column, const QString& text);
    // Adds a fixed condition without values.
    void add(const QString& condition) { m_conditions << condition; }

    // " where a and b ..." or "" when there is no condition.
    QString whereClause() const;
    const QVariantList& params() const { return m_params; }

private:
    QStringList m_conditions;
    QVariantList m_params;
};

// "LAST, FIRST MIDDLE" as the patient lists show a name.
QString patientName(const QString& last, const QString& first, const QString& middle);

} // namespace hospitaldb
