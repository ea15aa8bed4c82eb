#include "reporting/WindowParts.h"
#include "platform/ui/Twips.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace reporting::parts {

QPushButton* commandButton(QWidget* parent, const char* name, QStyle::StandardPixmap picture, const QString& text,
                           int left, int top, int width, int height)
{
    auto* b = new QPushButton(parent->style()->standardIcon(picture), text, parent);
    b->setObjectName(QLatin1String(name));
    ui::placeTw(b, left, top, width, height);
    return b;
}

QPushButton* closeButton(QWidget* parent, int left, int top, int width, int height)
{
    QPushButton* b = commandButton(parent, "cmdClose", QStyle::SP_DialogCloseButton, QString(), left, top, width, height);
    b->setToolTip(QStringLiteral("Close"));
    return b;
}

QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width)
{
    auto* l = new QLabel(text, parent);
    l->setFont(ui::font(QStringLiteral("Verdana"), 8.25));
    ui::placeTw(l, left, top, width, 255);
    return l;
}

QLineEdit* textBox(QWidget* parent, const char* name, int left, int top, int width, bool locked)
{
    auto* t = new QLineEdit(parent);
    t->setObjectName(QLatin1String(name));
    t->setFont(ui::font(QStringLiteral("Verdana"), 8.25));
    t->setReadOnly(locked);
    ui::placeTw(t, left, top, width, 315);
    return t;
}

QLabel* band(QWidget* parent, const QString& colour, int left, int top, int width, int height)
{
    auto* b = new QLabel(parent);
    b->setAutoFillBackground(true);
    b->setStyleSheet(QStringLiteral("background: %1;").arg(colour));
    ui::placeTw(b, left, top, width, height);
    return b;
}

QLabel* titleBand(QWidget* parent, const char* name, const QString& text, int width, int height)
{
    QLabel* l = band(parent, QStringLiteral("#1c3f8c; color: white"), 0, 0, width, height);
    l->setObjectName(QLatin1String(name));
    l->setText(text);
    l->setFont(ui::font(QStringLiteral("Verdana"), 12, true, true));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace reporting::parts
