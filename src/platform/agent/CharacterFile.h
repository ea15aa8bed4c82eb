#pragma once
#include <QColor>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTransform>

class QPainter;

namespace agent {

// What a character file holds: the character's drawing as named parts made of simple shapes,
// and its animations as timed frames that turn, shift, show or hide parts. The file format is
// described in resources/README-character.md.

struct Shape {
    enum class Kind { Ellipse, Rect, Polygon, Line, Star };
    Kind kind = Kind::Ellipse;
    QList<double> numbers;  // ellipse: cx cy rx ry; rect: x y w h radius; star: cx cy outer inner
    QList<QPointF> points;  // polygon and line
    QColor fill;            // invalid: not filled
    QColor stroke;          // invalid: no outline
    double width = 1.0;
    bool smooth = false;    // polygon and line: rounded through the midpoints of their edges
};

struct Part {
    QString id;
    QPointF pivot;
    int parent = -1;        // index of the part it moves with, always an earlier part
    bool hidden = false;    // hidden in the rest pose
    QList<Shape> shapes;
};

// How a frame changes one part from the rest pose.
struct PartChange {
    double rotate = 0.0;    // degrees, clockwise, about the part's pivot
    QPointF move;
    int visible = -1;       // -1 as at rest, 0 hidden, 1 shown
};

struct Frame {
    int durationMs = 100;
    QHash<int, PartChange> changes;  // by part index; parts not named stay at rest
};

struct Animation {
    QString name;
    QList<Frame> frames;
};

struct CharacterDef {
    QString name;
    QSize size;
    QList<Part> parts;
    QList<Animation> animations;

    // The animation of that name, compared without case; nullptr when there is none.
    const Animation* animation(const QString& name) const;
    int partIndex(const QString& id) const;
};

// Reads a character file; throws std::runtime_error naming the file (and line) when the file
// cannot be read or is not a well-formed character.
CharacterDef readCharacterFile(const QString& path);
CharacterDef parseCharacter(const QString& text, const QString& sourceName);

// Draws the character in the rest pose (frame == nullptr) or in the pose of one frame.
void paintCharacter(QPainter& painter, const CharacterDef& def, const Frame* frame);

} // namespace agent
