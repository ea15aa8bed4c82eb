#include "platform/ui/QueuedWork.h"
#include "platform/ui/Handlers.h"
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace ui {

namespace {

QEvent::Type workType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// The work travels as an event that can be copied whole, so that a wait can hold it back and
// post it again.
class WorkEvent : public QEvent {
public:
    WorkEvent(QObject* context, std::function<void()> work)
        : QEvent(workType()), m_context(context), m_hasContext(context != nullptr), m_work(std::move(work))
    {
    }
    WorkEvent* clone() const override { return new WorkEvent(*this); }
    void run() const
    {
        if (!m_hasContext || m_context)
            m_work();
    }

private:
    QPointer<QObject> m_context;
    bool m_hasContext;
    std::function<void()> m_work;
};

// Runs the work that reaches it; one for the program's thread.
class Runner : public QObject {
public:
    using QObject::QObject;
    bool event(QEvent* e) override
    try {
        if (e->type() != workType())
            return QObject::event(e);
        static_cast<WorkEvent*>(e)->run();
        return true;
    } catch (...) {
        return ui::handlerFailed();
    }
};

QObject* runner()
{
    static QPointer<Runner> instance;
    if (!instance)
        instance = new Runner(QCoreApplication::instance());
    return instance;
}

} // namespace

void runLater(QObject* context, std::function<void()> work)
{
    QCoreApplication::postEvent(runner(), new WorkEvent(context, std::move(work)));
}

bool isQueuedWork(const QEvent* event)
{
    return event->type() == workType();
}

} // namespace ui
