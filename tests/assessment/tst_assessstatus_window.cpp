// The assessment status list: listing, revoking and reprinting, the refusals by status, and
// the audit lines.
#include "assessment/frmAssessStatus.h"
#include "assessment/AssessmentWindows.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/program/ProgramWindows.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include "support/ReportSupport.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace assessment;
using namespace testing;

namespace {

// Each test builds its own Status: a nurse session, three assessments of one patient, the status
// window, and a name search, so the grid is already filled when the test body runs.
struct Status {
    Fixture f{true};
    frmAssessStatus* w = nullptr;
    Status()
    {
        // QVERIFY returns from the constructor on failure, so the seeding and the search are
        // skipped and w stays null.
        QVERIFY(f.startAsNurse());
        // Three assessments of one patient: open, paid (OR and a lower-case or), and one to revoke.
        const char* rows[][3] = {{"OC7001", nullptr, "A"}, {"OC7002", "OR-5521", "B"}, {"OC7003", "or-77", "C"}};
        for (const auto& r : rows)
            f.db().execute(QStringLiteral(
                "insert into BILLING..tbCashAssessment (RefNum, TransDate, IdNum, HospNum, PatientName, RevenueID, ItemID,"
                " Description, Quantity, Amount, UserID, TransType, DoctorCode, ORNumber)"
                " values (?, getdate(), 'OC24-0009', '009009', 'ZAMORA, LUIS', 'LB', ?, 'x', 1, 350, 'C0002', 'OC', 'D001', ?)"),
                {r[0], r[2], r[1] ? QVariant(r[1]) : QVariant()});
        // Pressing Return in txtEntry runs the search, so the grid holds the ZAMORA rows before
        // any test looks up a row.
        w = &program::window<frmAssessStatus>(*f.program);
        w->txtEntry->setText(QStringLiteral("ZAMORA"));
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
    }
    // Scans from row 1 and compares column 5 with the reference number; returns -1 when no row
    // matches, so "rowOf(...) > 0" is a presence check.
    int rowOf(const QString& number) const
    {
        for (int r = 1; r < w->grdTable->Rows(); ++r)
            if (w->grdTable->TextMatrix(r, 5) == number)
                return r;
        return -1;
    }
    // Column 7 holds the status: the OR number when one is recorded, otherwise the date as
    // MM/dd/yyyy, or REVOKED.
    QString status(const QString& number) const { return w->grdTable->TextMatrix(rowOf(number), 7); }
    void click(const QString& number)
    {
        // The row is made current before the handler is called directly, because the handler reads
        // the grid's current row.
        w->grdTable->setRow(rowOf(number));
        w->grdTable_Click();
    }
    qint64 audits(const QString& remarks)
    {
        // An empty result gives an invalid QVariant from value(0), and that converts to 0, so a
        // missing log line counts as 0 and does not fail.
        return f.db().openRecordset(QStringLiteral("select count(*) from CLINICAL_AREA..tbUserLogs where Remarks = ?"), {remarks})
            .rows().value(0).value(0).toLongLong();
    }
};

} // namespace

class TestAssessStatusWindow : public QObject {
    Q_OBJECT

private slots:
    // OC7002 carries "OR-5521" and shows it as its status; OC7001 has no OR number and shows
    // today's date.
    void listsByNameWithStatus()
    {
        Status s;
        QCOMPARE(s.w->windowTitle(), QStringLiteral("Assessment Status"));
        QCOMPARE(s.status(QStringLiteral("OC7002")), QStringLiteral("OR-5521"));
        QCOMPARE(s.status(QStringLiteral("OC7001")), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
        // The clicked row stays current across the click's reload; the buttons follow its status.
        s.click(QStringLiteral("OC7002"));
        // The reload that follows the click keeps OC7002 as the current row, so the Revoke button
        // reflects that row's status.
        QCOMPARE(s.w->grdTable->TextMatrix(s.w->grdTable->Row(), 5), QStringLiteral("OC7002"));
        QVERIFY(!s.w->cmdRevoke->isEnabled());
        s.click(QStringLiteral("OC7001"));
        QVERIFY(s.w->cmdRevoke->isEnabled() && s.w->cmdPrint->isEnabled());
    }

    void revokeAsksThenRevokes_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("status");
        // Yes sets the status to REVOKED; No leaves the date status unchanged and writes no audit
        // line.
        QTest::newRow("yes") << int(ui::Answer::Yes) << "REVOKED";
        QTest::newRow("no") << int(ui::Answer::No) << QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    }
    void revokeAsksThenRevokes()
    {
        QFETCH(int, answer);
        QFETCH(QString, status);
        Status s;
        s.click(QStringLiteral("OC7001"));
        // The answer is queued before the click because the confirmation box is modal and would
        // otherwise wait for input.
        s.f.box.answer(QStringLiteral("Are you sure to revoke?"), ui::Answer(answer));
        const bool yes = answer == int(ui::Answer::Yes);
        if (yes)
            s.f.box.expect(QStringLiteral("Assessment has been revoked."));
        s.w->cmdRevoke->click();
        QCOMPARE(s.f.box.shown.first().text, QStringLiteral("Are you sure to revoke?"));
        QCOMPARE(s.status(QStringLiteral("OC7001")), status);
        QCOMPARE(s.audits(QStringLiteral("Cancel Assessment Slip :OC7001")), yes ? 1 : 0);
        // The revoker is the signed-in employee, not C0002 who saved the assessment.
        const db::Recordset revoker = s.f.db().openRecordset(
            QStringLiteral("select distinct RevokeUserID from BILLING..tbCashAssessment where RefNum = 'OC7001'"));
        // Only one row is seeded for OC7001, so distinct yields one row; with No, RevokeUserID
        // stays null and toString gives an empty string.
        QCOMPARE(revoker.rows().size(), 1);
        QCOMPARE(revoker.rows().value(0).value(0).toString(), yes ? QStringLiteral("TEST01") : QString());
        // The revoked row stays current after the list is reloaded.
        QCOMPARE(s.w->grdTable->TextMatrix(s.w->grdTable->Row(), 5), QStringLiteral("OC7001"));
    }

