#pragma once
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace db {

// The rows a statement or a procedure answered, read forward or backward.
// Fields are found by name without regard to case, as the server's own driver does.
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList fields, QList<QVariantList> rows);

    const QStringList& fieldNames() const { return m_fields; }
    const QList<QVariantList>& rows() const { return m_rows; }
    int fieldCount() const { return int(m_fields.size()); }
    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // The rows that a procedure's writes changed, as the server counted them; -1 when it did
    // not say (a statement that reads, or a procedure that keeps its counts to itself).
    int recordsAffected() const { return m_recordsAffected; }
    void setRecordsAffected(int n) { m_recordsAffected = n; }

    bool eof() const { return m_pos >= m_rows.size() || m_rows.isEmpty(); }
    bool bof() const { return m_pos < 0 || m_rows.isEmpty(); }
    void moveFirst() { m_pos = 0; }
    void moveLast() { m_pos = int(m_rows.size()) - 1; }
    void moveNext() { if (m_pos < m_rows.size()) ++m_pos; }
    void movePrevious() { if (m_pos >= 0) --m_pos; }
    int position() const { return m_pos; }
    void setPosition(int row) { m_pos = row; }

    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    int fieldIndex(const QString& name) const;

    // The current row's value; a missing field or no current row is a DbError.
    QVariant value(const QString& name) const;
    QVariant value(int column) const;
    bool isNull(const QString& name) const { return isNullValue(value(name)); }

    // Null rules used throughout the program.
    QString text(const QString& name) const;             // null gives ""
    QString textOr(const QString& name, const QString& ifNull) const;
    double number(const QString& name) const;             // null gives 0
    bool flag(const QString& name) const;                 // true only when the value equals true
    QDateTime dateTime(const QString& name) const;        // null gives an invalid date-time

    static bool isNullValue(const QVariant& v);
    static QString toText(const QVariant& v);
    static bool toFlag(const QVariant& v);
    static QDateTime toDateTime(const QVariant& v);
    // The stored form "yyyy-MM-dd HH:mm:ss[.zzz]" read into its date and time; false for any other text.
    static bool readStoredDateTime(const QString& s, QDate& date, QTime& time);

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
    int m_pos = 0;
    int m_recordsAffected = -1;
};

} // namespace db
