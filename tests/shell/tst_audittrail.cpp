// The audit-trail writer and the "User Audit Trails" window.
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "hospitaldb/DepartmentAccess.h"
#include "platform/security/ScrambleCode.h"
#include "platform/program/AuditTrail.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include "platform/program/SharedState.h"
#include "platform/program/clsGlobal.h"
#include "shell/frmMain.h"
#include "shell/frmTrails.h"
#include "platform/program/frmUserValidation.h"
#include "support/Fixture.h"
#include <QAction>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTest>

using namespace testing;

namespace {

// Inserts a log row straight into tbUserLogs, bypassing the writer, so the search tests control
// TransDate to the second. The module defaults to "OC", the module the window searches, so passing
// any other module makes a row that must stay out of the list.
void addLog(Fixture& f, const QString& user, const QString& remarks, const QDateTime& at, const QString& module = QStringLiteral("OC"))
{
    // Values bind to the four placeholders in the order of the listed columns.
    f.db().execute(QStringLiteral("insert into CLINICAL_AREA..tbUserLogs (ModuleCode, UserID, Remarks, TransDate) values (?, ?, ?, ?)"),
                   {module, user, remarks, at});
}

// Collects column c of each top-level row in display order, so one comparison checks both which
// rows are listed and how they are sorted.
QStringList column(QTreeWidget* list, int c)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(c);
    return out;
}

} // namespace

