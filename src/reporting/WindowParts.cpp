/*
 * Builds the controls the report windows share, each placed in twips through ui::make. Pictures
 * come from the parent's style, and colours come from style sheets. closeButton is built on
 * commandButton, and titleBand is built on band.
 */
#include "reporting/WindowParts.h"
#include "platform/ui/Controls.h"
#include <QLabel>
#include <QPushButton>

namespace reporting::parts {

QPushButton* commandButton(QWidget* parent, const char* name, QStyle::StandardPixmap picture, const QString& text,
                           int left, int top, int width, int height)
{
    auto* b = ui::make<QPushButton>(parent, name, {left, top, width, height}, text);
    // The icon is taken from the parent's style, so the parent must not be null.
    b->setIcon(parent->style()->standardIcon(picture));
    return b;
}

QPushButton* closeButton(QWidget* parent, int left, int top, int width, int height)
{
    QPushButton* b = commandButton(parent, "cmdClose", QStyle::SP_DialogCloseButton, QString(), left, top, width, height);
    b->setToolTip(QStringLiteral("Close"));
    return b;
}

QFont verdana()
{
    return ui::font(QStringLiteral("Verdana"), 8.25);
}

QLabel* band(QWidget* parent, const QString& colour, int left, int top, int width, int height)
{
    auto* b = ui::make<QLabel>(parent, "", {left, top, width, height});
    b->setAutoFillBackground(true);
    // The colour is pasted into the style sheet as given, so further declarations can follow it,
    // as titleBand's does.
    b->setStyleSheet(QStringLiteral("background: %1;").arg(colour));
    return b;
}

QLabel* titleBand(QWidget* parent, const char* name, const QString& text, int width, int height)
{
    // The colour string carries a second declaration, so one style sheet sets both the blue
    // background and the white text.
    QLabel* l = band(parent, QStringLiteral("#1c3f8c; color: white"), 0, 0, width, height);
    l->setObjectName(QLatin1String(name));
    l->setText(text);
    l->setFont(ui::font(QStringLiteral("Verdana"), 12, true, true));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace reporting::parts
