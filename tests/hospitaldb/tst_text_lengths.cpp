// The embedded databases refuse a text longer than its column, as SQL Server does: every text
// column of every table is tried at its declared length and one character over.
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "hospitaldb/Registry.h"
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include <QRegularExpression>
#include <QTest>

using namespace testing;

namespace {

int declaredLength(const QString& type)
{
    static const QRegularExpression re(QStringLiteral("^\\s*n?(?:var)?char\\s*\\(\\s*(\\d+)\\s*\\)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(type);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// A value that a column of this type takes, for columns that may not stay empty.
QVariant filler(const QString& type)
{
    const QString t = type.toLower();
    if (const int n = declaredLength(type))
        return QString(qMin(n, 8), QLatin1Char('Z'));
    if (t.contains(QLatin1String("date")) || t.contains(QLatin1String("time")))
        return QStringLiteral("2026-01-01 00:00:00.000");
    if (t.contains(QLatin1String("char")) || t.contains(QLatin1String("text")))
        return QStringLiteral("ZZZZZZZZ");
    return 900001;
}

// Runs the statement; answers the server's error number, 0 when it succeeded.
int errorOf(db::Connection& c, const QString& sql, const QVariantList& params, QString* text = nullptr)
{
    try {
        c.execute(sql, params);
        return 0;
    } catch (const db::DbError& e) {
        if (text)
            *text = e.description();
        return e.number() ? e.number() : -1;
    }
}

} // namespace

class TestTextLengths : public QObject {
    Q_OBJECT
private slots:
    void everyTextColumnHoldsItsDeclaredLength()
    {
        Fixture f;
        db::Connection& c = f.db();
        int checked = 0;
        for (const StandInTable& t : standInTables(c)) {
            const QString table = t.schema + QLatin1Char('.') + t.name;
            const db::Recordset columns = c.openRecordset(QStringLiteral("pragma %1.table_info(%2)").arg(t.schema, t.name));
            for (const QVariantList& col : columns.rows()) {
                const QString column = col.value(1).toString();
                const int length = declaredLength(col.value(2).toString());
                if (length == 0)
                    continue;
                const QString where = table + QLatin1Char('.') + column;
                db::Transaction transaction(c);
                // A row with this column at its full length and every required column filled.
                QStringList names{column};
                QVariantList values{QString(length, QLatin1Char('A'))};
                for (const QVariantList& other : columns.rows()) {
                    const bool required = other.value(3).toInt() != 0 || other.value(5).toInt() != 0;
                    if (other.value(1).toString() != column && required && other.value(4).isNull()) {
                        names << other.value(1).toString();
                        values << filler(other.value(2).toString());
                    }
                }
                const QString insert = QStringLiteral("insert into %1 (%2) values (%3)")
                                           .arg(table, names.join(QStringLiteral(", ")),
                                                QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
                QString error;
                QVERIFY2(errorOf(c, insert, values, &error) == 0, qPrintable(where + QStringLiteral(": ") + error));
                const QVariant rowid = c.openRecordset(QStringLiteral("select last_insert_rowid()")).value(0);
                const QString read = QStringLiteral("select %1 from %2 where rowid = ?").arg(column, table);
                const QString update = QStringLiteral("update %1 set %2 = ? where rowid = ?").arg(table, column);
                // One character more is refused, on update and on insert, and nothing changes.
                QVERIFY2(errorOf(c, update, {QString(length + 1, QLatin1Char('B')), rowid}, &error) == db::errors::Truncation,
                         qPrintable(where));
                QVERIFY2(error.startsWith(QStringLiteral("String or binary data would be truncated.")), qPrintable(error));
                QCOMPARE(c.openRecordset(read, {rowid}).value(0).toString(), QString(length, QLatin1Char('A')));
                values[0] = QString(length + 1, QLatin1Char('B'));
                QVERIFY2(errorOf(c, insert, values) == db::errors::Truncation, qPrintable(where));
                // Blanks past the end do not count.
                QVERIFY2(errorOf(c, update, {QString(length, QLatin1Char('C')) + QStringLiteral("  "), rowid}) == 0, qPrintable(where));
                transaction.rollback();
                ++checked;
            }
        }
        QVERIFY2(checked > 100, qPrintable(QString::number(checked)));
    }

    void alteredTablesKeepTheRule()
    {
        Fixture f;
        db::Connection& c = f.db();
        // A column added later holds its length at once; a column can still be dropped.
        c.execute(QStringLiteral("alter table PATIENT_DATA..tbMaster add Nickname varchar(5)"));
        QCOMPARE(errorOf(c, QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum, Nickname) values ('1', ?)"), {"ABCDEF"}),
                 db::errors::Truncation);
        QCOMPARE(errorOf(c, QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum, Nickname) values ('1', ?)"), {"ABCDE"}), 0);
        QCOMPARE(errorOf(c, QStringLiteral("alter table PATIENT_DATA..tbMaster drop column Nickname"), {}), 0);
        QCOMPARE(errorOf(c, QStringLiteral("update PATIENT_DATA..tbMaster set LastName = ? where HospNum = '1'"), {QString(51, 'X')}),
                 db::errors::Truncation);
    }

    // A length is counted in characters, as the server counts them, without the blanks at the
    // end; an empty value is never too long.
    void lengthsCountCharactersWithoutTrailingBlanks_data()
    {
        QTest::addColumn<QVariant>("lastName");   // the column holds 50 characters
        QTest::addColumn<bool>("refused");
        QTest::newRow("50 letters of two bytes each") << QVariant(QString(50, QChar(0x00D1))) << false;
        QTest::newRow("51 letters of two bytes each") << QVariant(QString(51, QChar(0x00D1))) << true;
        QTest::newRow("50 letters of three bytes each") << QVariant(QString(50, QChar(0x20AC))) << false;
        QTest::newRow("50 letters and blanks after them") << QVariant(QString(50, QLatin1Char('N')) + QStringLiteral("   ")) << false;
        QTest::newRow("blanks inside count") << QVariant(QString(25, QLatin1Char('N')) + QString(26, QLatin1Char(' ')) + QStringLiteral("N")) << true;
        QTest::newRow("nothing") << QVariant() << false;
    }

    void lengthsCountCharactersWithoutTrailingBlanks()
    {
        QFETCH(QVariant, lastName);
        QFETCH(bool, refused);
        Fixture f;
        db::Connection& c = f.db();
        QCOMPARE(errorOf(c, QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum) values ('1')"), {}), 0);
        QCOMPARE(errorOf(c, QStringLiteral("update PATIENT_DATA..tbMaster set LastName = ? where HospNum = '1'"), {lastName}),
                 refused ? int(db::errors::Truncation) : 0);
        QCOMPARE(errorOf(c, QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum, LastName) values ('2', ?)"), {lastName}),
                 refused ? int(db::errors::Truncation) : 0);
    }
};

QTEST_MAIN(TestTextLengths)
#include "tst_text_lengths.moc"
