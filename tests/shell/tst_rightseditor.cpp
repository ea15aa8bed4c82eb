// The supervisor password gate, the rights editor and its employee search.
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramState.h"
#include "platform/program/UserRights.h"
#include "shell/frmDeletePassword.h"
#include "shell/frmMain.h"
#include "shell/frmUserSearching.h"
#include "shell/frmUserSetting.h"
#include "platform/ui/Controls.h"
#include "support/Fixture.h"
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTest>

using namespace testing;

namespace {

const QString kSave = QStringLiteral("Clinical_Area..sp_Velmor_SaveUserSetting");

QList<bool> ticks(shell::frmUserSetting& w)
{
    QList<bool> out;
    for (QCheckBox* c : w.rightBoxes())
        out << c->isChecked();
    return out;
}

QList<bool> stored(Program& p, const QString& id)
{
    const UserRights r = program::LoadUserRights(p, id);
    return {r.isCashAssessment, r.isNurseActivity, r.isPostCharge, r.isCSRReqeust, r.isPHRequest,
            r.isMaintenance, r.isReports, r.isReceivableEntry, r.isPatientLedger, r.isCancelCharges};
}

void tick(shell::frmUserSetting& w, const QList<bool>& flags)
{
    const QList<QCheckBox*> boxes = w.rightBoxes();
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(flags[i]);
}

// Picks an employee through the search window: the first row found for the typed ID.
void choose(Fixture& f, shell::frmUserSetting& w, const QString& id)
{
    f.host.onceModal<shell::frmUserSearching>([](shell::frmUserSearching* s) { s->cmdSelect->click(); });
    w.txtSeach->setText(id);
    QTest::keyClick(w.txtSeach, Qt::Key_Return);
}

struct Editor {
    Fixture f;
    shell::frmMain* main = nullptr;
    Editor()
    {
        main = f.startAsNurse();
        f.addEmployee(QStringLiteral("E100"), QStringLiteral("x"), QStringLiteral("DIAZ"), QStringLiteral("ROSA"));
        f.addEmployee(QStringLiteral("E200"), QStringLiteral("x"), QStringLiteral("DIAZLO"), QStringLiteral("BEN"));
        f.setRights(QStringLiteral("E100"), {1, 0, 1, 0, 1, 0, 1, 0, 1, 0});
        f.server().clearCalls();
    }
};

} // namespace

class TestRightsEditor : public QObject {
    Q_OBJECT
    // One started program for the table of gate cases.
    std::unique_ptr<Fixture> m_gate;
    shell::frmMain* m_gateMain = nullptr;

private slots:
    void initTestCase()
    {
        m_gate = std::make_unique<Fixture>();
        m_gateMain = m_gate->startAsNurse();
    }
    void cleanup()
    {
        if (m_gate)
            m_gate->verifyDoubles();
    }
    void cleanupTestCase() { m_gate.reset(); }

