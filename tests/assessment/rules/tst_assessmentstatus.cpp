// The assessment status list: the status rules, the revoke and list procedures, the slip values.
#include "assessment/rules/AssessmentSave.h"
#include "assessment/rules/AssessmentStatus.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "support/core/DataFolder.h"
#include <QTest>

using namespace assessment;
using namespace testing;

class TestAssessmentStatus : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a status text with whether the actions open and the revoke and reprint
    // refusal texts; an empty refusal means that action is not refused.
    void rules_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("revokeRefusal");
        QTest::addColumn<QString>("reprintRefusal");
        const QString revoked = QStringLiteral("Cannot Reprint Revoked Assessments.");
        const QString cashier = QStringLiteral("Can't Revoke this Assessment! It is already been PROCESSED BY the CASHIER..");
        QTest::newRow("date") << "12/12/2026" << true << "" << "";
        // Blanks around a date still leave both actions open.
        QTest::newRow("date with blanks") << " 01/05/2026 " << true << "" << "";
        QTest::newRow("revoked") << "REVOKED" << false << revoked << revoked;
        // An "OR-" status refuses revoke with the cashier text but refuses no reprint.
        QTest::newRow("official receipt") << "OR-118150" << false << cashier << "";
        // The cashier check is case-sensitive, so a lower-case "or-" status disables the actions
        // without giving either refusal.
        QTest::newRow("lower-case or is not the cashier's") << "or-118150" << false << "" << "";
        // An empty status disables the actions yet yields no refusal text.
        QTest::newRow("empty") << "" << false << "" << "";
    }
    void rules()
    {
        QFETCH(QString, status);
        QFETCH(bool, enabled);
        QFETCH(QString, revokeRefusal);
        QFETCH(QString, reprintRefusal);
        QCOMPARE(ActionsEnabled(status), enabled);
        // RevokeRefusal returns a value whose text member holds the message, while ReprintRefusal
        // returns the text itself.
        QCOMPARE(RevokeRefusal(status).text, revokeRefusal);
        QCOMPARE(ReprintRefusal(status), reprintRefusal);
    }

    void slipValues()
    {
        const QVariantList first = SlipValues(QStringLiteral("OC1001"), QStringLiteral("OC24-0001"), false,
                                              QStringLiteral("HOSPITAL"), QStringLiteral("ADDRESS"));
        // A first print yields seven values in order: caption, assessment number, id number, the
        // "OC" prefix, hospital, address and the copy label.
        QCOMPARE(first, (QVariantList{" Assessment Slip :OC1001", "OC1001", "OC24-0001", "OC", "HOSPITAL", "ADDRESS", "ORIGINAL COPY"}));
        const QVariantList again = SlipValues(QStringLiteral("OC1001"), QStringLiteral("COL9"), true, QStringLiteral("HOSPITAL"),
                                              QStringLiteral("ADDRESS"));
        // Passing true as the third argument switches the prefix to "ON" and the label to "REPRINT
        // COPY", while the second argument passes through as given.
        QCOMPARE(again[3].toString(), QStringLiteral("ON"));
        QCOMPARE(again[2].toString(), QStringLiteral("COL9"));
        QCOMPARE(again[6].toString(), QStringLiteral("REPRINT COPY"));
        QCOMPARE(RevokeAuditText(QStringLiteral("OC1001")), QStringLiteral("Cancel Assessment Slip :OC1001"));
        QCOMPARE(ReprintAuditText(QStringLiteral("OC1001")), QStringLiteral("Re-Print Assessment Slip :OC1001"));
    }

    // A saved assessment lists with today's date, reads "REVOKED" after the revoke, and a paid
    // one is not revoked.
    void listAndRevoke()
    {
        DataFolder f(true);
        AssessmentDraft d;
        d.PatientName = QStringLiteral("O'NEIL, MARY");
        d.IdNum = QStringLiteral("OC24-0009");
        d.HospNum = QStringLiteral("009999");
        d.DoctorCode = QStringLiteral("0");
        d.EmployeeCode = QStringLiteral("TEST01");
        AssessmentLine l;
        l.Department = QStringLiteral("LB");
        l.Code = QStringLiteral("CBC");
        l.Quantity = QStringLiteral("1");
        l.Amount = QStringLiteral("350.00");
        d.Lines = {l};
        const QString number = SaveAssessmentLines(f.db(), d, false);
        // Walks the list to the row whose column 4 holds the saved number and returns columns 0,
        // 4, 6, 7 and 8, or an empty list when no row matches, so other rows in the demo data
        // never disturb the checks.
        auto row = [&](const QString& search, const QString& previous) {
            db::Recordset rs = AssessmentStatusList(f.db(), search, previous);
            while (!rs.eof() && rs.value(4).toString() != number)
                rs.moveNext();
            return rs.eof() ? QVariantList() : QVariantList{rs.value(0), rs.value(4), rs.value(6), rs.value(7), rs.value(8)};
        };
        QVariantList r = row(QStringLiteral("O'NEIL"), QStringLiteral("N"));
        QCOMPARE(r.size(), 5);
        // A fresh assessment's status is today's date in MM/dd/yyyy form, which the rules treat as
        // open.
        QCOMPARE(r[2].toString(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
        QVERIFY(ActionsEnabled(r[2].toString()));
        QCOMPARE(r[4].toString(), QStringLiteral("OC24-0009"));
        // A name search that matches no patient finds none of the saved rows.
        QVERIFY(row(QStringLiteral("SANTOS"), QStringLiteral("N")).isEmpty());
        // Revoke takes the listed row's column 0, the number and column 7, in that order.
        RevokeAssessment(f.db(), r[0].toString(), r[1].toString(), r[3].toString());
        QCOMPARE(row(QStringLiteral("O'NEIL"), QStringLiteral("Y"))[2].toString(), QStringLiteral("REVOKED"));

        // The demo's paid assessment keeps its receipt number.
        RevokeAssessment(f.db(), QStringLiteral("001617"), QStringLiteral("OC-000198"), QStringLiteral("C0002"));
        // Revoking the paid demo assessment leaves its receipt number as the status, so the revoke
        // does not overwrite a paid row.
        db::Recordset paid = AssessmentStatusList(f.db(), QStringLiteral("NAVARRO"), QStringLiteral("Y"));
        QVERIFY(!paid.eof());
        QCOMPARE(paid.value(6).toString(), QStringLiteral("OR-118150"));
    }
};

// Q_OBJECT in a class defined in a .cpp file needs the moc output included at the end for its
// meta-object code.
QTEST_MAIN(TestAssessmentStatus)
#include "tst_assessmentstatus.moc"
