#pragma once
#include <QStringList>
#include <QToolButton>

namespace ui {

// A picture button with its caption under the picture, as the windows' tool bars show them: a
// caption wider than the button goes on over a second line, broken between words, instead of
// being cut short with dots.
class CaptionButton : public QToolButton {
    Q_OBJECT
public:
    explicit CaptionButton(QWidget* parent = nullptr);
    // The caption's lines as the button shows them (access-key marks left in).
    QStringList captionLines() const;
    // The width and height the caption's lines may take.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ui
