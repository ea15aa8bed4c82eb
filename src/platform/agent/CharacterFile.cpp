// Reading and drawing character files. The format is described in resources/README-character.md;
// in short:
//
//   character-file 1
//   name merlin
//   size 140 180
//   part head pivot=70,60 parent=body hidden
//     ellipse 70 58 15 16 fill=#f5cba7 stroke=#c48b66 width=1
//     rect 40 100 60 6 2 fill=gold
//     polygon 50,76 90,76 104,170 36,170 fill=#3f51b5 smooth
//     line 61,56 64,58 67,56 stroke=#333 width=1.5
//     star 60 130 5 2 fill=#ffd54f
//   animation Wave
//     frame 120 arm-right.rotate=-110 mouth.hide mouth-open.show hat.move=0,-3
//
// Parts are drawn in file order; each frame lists its changes from the rest pose.
#include "platform/agent/CharacterFile.h"
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace agent {

namespace {

// readCharacterFile refuses any file larger than this, 1,048,576 bytes, before reading it in.
constexpr qint64 maxFileBytes = 1024 * 1024;
// A frame may last from 1 ms up to one minute; readFrame rejects anything outside that range.
constexpr int maxFrameMs = 60000;
// Each side given by "size" must lie between minSide and maxSide inclusive, so "size 140 180"
// passes while "size 8 180" or "size 2000 180" fails.
constexpr int minSide = 16;
constexpr int maxSide = 1024;

// One shared pattern for part and animation names, built on first use: the whole token must be
// letters, digits, '-' or '_', so a name can never hold the '.' that readFrame uses to split
// "part.change".
const QRegularExpression& idPattern()
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return re;
}

// A single pass over the lines that builds m_def as it goes. m_line feeds the error messages, and
// m_inAnimation decides whether the next shape or frame line is allowed. Any problem throws at
// once through fail.
class Parser {
public:
    Parser(const QString& sourceName) : m_source(sourceName) {}

    CharacterDef parse(const QString& text)
    {
        // Splitting on '\n' alone is enough for files with CRLF endings, because trimmed() below
        // drops the trailing '\r'.
        const QStringList lines = text.split(QLatin1Char('\n'));
        bool headerSeen = false;
        for (int i = 0; i < lines.size(); ++i) {
            // Line numbers count from 1, as an editor shows them, so messages point to the right
            // line.
            m_line = i + 1;
            const QString line = lines[i].trimmed();
            // Blank lines and lines starting with '#' are skipped everywhere, even before the
            // header.
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            // The line is not empty here, so the split yields at least one token and first() is
            // safe.
            const QStringList tokens = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            const QString keyword = tokens.first();
            // The first line that is neither blank nor a comment must be exactly "character-file
            // 1". Any other keyword or version there stops the parse.
            if (!headerSeen) {
                if (keyword != QLatin1String("character-file"))
                    fail(QStringLiteral("not a character file (it must begin with \"character-file 1\")"));
                if (tokens.size() != 2 || tokens[1] != QLatin1String("1"))
                    fail(QStringLiteral("unsupported character file version"));
                headerSeen = true;
                continue;
            }
            // After the header, keywords may come in any order. Shapes attach to the latest part,
            // and frames attach to the latest animation.
            if (keyword == QLatin1String("name"))
                readName(line);
            else if (keyword == QLatin1String("size"))
                readSize(tokens);
            else if (keyword == QLatin1String("part"))
                readPart(tokens);
            else if (keyword == QLatin1String("animation"))
                readAnimation(tokens);
            else if (keyword == QLatin1String("frame"))
                readFrame(tokens);
            else if (isShapeKeyword(keyword))
                readShape(tokens);
            else
                fail(QStringLiteral("unknown keyword \"%1\"").arg(keyword));
        }
        // Resetting the line number makes the checks below report only the file name, since they
        // concern the whole file.
        m_line = 0;
        if (!headerSeen)
            fail(QStringLiteral("the file is empty"));
        // A default QSize is invalid, so a file with no "size" line fails here. A file with no
        // animations passes, but every animation it declares needs at least one frame.
        if (m_def.name.isEmpty())
            fail(QStringLiteral("the character has no name"));
        if (!m_def.size.isValid())
            fail(QStringLiteral("the character has no size"));
        if (m_def.parts.isEmpty())
            fail(QStringLiteral("the character has no parts to draw"));
        for (const Animation& a : std::as_const(m_def.animations))
            if (a.frames.isEmpty())
                fail(QStringLiteral("animation \"%1\" has no frames").arg(a.name));
        return m_def;
    }

private:
    // Builds "Malformed character file <source>, line N: <problem>", or leaves out the line part
    // when m_line is 0, and throws it. Because it never returns, callers go on without checking.
    [[noreturn]] void fail(const QString& problem) const
    {
        const QString where = m_line > 0 ? QStringLiteral("%1, line %2: ").arg(m_source).arg(m_line)
                                         : QStringLiteral("%1: ").arg(m_source);
        throw std::runtime_error(("Malformed character file " + where + problem).toStdString());
    }

    static bool isShapeKeyword(const QString& k)
    {
        return k == QLatin1String("ellipse") || k == QLatin1String("rect") || k == QLatin1String("polygon")
            || k == QLatin1String("line") || k == QLatin1String("star");
    }

    double number(const QString& token) const
    {
        bool ok = false;
        const double v = token.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            fail(QStringLiteral("\"%1\" is not a number").arg(token));
        return v;
    }

    // Needs exactly one comma: "70,60" gives (70, 60), while "70" or "1,2,3" fails.
    QPointF point(const QString& token) const
    {
        const QStringList xy = token.split(QLatin1Char(','));
        if (xy.size() != 2)
            fail(QStringLiteral("\"%1\" is not a point (x,y)").arg(token));
        return {number(xy[0]), number(xy[1])};
    }

    // QColor::fromString takes colour names such as "gold" as well as hex forms such as "#3f51b5".
    QColor color(const QString& token) const
    {
        const QColor c = QColor::fromString(token);
        if (!c.isValid())
            fail(QStringLiteral("\"%1\" is not a colour").arg(token));
        return c;
    }

    // Takes everything after the four letters of "name" on the trimmed line, so a name may contain
    // spaces. For example, "name  merlin the wise" gives "merlin the wise". A second "name" line
    // replaces the first.
    void readName(const QString& line)
    {
        const QString name = line.mid(4).trimmed();
        if (name.isEmpty())
            fail(QStringLiteral("the name is missing"));
        m_def.name = name;
    }

    // toInt rejects fractions, so "size 140.5 180" fails.
    void readSize(const QStringList& t)
    {
        if (t.size() != 3)
            fail(QStringLiteral("size needs a width and a height"));
        bool okW = false, okH = false;
        const int w = t[1].toInt(&okW), h = t[2].toInt(&okH);
        if (!okW || !okH || w < minSide || h < minSide || w > maxSide || h > maxSide)
            fail(QStringLiteral("the size must be two whole numbers from %1 to %2").arg(minSide).arg(maxSide));
        m_def.size = QSize(w, h);
    }

    // Part ids are compared with case, through partIndex. A parent must already be defined, so a
    // parent's index is always lower than its child's; paintCharacter relies on this to compose
    // transforms in one forward pass.
    void readPart(const QStringList& t)
    {
        if (t.size() < 2 || !idPattern().match(t[1]).hasMatch())
            fail(QStringLiteral("a part needs a name of letters, digits, '-' or '_'"));
        if (m_def.partIndex(t[1]) >= 0)
            fail(QStringLiteral("part \"%1\" is defined twice").arg(t[1]));
        Part p;
        p.id = t[1];
        for (int i = 2; i < t.size(); ++i) {
            const QString& a = t[i];
            if (a == QLatin1String("hidden")) {
                p.hidden = true;
            } else if (a.startsWith(QLatin1String("pivot="))) {
                p.pivot = point(a.mid(6));
            } else if (a.startsWith(QLatin1String("parent="))) {
                // The lookup only sees parts appended so far, so a part cannot be its own parent,
                // and no cycle can form.
                p.parent = m_def.partIndex(a.mid(7));
                if (p.parent < 0)
                    fail(QStringLiteral("parent part \"%1\" is not defined before this part").arg(a.mid(7)));
            } else {
                fail(QStringLiteral("unknown part attribute \"%1\"").arg(a));
            }
        }
        // Starting a part closes any open animation, so the shape lines that follow belong to this
        // part again.
        m_def.parts.append(p);
        m_inAnimation = false;
    }

    // Tokens containing '=' are attributes, and bare tokens are coordinates. The coordinates are
    // counted and converted only after the loop, once the kind is known. If an attribute repeats,
    // the later one wins.
    void readShape(const QStringList& t)
    {
        // Once an "animation" line has appeared, shapes are refused until the next "part" line,
        // even though earlier parts exist.
        if (m_inAnimation || m_def.parts.isEmpty())
            fail(QStringLiteral("a shape must follow the part it belongs to"));
        const QString& k = t[0];
        Shape s;
        QStringList coords;
        for (int i = 1; i < t.size(); ++i) {
            const QString& a = t[i];
            if (a.startsWith(QLatin1String("fill=")))
                s.fill = color(a.mid(5));
            else if (a.startsWith(QLatin1String("stroke=")))
                s.stroke = color(a.mid(7));
            else if (a.startsWith(QLatin1String("width="))) {
                // Zero and negative widths are refused. When no width is given, it stays at 1.0.
                s.width = number(a.mid(6));
                if (s.width <= 0)
                    fail(QStringLiteral("the line width must be above 0"));
            } else if (a == QLatin1String("smooth"))
                s.smooth = true;
            else if (a.contains(QLatin1Char('=')))
                fail(QStringLiteral("unknown shape attribute \"%1\"").arg(a));
            else
                coords << a;
        }
        // The count is checked before any token is converted, so a shape with the wrong number of
        // coordinates reports the count rather than a bad number.
        auto numbers = [&](int least, int most) {
            if (coords.size() < least || coords.size() > most)
                fail(least == most ? QStringLiteral("%1 needs %2 numbers").arg(k).arg(least)
                                   : QStringLiteral("%1 needs %2 to %3 numbers").arg(k).arg(least).arg(most));
            for (const QString& c : std::as_const(coords))
                s.numbers << number(c);
        };
        // Polygons and lines have a minimum number of points but no maximum.
        auto points = [&](int least) {
            if (coords.size() < least)
                fail(QStringLiteral("%1 needs at least %2 points").arg(k).arg(least));
            for (const QString& c : std::as_const(coords))
                s.points << point(c);
        };
        if (k == QLatin1String("ellipse")) {
            s.kind = Shape::Kind::Ellipse;
            numbers(4, 4);
        } else if (k == QLatin1String("rect")) {
            s.kind = Shape::Kind::Rect;
            numbers(4, 5);
            // A missing corner radius becomes 0, giving square corners: "rect 40 100 60 6" stores
            // 40, 100, 60, 6, 0.
            if (s.numbers.size() == 4)
                s.numbers << 0.0;
        } else if (k == QLatin1String("star")) {
            s.kind = Shape::Kind::Star;
            numbers(3, 4);
            // A missing inner radius becomes 0.45 of the outer one: "star 60 130 5" stores an
            // inner radius of 2.25.
            if (s.numbers.size() == 3)
                s.numbers << s.numbers[2] * 0.45;
        } else if (k == QLatin1String("polygon")) {
            s.kind = Shape::Kind::Polygon;
            points(3);
        } else {
            // isShapeKeyword lets only five keywords reach readShape, so this branch is always
            // "line".
            s.kind = Shape::Kind::Line;
            points(2);
        }
        if (s.smooth && s.kind != Shape::Kind::Polygon && s.kind != Shape::Kind::Line)
            fail(QStringLiteral("only polygons and lines can be smooth"));
        // Every shape must draw something. A line may only be stroked, because an open polyline
        // has no inside to fill.
        if (!s.fill.isValid() && !s.stroke.isValid())
            fail(QStringLiteral("a shape needs fill= or stroke="));
        if (s.kind == Shape::Kind::Line && s.fill.isValid())
            fail(QStringLiteral("a line has no fill"));
        m_def.parts.last().shapes.append(s);
    }

    // Duplicate animations are found through animation(), which ignores case, so "Wave" and "wave"
    // clash. Part ids, by contrast, differ by case.
    void readAnimation(const QStringList& t)
    {
        if (t.size() != 2 || !idPattern().match(t[1]).hasMatch())
            fail(QStringLiteral("an animation needs one name of letters, digits, '-' or '_'"));
        if (m_def.animation(t[1]))
            fail(QStringLiteral("animation \"%1\" is defined twice").arg(t[1]));
        m_def.animations.append(Animation{t[1], {}});
        m_inAnimation = true;
    }

    // Each change token has the form id.change. A frame may name only parts defined earlier in the
    // file, and a token that names no change, such as "arm", fails.
    void readFrame(const QStringList& t)
    {
        if (!m_inAnimation)
            fail(QStringLiteral("a frame must follow the animation it belongs to"));
        if (t.size() < 2)
            fail(QStringLiteral("a frame needs its duration in milliseconds"));
        Frame f;
        bool ok = false;
        f.durationMs = t[1].toInt(&ok);
        if (!ok || f.durationMs < 1 || f.durationMs > maxFrameMs)
            fail(QStringLiteral("the frame duration must be whole milliseconds from 1 to %1").arg(maxFrameMs));
        for (int i = 2; i < t.size(); ++i) {
            const QString& c = t[i];
            // Ids cannot contain '.', so the first dot always separates the id from the change.
            // "hat.move=0,-3" gives the id "hat" and the change "move=0,-3". A dot at position 0
            // or no dot at all fails.
            const int dot = c.indexOf(QLatin1Char('.'));
            if (dot <= 0)
                fail(QStringLiteral("\"%1\" is not a change (part.rotate=, part.move=, part.show, part.hide)").arg(c));
            const QString id = c.left(dot);
            const int part = m_def.partIndex(id);
            if (part < 0)
                fail(QStringLiteral("unknown part \"%1\"").arg(id));
            // operator[] creates the entry on first use. Several tokens for the same part in one
            // frame merge into one PartChange, and a repeated field takes its last value.
            PartChange& change = f.changes[part];
            const QString what = c.mid(dot + 1);
            if (what.startsWith(QLatin1String("rotate=")))
                change.rotate = number(what.mid(7));
            else if (what.startsWith(QLatin1String("move=")))
                change.move = point(what.mid(5));
            else if (what == QLatin1String("show"))
                change.visible = 1;
            else if (what == QLatin1String("hide"))
                change.visible = 0;
            else
                fail(QStringLiteral("unknown change \"%1\"").arg(c));
        }
        // m_inAnimation was checked above, so at least one animation exists to take the frame.
        m_def.animations.last().frames.append(f);
    }

    QString m_source;
    int m_line = 0;
    bool m_inAnimation = false;
    CharacterDef m_def;
};

// A closed or open outline through the given points, rounded through the midpoints of its edges.
QPainterPath smoothPath(const QList<QPointF>& p, bool closed)
{
    QPainterPath path;
    const qsizetype n = p.size();
    // Indices wrap modulo n, so in a closed outline the last edge's midpoint lies between the last
    // point and p[0].
    auto mid = [&](qsizetype a, qsizetype b) { return (p[a % n] + p[b % n]) / 2.0; };
    // Each vertex becomes the control point of a curve from one edge midpoint to the next, so
    // corners are rounded and the vertices themselves lie off the path. For a triangle p0, p1, p2,
    // the path runs mid(0,1) → via p1 → mid(1,2) → via p2 → mid(2,0) → via p0 → mid(0,1).
    if (closed) {
        path.moveTo(mid(0, 1));
        for (qsizetype i = 1; i <= n; ++i)
            path.quadTo(p[i % n], mid(i, i + 1));
        path.closeSubpath();
    } else {
        // An open path keeps both of its end points. With only two points the loop does not run,
        // and the result is a straight line.
        path.moveTo(p[0]);
        for (qsizetype i = 1; i + 1 < n; ++i)
            path.quadTo(p[i], mid(i, i + 1));
        path.lineTo(p[n - 1]);
    }
    return path;
}

QPolygonF starPolygon(double cx, double cy, double outer, double inner)
{
    QPolygonF star;
    // Builds ten vertices 36° (π/5) apart, alternating outer and inner radius. Vertex 0 sits at
    // −90°, which with y pointing down is straight above the centre: (cx, cy − outer).
    for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? outer : inner;
        star << QPointF(cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    return star;
}

// Parsing guarantees the numbers each kind reads here: four for an ellipse, five for a rect and
// four for a star. An invalid colour switches off the pen or the brush.
void paintShape(QPainter& painter, const Shape& s)
{
    // Round caps and joins keep thick strokes and sharp corners from showing square ends.
    painter.setPen(s.stroke.isValid() ? QPen(s.stroke, s.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : QPen(Qt::NoPen));
    painter.setBrush(s.fill.isValid() ? QBrush(s.fill) : QBrush(Qt::NoBrush));
    const QList<double>& n = s.numbers;
    switch (s.kind) {
    case Shape::Kind::Ellipse:
        painter.drawEllipse(QPointF(n[0], n[1]), n[2], n[3]);
        break;
    case Shape::Kind::Rect:
        painter.drawRoundedRect(QRectF(n[0], n[1], n[2], n[3]), n[4], n[4]);
        break;
    case Shape::Kind::Star:
        painter.drawPolygon(starPolygon(n[0], n[1], n[2], n[3]));
        break;
    case Shape::Kind::Polygon:
        if (s.smooth)
            painter.drawPath(smoothPath(s.points, true));
        else
            painter.drawPolygon(QPolygonF(s.points));
        break;
    case Shape::Kind::Line:
        if (s.smooth)
            painter.drawPath(smoothPath(s.points, false));
        else
            painter.drawPolyline(QPolygonF(s.points));
        break;
    }
}

} // namespace

const Animation* CharacterDef::animation(const QString& name) const
{
    // The first match wins. The parser never lets two animations differ only by case.
    for (const Animation& a : animations)
        if (a.name.compare(name, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

int CharacterDef::partIndex(const QString& id) const
{
    // Compares with case and returns -1 when no part has that id.
    for (int i = 0; i < parts.size(); ++i)
        if (parts[i].id == id)
            return i;
    return -1;
}

CharacterDef parseCharacter(const QString& text, const QString& sourceName)
{
    // A new Parser for each call, so no state carries over from one text to the next.
    return Parser(sourceName).parse(text);
}

CharacterDef readCharacterFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Cannot open the character file %1: %2").arg(path, file.errorString()).toStdString());
    // The size is checked after the file opens but before it is read, so an oversized file is
    // never loaded into memory.
    if (file.size() > maxFileBytes)
        throw std::runtime_error(QStringLiteral("The character file %1 is too large").arg(path).toStdString());
    // The bytes are decoded as UTF-8, and the path doubles as the name in error messages.
    return parseCharacter(QString::fromUtf8(file.readAll()), path);
}

void paintCharacter(QPainter& painter, const CharacterDef& def, const Frame* frame)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QTransform base = painter.worldTransform();
    // One transform and one visibility flag per part. They are filled in file order, which the
    // parser guarantees puts every parent before its children.
    QList<QTransform> transforms(def.parts.size());
    QList<bool> visible(def.parts.size());
    for (int i = 0; i < def.parts.size(); ++i) {
        const Part& part = def.parts[i];
        // A part the frame does not name, or any part at rest, gets the default change: no
        // rotation, no move, and visible -1.
        const PartChange change = frame ? frame->changes.value(i) : PartChange{};
        QTransform own;
        // Turns about the pivot by moving it to the origin, rotating, and moving it back. The
        // shift is applied after the rotation. For example, with pivot (70,60), rotate=90 and
        // move=0,-3, the point (80,60) goes first to (70,70) and then to (70,67).
        own.translate(part.pivot.x(), part.pivot.y()).rotate(change.rotate).translate(-part.pivot.x(), -part.pivot.y());
        own *= QTransform::fromTranslate(change.move.x(), change.move.y());
        // A visible value of -1 keeps the part's rest state, while 0 or 1 overrides it for this
        // frame.
        const bool shown = change.visible < 0 ? !part.hidden : change.visible == 1;
        // The child's own change comes first, then the parent's whole transform, so a child
        // follows its parent's turns and shifts down through every ancestor.
        transforms[i] = part.parent >= 0 ? own * transforms[part.parent] : own;
        // A hidden parent hides its children as well, even when the frame shows them.
        visible[i] = shown && (part.parent < 0 || visible[part.parent]);
        if (!visible[i])
            continue;
        // The painter's incoming transform is applied last, so the part transforms work in the
        // character's own coordinates.
        painter.setWorldTransform(transforms[i] * base);
        for (const Shape& s : part.shapes)
            paintShape(painter, s);
    }
    // Restores the painter's antialiasing and transform to what the caller had.
    painter.restore();
}

} // namespace agent
