// Every window of the program, as it loads: no control that lies wholly outside the window's
// visible area can still be reached, by the focus (Tab, a click elsewhere) or by an access key
// (Alt+letter). Such a control is out of sight, so whatever it does happens unseen: it must be
// hidden (a hidden control takes neither the focus nor its access key).
#include "platform/program/CurrentPatient.h"
#include "shell/frmMain.h"
#include "support/Fixture.h"
#include "support/ProgramWindows.h"
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

using namespace testing;

namespace {

QString accessKeyText(QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->buddy() ? l->text() : QString();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->isCheckable() ? g->title() : QString();
    return QString();
}

// True when an ancestor below `window` is a window of its own or scrolls its content.
bool outsideTheCheck(QWidget* w, QWidget* window)
{
    for (QWidget* a = w->parentWidget(); a && a != window; a = a->parentWidget())
        if (a->isWindow() || qobject_cast<QAbstractScrollArea*>(a))
            return true;
    return w->isWindow();
}

// The controls shown in the window's current state that no part of the window's area holds,
// yet take the focus or an access key.
QStringList reachableOutOfSight(QWidget* window)
{
    QStringList found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (outsideTheCheck(w, window) || !w->isVisibleTo(window) || w->size().isEmpty())
            continue;
        const QKeySequence key = QKeySequence::mnemonic(accessKeyText(w));
        const bool focus = w->focusPolicy() != Qt::NoFocus;
        if (!focus && key.isEmpty())
            continue;
        QRect seen(w->mapTo(window, QPoint(0, 0)), w->size());
        for (QWidget* a = w->parentWidget(); a && a != window; a = a->parentWidget())
            seen &= QRect(a->mapTo(window, QPoint(0, 0)), a->size());
        seen &= window->rect();
        if (seen.isEmpty())
            found << QStringLiteral("%1%2").arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                                          : w->objectName(),
                                                key.isEmpty() ? QString() : QStringLiteral(" (") + key.toString() + QLatin1Char(')'));
    }
    return found;
}

// Every page of every tab control in turn, then the window as it loaded.
QStringList reachableOutOfSightOnEveryPage(QWidget* window)
{
    QStringList found = reachableOutOfSight(window);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            for (const QString& name : reachableOutOfSight(window))
                if (!found.contains(name))
                    found << name;
        }
        tabs->setCurrentIndex(current);
    }
    return found;
}

} // namespace


class TestWindowReach : public QObject {
    Q_OBJECT
private slots:
    void noControlOutOfSightIsReachable_data()
    {
        QTest::addColumn<QString>("name");
        for (const ProgramWindow& w : programWindows())
            // The report viewer opens only on a report its caller has loaded.
            if (w.name != QLatin1String("frmReportviewer"))
                QTest::newRow(qPrintable(w.name)) << w.name;
    }
    void noControlOutOfSightIsReachable()
    {
        QFETCH(QString, name);
        Fixture f(true);
        shell::frmMain* main = f.startAsNurse();
        QVERIFY(main);
        // A selected in-patient, as most work windows expect.
        testing::setPatient(main, &program::CurrentPatient::HospNum, QStringLiteral("000123"));
        testing::setPatient(main, &program::CurrentPatient::IdNum, QStringLiteral("240101"));
        testing::setPatient(main, &program::CurrentPatient::Kind, QStringLiteral("I"));
        testing::setPatient(main, &program::CurrentPatient::Name, QStringLiteral("DELA CRUZ, MARIA"));
        std::vector<std::unique_ptr<QWidget>> keep;
        QWidget* window = nullptr;
        for (const ProgramWindow& w : programWindows())
            if (w.name == name)
                window = w.build(f, keep);
        QVERIFY(window);
        // Shown as the user sees it: sized, laid out, a child window in its frame.
        main->show();
        if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            frame->show();
        window->show();
        QCoreApplication::processEvents();
        const QStringList found = reachableOutOfSightOnEveryPage(window);
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("reachable out of sight: ") + found.join(QStringLiteral(", "))));
        keep.clear();
        f.verifyDoubles();
    }
};

QTEST_MAIN(TestWindowReach)
#include "tst_window_reach.moc"
