#pragma once
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace agent {

// The announcing character: a small always-on-top window that shows a drawn character,
// plays its animations by name and speaks a text in a balloon. Its look and animations come
// from a character file of our own format (see resources/merlin.acs).
class Character : public QWidget {
    Q_OBJECT
public:
    // Loads a character file; throws std::runtime_error when it cannot be read or is malformed.
    static std::unique_ptr<Character> load(const QString& path, QWidget* owner = nullptr);
    ~Character() override;

    QString characterName() const;
    QStringList animationNames() const;

    void Show();
    void Hide();
    bool isShown() const;
    void MoveTo(int x, int y);
    // Plays an animation by name (case-insensitive); an unknown name does nothing and answers false.
    bool Play(const QString& animation);
    QString currentAnimation() const;
    // Shows the text in a speech balloon beside the character for a few seconds.
    void Speak(const QString& text);
    QString lastSpoken() const;
    bool balloonVisible() const;

signals:
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Character(QWidget* owner);
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace agent
