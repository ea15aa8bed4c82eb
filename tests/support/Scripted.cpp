/*
 * Test doubles for the program's message boxes and modal windows, plus failTest, which both use to
 * report. ScriptedMessageBox answers each message first from queued answers, then from standing
 * responders, then with a default, and it records every showing along with what was unprepared or
 * never shown. ScriptedWindowHost runs a registered script in place of a modal loop and closes any
 * window that has none. Both check their bookkeeping in verify, which their destructors also call,
 * so failures surface at teardown or whenever verify is called between test functions.
 */
#include "support/Scripted.h"
#include "platform/ui/EventHooks.h"
#include <QDialog>
#include <QWidget>

namespace testing {

void failTest(const QString& message)
{
    // With no test function running, qFatal stops the program.
    if (!QTest::currentTestFunction())
        qFatal("%s", qPrintable(message));
    // One failure per test function: a test that already failed only logs what followed.
    if (QTest::currentTestFailed()) {
        qWarning("%s", qPrintable(message));
        return;
    }
    // qFail records the failure but does not leave the caller, which runs on.
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

ScriptedMessageBox::~ScriptedMessageBox() { verify(); }

ui::Answer ScriptedMessageBox::show(const QString& text, ui::Icon icon, ui::Buttons buttons, const QString& title)
{
    ui::noteDialogShown();
    shown.append({text, icon, buttons, titleOf(title)});
    // The earliest matching queued answer wins and is removed, so each one answers a single
    // showing; a part matches by containment, a whole text only when equal.
    for (qsizetype i = 0; i < m_answers.size(); ++i) {
        const Queued& q = m_answers[i];
        if (q.part ? text.contains(q.text) : text == q.text)
            return m_answers.takeAt(i).answer;
    }
    // Responders are tried in the order added and are never used up; answered counts their
    // showings for neverShown.
    for (Standing& r : m_responders) {
        if (text.contains(r.part)) {
            ++r.answered;
            // A copy: the responder may give the box other answers while it runs.
            const Responder respond = r.respond;
            return respond(shown.last());
        }
    }
    // An exact expectation is consumed before a partial one; a message neither answered nor
    // expected is recorded but still gets an answer below.
    if (!m_expected.removeOne(text) && !takeExpectedPart(text) && !m_anyExpected)
        m_unexpected << text;
    if (m_anyAnswer)
        return m_anyAnswer(shown.last());
    switch (buttons) {
    case ui::Buttons::YesNo:
    case ui::Buttons::YesNoCancel: return ui::Answer::Yes;
    case ui::Buttons::RetryCancel: return ui::Answer::Retry;
    case ui::Buttons::AbortRetryIgnore: return ui::Answer::Abort;
    default: return ui::Answer::Ok;
    }
}

bool ScriptedMessageBox::takeExpectedPart(const QString& text)
{
    for (int i = 0; i < m_expectedParts.size(); ++i) {
        // Parts are tried in the order given; the empty part from expectOneMessage is contained in
        // every text, so it matches any message.
        if (text.contains(m_expectedParts[i])) {
            m_expectedParts.removeAt(i);
            return true;
        }
    }
    return false;
}

QStringList ScriptedMessageBox::texts() const
{
    QStringList out;
    for (const Shown& s : shown)
        out << s.text;
    return out;
}

QStringList ScriptedMessageBox::neverShown() const
{
    QStringList missing;
    auto quoted = [](const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); };
    for (const Queued& q : m_answers)
        missing << (q.part ? QStringLiteral("an answer to a message containing %1") : QStringLiteral("an answer to %1")).arg(quoted(q.text));
    for (const Standing& r : m_responders)
        if (r.answered == 0)
            missing << QStringLiteral("a responder to messages containing %1").arg(quoted(r.part));
    for (const QString& t : m_expected)
        missing << QStringLiteral("the expected %1").arg(quoted(t));
    for (const QString& t : m_expectedParts)
        missing << (t.isEmpty() ? QStringLiteral("one expected message") : QStringLiteral("an expected message containing %1").arg(quoted(t)));
    return missing;
}

void ScriptedMessageBox::verify()
{
    const QStringList missing = neverShown();
    // The pending items are captured in missing before being cleared, so the next test function
    // starts with nothing pending; shown and the any-answer responder are kept.
    m_answers.clear();
    m_responders.clear();
    m_expected.clear();
    m_expectedParts.clear();
    m_anyExpected = false;
    QStringList quoted;
    for (const QString& t : m_unexpected)
        quoted << QLatin1Char('"') + t + QLatin1Char('"');
    m_unexpected.clear();
    QStringList faults;
    if (!quoted.isEmpty())
        faults << QStringLiteral("message shown with no answer and not expected: %1").arg(quoted.join(QStringLiteral(", ")));
    if (!missing.isEmpty())
        faults << QStringLiteral("never shown: %1").arg(missing.join(QStringLiteral("; ")));
    if (!faults.isEmpty())
        failTest(faults.join(QStringLiteral("\n")));
}

ScriptedWindowHost::~ScriptedWindowHost() { verify(); }

void ScriptedWindowHost::addScript(QString key, std::function<bool(QWidget*)> matches, Script script, bool once)
{
    // A standing script replaces earlier standing ones with the same key, while one-time scripts
    // accumulate and are used in turn.
    if (!once) {
        for (int i = m_scripts.size() - 1; i >= 0; --i)
            if (!m_scripts[i].once && m_scripts[i].key == key)
                m_scripts.removeAt(i);
    }
    m_scripts.append({std::move(key), std::move(matches), std::move(script), once});
}

void ScriptedWindowHost::onModal(const QString& objectName, Script script)
{
    // The "name:" prefix keeps object-name keys apart from the "type:" keys that the class
    // templates use.
    addScript(QStringLiteral("name:") + objectName, [objectName](QWidget* w) { return w->objectName() == objectName; },
              std::move(script), false);
}

void ScriptedWindowHost::onceModal(const QString& objectName, Script script)
{
    addScript(QStringLiteral("name:") + objectName, [objectName](QWidget* w) { return w->objectName() == objectName; },
              std::move(script), true);
}

void ScriptedWindowHost::showModal(QWidget* window)
{
    ui::noteDialogShown();
    const QString name = window->objectName();
    modalShown << name;
    Script script;
    // A one-time script first (the earliest given), then the standing one for the window.
    for (int i = 0; i < m_scripts.size() && !script; ++i) {
        if (m_scripts[i].once && m_scripts[i].matches(window)) {
            script = m_scripts[i].script;
            m_scripts.removeAt(i);
        }
    }
    // Standing scripts are searched from the end, so the latest one added wins when several match,
    // such as one for a base class and one by name.
    for (int i = m_scripts.size() - 1; i >= 0 && !script; --i) {
        if (!m_scripts[i].once && m_scripts[i].matches(window))
            script = m_scripts[i].script;
    }
    if (!script) {
        unscripted << name;
        // Each expected unscripted name is consumed by one showing; the window is then rejected if
        // it is a dialog and closed otherwise.
        if (!m_expectedUnscripted.removeOne(name))
            m_failedUnscripted << QStringLiteral("%1 (%2)").arg(name, QString::fromLatin1(window->metaObject()->className()));
        if (auto* d = qobject_cast<QDialog*>(window))
            d->reject();
        else
            window->close();
        return;
    }
    // The script runs after the window is shown, and the call returns as soon as the script does,
    // with no event loop in between.
    window->show();
    script(window);
}

void ScriptedWindowHost::showModeless(QWidget* window)
{
    modelessShown << window->objectName();
    window->show();
}

void ScriptedWindowHost::verify()
{
    // The expectations are dropped even when nothing failed.
    m_expectedUnscripted.clear();
    if (m_failedUnscripted.isEmpty())
        return;
    const QString names = m_failedUnscripted.join(QStringLiteral(", "));
    m_failedUnscripted.clear();
    failTest(QStringLiteral("modal window shown with no script and not expected: %1").arg(names));
}

} // namespace testing
