// The second sign-in: its keys, the server check and the values it hands back.
#include "platform/db/Recordset.h"
#include "hospitaldb/DepartmentAccess.h"
#include "platform/security/ScrambleCode.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramSettings.h"
#include "platform/program/SecondUserCheck.h"
#include "platform/program/SharedState.h"
#include "platform/program/frmUserValidation.h"
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QSettings>
#include <QTest>

using namespace testing;

namespace {

// This is the procedure the server check calls; checks() counts calls to it.
const QString kCheck = QStringLiteral("Clinical_Area..sp_Check_User_Department_Access");
const QString kUnauthorized = QStringLiteral("Unauthorized User for this department");
const QString kNoReason = QStringLiteral("Please Enter Reason for Cancellation");

// A started program with a second user V001 whose access code for the station is "code9".
struct Station {
    // V001 and V002 are given department access on "ON", with their codes registered under the
    // default scramble key. Calls and messages from setup are cleared so that each test counts
    // only its own.
    Fixture f;
    Station()
    {
        QVERIFY(f.startAsNurse());
        f.db().execute(QStringLiteral("insert into PASSWORD..tbpasswordmaster (EmployeeID, LastName, FirstName, MiddleName)"
                                      " values ('V001', 'REYES', 'MARIA', 'LUNA'), ('V002', 'SANTOS', 'JOSE', null)"));
        hospitaldb::setDepartmentAccess(f.db(), QStringLiteral("V001"), QStringLiteral("ON"), QStringLiteral("code9"),
                                        security::defaultScrambleKey());
        hospitaldb::setDepartmentAccess(f.db(), QStringLiteral("V002"), QStringLiteral("ON"), QStringLiteral("pw2"),
                                        security::defaultScrambleKey());
        f.server().clearCalls();
        f.box.clear();
    }
    // This is the program's UserValidation state, which Ask resets and fills. Tests preset fields
    // in it to show that Ask overwrites them.
    UserValidation& v() { return program::state<UserValidation>(*f.program); }
    int checks() { return callCount(f.server(), kCheck); }
};

// The widget Tab moves to from `from`.
QWidget* nextTabStop(QWidget* from)
{
    // Follows the focus chain from `from`, skipping widgets that take no Tab focus, are disabled
    // or are hidden within the window. If nothing else qualifies, it comes back to `from`.
    QWidget* w = from->nextInFocusChain();
    while (w != from && !((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(from->window())))
        w = w->nextInFocusChain();
    return w;
}

void enter(QWidget* box)
{
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

// The password-box table shares one started program. Each row resets the state, the message double
// and the call log before it runs.
class TestUserValidation : public QObject {
    Q_OBJECT
    // One started program for the table of password-box cases.
    std::unique_ptr<Station> m_shared;

private slots:
    void initTestCase() { m_shared = std::make_unique<Station>(); }
    void cleanup()
    {
        // The doubles are verified only while the shared station exists, which is between
        // initTestCase and cleanupTestCase.
        if (m_shared)
            m_shared->f.verifyDoubles();
    }
    void cleanupTestCase() { m_shared.reset(); }

    void enterInPasswordBox_data()
    {
        QTest::addColumn<bool>("askReason");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("givenReason");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("closed");
        // Each row gives: whether a reason is asked, the typed entries, the approval seen inside
        // the window, the user id and reason left after Ask, the messages expected, and whether
        // Return closed the window.
        QTest::newRow("accepted") << false << "V001" << "code9" << "" << true << "V001" << "" << QStringList{} << true;
        QTest::newRow("entries trimmed") << false << "  V001 " << " code9 " << "" << true << "V001" << "" << QStringList{} << true;
        QTest::newRow("code is case-sensitive") << false << "V001" << "CODE9" << "" << false << "" << "" << QStringList{kUnauthorized} << false;
        QTest::newRow("another station's user") << false << "TEST01" << "secret" << "" << false << "" << "" << QStringList{kUnauthorized} << false;
        // Empty entries are not stopped in the window: the server is still called and refuses
        // them.
        QTest::newRow("empty entries go to the server") << false << "" << "" << "" << false << "" << "" << QStringList{kUnauthorized} << false;
        // The reason box is typed into even when no reason is asked, and its trimmed text is still
        // returned.
        QTest::newRow("reason typed in the hidden box is returned")
            << false << "V001" << "code9" << " spilled " << true << "V001" << "spilled" << QStringList{} << true;
        QTest::newRow("reason asked and given") << true << "V001" << "code9" << " wrong item  " << true << "V001" << "wrong item"
                                                << QStringList{} << true;
        // Here the check passes and the window reports approval, but then it asks for the missing
        // reason and stays open. The Escape that follows leaves no user id and no approval.
        QTest::newRow("reason asked, none given: checked first, then asked")
            << true << "V001" << "code9" << "   " << true << "" << "" << QStringList{kNoReason} << false;
    }
    void enterInPasswordBox()
    {
        QFETCH(bool, askReason);
        QFETCH(QString, id);
        QFETCH(QString, code);
        QFETCH(QString, reason);
        QFETCH(bool, ok);
        QFETCH(QString, userId);
        QFETCH(QString, givenReason);
        QFETCH(QStringList, messages);
        QFETCH(bool, closed);
        Station& s = *m_shared;
        // The state is reset so that a previous row's approval or reason cannot carry into this
        // one.
        s.v() = UserValidation{};
        s.f.box.clear();
        s.f.server().clearCalls();
        bool okInWindow = false, closedInWindow = false;
        s.f.host.onModal<program::frmUserValidation>([&](program::frmUserValidation* u) {
            QTest::keyClicks(u->txtUserID, id);
            QTest::keyClicks(u->txtAccessCode, code);
            QTest::keyClicks(u->txtReason, reason);
            enter(u->txtAccessCode);
            // Approval is read while the window is still up. If the window is still open, Escape
            // ends it so that Ask returns.
            okInWindow = s.v().ValidationOK;
            closedInWindow = !u->isVisible();
            if (!closedInWindow)
                QTest::keyClick(u->txtAccessCode, Qt::Key_Escape);
        });
        // Expected messages are registered before Ask, because the message double answers them
        // during the modal showing.
        for (const QString& m : messages)
            s.f.box.expect(m);
        program::frmUserValidation::Ask(*s.f.program, askReason);
        QCOMPARE(okInWindow, ok);
        QCOMPARE(closedInWindow, closed);
        QCOMPARE(s.f.box.texts(), messages);
        for (const auto& m : s.f.box.shown) {
            QCOMPARE(m.title, QStringLiteral("Message"));
            QCOMPARE(m.icon, ui::Icon::Information);
        }
        // Every row makes exactly one server check, including the empty and the reason-less ones.
        QCOMPARE(s.checks(), 1);
        QCOMPARE(s.v().ValidatedUserId, userId);
        QCOMPARE(s.v().ValidationReason, givenReason);
        // The final approval holds only when Return both passed the check and closed the window.
        QCOMPARE(s.v().ValidationOK, ok && closed);
        // AskReason is always cleared after Ask, whatever the caller passed.
        QVERIFY(!s.v().AskReason);
    }

    void serverReceivesScrambledCodeAndStation()
    {
        Station s;
        s.f.host.onModal<program::frmUserValidation>([](program::frmUserValidation* w) {
            QTest::keyClicks(w->txtUserID, QStringLiteral("V001"));
            QTest::keyClicks(w->txtAccessCode, QStringLiteral("code9"));
            enter(w->txtAccessCode);
        });
        QVERIFY(program::frmUserValidation::Ask(*s.f.program));
        const auto call = s.f.server().calls().last();
        QCOMPARE(call.name, kCheck);
        // The server gets the id, the code scrambled with mode "E" and the literal key shown, and
        // the station code "ON".
        QCOMPARE(call.args, (QVariantList{QStringLiteral("V001"),
                                          security::ScrambleCode(QStringLiteral("E"), QStringLiteral("PLOVERKESTREL"), QStringLiteral("code9")),
                                          QStringLiteral("ON")}));
        // The name is built as "Last, First Middle".
        QCOMPARE(s.v().ValidatedUserName, QStringLiteral("REYES, MARIA LUNA"));
        // The server keeps neither the code nor its scrambled form.
        const db::Recordset rs = s.f.db().openRecordset(
            QStringLiteral("select AccessCodeHash from PASSWORD..tbDepartmentAccess where EmployeeID = 'V001'"));
        // The stored hash holds neither the plain code nor the scrambled form sent.
        QVERIFY(!rs.text(QStringLiteral("AccessCodeHash")).contains(QStringLiteral("code9")));
        QVERIFY(!rs.text(QStringLiteral("AccessCodeHash")).contains(call.args[1].toString()));
    }

    void nullMiddleNameCountsAsEmpty()
    {
        Station s;
        s.f.host.onModal<program::frmUserValidation>([](program::frmUserValidation* w) {
            QTest::keyClicks(w->txtUserID, QStringLiteral("V002"));
            QTest::keyClicks(w->txtAccessCode, QStringLiteral("pw2"));
            enter(w->txtAccessCode);
        });
        QVERIFY(program::frmUserValidation::Ask(*s.f.program));
        // A null middle name gives an empty part, which leaves a trailing space after the first
        // name.
        QCOMPARE(s.v().ValidatedUserName, QStringLiteral("SANTOS, JOSE "));
    }

    void keyFromTheSettingsFile()
    {
        Station s;
        QSettings ini(program::settings::settingsFile(*s.f.program), QSettings::IniFormat);
        // The key in the settings file replaces the default key.
        ini.setValue(QStringLiteral("Validation/ScrambleKey"), QStringLiteral("WRENFINCH"));
        ini.sync();
        // V002 is registered again under the new key, so it passes. V001 keeps its default-key
        // registration and is refused.
        hospitaldb::setDepartmentAccess(s.f.db(), QStringLiteral("V002"), QStringLiteral("ON"), QStringLiteral("pw2"),
                                        QStringLiteral("WRENFINCH"));
        auto signIn = [&s](const char* id, const char* code) {
            s.f.host.onceModal<program::frmUserValidation>([id, code](program::frmUserValidation* w) {
                QTest::keyClicks(w->txtUserID, QLatin1String(id));
                QTest::keyClicks(w->txtAccessCode, QLatin1String(code));
                enter(w->txtAccessCode);
                // A refused sign-in leaves the window open, so Escape closes it and Ask returns
                // false.
                if (w->isVisible())
                    QTest::keyClick(w->txtUserID, Qt::Key_Escape);
            });
            return program::frmUserValidation::Ask(*s.f.program);
        };
        QVERIFY(signIn("V002", "pw2"));
        s.f.box.expect(kUnauthorized);
        QVERIFY(!signIn("V001", "code9"));   // granted under the default key
    }

    // The program's settings file changed while it runs to one it cannot read: the second sign-in
    // says so, naming the file and the line, and approves no one.
    void aSettingsFileItCannotReadApprovesNoOne()
    {
        Station s;
        QFile ini(program::settings::settingsFile(*s.f.program));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Validation]\nScrambleKey WRENFINCH\n");
        ini.close();
        s.f.box.expect(QStringLiteral("The settings file %1 cannot be used: line 2 is not a setting (Key=Value), a section or a comment.\n"
                                      "The program has changed nothing. Ask the system administrator to correct the file, then start "
                                      "the program again.")
                           .arg(ini.fileName()));
        s.f.host.onceModal<program::frmUserValidation>([](program::frmUserValidation* w) {
            QTest::keyClicks(w->txtUserID, QStringLiteral("V001"));
            QTest::keyClicks(w->txtAccessCode, QStringLiteral("code9"));
            enter(w->txtAccessCode);
            if (w->isVisible())
                QTest::keyClick(w->txtUserID, Qt::Key_Escape);
        });
        // Ask returns false after a single message and no server check, so the unreadable file
        // stops the sign-in before it reaches the server.
        QVERIFY(!program::frmUserValidation::Ask(*s.f.program));
        QCOMPARE(s.f.box.shown.size(), 1);
        QCOMPARE(s.checks(), 0);
    }

    void enterInReasonBox()
    {
        Station s;
        s.f.host.onModal<program::frmUserValidation>([&s](program::frmUserValidation* u) {
            // The reason part shows at the height the caller sets; the buttons stay out of sight.
            QVERIFY(u->txtReason->geometry().bottom() < u->height());
            QVERIFY(u->cmdOK->geometry().top() > u->height());
            QTest::keyClicks(u->txtUserID, QStringLiteral("V001"));
            QTest::keyClicks(u->txtAccessCode, QStringLiteral("code9"));
            u->activateWindow();
            u->txtReason->setFocus();
            // Return in an empty reason box shows kNoReason, calls nothing, and moves the focus on
            // to the user ID box.
            enter(u->txtReason);
            // Asked for the reason without calling the server, and moved on as Tab does.
            QCOMPARE(s.f.box.texts(), QStringList{kNoReason});
            QCOMPARE(s.checks(), 0);
            QVERIFY(u->isVisible());
            QCOMPARE(u->focusWidget(), u->txtUserID);
            QTest::keyClicks(u->txtReason, QStringLiteral("patient refused"));
            // With a reason typed, Return in the reason box runs the check once and closes the
            // window.
            enter(u->txtReason);
            QVERIFY(!u->isVisible());
        });
        // This is the one message expected, from the first Return.
        s.f.box.expect(kNoReason);
        QVERIFY(program::frmUserValidation::Ask(*s.f.program, true));
        QCOMPARE(s.checks(), 1);
        QCOMPARE(s.v().ValidationReason, QStringLiteral("patient refused"));
        QVERIFY(!s.v().AskReason);
    }

    // The reason box holds what the revoked charge's reason column holds: typing stops at 200
    // characters, and a longer text pasted is refused with a message naming the box.
    void reasonHoldsItsColumn_data()
    {
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("kept");
        // Typing stops at 200 characters.
        QTest::newRow("typed past the column") << false << 205 << QString(200, u'r');
        // A paste of exactly 200 characters is kept.
        QTest::newRow("pasted, as long as the column") << true << 200 << QString(200, u'p');
        // A paste of 201 characters is refused with a message giving both numbers, and the earlier
        // "typed" stays.
        QTest::newRow("pasted, longer than the column") << true << 201 << QStringLiteral("typed");
    }
    void reasonHoldsItsColumn()
    {
        QFETCH(bool, pasted);
        QFETCH(int, length);
        QFETCH(QString, kept);
        Station s;
        const QString tooLong = QStringLiteral("The text for Reason is too long: it holds at most 200 characters, and the text given has 201.");
        if (pasted && length > 200)
            s.f.box.expect(tooLong);
        s.f.host.onModal<program::frmUserValidation>([&](program::frmUserValidation* u) {
            if (pasted) {
                QTest::keyClicks(u->txtReason, QStringLiteral("typed"));
                u->txtReason->selectAll();
                QApplication::clipboard()->setText(QString(length, u'p'));
                u->txtReason->paste();
                QCoreApplication::processEvents();   // the box looks at the edit once it is over
            } else {
                QTest::keyClicks(u->txtReason, QString(length, u'r'));
            }
            QCOMPARE(u->txtReason->text(), kept);
            // reject ends the showing; this test checks only the box text and the messages.
            u->reject();
        });
        program::frmUserValidation::Ask(*s.f.program, true);
        QCOMPARE(s.f.box.texts(), pasted && length > 200 ? QStringList{tooLong} : QStringList{});
    }

    void enterInUserIdBoxDoesNothing()
    {
        Station s;
        s.f.host.onModal<program::frmUserValidation>([&s](program::frmUserValidation* u) {
            // Without a reason asked, the reason part is out of sight, and out of Tab's reach.
            QVERIFY(u->txtReason->geometry().top() > u->height());
            QVERIFY(u->txtReason->isHidden());
            // Tab moves only between the two remaining boxes.
            QCOMPARE(nextTabStop(u->txtUserID), u->txtAccessCode);
            QCOMPARE(nextTabStop(u->txtAccessCode), u->txtUserID);
            QTest::keyClicks(u->txtUserID, QStringLiteral("V001"));
            QTest::keyClicks(u->txtAccessCode, QStringLiteral("code9"));
            // Return in the user ID box shows no message and makes no check.
            enter(u->txtUserID);
            QVERIFY(u->isVisible());
            QCOMPARE(s.checks(), 0);
            QVERIFY(s.f.box.shown.isEmpty());
            QTest::keyClick(u->txtUserID, Qt::Key_Escape);
        });
        QVERIFY(!program::frmUserValidation::Ask(*s.f.program));
    }

    void escapeGivesUp_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("user ID") << "txtUserID";
        QTest::newRow("access code") << "txtAccessCode";
        QTest::newRow("reason") << "txtReason";
    }
    void escapeGivesUp()
    {
        QFETCH(QString, box);
        Station s;
        // A leftover id is preset to show that giving up clears it.
        s.v().ValidatedUserId = QStringLiteral("EARLIER");
        s.f.host.onModal<program::frmUserValidation>([&box](program::frmUserValidation* w) {
            QTest::keyClicks(w->txtUserID, QStringLiteral("V001"));
            QTest::keyClicks(w->txtAccessCode, QStringLiteral("code9"));
            // A check that passed while the reason is missing approves nothing by itself.
            enter(w->txtAccessCode);
            // Escape in any of the three boxes closes the window.
            QTest::keyClick(w->findChild<QLineEdit*>(box), Qt::Key_Escape);
            QVERIFY(!w->isVisible());
        });
        s.f.box.expect(kNoReason);
        QVERIFY(!program::frmUserValidation::Ask(*s.f.program, true));
        QVERIFY(!s.v().ValidationOK);
        // Nothing of an earlier approval is left for a caller to act on.
        QCOMPARE(s.v().ValidatedUserId, QString());
    }

    void refusedThenAccepted()
    {
        Station s;
        s.f.host.onModal<program::frmUserValidation>([&s](program::frmUserValidation* u) {
            QTest::keyClicks(u->txtUserID, QStringLiteral("V001"));
            QTest::keyClicks(u->txtAccessCode, QStringLiteral("code8"));
            enter(u->txtAccessCode);
            QVERIFY(u->isVisible());
            QVERIFY(!s.v().ValidationOK);
            // The refusal leaves both entries as typed, so only the code needs retyping.
            QCOMPARE(u->txtAccessCode->text(), QStringLiteral("code8"));   // the entries stay as typed
            u->txtAccessCode->setText(QStringLiteral("code9"));
            enter(u->txtAccessCode);
        });
        s.f.box.expect(kUnauthorized);
        QVERIFY(program::frmUserValidation::Ask(*s.f.program));
        QCOMPARE(s.f.box.texts(), QStringList{kUnauthorized});
        // Two checks and one kUnauthorized: the first try was refused and the second accepted.
        QCOMPARE(s.checks(), 2);
        QCOMPARE(s.v().ValidatedUserId, QStringLiteral("V001"));
    }

    void demoStationStaffConfirm()
    {
        // Here CheckUserAccess is called directly, without the window. One user with the right
        // code is accepted and the name is filled in.
        Fixture f(true);
        QVERIFY(f.start(QStringLiteral("N0001"), QStringLiteral("nurse1")));
        Program& p = *f.program;
        QVERIFY(program::CheckUserAccess(p, QStringLiteral("C0002"), QStringLiteral("clerk2")));
        QCOMPARE(program::state<UserValidation>(p).ValidatedUserName, QStringLiteral("BAUTISTA, MARK REYES"));
        QVERIFY(!program::CheckUserAccess(p, QStringLiteral("N0004"), QStringLiteral("nurse4")));
        // A valid user with another user's code is refused.
        QVERIFY(!program::CheckUserAccess(p, QStringLiteral("C0002"), QStringLiteral("nurse1")));
    }

    void everyShowingStartsUnapproved()
    {
        Station s;
        // The approval is preset so that the test can show each showing starts unapproved.
        s.v().ValidationOK = true;
        // Closed without an answer (no script: the host closes it at once).
        s.f.host.expectUnscripted(QStringLiteral("frmUserValidation"));
        QVERIFY(!program::frmUserValidation::Ask(*s.f.program));
        QVERIFY(!s.v().ValidationOK);
        // Closed by its window frame after a check that passed with the reason missing.
        s.f.host.onModal<program::frmUserValidation>([](program::frmUserValidation* w) {
            QTest::keyClicks(w->txtUserID, QStringLiteral("V001"));
            QTest::keyClicks(w->txtAccessCode, QStringLiteral("code9"));
            enter(w->txtAccessCode);
            // The window is closed by its frame after a check that passed while the reason was
            // missing, and Ask still returns false.
            w->close();
        });
        s.f.box.expect(kNoReason);
        QVERIFY(!program::frmUserValidation::Ask(*s.f.program, true));
    }
};

QTEST_MAIN(TestUserValidation)
#include "tst_uservalidation.moc"
