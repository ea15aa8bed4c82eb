// The scripted message boxes and window host fail a test that did not prepare for what the
// program showed, so a test cannot pass while the program asks something nobody answered.
#include "support/Scripted.h"
#include <QDialog>
#include <QLineEdit>
#include <QTest>

using namespace testing;

namespace {

// A dialog whose object name matches OtherPicker's, so the window host's typed scripts can be seen
// to choose a window by its class and not by its name.
class Picker : public QDialog {
public:
    Picker() { setObjectName(QStringLiteral("frmPicker")); }
    // Counts how many scripts have run against this dialog, so the test can confirm that both the
    // one-shot script and the standing script received the same window.
    int shownTo = 0;
};

// Has the same object name as Picker but is a separate class, so a Picker script must not play it.
class OtherPicker : public QDialog {
public:
    OtherPicker() { setObjectName(QStringLiteral("frmPicker")); }   // the same name, another class
};

} // namespace

class TestTestDoubles : public QObject {
    Q_OBJECT
private slots:
    // The inner braces end the host's lifetime inside the test, so the failure raised by its
    // destructor is recorded against this test.
    void unscriptedModalWindowFailsAtTeardown()
    {
        {
            ScriptedWindowHost host;
            QDialog window;
            window.setObjectName(QStringLiteral("frmNobodyAnswers"));
            // With no script for this window, the host records its name in unscripted and returns
            // without leaving the window open.
            host.showModal(&window);
            QCOMPARE(host.unscripted, QStringList{QStringLiteral("frmNobodyAnswers")});
            QVERIFY(!window.isVisible());
            // Marks the next failure, the one raised when the host is destroyed at the closing
            // brace, as expected, so the test passes only if that failure happens.
            QEXPECT_FAIL("", "a modal window with no script fails the test that showed it", Continue);
        }   // the host's teardown fails the test here
    }

    void expectedUnscriptedWindowPasses()
    {
        ScriptedWindowHost host;
        QDialog window;
        window.setObjectName(QStringLiteral("frmClosedAtOnce"));
        // Excuses one unscripted showing of a window with this name, so verify passes after the
        // first showModal.
        host.expectUnscripted(QStringLiteral("frmClosedAtOnce"));
        host.showModal(&window);
        host.verify();
        QCOMPARE(host.unscripted, QStringList{QStringLiteral("frmClosedAtOnce")});
        // The expectation covers one showing only.
        QEXPECT_FAIL("", "a second showing was not expected", Continue);
        // The same window shown again is no longer covered, so the following verify is expected to
        // fail.
        host.showModal(&window);
        host.verify();
    }

    void unpreparedMessageFailsAtTeardown()
    {
        {
            ScriptedMessageBox box;
            // A message nobody prepared for still gets an answer, Yes here with YesNo buttons, so
            // the program under test keeps running, and its text is recorded in unexpected.
            QCOMPARE(box.show(QStringLiteral("Delete the patient?"), ui::Icon::Question, ui::Buttons::YesNo, QString()),
                     ui::Answer::Yes);
            QCOMPARE(box.unexpected(), QStringList{QStringLiteral("Delete the patient?")});
            QEXPECT_FAIL("", "a message nobody prepared for fails the test", Continue);
        }   // the box's teardown fails the test here
    }