    void gate_data()
    {
        QTest::addColumn<QVariant>("clientName");
        QTest::addColumn<QVariant>("password");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        QTest::newRow("client code and password") << QVariant("TGH") << QVariant("pass") << "TGHpass" << true;
        QTest::newRow("case counts") << QVariant("TGH") << QVariant("pass") << "tghpass" << false;
        QTest::newRow("password alone") << QVariant("TGH") << QVariant("pass") << "pass" << false;
        QTest::newRow("not trimmed") << QVariant("TGH") << QVariant("pass") << "TGHpass " << false;
        QTest::newRow("null client code") << QVariant() << QVariant("pass") << "pass" << true;
        QTest::newRow("empty password opens nothing") << QVariant("TGH") << QVariant("") << "TGH" << false;
        QTest::newRow("null password opens nothing") << QVariant("TGH") << QVariant() << "TGH" << false;
    }
    void gate()
    {
        QFETCH(QVariant, clientName);
        QFETCH(QVariant, password);
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        Fixture& f = *m_gate;
        shell::frmMain* main = m_gateMain;
        QVERIFY(main);
        f.box.clear();
        f.host.modalShown.clear();
        f.db().execute(QStringLiteral("update PATIENT_DATA..tbHospitalInfo set ClientName = ?, OPDPassword = ?"), {clientName, password});
        bool stillOpen = false;
        f.host.onModal<shell::frmDeletePassword>([&](shell::frmDeletePassword* gate) {
            QCOMPARE(gate->GetForm, 2);
            gate->txtPassword->setText(typed);
            gate->cmdEnter->click();
            stillOpen = gate->isVisible();
            QCOMPARE(gate->DeleteOK, opens);
            if (stillOpen) {
                QCOMPARE(gate->txtPassword->text(), typed);
                // Retyping replaces the refused text.
                QCOMPARE(gate->txtPassword->selectedText(), typed);
                QTest::keyClicks(gate->txtPassword, QStringLiteral("again"));
                QCOMPARE(gate->txtPassword->text(), QStringLiteral("again"));
                QTest::keyClick(gate->txtPassword, Qt::Key_Escape);
                QVERIFY(!gate->isVisible());
            }
        });
        // The rights editor itself is not played here: it opens and closes at once.
        if (opens)
            f.host.expectUnscripted(QStringLiteral("frmUserSetting"));
        else
            f.box.expect(QStringLiteral("Password not valid!"));
        main->mnuUserSetting->trigger();
        QCOMPARE(stillOpen, !opens);
        QCOMPARE(f.host.modalShown.contains(QStringLiteral("frmUserSetting")), opens);
        QCOMPARE(f.box.texts(), opens ? QStringList{} : QStringList{QStringLiteral("Password not valid!")});
        if (!opens) {
            QCOMPARE(f.box.shown[0].icon, ui::Icon::Information);
            QCOMPARE(f.box.shown[0].title, QStringLiteral("VELMOR"));
        }
    }

    // Wrong supervisor passwords in a row wait as refused sign-ins do: from the fifth on, one
    // second and then twice as long each time, at most thirty seconds, with the gate taking no
    // guess meanwhile; closing the gate and opening it again keeps the count, the right password
    // starts it again.
    void gateRefusalsInARowWaitLongerFromTheFifth_data()
    {
        QTest::addColumn<QStringList>("openings");  // the tries of each opening of the gate: x wrong, o right
        QTest::addColumn<QList<int>>("waits");
        QTest::newRow("four refusals: no wait") << QStringList{"xxxx"} << QList<int>{};
        QTest::newRow("fifth and later wait, growing") << QStringList{"xxxxxxx"} << QList<int>{1000, 2000, 4000};
        QTest::newRow("closing the gate keeps the count") << QStringList{"xxx", "xxx", "x"} << QList<int>{1000, 2000, 4000};
        QTest::newRow("the right password starts the count again")
            << QStringList{"xxxxxo", "xxxxx"} << QList<int>{1000, 1000};
        QTest::newRow("the wait stops growing at thirty seconds")
            << QStringList{QString(13, QLatin1Char('x'))} << QList<int>{1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000, 30000};
    }
    void gateRefusalsInARowWaitLongerFromTheFifth()
    {
        QFETCH(QStringList, openings);
        QFETCH(QList<int>, waits);
        Fixture f;
        shell::frmMain* main = f.startAsNurse();
        f.db().execute(QStringLiteral("update PATIENT_DATA..tbHospitalInfo set ClientName = 'TGH', OPDPassword = 'pass'"));
        QList<int> waited;
        bool guessWhileWaiting = false;
        shell::frmDeletePassword* shown = nullptr;
        program::state<shell::SupervisorPasswordTries>(*f.program).tries.setWait([&](int ms) {
            waited << ms;
            guessWhileWaiting |= shown->isEnabled();
        });
        for (const QString& tries : openings) {
            f.host.onceModal<shell::frmDeletePassword>([&](shell::frmDeletePassword* gate) {
                shown = gate;
                for (const QChar t : tries) {
                    gate->txtPassword->setText(t == QLatin1Char('o') ? QStringLiteral("TGHpass") : QStringLiteral("guess"));
                    gate->cmdEnter->click();
                }
                if (gate->isVisible())
                    gate->reject();
            });
            for (const QChar t : tries)
                if (t == QLatin1Char('x'))
                    f.box.expect(QStringLiteral("Password not valid!"));
            if (tries.endsWith(QLatin1Char('o')))
                f.host.expectUnscripted(QStringLiteral("frmUserSetting"));
            main->mnuUserSetting->trigger();
        }
        QCOMPARE(waited, waits);
        QVERIFY(!guessWhileWaiting);
    }

