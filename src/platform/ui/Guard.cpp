/*
 * Turns exceptions that escape event handlers into messages, log lines or an exit. Each
 * HandlerHome adds itself to a per-thread list, and handlerFailed, run inside a catch block,
 * reports through the message box of the home added last. That home's end callback can stop the
 * program. Guard's functions rethrow the exception in flight to sort it into a database error, a
 * told error that stopped a command, or anything else. GuardedApplication applies the same sorting
 * around Qt's event delivery as a last net and counts each exception it catches there.
 */
#include "platform/ui/Guard.h"
#include "platform/ui/RepeatedRead.h"
#include "platform/db/DbError.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Save.h"
#include "platform/ui/ToldError.h"
#include <QDebug>
#include <QList>
#include <QScopeGuard>
#include <QSet>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <utility>

namespace ui {

namespace {

// The homes set up on this thread, the one set up last at the end.
QList<HandlerHome*>& homes()
{
    // thread_local gives each thread its own list, so current() only sees homes made on the
    // calling thread.
    thread_local QList<HandlerHome*> list;
    return list;
}

std::atomic<int> g_caughtByTheNet{0};

} // namespace

HandlerHome::HandlerHome(MessageBox& box, std::function<void(int)> end) : m_box(box), m_end(std::move(end))
{
    homes().append(this);
}

HandlerHome::~HandlerHome()
{
    // removeOne finds the home wherever it sits, so a home destroyed before a later one still
    // leaves the list.
    homes().removeOne(this);
}

HandlerHome* HandlerHome::current()
{
    return homes().isEmpty() ? nullptr : homes().last();
}

void HandlerHome::end(int exitCode) const
{
    if (m_end)
        m_end(exitCode);
}

// Must run inside a catch handler: the bare throw below with no exception in flight calls
// std::terminate. The outer try keeps a failure while telling from escaping.
bool handlerFailed()
{
    try {
        HandlerHome* home = HandlerHome::current();
        try {
            throw;
        } catch (const db::DbError& e) {
            if (home)
                Guard::reportDatabaseError(home->box());
            else
                qWarning().noquote() << e.logText();
        } catch (const ToldError& e) {
            qWarning().noquote() << "A command stopped:" << e.text();
            if (home)
                Guard::reportStoppedWork(home->box(), e.text());
        } catch (...) {
            const QString text = Guard::currentExceptionText();
            qCritical().noquote() << "Program fault: an error that no routine handles:" << text;
            // qFatal aborts, so the dereferences below only run with a home.
            if (!home)
                qFatal("A handler failed with no program to tell it");
            home->box().show(text, Icon::Critical, Buttons::Ok);
            home->end(1);
        }
    } catch (...) {
        qCritical("Program fault: telling a handler's error failed");
    }
    return true;
}

QString Guard::currentExceptionText()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return errorText(e);
    } catch (...) {
        return QStringLiteral("Unexpected error");
    }
}

bool Guard::reportDatabaseError(MessageBox& box)
{
    try {
        throw;
    } catch (const db::DbError& e) {
        // Ordinary database errors show under one shared guard. Damaged-file errors show once per
        // distinct description.
        if (!e.isDamagedFile()) {
            // One message at a time: a timer that meets the same lock while it is open adds none
            // (its failure goes to the log).
            static bool open = false;
            const QString text = errorText(e);
            if (!open) {
                open = true;
                const auto closed = qScopeGuard([] { open = false; });
                box.show(text, Icon::Critical, Buttons::Ok);
            }
            return true;
        }
        // Lives for the whole program: the same damaged-file description is never shown or logged
        // twice.
        static QSet<QString> shown;
        // Marked before it shows: a timer that meets the file while the box is open adds none.
        if (!shown.contains(e.description())) {
            shown.insert(e.description());
            qWarning().noquote() << e.logText();
            box.show(e.description(), Icon::Critical, Buttons::Ok);
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool RepeatedRead::run(MessageBox& box, const std::function<void()>& read)
{
    try {
        read();
        m_failing = false;
        return true;
    } catch (const db::DbError& e) {
        if (std::exchange(m_failing, true))
            qWarning().noquote() << e.logText();
        else
            Guard::reportDatabaseError(box);
        return false;
    }
}

void Guard::reportStoppedWork(MessageBox& box, const QString& text)
{
    box.show(text, Icon::Critical, Buttons::Ok);
}

void Guard::reportUnhandled(MessageBox& box, const QString& text)
{
    box.show(text, Icon::Critical, Buttons::Ok);
    QCoreApplication::exit(1);
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

int GuardedApplication::caughtByTheNet()
{
    return g_caughtByTheNet.load();
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ++g_caughtByTheNet;
        const QString text = Guard::currentExceptionText();
        qCritical().noquote() << "Program fault: an error left a handler into Qt's event delivery (event" << int(event->type())
                              << "):" << text;
        // A database error is told and the event is answered as not handled, and delivery goes on.
        if (m_box && Guard::reportDatabaseError(*m_box))
            return false;
        try {
            throw;
        } catch (const ToldError& e) {
            if (m_box)
                Guard::reportStoppedWork(*m_box, e.text());
            return false;
        } catch (...) {
        }
        if (m_box)
            Guard::reportUnhandled(*m_box, text);
        // Ends the process at once, without destructors or atexit handlers, whether or not a
        // message was shown.
        std::_Exit(1);
    }
}

} // namespace ui
