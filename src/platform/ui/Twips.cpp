#include "platform/ui/Twips.h"
#include <QWidget>

namespace ui {

void placeTw(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(px(left), px(top), px(width), px(height));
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