    void gateShowsAMarkForEveryTypedCharacter()
    {
        Fixture f;
        QVERIFY(f.startAsNurse());
        shell::frmDeletePassword gate(*f.program);
        gate.show();
        QLineEdit* box = gate.txtPassword;
        const QImage empty = box->grab().toImage();
        QTest::keyClicks(box, QStringLiteral("abc"));
        const QImage typed = box->grab().toImage();
        // The mask character is a mark the box's font has, and it is drawn.
        QCOMPARE(box->displayText().size(), 3);
        const QChar mask = box->displayText().at(0);
        QVERIFY(mask != QLatin1Char(' ') && mask != QChar(0xB7));
        QVERIFY(QFontMetrics(box->font()).inFont(mask));
        const auto dark = [](const QImage& image) {
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    n += qGray(image.pixel(x, y)) < 128;
            return n;
        };
        QVERIFY2(dark(typed) >= dark(empty) + 3 * 6, qPrintable(QStringLiteral("%1 %2").arg(dark(typed)).arg(dark(empty))));
        QCOMPARE(box->displayText(), QString(3, mask));
    }

    void gateWithoutHospitalRowRefuses()
    {
        Fixture f;
        shell::frmMain* main = f.startAsNurse();
        f.db().execute(QStringLiteral("delete from PATIENT_DATA..tbHospitalInfo"));
        f.host.onModal<shell::frmDeletePassword>([](shell::frmDeletePassword* w) {
            w->cmdEnter->click();
            w->reject();
        });
        f.box.expect(QStringLiteral("Password not valid!"));
        main->mnuUserSetting->trigger();
        QCOMPARE(f.box.texts(), QStringList{QStringLiteral("Password not valid!")});
    }

    void gateOpensByGetForm_data()
    {
        QTest::addColumn<int>("getForm");
        QTest::addColumn<QString>("opened");
        QTest::newRow("2 rights editor") << 2 << "frmUserSetting";
        QTest::newRow("3 system settings") << 3 << "frmOPDsettings";
        QTest::newRow("other opens nothing") << 5 << "";
    }
    void gateOpensByGetForm()
    {
        QFETCH(int, getForm);
        QFETCH(QString, opened);
        Fixture f;
        QVERIFY(f.startAsNurse());
        f.host.onModal<shell::frmDeletePassword>([](shell::frmDeletePassword* w) {
            w->txtPassword->setText(QStringLiteral("TGHpass"));
            w->cmdEnter->click();
            QVERIFY(!w->isVisible());
        });
        shell::frmDeletePassword gate(*f.program, shell::mainWindow(*f.program));
        ui::named(gate);
        gate.GetForm = getForm;
        if (!opened.isEmpty())
            f.host.expectUnscripted(opened);
        program::host(*f.program).showModal(&gate);
        QStringList expected{QStringLiteral("frmDeletePassword")};
        if (!opened.isEmpty())
            expected << opened;
        QCOMPARE(f.host.modalShown.mid(f.host.modalShown.indexOf(QStringLiteral("frmDeletePassword"))), expected);
        QVERIFY(gate.DeleteOK);
    }

    void hiddenSetupEntryAsksForGetForm3()
    {
        Fixture f;
        shell::frmMain* main = f.startAsNurse();
        int getForm = 0;
        f.host.onModal<shell::frmDeletePassword>([&getForm](shell::frmDeletePassword* w) {
            getForm = w->GetForm;
        });
        main->mnuSetup_Click();
        QCOMPARE(getForm, 3);
    }