    // A double-click refuses by status, once; lower-case "or" is not the cashier's mark.
    void doubleClickRefusals_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("paid") << "OC7002" << "Can't Revoke this Assessment! It is already been PROCESSED BY the CASHIER..";
        // An empty message marks the case that expects no box at all.
        QTest::newRow("lower-case or") << "OC7003" << "";
    }
    void doubleClickRefusals()
    {
        QFETCH(QString, number);
        QFETCH(QString, message);
        Status s;
        s.click(number);
        if (message.isEmpty()) {
            // Not read as a date either: Revoke is disabled, the double-click does nothing.
            s.w->grdTable_DblClick();
            QVERIFY(s.f.box.shown.isEmpty());
            // Revoke is forced on and the handler is called directly, to show that the handler
            // itself still asks before revoking.
            s.w->cmdRevoke->setEnabled(true);
            s.f.box.answer(QStringLiteral("Are you sure to revoke?"), ui::Answer::No);
            s.w->cmdRevoke_Click();
            QCOMPARE(s.f.box.shown.last().text, QStringLiteral("Are you sure to revoke?"));
            return;
        }
        s.f.box.expect(message);
        s.w->grdTable_DblClick();
        QCOMPARE(s.f.box.shown.size(), 1);
        QCOMPARE(s.f.box.shown[0].title, QStringLiteral("Message"));
        QVERIFY(!s.w->cmdRevoke->isEnabled());
    }

    void revokedRowRefusesRevokeAndReprint()
    {
        Status s;
        s.click(QStringLiteral("OC7001"));
        s.f.box.answer(QStringLiteral("Are you sure to revoke?"), ui::Answer::Yes);
        s.f.box.expect(QStringLiteral("Assessment has been revoked."));
        s.w->cmdRevoke->click();
        // The revoke's own boxes are cleared, so the count of 2 below is only the two refusals.
        s.f.box.clear();
        s.f.box.expect(QStringLiteral("Cannot Reprint Revoked Assessments."));
        s.w->grdTable_DblClick();
        s.f.box.expect(QStringLiteral("Cannot Reprint Revoked Assessments."));
        s.w->cmdPrint_Click();
        QCOMPARE(s.f.box.shown.size(), 2);
    }

    void reprintPrintsTheReprintCopy()
    {
        Status s;
        // placeReportFiles and recordViewers capture the report's values instead of showing a
        // viewer; indices 0, 2, 3 and 6 hold the slip title, IdNum, "ON" and the copy mark.
        placeReportFiles(s.f);
        QList<ShownReport> shown;
        recordViewers(s.f, shown);
        s.click(QStringLiteral("OC7001"));
        s.w->cmdPrint->click();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].values.value(0).toString(), QStringLiteral(" Assessment Slip :OC7001"));
        QCOMPARE(shown[0].values.value(2).toString(), QStringLiteral("OC24-0009"));
        QCOMPARE(shown[0].values.value(3).toString(), QStringLiteral("ON"));
        QCOMPARE(shown[0].values.value(6).toString(), QStringLiteral("REPRINT COPY"));
        QCOMPARE(s.audits(QStringLiteral("Re-Print Assessment Slip :OC7001")), 1);
    }

    void closeIsAuditedOnlyWhenConfirmed()
    {
        Status s;
        // Cancel leaves the window loaded and writes no audit line; the Ok click that follows
        // closes it and logs exactly one line.
        s.f.box.answer(QStringLiteral("Are you sure to close this program?"), ui::Answer::Cancel);
        s.w->cmdClose->click();
        QVERIFY(program::isLoaded<frmAssessStatus>(*s.f.program));
        QCOMPARE(s.audits(QStringLiteral("Closed Assessment Status.")), 0);
        s.f.box.answer(QStringLiteral("Are you sure to close this program?"), ui::Answer::Ok);
        s.w->cmdClose->click();
        QCOMPARE(s.audits(QStringLiteral("Closed Assessment Status.")), 1);
        QVERIFY(!program::isLoaded<frmAssessStatus>(*s.f.program));
    }

    void showPreviousNeedsASearchText()
    {
        Status s;
        // Text made only of spaces counts as no search text: the checkbox stays checked and the
        // earlier rows remain.
        s.w->txtEntry->setText(QStringLiteral("  "));
        s.f.box.expect(QStringLiteral("Please enter a search text."));
        s.w->chkShowPrevious->click();
        QVERIFY(s.w->chkShowPrevious->isChecked());
        QVERIFY(s.rowOf(QStringLiteral("OC7001")) > 0);   // the list stays as it was
    }
};

QTEST_MAIN(TestAssessStatusWindow)
#include "tst_assessstatus_window.moc"
