// The announcing character. Its drawing and animations come from a character file; the format
// is described in resources/README-character.md and read by CharacterFile.cpp.
#include "platform/agent/Character.h"
#include "platform/ui/Handlers.h"
#include "platform/agent/Balloon.h"
#include "platform/agent/CharacterFile.h"
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace agent {

// Private state behind d: the loaded definition, the playing animation and frame, the queue of
// animations waiting, the last spoken text, and the balloon, which is created as this widget's
// child.
struct Character::Data {
    CharacterDef def;
    int current = -1;   // index of the animation playing, -1 at rest
    // Index into the current animation's frames; -1 at rest, together with current.
    int frame = -1;
    // Indexes into def.animations, each started in order once the current animation ends.
    QList<int> pending;
    QString spoken;
    // Speak and setBalloonVisible show the balloon only while bit 0 is set; no other bit is read
    // here.
    int balloonStyle = 1;
    QTimer frameTimer;
    Balloon* balloon = nullptr;
    bool dragging = false;
    QPoint dragOffset;

    int indexOf(const QString& name) const
    {
        // The pointer def.animation returns becomes an index by pointer subtraction from the start
        // of def.animations; an unknown name gives -1.
        const Animation* a = def.animation(name);
        return a ? int(a - def.animations.constData()) : -1;
    }
};

Character::Character(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      d(std::make_unique<Data>())
{
    setObjectName(QStringLiteral("character"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setCursor(Qt::OpenHandCursor);
    // Single-shot because each frame restarts the timer with its own duration in showFrame.
    d->frameTimer.setSingleShot(true);
    ui::connect(&d->frameTimer, &QTimer::timeout, this, &Character::tick);
    d->balloon = new Balloon(this);
}

Character::~Character() = default;

std::unique_ptr<Character> Character::load(const QString& path, QWidget* owner)
{
    CharacterDef def = readCharacterFile(path);
    std::unique_ptr<Character> c(new Character(owner));
    c->setFixedSize(def.size);
    c->setWindowTitle(def.name);
    // The definition is moved in only after its size and name have been applied to the window.
    c->d->def = std::move(def);
    return c;
}

QString Character::characterName() const { return d->def.name; }

QStringList Character::animationNames() const
{
    QStringList names;
    for (const Animation& a : d->def.animations)
        names << a.name;
    return names;
}

void Character::Show()
{
    // A character already showing does nothing, so the greeting is not replayed.
    if (isShown())
        return;
    show();
    raise();
    const int greeting = d->indexOf(QStringLiteral("Show"));
    // Without a "Show" animation, the character just appears.
    if (greeting < 0)
        return;
    if (d->current >= 0)
        d->pending.prepend(d->current);
    start(greeting);
}

void Character::Hide()
{
    // Stop comes first so no frame timer fires on the hidden window; expire hides the balloon
    // along with it.
    Stop();
    d->balloon->expire();
    hide();
}

bool Character::isShown() const { return !isHidden(); }

void Character::MoveTo(int x, int y) { move(x, y); }

bool Character::Play(const QString& animation)
{
    const int index = d->indexOf(animation);
    // An unknown name returns false and changes nothing. While one animation plays, others queue
    // at the end, e.g. Play A, Play B, Play A plays A, then B, then A again.
    if (index < 0)
        return false;
    if (d->current >= 0)
        d->pending.append(index);
    else
        start(index);
    return true;
}

void Character::Stop()
{
    d->frameTimer.stop();
    // The queue is cleared too, so Stop ends every pending animation; update repaints the resting
    // state.
    d->pending.clear();
    d->current = -1;
    d->frame = -1;
    update();
}

QString Character::currentAnimation() const
{
    return d->current >= 0 ? d->def.animations[d->current].name : QString();
}

QStringList Character::pendingAnimations() const
{
    QStringList names;
    for (int i : d->pending)
        names << d->def.animations[i].name;
    return names;
}

int Character::currentFrame() const { return d->frame; }

void Character::Speak(const QString& text)
{
    // The text is kept even when not shown, so setBalloonVisible(true) can show it later. A hidden
    // character, a blank text or a style without bit 0 hides any balloon instead.
    d->spoken = text;
    if (!isShown() || text.trimmed().isEmpty() || !(d->balloonStyle & 1)) {
        d->balloon->expire();
        return;
    }
    d->balloon->showText(text, frameGeometry(), screenArea());
}

QString Character::lastSpoken() const { return d->spoken; }
bool Character::balloonVisible() const { return d->balloon->isVisible(); }
Balloon* Character::balloon() const { return d->balloon; }
int Character::balloonStyle() const { return d->balloonStyle; }
void Character::setBalloonStyle(int style) { d->balloonStyle = style; }

void Character::setBalloonVisible(bool visible)
{
    if (visible) {
        // Showing calls showText again, so the hide timer starts over for the full time.
        if (isShown() && (d->balloonStyle & 1) && !d->spoken.trimmed().isEmpty())
            d->balloon->showText(d->spoken, frameGeometry(), screenArea());
        return;
    }
    // A balloon whose hide timer is still running is left showing until the timer expires it.
    if (!d->balloon->hideTimer().isActive())
        d->balloon->expire();
}

// The index must name an animation with at least one frame, since showFrame reads frame 0 at once.
void Character::start(int animation)
{
    d->current = animation;
    d->frame = 0;
    showFrame();
}

void Character::showFrame()
{
    // The timer runs for this frame's own duration, and tick advances when it fires.
    d->frameTimer.start(d->def.animations[d->current].frames[d->frame].durationMs);
    update();
}

void Character::tick()
{
    // A timeout arriving after Stop finds no animation and just stops the timer.
    if (d->current < 0) {
        d->frameTimer.stop();
        return;
    }
    // Next frame if there is one, else the next queued animation, else rest.
    if (++d->frame < d->def.animations[d->current].frames.size()) {
        showFrame();
    } else if (!d->pending.isEmpty()) {
        start(d->pending.takeFirst());
    } else {
        Stop();
    }
}

bool Character::frameTimerActive() const { return d->frameTimer.isActive(); }

QRect Character::screenArea() const
{
    const QScreen* s = screen();
    // Without a screen, a very large rectangle is used, so follow's clamping has no practical
    // effect.
    return s ? s->availableGeometry() : QRect(-100000, -100000, 200000, 200000);
}

void Character::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // At rest, paintCharacter is given a null frame.
    const Frame* frame = d->current >= 0 ? &d->def.animations[d->current].frames[d->frame] : nullptr;
    paintCharacter(painter, d->def, frame);
}

// The try around the whole body keeps an exception from leaving the Qt event handler, and
// ui::handlerFailed handles it; the other mouse handlers follow the same pattern.
void Character::mouseDoubleClickEvent(QMouseEvent*)
try {
    // The drag state is cleared before the signal is emitted.
    d->dragging = false;
    emit DblClick(characterName());
} catch (...) {
    ui::handlerFailed();
}

void Character::mousePressEvent(QMouseEvent* event)
try {
    if (event->button() != Qt::LeftButton)
        return;
    d->dragging = true;
    // The offset between the pointer and the window's top-left corner is kept, so the window moves
    // with the pointer without jumping.
    d->dragOffset = event->globalPosition().toPoint() - pos();
    setCursor(Qt::ClosedHandCursor);
} catch (...) {
    ui::handlerFailed();
}

void Character::mouseMoveEvent(QMouseEvent* event)
try {
    // The window moves only while the left button is held after a left press.
    if (d->dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - d->dragOffset);
} catch (...) {
    ui::handlerFailed();
}

void Character::mouseReleaseEvent(QMouseEvent*)
try {
    d->dragging = false;
    setCursor(Qt::OpenHandCursor);
} catch (...) {
    ui::handlerFailed();
}

void Character::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // Any move, whether a drag or MoveTo, places a visible balloon again beside the character.
    if (d->balloon->isVisible())
        d->balloon->follow(frameGeometry(), screenArea());
}

} // namespace agent
