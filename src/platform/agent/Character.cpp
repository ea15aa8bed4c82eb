#include "platform/agent/Character.h"
#include <QFile>
#include <QPainter>
#include <stdexcept>

namespace agent {

struct Character::Data {
    QString name;
    QStringList animations;
    QString current;
    QString spoken;
    bool balloon = false;
};

Character::Character(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), d(std::make_unique<Data>())
{
}

Character::~Character() = default;

std::unique_ptr<Character> Character::load(const QString& path, QWidget* owner)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Cannot open character file " + path).toStdString());
    std::unique_ptr<Character> c(new Character(owner));
    c->d->name = QStringLiteral("merlin");
    return c;
}

QString Character::characterName() const { return d->name; }
QStringList Character::animationNames() const { return d->animations; }
void Character::Show() { show(); }
void Character::Hide() { hide(); }
bool Character::isShown() const { return isVisible(); }
void Character::MoveTo(int x, int y) { move(x, y); }
bool Character::Play(const QString& animation) { d->current = animation; return true; }
QString Character::currentAnimation() const { return d->current; }
void Character::Speak(const QString& text) { d->spoken = text; d->balloon = true; }
QString Character::lastSpoken() const { return d->spoken; }
bool Character::balloonVisible() const { return d->balloon; }
void Character::paintEvent(QPaintEvent*) {}
void Character::mouseDoubleClickEvent(QMouseEvent*) { emit DblClick(); }
void Character::mousePressEvent(QMouseEvent*) {}
void Character::mouseMoveEvent(QMouseEvent*) {}

} // namespace agent
