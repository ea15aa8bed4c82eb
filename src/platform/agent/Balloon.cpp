/*
 * Draws a word-wrapped speech bubble in a frameless, translucent top-level window that never takes
 * focus, placed beside a target rectangle and hidden again by a single-shot timer. showText
 * measures the text, fixes the window size, places the window through follow and starts the timer.
 * follow chooses the tail's side and position, which bubblePath and textRect read when paintEvent
 * draws. The window's height includes the tail strip, which sits either below or above the bubble.
 */
#include "platform/agent/Balloon.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Handlers.h"
#include <QPainter>
#include <QPainterPath>

namespace agent {

namespace {
// The wrap width of the text in pixels; the bubble adds the padding on each side.
constexpr int maxTextWidth = 220;
constexpr int minBubbleWidth = 64;
constexpr int padding = 10;
constexpr int radius = 10;
constexpr int tailLength = 14;
constexpr int tailBase = 12;
}

Balloon::Balloon(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("balloon"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(ui::font(QStringLiteral("Verdana"), 9));
    m_hideTimer.setSingleShot(true);
    ui::connect(&m_hideTimer, &QTimer::timeout, this, &Balloon::expire);
}

int Balloon::hideDelayMs(const QString& text)
{
    // Two seconds plus 80 ms per character, clamped to 3 to 15 seconds: 10 characters give 2800,
    // raised to 3000; 50 give 6000; 200 give 18000, cut to 15000.
    return qBound(3000, 2000 + 80 * int(text.size()), 15000);
}

void Balloon::showText(const QString& text, const QRect& target, const QRect& area)
{
    m_text = text;
    // The box is made very tall so the wrapped text's measured height is never clipped.
    const QRect words = fontMetrics().boundingRect(QRect(0, 0, maxTextWidth, 10000), Qt::TextWordWrap, text);
    const int width = qMax(minBubbleWidth, words.width() + 2 * padding);
    const int height = words.height() + 2 * padding;
    // The window's height adds the tail's length; follow, textRect and bubblePath all rely on
    // height() including it.
    setFixedSize(width, height + tailLength);
    follow(target, area);
    m_hideTimer.start(hideDelayMs(text));
    show();
    raise();
}

void Balloon::follow(const QRect& target, const QRect& area)
{
    // The tail points down (the bubble sits above the target) when the whole window fits between
    // the target's top and the area's top; otherwise the bubble goes below.
    m_tailBelow = target.top() - height() >= area.top();
    // The tip is at the target's horizontal centre, on its top edge or one pixel past its bottom,
    // since QRect's bottom is inclusive.
    const QPoint tip(target.center().x(), m_tailBelow ? target.top() : target.bottom() + 1);
    int x = tip.x() - width() / 2;
    // Keeps the window inside the area: with the area spanning 0..1919 and a width of 200, an x of
    // -50 becomes 0 and an x of 1800 becomes 1720.
    x = qMax(area.left(), qMin(x, area.right() + 1 - width()));
    // The tail's left point, relative to the window, is kept clear of the rounded corners: with a
    // width of 200 it stays between 10 and 178.
    m_tailX = qBound(radius, tip.x() - x, width() - radius - tailBase);
    // Above the target, the window's bottom touches the tip; below it, the window's top sits at
    // the tip.
    move(x, m_tailBelow ? tip.y() - height() : tip.y());
    update();
}

void Balloon::expire()
{
    // Stopping the timer covers calls made before the time is up, so a stale timeout cannot hide a
    // later text.
    m_hideTimer.stop();
    hide();
}

QRect Balloon::textRect() const
{
    // When the tail is on top, the text starts below the tail strip.
    const int top = m_tailBelow ? 0 : tailLength;
    return QRect(padding, top + padding, width() - 2 * padding, height() - tailLength - 2 * padding);
}

QPainterPath Balloon::bubblePath() const
{
    // The half-pixel offsets put the outline on pixel centres, so the antialiased edge stays
    // inside the window.
    const double top = m_tailBelow ? 0.5 : tailLength + 0.5;
    const QRectF bubble(0.5, top, width() - 1.0, height() - tailLength - 1.0);
    QPainterPath path;
    path.addRoundedRect(bubble, radius, radius);
    // The tail's base starts one pixel inside the bubble, so the union joins the two without a
    // gap.
    const double edge = m_tailBelow ? bubble.bottom() - 1 : bubble.top() + 1;
    const double tipY = m_tailBelow ? height() - 0.5 : 0.5;
    QPainterPath tail;
    tail.moveTo(m_tailX + 2, edge);
    tail.lineTo(m_tailX, tipY);
    tail.lineTo(m_tailX + tailBase, edge);
    tail.closeSubpath();
    // Uniting the two shapes into one outline keeps the pen from drawing a line between the bubble
    // and its tail.
    return path.united(tail);
}

void Balloon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.2));
    painter.setBrush(QColor(0xff, 0xfd, 0xe7));
    painter.drawPath(bubblePath());
    painter.setPen(Qt::black);
    painter.drawText(textRect(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_text);
}

} // namespace agent
