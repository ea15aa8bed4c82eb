#include "platform/ui/Twips.h"
#include <algorithm>
#include <QRect>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabWidget>
#include <QWidget>

namespace ui {

void placeTw(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(px(left), px(top), px(width), px(height));
}

namespace {

// A tab control's page area, in pixels within the tab control, as it lays its pages out when shown.
QRect tabPageArea(const QTabWidget* tabs)
{
    struct Access : QTabWidget {
        static auto styleOption() { return &Access::initStyleOption; }
    };
    QStyleOptionTabWidgetFrame option;
    (tabs->*Access::styleOption())(&option);
    return tabs->style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, tabs);
}

// Moves `at` back inside `size` along one axis when an edge would cut it (it keeps its size
// while it fits).
void keepInside(int& start, int& length, int size)
{
    if (start + length > size)
        start = std::max(0, size - length);
    if (start < 0)
        start = 0;
    length = std::min(length, size - start);
}

} // namespace

void placeTabPage(QTabWidget* tabs, QWidget* page)
{
    const QRect area = tabPageArea(tabs);
    for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow())
            continue;
        QRect at = control->geometry().translated(-area.topLeft());
        const QRect inside(QPoint(0, 0), area.size());
        // The layouts leave a thin border to the tab control's edge; a control that the page's
        // narrower edge would cut comes back inside. One wholly outside stays unseen, as laid out.
        if (at.intersects(inside) && !inside.contains(at)) {
            int x = at.x(), y = at.y(), w = at.width(), h = at.height();
            keepInside(x, w, inside.width());
            keepInside(y, h, inside.height());
            at = QRect(x, y, w, h);
        }
        control->setGeometry(at);
    }
}

void sizeTw(QWidget* w, int width, int height)
{
    w->resize(px(width), px(height));
}

QFont font(const QString& family, double points, bool bold, bool italic)
{
    QString f = family;
    if (family.compare(QLatin1String("Verdana"), Qt::CaseInsensitive) == 0)
        f = QStringLiteral("DejaVu Sans");
    else if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0
             || family.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0
             || family.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0
             || family.compare(QLatin1String("Arial Black"), Qt::CaseInsensitive) == 0)
        f = QStringLiteral("Liberation Sans");
    else if (family.compare(QLatin1String("Arial Narrow"), Qt::CaseInsensitive) == 0)
        f = QStringLiteral("Liberation Sans Narrow");
    else if (family.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        f = QStringLiteral("Liberation Serif");
    else if (family.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        f = QStringLiteral("Liberation Mono");
    QFont font(f);
    font.setPointSizeF(points);
    font.setBold(bold || family.contains(QLatin1String("Black"), Qt::CaseInsensitive));
    font.setItalic(italic);
    return font;
}

QFont defaultFont()
{
    return font(QStringLiteral("MS Sans Serif"), 8.25);
}

} // namespace ui
