#pragma once
#include <utility>
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowHost.h"
#include <QList>
#include <QStringList>
#include <QTest>
#include <functional>
#include <stdexcept>

class QWidget;

namespace testing {

// Message boxes that record every message and answer the messages the test names.
//
// Each answer the test gives names the message it answers: `answer` (the whole text) and
// `answerContaining` (a part of it) answer one showing each, in the order given; `respond`
// answers every showing of a message containing its part. A message the test did not prepare
// for fails the test when the fixture is torn down, naming the text; so does an answer or an
// expected message (`expect`, `expectContaining`, `expectOneMessage`) that never showed, and a
// responder that answered nothing. A message is prepared for when an answer names it, or when
// the test said it expects it. Unprepared messages still get the default answer (Ok, Yes, Retry
// or Abort), so the test runs on to its own assertions; so do expected ones.
class ScriptedMessageBox : public ui::MessageBox {
public:
    struct Shown {
        QString text;
        ui::Icon icon;
        ui::Buttons buttons;
        QString title;   // the title the box bears ("VELMOR" when none was given)
    };
    using Responder = std::function<ui::Answer(const Shown&)>;
    ~ScriptedMessageBox() override;
    ui::Answer show(const QString& text, ui::Icon icon, ui::Buttons buttons, const QString& title) override;

    QList<Shown> shown;
    QStringList texts() const;
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    // Forgets the messages shown (not what is still to be answered or expected).
    void clear() { shown.clear(); }

    // The next showing of the message `text` is answered `answer`.
    void answer(const QString& text, ui::Answer answer) { m_answers.append({text, false, answer}); }
    // The next showing of a message containing `part` is answered `answer`.
    void answerContaining(const QString& part, ui::Answer answer) { m_answers.append({part, true, answer}); }
    // Every showing of a message containing `part` is answered by `respond` (which may also
    // play the user's part while the box shows); it must answer at least one.
    void respond(const QString& part, Responder respond) { m_responders.append({part, std::move(respond), 0}); }

    // The test expects this message once more (with no answer of its own to give).
    void expect(const QString& text) { m_expected << text; }
    // The test expects, once more, a message containing `part` (a text it cannot know whole).
    void expectContaining(const QString& part) { m_expectedParts << part; }
    // The test expects one more message whatever its text (the server's own wording of an error).
    void expectOneMessage() { m_expectedParts << QString(); }
    // The test expects any messages from here on: none of them fails it.
    void expectAnyMessage() { m_anyExpected = true; }
    // Every message from here on that no answer or responder names is expected and answered by
    // `answer` (a user who meets messages the test cannot foresee); it need answer none.
    void answerAnyMessage(Responder answer)
    {
        m_anyAnswer = std::move(answer);
        m_anyExpected = true;
    }
    // Messages shown that nothing prepared for, in order.
    const QStringList& unexpected() const { return m_unexpected; }
    // Hands over the messages shown with no answer and not expected, and forgets them: for a
    // caller that reports each one as a failure of its own.
    QStringList takeUnexpected() { return std::exchange(m_unexpected, {}); }
    // What the test prepared for that never showed: answers, expected messages and responders
    // that answered nothing.
    QStringList neverShown() const;
    // Fails the running test when a message came unprepared or something prepared for never
    // showed; then forgets them (a fixture kept across test functions starts each one afresh).
    void verify();

private:
    struct Queued {
        QString text;
        bool part;
        ui::Answer answer;
    };
    struct Standing {
        QString part;
        Responder respond;
        int answered;
    };
    bool takeExpectedPart(const QString& text);
    QList<Queued> m_answers;
    QList<Standing> m_responders;
    QStringList m_expected;
    QStringList m_expectedParts;
    QStringList m_unexpected;
    bool m_anyExpected = false;
    Responder m_anyAnswer;
};

// Shows windows without a real modal loop: a modal show runs the script registered for the
// window, which plays the user's part, and returns.
//
// A modal window that no script answers is closed at once and fails the test when the fixture
// is torn down, naming the window, unless the test said it expects it (`expectUnscripted`).
class ScriptedWindowHost : public ui::WindowHost {
public:
    using Script = std::function<void(QWidget*)>;
    ~ScriptedWindowHost() override;
    void showModal(QWidget* window) override;
    void showModeless(QWidget* window) override;

    // A script for every modal show of a window of class W (the last one given wins).
    template <class W> void onModal(std::function<void(W*)> script)
    {
        addScript(typeKey<W>(), matcher<W>(), typed<W>(std::move(script)), false);
    }
    // A script for the next modal show of a window of class W only (taken before onModal's).
    template <class W> void onceModal(std::function<void(W*)> script)
    {
        addScript(typeKey<W>(), matcher<W>(), typed<W>(std::move(script)), true);
    }
    // The same by the window's objectName, for windows with no class of their own.
    void onModal(const QString& objectName, Script script);
    void onceModal(const QString& objectName, Script script);
    void clearScripts() { m_scripts.clear(); }

    // The test expects the named window to be shown modally with no script (it is closed).
    void expectUnscripted(const QString& objectName) { m_expectedUnscripted << objectName; }

    QStringList modalShown;       // objectNames, in order
    QStringList modelessShown;
    QStringList unscripted;       // modal windows shown with no script (closed at once)
    // Fails the running test when a modal window came unscripted; then forgets them and what
    // was expected.
    void verify();

private:
    struct Entry {
        QString key;
        std::function<bool(QWidget*)> matches;
        Script script;
        bool once;
    };
    void addScript(QString key, std::function<bool(QWidget*)> matches, Script script, bool once);
    template <class W> static QString typeKey() { return QStringLiteral("type:") + QString::fromLatin1(typeid(W).name()); }
    template <class W> static std::function<bool(QWidget*)> matcher()
    {
        return [](QWidget* w) { return dynamic_cast<W*>(w) != nullptr; };
    }
    template <class W> static Script typed(std::function<void(W*)> script)
    {
        return [script = std::move(script)](QWidget* w) { script(dynamic_cast<W*>(w)); };
    }
    QList<Entry> m_scripts;
    QStringList m_expectedUnscripted;
    QStringList m_failedUnscripted;
};

// Fails the running test with the message; outside a test function the program stops.
void failTest(const QString& message);

// Finds a child widget by objectName; fails the test (and stops it) when there is none.
template <class T> T* child(QObject* parent, const QString& name)
{
    T* w = parent ? parent->findChild<T*>(name) : nullptr;
    if (!w) {
        failTest(QStringLiteral("no child %1 of type %2 under %3")
                     .arg(name, QString::fromLatin1(T::staticMetaObject.className()),
                          parent ? parent->objectName() : QStringLiteral("(none)")));
        throw std::runtime_error("missing child widget");
    }
    return w;
}

} // namespace testing
