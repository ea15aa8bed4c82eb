#pragma once
#include <QTimer>
#include <QWidget>

class QPainterPath;

namespace agent {

// The character's speech balloon: a rounded bubble with a tail pointing at the character,
// the text word-wrapped inside. It hides itself after a time that grows with the text's length.
class Balloon : public QWidget {
    Q_OBJECT
public:
    explicit Balloon(QWidget* owner);

    // Shows the text above `target` (the character's window, screen coordinates) with the tail
    // pointing at its top, or below it when there is no room above; kept within `area` (the
    // screen's free area).
    void showText(const QString& text, const QRect& target, const QRect& area);
    // Places the balloon again beside `target`, after the character moved.
    void follow(const QRect& target, const QRect& area);
    QString text() const { return m_text; }
    bool tailBelow() const { return m_tailBelow; }

    // How long a text stays on: a reading time for its length, within a few seconds' bounds.
    static int hideDelayMs(const QString& text);
    const QTimer& hideTimer() const { return m_hideTimer; }
    // What the hide timer does when the time is up.
    void expire();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect() const;
    QPainterPath bubblePath() const;

    QString m_text;
    bool m_tailBelow = true;
    int m_tailX = 0;
    QTimer m_hideTimer;
};

} // namespace agent
