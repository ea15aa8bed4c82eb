/*
 * Draws a tool button with its caption under the picture, wrapped between words over as many lines
 * as it needs. captionRect gives the area inside the style's button frame and below the picture.
 * captionLines breaks the text into lines that fit that width, measured as shown. paintEvent has
 * the style draw the frame and picture with no text, then draws the lines itself, centred.
 */
#include "platform/ui/CaptionButton.h"
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace ui {

namespace {

// The caption as shown: "&&" stays one "&", a lone "&" marks the access key and takes no room.
QString shownText(const QString& caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A "&" with a character after it is dropped and that character kept, so "&&Save" gives
        // "&Save" and "&Save" gives "Save"; a trailing "&" stays.
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i;
        out += caption.at(i);
    }
    return out;
}

} // namespace

CaptionButton::CaptionButton(QWidget* parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

QRect CaptionButton::captionRect() const
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const QRect inside = style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, this)
                             .adjusted(2, 2, -2, -2);
    // The caption starts 3 pixels below the picture; with no icon it starts at the top of the
    // inside area.
    const int pictureHeight = icon().isNull() ? 0 : iconSize().height() + 3;
    return inside.adjusted(0, pictureHeight, 0, 0);
}

QStringList CaptionButton::captionLines() const
{
    const QFontMetrics metrics(font());
    const int width = captionRect().width();
    QStringList lines;
    QString line;
    for (const QString& word : text().split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        // A line breaks only when it already holds a word, so a single word wider than the area
        // stays whole on its own line.
        if (!line.isEmpty() && metrics.horizontalAdvance(shownText(longer)) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

void CaptionButton::paintEvent(QPaintEvent*)
{
    // The button and its picture as the style draws them; the caption is drawn here, line by line.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // With the text cleared and the style set to icon only, the style draws no caption of its own.
    option.text.clear();
    option.toolButtonStyle = Qt::ToolButtonIconOnly;
    const QRect all = option.rect;
    if (!icon().isNull()) {
        // The picture stands at the top, above the caption, as with the caption under it.
        option.rect.setHeight(iconSize().height() + 7);
    }
    // The frame is drawn over the whole button without the picture; the picture is then drawn
    // alone in the shortened top rect.
    QStyleOptionToolButton bevel = option;
    bevel.rect = all;
    bevel.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, bevel);
    if (!icon().isNull()) {
        option.features &= ~QStyleOptionToolButton::HasMenu;
        painter.drawControl(QStyle::CE_ToolButtonLabel, option);
    }
    const QRect area = captionRect();
    const QStringList lines = captionLines();
    const int lineHeight = fontMetrics().height();
    int y = area.top() + std::max(0, (area.height() - lineHeight * int(lines.size())) / 2);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    for (const QString& line : lines) {
        style()->drawItemText(&painter, QRect(area.left(), y, area.width(), lineHeight), Qt::AlignHCenter | Qt::TextShowMnemonic,
                              palette(), isEnabled(), line, QPalette::ButtonText);
        y += lineHeight;
    }
}

} // namespace ui