class TestAuditTrail : public QObject {
    Q_OBJECT
private slots:
    // The server clock is frozen so the stored TransDate can be compared exactly. The scripted
    // second user makes Ask return true and leaves V001 in UserValidation.ValidatedUserId, which
    // the caller passes to the writer.
    void secondUserActionIsWrittenWithTheValidatedUser()
    {
        Fixture f;
        f.server().freezeAt(QDateTime(QDate(2026, 12, 12), QTime(9, 30, 15)));
        QVERIFY(f.startAsNurse());
        f.scriptSecondUser();
        Program& p = *f.program;
        QVERIFY(program::frmUserValidation::Ask(p));
        // What a caller writes after a posting that a second user confirmed.
        const QString remarks = QStringLiteral("Charge Patient :G0000107C for O'BRIEN");
        // The remarks hold an apostrophe, so this also shows that quoted text reaches the
        // procedure and the table unchanged.
        program::clsGlobal::of(p).SaveAuditTrail_UserLogFile(QStringLiteral("OC"), program::state<UserValidation>(p).ValidatedUserId, remarks);

        const auto call = f.server().calls().last();
        QCOMPARE(call.name, QStringLiteral("Clinical_Area..spSaveUserLogs"));
        // The writer sends only module, user and remarks, in that order; no date goes to the
        // procedure, so the TransDate checked below comes from the frozen server clock.
        QCOMPARE(call.args, (QVariantList{QStringLiteral("OC"), QStringLiteral("V001"), remarks}));
        const db::Recordset rs = f.db().openRecordset(QStringLiteral("select * from CLINICAL_AREA..tbUserLogs"));
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.text(QStringLiteral("UserID")), QStringLiteral("V001"));
        QCOMPARE(rs.text(QStringLiteral("Remarks")), remarks);
        QCOMPARE(rs.dateTime(QStringLiteral("TransDate")), QDateTime(QDate(2026, 12, 12), QTime(9, 30, 15)));
        // Repeated calls to clsGlobal::of for one program return the same object.
        QCOMPARE(&program::clsGlobal::of(p), &program::clsGlobal::of(p));
    }

    void writerUsesTheStartUpConnection()
    {
        Fixture f;
        QVERIFY(f.startAsNurse());
        Program& p = *f.program;
        // After a lock the user component is a new one; the audit lines still go through the first connection.
        const db::ConnectionPtr first = program::session(p).SharedConnection;
        // Dropping CurrentUser leaves no user connection, so program::connection throws DbError,
        // as checked next.
        program::session(p).CurrentUser.reset();
        bool noUserConnection = false;
        try {
            program::connection(p);
        } catch (const db::DbError&) {
            noUserConnection = true;
        }
        QVERIFY(noUserConnection);
        // The write still succeeds, so the writer goes through SharedConnection rather than
        // program::connection.
        program::clsGlobal::of(p).SaveAuditTrail_UserLogFile(QStringLiteral("OC"), QStringLiteral("TEST01"), QStringLiteral("Closed Assessment Status."));
        // The writer neither replaced nor reset the start-up connection.
        QCOMPARE(program::session(p).SharedConnection, first);
        // number returns a double, hence 1.0.
        QCOMPARE(f.db().openRecordset(QStringLiteral("select count(*) as n from CLINICAL_AREA..tbUserLogs")).number(QStringLiteral("n")), 1.0);
    }

    // One row sits just outside each end: 23:59:59 the day before d1 and midnight after d2. Others
    // sit on the first and last second of the range. One belongs to another user and one to module
    // HD. Only the three N0001/OC rows inside the range may be listed.
    void searchListsWholeDaysOfOneUser()
    {
        Fixture f;
        shell::frmMain* main = f.startAsNurse();
        QVERIFY(main);
        const QDate d1(2026, 12, 10), d2(2026, 12, 11);
        addLog(f, QStringLiteral("N0001"), QStringLiteral("before"), QDateTime(d1.addDays(-1), QTime(23, 59, 59)));
        addLog(f, QStringLiteral("N0001"), QStringLiteral("first second"), QDateTime(d1, QTime(0, 0, 0)));
        addLog(f, QStringLiteral("N0001"), QStringLiteral("Charge Patient :G1"), QDateTime(d1, QTime(14, 5, 9)));
        addLog(f, QStringLiteral("N0001"), QStringLiteral("last second"), QDateTime(d2, QTime(23, 59, 59)));
        addLog(f, QStringLiteral("N0001"), QStringLiteral("after"), QDateTime(d2.addDays(1), QTime(0, 0, 0)));
        addLog(f, QStringLiteral("C0002"), QStringLiteral("other user"), QDateTime(d1, QTime(10, 0, 0)));
        addLog(f, QStringLiteral("N0001"), QStringLiteral("other module"), QDateTime(d1, QTime(10, 0, 0)), QStringLiteral("HD"));

        // The menu entry opens frmTrails modeless. Both pickers start on today, and the list has
        // no columns until the first search.
        main->mnuTrail->trigger();
        QCOMPARE(f.host.modelessShown.last(), QStringLiteral("frmTrails"));
        shell::frmTrails& w = program::window<shell::frmTrails>(*f.program);
        QCOMPARE(w.dptStart->date(), QDate::currentDate());
        QCOMPARE(w.dptEnd->date(), QDate::currentDate());
        QCOMPARE(w.ListView1->columnCount(), 0);

        // The spaces around the ID are trimmed before sending; the expected arguments below hold
        // plain "N0001".
        w.txtUserID->setText(QStringLiteral("  N0001 "));
        w.dptStart->setDate(d1);
        w.dptEnd->setDate(d2);
        // Earlier calls are cleared, so the last call is certainly the search's.
        f.server().clearCalls();
        w.cmdPrint->click();
        const auto call = f.server().calls().last();
        QCOMPARE(call.name, QStringLiteral("Clinical_area..LoadUserLogs"));
        // Both dates go as midnight of their day, yet the d2 23:59:59 row is listed and the next
        // midnight is not. The procedure therefore takes the end date as the whole day. The module
        // "OC" goes third and the trimmed user last.
        QCOMPARE(call.args, (QVariantList{d1.startOfDay(), d2.startOfDay(), QStringLiteral("OC"), QStringLiteral("N0001")}));
        QCOMPARE(column(w.ListView1, 1),
                 (QStringList{QStringLiteral("first second"), QStringLiteral("Charge Patient :G1"), QStringLiteral("last second")}));
        // The date column reads month/day/year with a 12-hour clock: 14:05:09 on 10 December shows
        // as 12/10/2026 02:05:09 PM.
        QCOMPARE(w.ListView1->topLevelItem(1)->text(0), QStringLiteral("12/10/2026 02:05:09 PM"));
        QCOMPARE(w.ListView1->headerItem()->text(0), QStringLiteral("Trans. Date #"));
        QCOMPARE(w.ListView1->headerItem()->text(1), QStringLiteral("Remarks #"));

        // A second search replaces the rows and keeps two columns.
        w.cmdPrint->click();
        // Headers are not added again on a second search; the count stays 2, not 4.
        QCOMPARE(w.ListView1->columnCount(), 2);
        QCOMPARE(w.ListView1->topLevelItemCount(), 3);

        // A start after the end is sent as it is and finds nothing.
        w.dptStart->setDate(d2);
        w.dptEnd->setDate(d1);
        w.cmdPrint->click();
        // The dates are not swapped or checked before sending; the procedure simply matches
        // nothing.
        QCOMPARE(f.server().calls().last().args.mid(0, 2), (QVariantList{d2.startOfDay(), d1.startOfDay()}));
        QCOMPARE(w.ListView1->topLevelItemCount(), 0);
        QCOMPARE(w.ListView1->columnCount(), 2);
    }

    // An end date far ahead lists everything from the start: on the last day a date-time holds,
    // the whole day.
    void aFarEndDateListsEveryLaterLine_data()
    {
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QStringList>("listed");
        // With an end of 9999-12-31, the 23:59:59 row on that day is listed, so widening the end
        // to a whole day still works on the last date. With the day before, that row drops out.
        QTest::newRow("the last day a date-time holds") << QDate(9999, 12, 31) << QStringList{"today", "years ahead", "the very last day"};
        QTest::newRow("the day before it") << QDate(9999, 12, 30) << QStringList{"today", "years ahead"};
    }
    void aFarEndDateListsEveryLaterLine()
    {
        QFETCH(QDate, end);
        QFETCH(QStringList, listed);
        Fixture f;
        QVERIFY(f.startAsNurse());
        const QDate d(2026, 12, 10);
        addLog(f, QStringLiteral("N0001"), QStringLiteral("today"), QDateTime(d, QTime(8, 0)));
        addLog(f, QStringLiteral("N0001"), QStringLiteral("years ahead"), QDateTime(QDate(2040, 1, 2), QTime(9, 0)));
        addLog(f, QStringLiteral("N0001"), QStringLiteral("the very last day"), QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
        // The window is reached directly through program::window rather than the menu; the search
        // needs no menu step.
        shell::frmTrails& w = program::window<shell::frmTrails>(*f.program);
        w.txtUserID->setText(QStringLiteral("N0001"));
        w.dptStart->setDate(d);
        w.dptEnd->setDate(end);
        w.cmdPrint->click();
        QCOMPARE(column(w.ListView1, 1), listed);
    }

    void headerClickFlipsTheOrder()
    {
        Fixture f;
        QVERIFY(f.startAsNurse());
        const QDate d(2026, 12, 10);
        // Remarks b, c, a are logged at 8, 9 and 10 o'clock, so time order and text order differ
        // and each sort is visible.
        addLog(f, QStringLiteral("N0001"), QStringLiteral("b"), QDateTime(d, QTime(8, 0)));
        addLog(f, QStringLiteral("N0001"), QStringLiteral("c"), QDateTime(d, QTime(9, 0)));
        addLog(f, QStringLiteral("N0001"), QStringLiteral("a"), QDateTime(d, QTime(10, 0)));
        shell::frmTrails& w = program::window<shell::frmTrails>(*f.program);
        w.txtUserID->setText(QStringLiteral("N0001"));
        w.dptStart->setDate(d);
        w.dptEnd->setDate(d);
        w.cmdPrint->click();
        // Before any click the rows come in time order.
        QCOMPARE(column(w.ListView1, 1), (QStringList{"b", "c", "a"}));
        // The list starts ascending, so the first click sorts descending, whichever column.
        emit w.ListView1->header()->sectionClicked(1);
        // The first click on Remarks gives descending text: c, b, a.
        QCOMPARE(column(w.ListView1, 1), (QStringList{"c", "b", "a"}));
        emit w.ListView1->header()->sectionClicked(1);
        // A second click on the same column gives ascending text.
        QCOMPARE(column(w.ListView1, 1), (QStringList{"a", "b", "c"}));
        emit w.ListView1->header()->sectionClicked(0);
        // A click on the date column flips the order again, now keyed on time: 10:00 a, 9:00 c,
        // 8:00 b. The direction toggles on every click, and the clicked column only picks the key.
        QCOMPARE(column(w.ListView1, 1), (QStringList{"a", "c", "b"}));
    }

    void datesGoInOneFormatWhateverTheLocale()
    {
        Fixture f;
        QVERIFY(f.startAsNurse());
        // The old default is restored before any assertion, so a failing QCOMPARE, which returns
        // early, cannot leave the German locale set for later tests.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        addLog(f, QStringLiteral("N0001"), QStringLiteral("x"), QDateTime(QDate(2026, 3, 4), QTime(8, 0)));
        // LoadUserLogs is called without the window. Under the German default a formatted date
        // would read 4.3.2026, yet the arguments still arrive as start-of-day date-times and the
        // row is found.
        const QList<program::AuditLogLine> lines = program::LoadUserLogs(*f.program, QDate(2026, 3, 4), QDate(2026, 3, 4), QStringLiteral("N0001"));
        QLocale::setDefault(before);
        QCOMPARE(f.server().calls().last().args.mid(0, 2), (QVariantList{QDate(2026, 3, 4).startOfDay(), QDate(2026, 3, 4).startOfDay()}));
        QCOMPARE(lines.size(), 1);
    }
};

// QTEST_MAIN creates the application and runs each private slot, feeding each test the rows of its
// _data slot.
QTEST_MAIN(TestAuditTrail)
#include "tst_audittrail.moc"
