#include "support/Scripted.h"
#include <QDialog>

namespace testing {

ui::Answer ScriptedMessageBox::show(const QString& text, ui::Icon icon, ui::Buttons buttons, const QString& title)
{
    shown.append({text, icon, buttons, titleOf(title)});
    if (!answers.isEmpty())
        return answers.takeFirst();
    if (responder)
        return responder(shown.last());
    switch (buttons) {
    case ui::Buttons::YesNo:
    case ui::Buttons::YesNoCancel: return ui::Answer::Yes;
    case ui::Buttons::RetryCancel: return ui::Answer::Retry;
    case ui::Buttons::AbortRetryIgnore: return ui::Answer::Abort;
    default: return ui::Answer::Ok;
    }
}

QStringList ScriptedMessageBox::texts() const
{
    QStringList out;
    for (const Shown& s : shown)
        out << s.text;
    return out;
}

void ScriptedWindowHost::showModal(QWidget* window)
{
    const QString name = window->objectName();
    modalShown << name;
    Script script;
    if (auto it = m_once.find(name); it != m_once.end() && !it->isEmpty())
        script = it->takeFirst();
    else if (auto s = m_scripts.constFind(name); s != m_scripts.constEnd())
        script = s.value();
    if (!script) {
        unscripted << name;
        if (auto* d = qobject_cast<QDialog*>(window))
            d->reject();
        else
            window->close();
        return;
    }
    window->show();
    script(window);
}

void ScriptedWindowHost::showModeless(QWidget* window)
{
    modelessShown << window->objectName();
    window->show();
}

} // namespace testing
