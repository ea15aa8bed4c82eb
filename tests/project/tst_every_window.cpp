// Rules that hold for every window of the program, checked over all of them: the controls of a
// tab page lie wholly inside the page (none is cut by its lower or right edge), and no visible
// caption shows a lone "&" (an access key whose label names no control).
#include "platform/program/ProgramWindows.h"
#include "platform/program/frmMain.h"
#include "platform/ui/CaptionButton.h"
#include "platform/ui/Twips.h"
#include "support/Fixture.h"
#include "support/ProgramWindows.h"
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <string_view>

using namespace testing;

namespace {

// Whether the control shows when its window does: no ancestor up to the window is hidden
// (the pages of a tab control count as shown, whichever page is chosen).
bool shown(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
        if (p->isHidden() && !qobject_cast<const QStackedWidget*>(p->parentWidget()))
            return false;
    }
    return true;
}

// Whether some of the control lies within its window and each of its containers: one laid out
// wholly beyond an edge is never seen.
bool onScreen(const QWidget* w, const QWidget* window)
{
    QRect seen(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        seen &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
        if (p == window)
            break;
    }
    return !seen.isEmpty();
}

// Whether `text` shows an "&" as itself: one that is not doubled.
bool loneAmpersand(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        if (i + 1 < text.size() && text.at(i + 1) == u'&')
            ++i;
        else
            return true;
    }
    return false;
}

// Chooses page `index` of `tabs`, and every page that holds the tab control, so that each lays
// out its page as the user sees it.
void showPage(QTabWidget* tabs, int index)
{
    for (QWidget* w = tabs; w; w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (auto* outer = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
            outer->setCurrentWidget(w);
    }
    tabs->setCurrentIndex(index);
    QCoreApplication::processEvents();
}

// The controls shown on a page: its children, and those of the panels (classes named ...Page)
// that fill it.
QList<QWidget*> controlsOf(QWidget* page)
{
    QList<QWidget*> controls;
    for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isHidden() || child->isWindow() || child->size().isEmpty())
            continue;
        if (std::string_view(child->metaObject()->className()).ends_with("Page"))
            controls << controlsOf(child);
        else
            controls << child;
    }
    return controls;
}

} // namespace

class TestEveryWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    std::vector<std::unique_ptr<QWidget>> keep;
    QWidget* window = nullptr;

    void open(const QString& name)
    {
        f->box.expectAnyMessage();
        try {
            for (const ProgramWindow& w : programWindows())
                if (w.name == name)
                    window = w.build(*f, keep);
        } catch (const std::exception& e) {
            QFAIL(qPrintable(QStringLiteral("%1 did not open: %2").arg(name, QString::fromUtf8(e.what()))));
        }
        window->setAttribute(Qt::WA_DontShowOnScreen);
        // The viewer loads its caller's report when shown; it holds no tab page.
        if (name != QLatin1String("frmReportviewer"))
            window->show();
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        // The font the program gives every window that names none, as at start.
        QApplication::setFont(ui::defaultFont());
    }
    void init()
    {
        f = std::make_unique<Fixture>(true);
        f->host.onModal<QWidget>([](QWidget* w) { w->close(); });
        QVERIFY(f->startAsNurse());
    }
    void cleanup()
    {
        keep.clear();
        window = nullptr;
        f.reset();
    }

    void everyTabPageHoldsItsControlsWhole_data()
    {
        QTest::addColumn<QString>("name");
        for (const ProgramWindow& w : programWindows())
            QTest::newRow(qPrintable(w.name)) << w.name;
    }
    void everyTabPageHoldsItsControlsWhole()
    {
        QFETCH(QString, name);
        open(name);
        QStringList cut;
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            if (!shown(tabs, window))
                continue;
            for (int i = 0; i < tabs->count(); ++i) {
                showPage(tabs, i);
                QWidget* page = tabs->widget(i);
                const QRect area(QPoint(0, 0), page->parentWidget()->size());
                for (QWidget* control : controlsOf(page)) {
                    const QRect at(control->mapTo(page, QPoint(0, 0)), control->size());
                    // A control wholly outside is never seen (the layout puts it there); one that an
                    // edge crosses is seen cut.
                    if (at.intersects(area) && !area.contains(at))
                        cut << QStringLiteral("%1 on \"%2\" at %3,%4 %5x%6 (page %7x%8)")
                                   .arg(control->objectName(), tabs->tabText(i))
                                   .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
                                   .arg(area.width()).arg(area.height());
                }
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
    }

    void noCaptionShowsALoneAmpersand_data() { everyTabPageHoldsItsControlsWhole_data(); }
    void noCaptionShowsALoneAmpersand()
    {
        QFETCH(QString, name);
        open(name);
        QStringList literal;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (!shown(label, window) || label->buddy() || label->textFormat() == Qt::RichText
                || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
                continue;
            if (loneAmpersand(label->text()))
                literal << QStringLiteral("%1: \"%2\"").arg(label->objectName(), label->text());
        }
        QVERIFY2(literal.isEmpty(), qPrintable(literal.join(QStringLiteral("\n"))));
    }

    void everyCaptionShowsWhole_data() { everyTabPageHoldsItsControlsWhole_data(); }
    void everyCaptionShowsWhole()
    {
        QFETCH(QString, name);
        open(name);
        QStringList clipped;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (!shown(label, window) || label->text().isEmpty() || !label->pixmap().isNull()
                || label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
                continue;
            QString text = label->text();
            if (label->buddy())
                text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
            const int room = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
            if (label->wordWrap()) {
                const int lines = label->contentsRect().height() - 2 * label->margin();
                const int need = label->fontMetrics()
                                     .boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, text.trimmed())
                                     .height();
                if (need > lines)
                    clipped << QStringLiteral("%1: \"%2\" needs %3 high, has %4").arg(label->objectName(), label->text()).arg(need).arg(lines);
                continue;
            }
            const int need = label->fontMetrics().horizontalAdvance(text.trimmed());
            if (need > room)
                clipped << QStringLiteral("%1: \"%2\" needs %3, has %4").arg(label->objectName(), label->text()).arg(need).arg(room);
        }
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("\n"))));
    }

    void everyButtonShowsItsCaptionOrPicture_data() { everyTabPageHoldsItsControlsWhole_data(); }
    void everyButtonShowsItsCaptionOrPicture()
    {
        QFETCH(QString, name);
        open(name);
        QStringList blank;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            // The tab bars' own scroll buttons draw an arrow of their own.
            if (shown(button, window) && onScreen(button, window) && button->text().trimmed().isEmpty()
                && button->icon().isNull() && !qobject_cast<QTabBar*>(button->parentWidget())
                && (qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)))
                blank << button->objectName();
        }
        QVERIFY2(blank.isEmpty(), qPrintable(blank.join(QStringLiteral(", "))));
        // A caption is not cut at the button's edges.
        QStringList cut;
        for (auto* button : window->findChildren<QPushButton*>()) {
            if (!shown(button, window) || !onScreen(button, window) || button->text().isEmpty())
                continue;
            const QString caption = QString(button->text()).remove(QRegularExpression(QStringLiteral("&(?!&)")));
            const int need = button->fontMetrics().horizontalAdvance(caption) + 6;
            if (need > button->width())
                cut << QStringLiteral("%1 \"%2\" needs %3, has %4").arg(button->objectName(), button->text()).arg(need).arg(button->width());
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
    }

    // The main window's tool-bar buttons show their captions whole, the longer ones over two
    // lines ("Receivable Entry" while receivables are entered).
    void toolBarCaptionsShowWhole_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("lines");
        QTest::newRow("post charge") << "cmdPostCharge" << "Post &Charge" << 1;
        QTest::newRow("receivable entry") << "cmdPostCharge" << "Receivable Entry" << 2;
        QTest::newRow("nurse activity") << "cmdResultEntry" << "&Nurse Activity" << 1;
        QTest::newRow("cash assessment") << "cmdCash" << "Cash &Assess." << 1;
    }
    void toolBarCaptionsShowWhole()
    {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(int, lines);
        shell::frmMain* main = program::mainWindow(*f->program);
        QVERIFY(main);
        main->show();
        auto* shown = main->findChild<ui::CaptionButton*>(button);
        QVERIFY2(shown, "a tool-bar button whose caption may go over two lines");
        shown->setText(caption);
        const QStringList shownLines = shown->captionLines();
        QCOMPARE(shownLines.size(), lines);
        QCOMPARE(shownLines.join(u' '), caption);
        const QRect room = shown->captionRect();
        QVERIFY(room.height() >= lines * shown->fontMetrics().height());
        for (QString line : shownLines)
            QVERIFY2(shown->fontMetrics().horizontalAdvance(line.remove(u'&')) <= room.width(), qPrintable(line));
    }
};

QTEST_MAIN(TestEveryWindow)
#include "tst_every_window.moc"