    void saveAndReloadTwoEmployees()
    {
        Editor e;
        shell::frmUserSetting w(*e.f.program, e.main);
        w.show();
        QVERIFY(!w.cmdSave->isEnabled());
        QVERIFY(!w.vkFrame1->isEnabled());

        choose(e.f, w, QStringLiteral("E100"));
        QCOMPARE(w.txtEmpID->text(), QStringLiteral("E100"));
        QCOMPARE(w.txtEmpName->text(), QStringLiteral("DIAZ , ROSA"));
        QCOMPARE(ticks(w), (QList<bool>{1, 0, 1, 0, 1, 0, 1, 0, 1, 0}));
        QVERIFY(w.cmdSave->isEnabled() && w.vkFrame1->isEnabled() && w.chkCancelCharges->isEnabled() && w.chkAll->isEnabled());
        const QList<bool> first{0, 1, 1, 0, 0, 1, 1, 0, 0, 1};
        tick(w, first);
        e.f.box.expect(QStringLiteral("User Settings Successfully Saved! "));
        w.cmdSave->click();
        QCOMPARE(e.f.box.lastText(), QStringLiteral("User Settings Successfully Saved! "));
        QCOMPARE(e.f.box.shown.last().title, QStringLiteral("Message"));
        const auto call = e.f.server().calls().last();
        QCOMPARE(call.name, kSave);
        QCOMPARE(call.args, (QVariantList{"E100", "0", "1", "1", "0", "0", "1", "1", "0", "0", "1"}));

        // An employee without a rights row shows no ticks, not the previous employee's.
        choose(e.f, w, QStringLiteral("E200"));
        QCOMPARE(ticks(w), QList<bool>(10, false));
        const QList<bool> second{1, 1, 0, 0, 0, 0, 0, 1, 1, 0};
        tick(w, second);
        e.f.box.expect(QStringLiteral("User Settings Successfully Saved! "));
        w.cmdSave->click();

        QCOMPARE(stored(*e.f.program, QStringLiteral("E100")), first);
        QCOMPARE(stored(*e.f.program, QStringLiteral("E200")), second);
        choose(e.f, w, QStringLiteral("E100"));
        QCOMPARE(ticks(w), first);
    }

    void ticksReloadOnActivation()
    {
        Editor e;
        shell::frmUserSetting w(*e.f.program, e.main);
        w.show();
        choose(e.f, w, QStringLiteral("E100"));
        w.chkCashAssessment->setChecked(false);
        w.chkNurseActivity->setChecked(true);
        // Closing the search window without a choice still reloads the stored rights.
        e.f.host.onceModal<shell::frmUserSearching>([](shell::frmUserSearching* s) { s->cmdClose->click(); });
        w.cmdSearch->click();
        QCOMPARE(w.txtEmpID->text(), QStringLiteral("E100"));
        QCOMPARE(ticks(w), (QList<bool>{1, 0, 1, 0, 1, 0, 1, 0, 1, 0}));
    }

    void selectAllDrivesTheTen()
    {
        Editor e;
        shell::frmUserSetting w(*e.f.program, e.main);
        w.show();
        choose(e.f, w, QStringLiteral("E100"));
        w.chkAll->click();
        QCOMPARE(ticks(w), QList<bool>(10, true));
        w.chkAll->click();
        QCOMPARE(ticks(w), QList<bool>(10, false));
    }

    void emptyEmployeeIsNotSaved()
    {
        Editor e;
        shell::frmUserSetting w(*e.f.program, e.main);
        w.show();
        choose(e.f, w, QStringLiteral("E100"));
        // Nothing found: Select on the empty row writes an empty ID.
        choose(e.f, w, QStringLiteral("NOBODY"));
        QCOMPARE(w.txtEmpID->text(), QString());
        QCOMPARE(w.txtEmpName->text(), QString());
        QVERIFY(w.cmdSave->isEnabled());
        e.f.server().clearCalls();
        e.f.box.expect(QStringLiteral("Please select an employee."));
        w.cmdSave->click();
        QCOMPARE(e.f.box.lastText(), QStringLiteral("Please select an employee."));
        QVERIFY(e.f.server().calls().isEmpty());
        QCOMPARE(e.f.db().openRecordset(QStringLiteral("select count(*) as n from CLINICAL_AREA..tbVelmorUserSetting where EmpID = ''"))
                     .number(QStringLiteral("n")), 0.0);
    }

