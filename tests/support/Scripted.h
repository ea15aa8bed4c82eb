#pragma once
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowHost.h"
#include <QHash>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace testing {

// Message boxes that record every message and answer from a queue (or a callback).
class ScriptedMessageBox : public ui::MessageBox {
public:
    struct Shown {
        QString text;
        ui::Icon icon;
        ui::Buttons buttons;
        QString title;   // the title the box bears ("VELMOR" when none was given)
    };
    ui::Answer show(const QString& text, ui::Icon icon, ui::Buttons buttons, const QString& title) override;

    QList<Shown> shown;
    QList<ui::Answer> answers;                               // taken in order; then the default
    std::function<ui::Answer(const Shown&)> responder;      // used when the queue is empty
    QStringList texts() const;
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    void clear() { shown.clear(); answers.clear(); }
};

// Shows windows without a real modal loop: a modal show runs the script registered for the
// window (by objectName), which plays the user's part, and returns.
class ScriptedWindowHost : public ui::WindowHost {
public:
    using Script = std::function<void(QWidget*)>;
    void showModal(QWidget* window) override;
    void showModeless(QWidget* window) override;

    // A script for every modal show of the named window.
    void onModal(const QString& objectName, Script script) { m_scripts[objectName] = std::move(script); }
    // A script for the next modal show of the named window only (taken before onModal's).
    void onceModal(const QString& objectName, Script script) { m_once[objectName].append(std::move(script)); }
    void clearScripts() { m_scripts.clear(); m_once.clear(); }

    QStringList modalShown;       // objectNames, in order
    QStringList modelessShown;
    QStringList unscripted;       // modal windows shown with no script (closed at once)

private:
    QHash<QString, Script> m_scripts;
    QHash<QString, QList<Script>> m_once;
};

} // namespace testing
