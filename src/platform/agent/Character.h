#pragma once
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace agent {

class Balloon;

// The announcing character: a small always-on-top window that shows a drawn character,
// plays its animations by name and speaks a text in a balloon. Its look and animations come
// from a character file of our own format (see resources/README-character.md).
//
// Animations are queued: Play while another animation runs waits its turn, so "announce" then
// "idle1_1" play one after the other. After the last frame the character returns to its rest pose.
// Speak shows its balloon at once, while the character goes on with its animations.
class Character : public QWidget {
    Q_OBJECT
public:
    // Loads a character file; throws std::runtime_error when it cannot be read or is malformed.
    static std::unique_ptr<Character> load(const QString& path, QWidget* owner = nullptr);
    ~Character() override;

    QString characterName() const;
    QStringList animationNames() const;

    // Shows the window (playing the character's "Show" animation first, when it has one);
    // nothing happens when it is already shown.
    void Show();
    // Stops every animation, hides the balloon and the window at once.
    void Hide();
    bool isShown() const;
    // Places the character's window with its top-left corner at this screen position.
    void MoveTo(int x, int y);
    // Plays an animation by name (case-insensitive); an unknown name does nothing and answers false.
    bool Play(const QString& animation);
    // Ends the animation now playing and drops those waiting; back to the rest pose.
    void Stop();
    // The animation now playing (as the file names it), "" at rest; and those waiting, in order.
    QString currentAnimation() const;
    QStringList pendingAnimations() const;
    // The frame now shown of the current animation, -1 at rest.
    int currentFrame() const;
    // Shows the text in a speech balloon beside the character for a few seconds. A hidden
    // character keeps the text as its last spoken but shows no balloon.
    void Speak(const QString& text);
    QString lastSpoken() const;
    bool balloonVisible() const;
    // The balloon's style: bit 1 (the value 1) switches the balloon on; without it Speak keeps
    // its text as the last spoken but shows no balloon. On when the character loads.
    int balloonStyle() const;
    void setBalloonStyle(int style);
    // Shows the balloon with the last spoken text, or asks it to go. A text still on its reading
    // time stays until that time is up (Speak shows its balloon at once, so hiding it at once
    // would take the words away before anyone read them); a balloon with nothing to read goes now.
    void setBalloonVisible(bool visible);
    Balloon* balloon() const;

    // What the frame timer does when a frame's time is up: the next frame, the next animation
    // waiting, or the rest pose. Tests call it instead of waiting.
    void tick();
    bool frameTimerActive() const;

signals:
    // The user double-clicked the character; the character's name (its ID) comes with it.
    void DblClick(const QString& characterID);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    Character(QWidget* owner);
    void start(int animation);
    void showFrame();
    QRect screenArea() const;

    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace agent