    void savingAppliesTheSignedInEmployeesRights()
    {
        Editor e;
        shell::frmUserSetting w(*e.f.program, e.main);
        w.show();
        choose(e.f, w, QStringLiteral("E100"));
        tick(w, QList<bool>(10, false));
        e.f.box.expect(QStringLiteral("User Settings Successfully Saved! "));
        w.cmdSave->click();
        QVERIFY(e.main->cmdCash->isEnabled());   // TEST01's rights, not E100's
        choose(e.f, w, QStringLiteral("TEST01"));
        w.chkCashAssessment->setChecked(false);
        w.chkReports->setChecked(false);
        e.f.box.expect(QStringLiteral("User Settings Successfully Saved! "));
        w.cmdSave->click();
        QVERIFY(!e.main->cmdCash->isEnabled());
        QVERIFY(!e.main->mnuReport->isEnabled());
        QVERIFY(e.main->cmdPostCharge->isEnabled());
    }

    void failedSaveShowsTheErrorAndStillApplies()
    {
        Editor e;
        e.f.setRights(QStringLiteral("TEST01"), {0, 1, 1, 1, 1, 1, 1, 1, 1, 1});   // changed behind the main window's back
        e.f.db().execute(QStringLiteral("CREATE TRIGGER CLINICAL_AREA.trgNoSave BEFORE INSERT ON tbVelmorUserSetting"
                                        " BEGIN SELECT RAISE(ABORT, 'rights table is read-only'); END"));
        shell::frmUserSetting w(*e.f.program, e.main);
        w.show();
        choose(e.f, w, QStringLiteral("E100"));
        w.chkNurseActivity->setChecked(true);
        e.f.box.expectContaining(QStringLiteral("rights table is read-only"));
        w.cmdSave->click();
        // The error's box takes the activation and gives it back: the unsaved ticks stay.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        {
            QWidget box;
            box.show();
            box.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&box));
        }
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(ticks(w), (QList<bool>{1, 1, 1, 0, 1, 0, 1, 0, 1, 0}));
        QCOMPARE(e.f.box.shown.size(), 1);
        QVERIFY(e.f.box.lastText().contains(QStringLiteral("rights table is read-only")));
        QCOMPARE(e.f.box.shown.last().icon, ui::Icon::None);
        QVERIFY(!e.main->cmdCash->isEnabled());
        QCOMPARE(stored(*e.f.program, QStringLiteral("E100")), (QList<bool>{1, 0, 1, 0, 1, 0, 1, 0, 1, 0}));
    }

    void employeeSearch_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("by ID") << "txtSearchID" << "e200" << QStringList{"E200"};
        QTest::newRow("by ID, no match") << "txtSearchID" << "E2" << QStringList{""};
        QTest::newRow("last name prefix") << "txtSearchName" << "DIAZ" << QStringList{"E100", "E200"};
        QTest::newRow("longer prefix") << "txtSearchName" << "diazl" << QStringList{"E200"};
        QTest::newRow("name with a quote") << "txtSearchName" << "O'" << QStringList{"E300"};
        QTest::newRow("empty matches everybody") << "txtSearchName" << "" << QStringList{"E100", "E200", "E300", "TEST01"};
    }
    void employeeSearch()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        Editor e;
        e.f.addEmployee(QStringLiteral("E300"), QStringLiteral("x"), QStringLiteral("O'NEIL"), QStringLiteral("KATE"));
        shell::frmUserSetting editor(*e.f.program, e.main);
        editor.txtSeach->setText(QStringLiteral("E100"));
        shell::frmUserSearching w(*e.f.program, editor);
        // Its load searches by the editor's text.
        QCOMPARE(w.txtSearchID->text(), QStringLiteral("E100"));
        QCOMPARE(w.MSHFlexList->item(0, 2)->text(), QStringLiteral("DIAZ , ROSA"));
        auto* entry = w.findChild<QLineEdit*>(box);
        entry->setText(text);
        QTest::keyClick(entry, Qt::Key_Return);
        QStringList found;
        for (int r = 0; r < w.MSHFlexList->rowCount(); ++r)
            found << (w.MSHFlexList->item(r, 1) ? w.MSHFlexList->item(r, 1)->text() : QString());
        found.sort();
        QCOMPARE(found, ids);
        QCOMPARE(w.MSHFlexList->columnCount(), 3);
        QCOMPARE(w.MSHFlexList->horizontalHeaderItem(1)->text(), QStringLiteral("EMPLOYEEID.# "));
    }
};

QTEST_MAIN(TestRightsEditor)
#include "tst_rightseditor.moc"