    // Each row uses one way of preparing for the same message. Rows that only expect the message
    // give no answer, and they check that show returns Yes.
    void preparedMessagesPass_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<ui::Answer>("answer");
        QTest::newRow("answer queued") << "queued" << ui::Answer::No;
        QTest::newRow("answer queued for a part") << "queued for a part" << ui::Answer::Cancel;
        QTest::newRow("responder") << "responder" << ui::Answer::Cancel;
        QTest::newRow("expected text") << "expected" << ui::Answer::Yes;
        QTest::newRow("expected part") << "part" << ui::Answer::Yes;
        QTest::newRow("one message of any text") << "one" << ui::Answer::Yes;
        QTest::newRow("any messages") << "any" << ui::Answer::Yes;
    }
    void preparedMessagesPass()
    {
        QFETCH(QString, how);
        QFETCH(ui::Answer, answer);
        ScriptedMessageBox box;
        const QString text = QStringLiteral("Save the changes?");
        // Prepares the box in the way the row names. The partial forms match because "the changes"
        // and "changes" both occur in the shown text.
        if (how == QLatin1String("queued"))
            box.answer(text, answer);
        else if (how == QLatin1String("queued for a part"))
            box.answerContaining(QStringLiteral("the changes"), answer);
        else if (how == QLatin1String("responder"))
            box.respond(QStringLiteral("changes"), [answer](const ScriptedMessageBox::Shown&) { return answer; });
        else if (how == QLatin1String("expected"))
            box.expect(text);
        else if (how == QLatin1String("part"))
            box.expectContaining(QStringLiteral("changes"));
        else if (how == QLatin1String("one"))
            box.expectOneMessage();
        else
            box.expectAnyMessage();
        // Showing the message must return the prepared answer, leave nothing unexpected and use up
        // every preparation, so verify passes.
        QCOMPARE(box.show(text, ui::Icon::Question, ui::Buttons::YesNoCancel, QString()), answer);
        QVERIFY(box.unexpected().isEmpty());
        box.verify();
    }

    // An answer answers only the message it names; one whose message never showed, an expected
    // message that never showed and a responder that answered nothing each fail the test.
    void anAnswerAnswersOnlyItsMessage()
    {
        ScriptedMessageBox box;
        box.answer(QStringLiteral("Save the changes?"), ui::Answer::No);
        QCOMPARE(box.show(QStringLiteral("Delete the patient?"), ui::Icon::Question, ui::Buttons::YesNo, QString()), ui::Answer::Yes);
        QCOMPARE(box.unexpected(), QStringList{QStringLiteral("Delete the patient?")});
        // Each preparation that was never used is reported as a readable description rather than
        // as the bare text.
        QCOMPARE(box.neverShown(), QStringList{QStringLiteral("an answer to \"Save the changes?\"")});
        QEXPECT_FAIL("", "the question was not prepared for, and the answer given never used", Continue);
        box.verify();
    }

    void answersOfOneMessageAreTakenInOrder()
    {
        ScriptedMessageBox box;
        // Two exact answers for "Close?" are queued with a partial answer for "Delete" between
        // them, to show that each message takes its own answers in queue order.
        box.answer(QStringLiteral("Close?"), ui::Answer::Cancel);
        box.answerContaining(QStringLiteral("Delete"), ui::Answer::No);
        box.answer(QStringLiteral("Close?"), ui::Answer::Ok);
        // "Delete the row?" takes the partial answer No, and the "Close?" queue is left untouched.
        QCOMPARE(box.show(QStringLiteral("Delete the row?"), ui::Icon::Question, ui::Buttons::YesNo, QString()), ui::Answer::No);
        // The first "Close?" takes Cancel, the first answer queued for it, and the next takes Ok.
        QCOMPARE(box.show(QStringLiteral("Close?"), ui::Icon::Question, ui::Buttons::OkCancel, QString()), ui::Answer::Cancel);
        QCOMPARE(box.show(QStringLiteral("Close?"), ui::Icon::Question, ui::Buttons::OkCancel, QString()), ui::Answer::Ok);
        QVERIFY(box.neverShown().isEmpty());
        box.verify();
    }

    // The missing column holds the exact neverShown wording for each kind of preparation. There is
    // no row for expectAnyMessage.
    void preparedForButNeverShownFails_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("missing");
        QTest::newRow("answer") << "queued" << "an answer to \"Saved.\"";
        QTest::newRow("answer for a part") << "part answer" << "an answer to a message containing \"Saved\"";
        QTest::newRow("responder") << "responder" << "a responder to messages containing \"Saved\"";
        QTest::newRow("expected text") << "expected" << "the expected \"Saved.\"";
        QTest::newRow("expected part") << "part" << "an expected message containing \"Saved\"";
        QTest::newRow("one message of any text") << "one" << "one expected message";
    }
    void preparedForButNeverShownFails()
    {
        QFETCH(QString, how);
        QFETCH(QString, missing);
        ScriptedMessageBox box;
        if (how == QLatin1String("queued"))
            box.answer(QStringLiteral("Saved."), ui::Answer::Ok);
        else if (how == QLatin1String("part answer"))
            box.answerContaining(QStringLiteral("Saved"), ui::Answer::Ok);
        else if (how == QLatin1String("responder"))
            box.respond(QStringLiteral("Saved"), [](const ScriptedMessageBox::Shown&) { return ui::Answer::Ok; });
        else if (how == QLatin1String("expected"))
            box.expect(QStringLiteral("Saved."));
        else if (how == QLatin1String("part"))
            box.expectContaining(QStringLiteral("Saved"));
        else
            box.expectOneMessage();
        // Nothing is shown in this test, so the one preparation is the only entry reported as
        // never shown.
        QCOMPARE(box.neverShown(), QStringList{missing});
        QEXPECT_FAIL("", "what the test prepared for never showed", Continue);
        box.verify();
    }

    void anExpectationCoversOneShowing()
    {
        ScriptedMessageBox box;
        box.expect(QStringLiteral("Saved."));
        // The first showing uses up the single expectation, and the second is recorded in
        // unexpected.
        box.show(QStringLiteral("Saved."), ui::Icon::None, ui::Buttons::Ok, QString());
        box.show(QStringLiteral("Saved."), ui::Icon::None, ui::Buttons::Ok, QString());
        QCOMPARE(box.unexpected(), QStringList{QStringLiteral("Saved.")});
        QEXPECT_FAIL("", "the second showing was not expected", Continue);
        box.verify();
    }

    void typedScriptsPickTheWindowByClass()
    {
        ScriptedWindowHost host;
        QStringList played;
        // A standing script that runs every time a Picker is shown, unless a one-shot script for
        // Picker is still waiting.
        host.onModal<Picker>([&played](Picker* p) {
            ++p->shownTo;
            played << QStringLiteral("standing");
            p->accept();
        });
        // Registered after the standing script, yet it runs at the first showing, and from then on
        // the standing script takes over.
        host.onceModal<Picker>([&played](Picker* p) {
            ++p->shownTo;
            played << QStringLiteral("once");
            p->reject();
        });
        Picker picker;
        host.showModal(&picker);
        host.showModal(&picker);
        QCOMPARE(played, (QStringList{QStringLiteral("once"), QStringLiteral("standing")}));
        QCOMPARE(picker.shownTo, 2);
        // A window of another class with the same name is not played by Picker's script.
        OtherPicker other;
        // Without this, showing OtherPicker would count as an unscripted window and fail the test
        // at teardown.
        host.expectUnscripted(QStringLiteral("frmPicker"));
        host.showModal(&other);
        QCOMPARE(host.unscripted, QStringList{QStringLiteral("frmPicker")});
        // The last standing script given for a class replaces the earlier one.
        host.onModal<Picker>([&played](Picker* p) {
            played << QStringLiteral("replaced");
            p->accept();
        });
        host.showModal(&picker);
        QCOMPARE(played.last(), QStringLiteral("replaced"));
    }

    void missingChildFailsTheTest()
    {
        QWidget parent;
        parent.setObjectName(QStringLiteral("frmParent"));
        auto* box = new QLineEdit(&parent);
        box->setObjectName(QStringLiteral("txtHospNum"));
        // child finds a descendant of the given type by object name and returns the pointer.
        QCOMPARE(child<QLineEdit>(&parent, QStringLiteral("txtHospNum")), box);
        // When no child has the name, child records a test failure and throws. QEXPECT_FAIL covers
        // the failure, and the next check confirms the throw.
        QEXPECT_FAIL("", "a missing child fails the test and stops it", Continue);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, child<QLineEdit>(&parent, QStringLiteral("txtIdNum")));
    }
};

// The moc include is needed because this Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestTestDoubles)
#include "tst_test_doubles.moc"
