// The discharge-notice list, the clearing of a notice, and the main window's side: the
// Discharge Notice command, the notice check and the character's announcement.
#include "discharge/frmDischargeNotice.h"
#include "platform/agent/Character.h"
#include "platform/components/UserComponent.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/program/ProgramValues.h"
#include "shell/frmMain.h"
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include <QAction>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QSignalSpy>
#include <QTest>

using namespace testing;
using discharge::frmClearPatient;
using discharge::frmDischargeNotice;

// Tests the discharge-notice list, the window that clears one notice, and the main window's timers
// and animated character around them. Each test gets a fresh Fixture signed in as a nurse.
// notice() seeds rows in the notice table: a null ClearDate means an open notice, and a cleared
// one also gets clearer N0002 and remarks DONE. clearingOf() reads a notice's clearer and remarks
// back joined by a bar, so a test can tell whose clearing was stored. Opening the list switches
// off the notice and character timers and hides the character; closing it switches the notice
// timer back on, and the tests check this alongside the windows.
class TestDischargeNotice : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    shell::frmMain* main = nullptr;

    // LastName is the text before the first comma of name, and HospNum is H followed by the id. A
    // null noticeDate or cleared is written as a database null.
    void notice(const QString& id, const QString& name, const QVariant& noticeDate, const QVariant& cleared,
                const QString& remarks = QString())
    {
        insertRow(f->db(), QStringLiteral("HEMODIALYSIS..tbDorvanDischargeNotice"),
                  {{QStringLiteral("IdNum"), id}, {QStringLiteral("PatientName"), name}, {QStringLiteral("LastName"), name.section(QLatin1Char(','), 0, 0)},
                   {QStringLiteral("FirstName"), QStringLiteral("ANA")}, {QStringLiteral("HospNum"), QStringLiteral("H") + id},
                   {QStringLiteral("RoomID"), QStringLiteral("301")}, {QStringLiteral("DischargeNurse"), QStringLiteral("CORTEZ, ANNA")},
                   {QStringLiteral("noticedate"), noticeDate}, {QStringLiteral("AdmDate"), QStringLiteral("2026-03-01 08:30:00.000")},
                   {QStringLiteral("remarks"), remarks}, {QStringLiteral("ClearDate"), cleared},
                   {QStringLiteral("UserId"), cleared.isNull() ? QVariant() : QVariant(QStringLiteral("N0002"))},
                   {QStringLiteral("ClearRemarks"), cleared.isNull() ? QVariant() : QVariant(QStringLiteral("DONE"))}});
    }
    QString clearingOf(const QString& id)
    {
        return f->db()
            .openRecordset(QStringLiteral("select concat(UserId, '|', ClearRemarks) from HEMODIALYSIS..tbDorvanDischargeNotice where IdNum = ?"),
                           {id})
            .value(0)
            .toString();
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        main = f->startAsNurse();
        QVERIFY(main);
    }
    void cleanup()
    {
        if (f)
            f->verifyDoubles();
        f.reset();
    }

    // The list: five columns, a row per notice with its icon, dates in the general form.
    void listsTheNotices()
    {
        notice(QStringLiteral("240101"), QStringLiteral("DELA CRUZ, MARIA"), QStringLiteral("2026-03-03 16:45:00.000"), QVariant());
        notice(QStringLiteral("240102"), QStringLiteral("O'BRIEN, JOHN"), QStringLiteral("2026-03-02 09:05:00.000"),
               QStringLiteral("2026-03-02 11:00:00.000"));
        notice(QStringLiteral("240103"), QStringLiteral("REYES, JOSE"), QVariant(), QVariant());
        // The timers are switched on and the character shown first, so the constructor's switching
        // them off can be seen.
        main->tmrNotice->Enabled = true;
        main->tmrMerlin->Enabled = true;
        main->Agent1()->Show();
        frmDischargeNotice w(*f->program);
        QVERIFY(!main->tmrNotice->Enabled);
        QVERIFY(!main->tmrMerlin->Enabled);
        QVERIFY(!main->Agent1()->isShown());
        QCOMPARE(w.lvwRequest->columnCount(), 5);
        QCOMPARE(w.lvwRequest->headerItem()->text(2), QStringLiteral("Adm. #"));
        QCOMPARE(w.lvwRequest->header()->sectionSize(0), 200);
        QCOMPARE(w.lvwRequest->topLevelItemCount(), 3);
        const QTreeWidgetItem* first = w.lvwRequest->topLevelItem(0);
        QCOMPARE(first->text(0), QStringLiteral("DELA CRUZ, MARIA"));
        QCOMPARE(first->text(2), QStringLiteral("240101"));
        // Dates use the general form: no leading zeros, 12-hour clock, seconds kept, so 16:45
        // becomes 4:45:00 PM.
        QCOMPARE(first->text(4), QStringLiteral("3/3/2026 4:45:00 PM"));
        // Icons are compared as 16 by 16 images: the open icon for a notice without ClearDate, the
        // clear icon for a cleared one.
        const auto iconOf = [](const QTreeWidgetItem* item) { return item->icon(0).pixmap(16, 16).toImage(); };
        const QImage open = discharge::NoticeStatusIcon(QStringLiteral("open")).pixmap(16, 16).toImage();
        const QImage clear = discharge::NoticeStatusIcon(QStringLiteral("clear")).pixmap(16, 16).toImage();
        QCOMPARE(iconOf(first), open);
        QCOMPARE(iconOf(w.lvwRequest->topLevelItem(1)), clear);
        QCOMPARE(w.lvwRequest->topLevelItem(2)->text(4), QString());   // no notice date: empty
        QVERIFY(!w.imgClear->pixmap().isNull());
        // Print is hidden, and Valid stays false until Select runs with a row.
        QVERIFY(w.cmdPrint->isHidden());
        QVERIFY(!w.Valid());
    }

    // Select with and without a row; Close and Esc after selecting; the unload's timer.
    void selectAndClose_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("valid");
        QTest::newRow("select a row") << "select" << true;
        QTest::newRow("select without a row") << "nothing" << false;
        QTest::newRow("close after selecting") << "close" << false;
        QTest::newRow("escape after selecting") << "escape" << false;
        QTest::newRow("empty list") << "empty" << false;
    }
    void selectAndClose()
    {
        QFETCH(QString, how);
        QFETCH(bool, valid);
        if (how != QLatin1String("empty"))
            notice(QStringLiteral("240101"), QStringLiteral("DELA CRUZ, MARIA"), QStringLiteral("2026-03-03 16:45:00.000"), QVariant());
        frmDischargeNotice w(*f->program);
        QCOMPARE(w.lvwRequest->headerItem()->text(4), QStringLiteral("Notice Time"));
        // Only the selecting rows choose a row; nothing and empty press Select with no current
        // row.
        if (how != QLatin1String("nothing") && how != QLatin1String("empty"))
            w.lvwRequest->setCurrentItem(w.lvwRequest->topLevelItem(0));
        if (how == QLatin1String("close"))
            w.cmdClose->click();
        else if (how == QLatin1String("escape"))
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            w.cmdSelect->click();
        // Only Select with a row sets Valid and IdNum; Close and Esc leave them unset even after a
        // row was chosen.
        QCOMPARE(w.Valid(), valid);
        QCOMPARE(w.IdNum(), valid ? QStringLiteral("240101") : QString());
        // Select without a row keeps the window; any closing switches the notice check on again.
        QCOMPARE(w.unloaded(), how != QLatin1String("nothing") && how != QLatin1String("empty"));
        // The notice timer is back on exactly when the window has unloaded.
        QCOMPARE(main->tmrNotice->Enabled, w.unloaded());
    }

    // The clearing window: an open notice, a cleared one, none; Save with quotes in the remarks.
    void clearing_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("saveEnabled");
        QTest::addColumn<QString>("clearDate");
        QTest::addColumn<QString>("clearedBy");
        QTest::addColumn<QString>("ignore");
        // Open notice: Save enabled, "For clearing" as the date, the signed-in user as clearer.
        // Cleared notice: its ClearDate in general form, the stored clearer, and Ignore relabelled
        // Close. Unknown id: empty boxes and Save disabled.
        QTest::newRow("open notice") << "240101" << true << "For clearing" << "signed-in" << "&Ignore";
        QTest::newRow("cleared notice") << "240102" << false << "3/2/2026 11:00:00 AM" << "N0002" << "&Close";
        QTest::newRow("no notice") << "999999" << false << "" << "" << "&Ignore";
    }
    void clearing()
    {
        QFETCH(QString, id);
        QFETCH(bool, saveEnabled);
        QFETCH(QString, clearDate);
        QFETCH(QString, clearedBy);
        QFETCH(QString, ignore);
        notice(QStringLiteral("240101"), QStringLiteral("DELA CRUZ, MARIA"), QStringLiteral("2026-03-03 16:45:00.000"), QVariant(),
               QStringLiteral("Wait for the X-ray"));
        notice(QStringLiteral("240102"), QStringLiteral("O'BRIEN, JOHN"), QVariant(), QStringLiteral("2026-03-02 11:00:00.000"));
        frmClearPatient w(*f->program, id);
        QCOMPARE(w.cmdSave->isEnabled(), saveEnabled);
        QCOMPARE(w.txtClearDate->text(), clearDate);
        QCOMPARE(w.cmdIgnore->text(), ignore);
        if (clearedBy == QLatin1String("signed-in"))
            clearedBy = QStringLiteral("(TEST01) ") + program::session(*f->program).CurrentUser->EmployeeName();
        QCOMPARE(w.txtClearedBy->text(), clearedBy);
        if (id == QLatin1String("240101")) {
            QCOMPARE(w.txtAdmNo->text(), QStringLiteral("240101"));
            QCOMPARE(w.txtNoticeDate->text(), QStringLiteral("3/3/2026 4:45:00 PM"));
            QCOMPARE(w.txtAdmDate->text(), QStringLiteral("3/1/2026 8:30:00 AM"));
            QCOMPARE(w.txtRemarks->toPlainText(), QStringLiteral("Wait for the X-ray"));
            QVERIFY(!w.txtClearRemarks->isReadOnly());
            w.txtClearRemarks->setText(QStringLiteral("Patient's bill 'settled'"));
            f->box.expect(QStringLiteral("Patient has been cleared for discharge."));
            w.cmdSave_Click();
            QVERIFY(w.unloaded());
            // Each single quote in the remarks is stored as a backquote.
            QCOMPARE(clearingOf(id), QStringLiteral("TEST01|Patient`s bill `settled`"));
        } else if (id == QLatin1String("240102")) {
            QVERIFY(w.txtClearRemarks->isReadOnly());
            QCOMPARE(w.txtClearRemarks->text(), QStringLiteral("DONE"));
            // Ignore on a cleared notice unloads without touching the stored clearing.
            w.cmdIgnore_Click();
            QVERIFY(w.unloaded());
            QCOMPARE(clearingOf(id), QStringLiteral("N0002|DONE"));
        }
    }

    // Two stations clear one notice: the first clearing stands.
    void firstClearingStands()
    {
        notice(QStringLiteral("240101"), QStringLiteral("DELA CRUZ, MARIA"), QStringLiteral("2026-03-03 16:45:00.000"), QVariant());
        frmClearPatient first(*f->program, QStringLiteral("240101"));
        // Both windows are built while the notice is open. The second save still reports success,
        // but the stored clearing stays the first one.
        frmClearPatient second(*f->program, QStringLiteral("240101"));
        first.txtClearRemarks->setText(QStringLiteral("FIRST"));
        second.txtClearRemarks->setText(QStringLiteral("SECOND"));
        f->box.expect(QStringLiteral("Patient has been cleared for discharge."));
        f->box.expect(QStringLiteral("Patient has been cleared for discharge."));
        first.cmdSave_Click();
        second.cmdSave_Click();
        QCOMPARE(clearingOf(QStringLiteral("240101")), QStringLiteral("TEST01|FIRST"));
    }

    // The notice check: the count decides between announcing and hiding.
    void noticeCheck_data()
    {
        QTest::addColumn<int>("open");
        QTest::newRow("none") << 0;
        QTest::newRow("three") << 3;
    }
    void noticeCheck()
    {
        QFETCH(int, open);
        // One open notice per count, ids 240100 upward; the cleared notice 240199 never counts.
        for (int i = 0; i < open; ++i)
            notice(QStringLiteral("24010%1").arg(i), QStringLiteral("P%1, A").arg(i), QStringLiteral("2026-03-03 16:45:00.000"), QVariant());
        notice(QStringLiteral("240199"), QStringLiteral("CLEARED, A"), QVariant(), QStringLiteral("2026-03-02 11:00:00.000"));
        agent::Character* merlin = main->Agent1();
        // With none open, the character is shown first so that the check's hiding it can be seen.
        if (open == 0)
            merlin->Show();
        main->tmrNotice_Timer();
        // The notice timer stays on either way; the character timer follows the count.
        QVERIFY(main->tmrNotice->Enabled);
        QCOMPARE(main->tmrMerlin->Enabled, open > 0);
        QCOMPARE(merlin->isShown(), open > 0);
        if (open == 0) {
            QVERIFY(merlin->lastSpoken().isEmpty());
            return;
        }
        // Announcing moves the character to 650,450 and speaks the line.
        QCOMPARE(merlin->pos(), QPoint(650, 450));
        QCOMPARE(merlin->lastSpoken(), QStringLiteral("You have discharge notice."));
        // Seen: the balloon stays up for its reading time.
        QVERIFY(merlin->balloonVisible());
        QCOMPARE(merlin->balloonStyle(), 1);
        QStringList played{merlin->currentAnimation()};
        played += merlin->pendingAnimations();
        // The last two animations, playing or queued, are announce and then idle1_1.
        QCOMPARE(played.mid(played.size() - 2), (QStringList{QStringLiteral("announce"), QStringLiteral("idle1_1")}));
    }

    // The command: timers off, character stopped and hidden, the list, the clearing window for
    // the notice chosen, then the check (which announces the notices left).
    void command()
    {
        notice(QStringLiteral("240101"), QStringLiteral("DELA CRUZ, MARIA"), QStringLiteral("2026-03-03 16:45:00.000"), QVariant());
        notice(QStringLiteral("240102"), QStringLiteral("O'BRIEN, JOHN"), QStringLiteral("2026-03-03 17:45:00.000"), QVariant());
        main->tmrNotice->Enabled = true;
        main->tmrMerlin->Enabled = true;
        main->Agent1()->Show();
        // A running animation, so that stopping it when the list opens can be seen.
        main->Agent1()->Play(QStringLiteral("Wave"));
        QStringList order;
        f->host.onceModal<frmDischargeNotice>([&](frmDischargeNotice* list) {
            order << QStringLiteral("list");
            QVERIFY(!main->tmrNotice->Enabled && !main->tmrMerlin->Enabled);
            QVERIFY(!main->Agent1()->isShown());
            QVERIFY(main->Agent1()->currentAnimation().isEmpty());
            for (int i = 0; i < list->lvwRequest->topLevelItemCount(); ++i)
                if (list->lvwRequest->topLevelItem(i)->text(2) == QLatin1String("240102"))
                    list->lvwRequest->setCurrentItem(list->lvwRequest->topLevelItem(i));
            list->cmdSelect->click();
        });
        // The clearing window gets the id chosen in the list, and the notice timer is already back
        // on when it shows.
        f->host.onceModal<frmClearPatient>([&](frmClearPatient* clearing) {
            order << QStringLiteral("clear ") + clearing->IdNum();
            QVERIFY(main->tmrNotice->Enabled);
            clearing->txtClearRemarks->setText(QStringLiteral("OK"));
            clearing->cmdSave->click();
        });
        f->box.expect(QStringLiteral("Patient has been cleared for discharge."));
        main->mnuDischargeNotice->trigger();
        // The clearing window opens only after the list has closed.
        QCOMPARE(order, (QStringList{QStringLiteral("list"), QStringLiteral("clear 240102")}));
        // One notice left open: announced.
        QVERIFY(main->Agent1()->isShown());
        QCOMPARE(main->Agent1()->lastSpoken(), QStringLiteral("You have discharge notice."));
        QVERIFY(main->tmrNotice->Enabled);
        QVERIFY(main->tmrMerlin->Enabled);

        // Closing the list without a choice skips the clearing window; the check runs all the same.
        f->db().execute(QStringLiteral("update HEMODIALYSIS..tbDorvanDischargeNotice set ClearDate = getdate()"));
        f->host.onceModal<frmDischargeNotice>([](frmDischargeNotice* list) { list->cmdClose->click(); });
        main->mnuDischargeNotice->trigger();
        // There is still only one clearing window in all, because closing the list without a
        // choice opens none.
        QCOMPARE(f->host.modalShown.count(QStringLiteral("frmClearPatient")), 1);
        QVERIFY(!main->Agent1()->isShown());
    }

    // A double-click on the character opens the list only for "merlin", exactly, and only
    // while the menu is the user's.
    void doubleClick_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("maintenance");
        QTest::addColumn<bool>("opens");
        QTest::newRow("merlin") << "merlin" << true << true;
        // The name is compared case-sensitively, so Merlin does not open the list.
        QTest::newRow("Merlin") << "Merlin" << true << false;
        QTest::newRow("without the right") << "merlin" << false << false;
    }
    void doubleClick()
    {
        QFETCH(QString, name);
        QFETCH(bool, maintenance);
        QFETCH(bool, opens);
        // mnuMaintenance being enabled is what decides whether the menu counts as the user's.
        main->mnuMaintenance->setEnabled(maintenance);
        // onModal stays registered for every list shown and closes each one.
        f->host.onModal<frmDischargeNotice>([](frmDischargeNotice* list) { list->cmdClose->click(); });
        emit main->Agent1()->DblClick(name);
        QCOMPARE(f->host.modalShown.count(QStringLiteral("frmDischargeNotice")), opens ? 1 : 0);
    }

    // The real double-click on the character's window names it by its file: "merlin".
    void characterNamesItself()
    {
        QSignalSpy spy(main->Agent1(), &agent::Character::DblClick);
        f->host.onModal<frmDischargeNotice>([](frmDischargeNotice* list) { list->cmdClose->click(); });
        main->Agent1()->Show();
        // A real double click on the shown character emits DblClick with merlin, which opens the
        // list through the same handler.
        QTest::mouseDClick(main->Agent1(), Qt::LeftButton);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toString(), QStringLiteral("merlin"));
        QCOMPARE(f->host.modalShown.count(QStringLiteral("frmDischargeNotice")), 1);
    }
};

QTEST_MAIN(TestDischargeNotice)
#include "tst_discharge_notice.moc"
