// The announcing character: its file, animations, speech balloon and mouse handling.
#include "platform/agent/Balloon.h"
#include "platform/agent/Character.h"
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

using agent::Character;

namespace {

// Tests the animated character: loading its text file format, the errors reported for malformed
// files, and named animations that play and queue frame by frame. It also tests showing and
// hiding, the speech balloon's timing and placement, and mouse double-click and drag. Most tests
// load the program's own character file from the source tree. Others write a file to a temporary
// directory through loadText, such as smallCharacter, a 40 by 40 figure with a body, a hidden eye
// and two animations. Frames are advanced by calling tick by hand so results do not depend on
// timing, except in frameTimerPlaysByItself. Load failures arrive as std::runtime_error, which
// loadError turns into text.
const char* const smallCharacter = R"(character-file 1
name tester
size 40 40
part body pivot=20,20
  rect 10 10 20 20 fill=red
part eye parent=body hidden
  ellipse 20 15 3 3 fill=black
animation Turn
  frame 50 body.rotate=10
  frame 70 eye.show
  frame 90
animation Nudge
  frame 30 body.move=2,0
)";

QString merlinPath()
{
    // Found through an environment variable naming the source directory, so the tests can run from
    // any build directory.
    return QDir(qEnvironmentVariable("VELMOR_SOURCE_DIR")).filePath(QStringLiteral("resources/merlin.acs"));
}

// Writes the text to test.acs in the given directory, replacing any earlier file, then loads it;
// errors from the loader pass straight to the caller.
std::unique_ptr<Character> loadText(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath(QStringLiteral("test.acs"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the test file");
    f.write(text);
    f.close();
    return Character::load(path);
}

// Returns the loader's error text, or an empty string when the file loads.
QString loadError(const QTemporaryDir& dir, const QByteArray& text)
{
    try {
        loadText(dir, text);
    } catch (const std::runtime_error& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

QImage picture(Character& c)
{
    // Renders the widget to an image so that poses can be compared pixel by pixel.
    return c.grab().toImage();
}

void sendMouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButtons buttons)
{
    const QPoint global = w->mapToGlobal(local);
    // A move event carries no triggering button but keeps the held buttons; the other events name
    // the left button. Both local and global positions are filled in.
    QMouseEvent e(type, QPointF(local), QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

class TestCharacter : public QObject {
    Q_OBJECT
private slots:
    // Each row asks for an animation in some mix of letter case, and gives the name as the file
    // spells it, which currentAnimation must report.
    void loadsTheProgramsCharacter_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("named");
        QTest::newRow("announce") << "announce" << "announce";
        QTest::newRow("idle") << "IDLE1_1" << "idle1_1";
        QTest::newRow("show") << "show" << "Show";
        QTest::newRow("hide") << "Hide" << "Hide";
        QTest::newRow("greet") << "gReEt" << "Greet";
        QTest::newRow("wave") << "wave" << "Wave";
    }
    void loadsTheProgramsCharacter()
    {
        QFETCH(QString, asked);
        QFETCH(QString, named);
        auto c = Character::load(merlinPath());
        QCOMPARE(c->characterName(), QStringLiteral("merlin"));
        QVERIFY(!c->isShown());
        QVERIFY(c->animationNames().contains(named));

        const QImage rest = picture(*c);
        QVERIFY(c->Play(asked));
        QCOMPARE(c->currentAnimation(), named);
        // Some frame of the animation must change the drawing, and the end is the rest pose again.
        bool changed = false;
        // The guard caps the loop at 100 ticks, so an animation that never ends fails the test
        // instead of hanging it.
        for (int guard = 0; guard < 100 && !c->currentAnimation().isEmpty(); ++guard) {
            changed = changed || picture(*c) != rest;
            c->tick();
        }
        QVERIFY(changed);
        QCOMPARE(c->currentAnimation(), QString());
        QCOMPARE(picture(*c), rest);
    }

    void refusesBadFiles_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        const QByteArray head = "character-file 1\nname t\nsize 40 40\npart body\n  rect 0 0 10 10 fill=red\n";
        // Blank lines and # comment lines count as no content.
        QTest::newRow("empty") << QByteArray("\n# nothing\n") << "the file is empty";
        QTest::newRow("not ours") << QByteArray("GIF89a....") << "line 1: not a character file";
        QTest::newRow("version") << QByteArray("character-file 2\n") << "line 1: unsupported character file version";
        QTest::newRow("no name") << QByteArray("character-file 1\nsize 40 40\npart a\n  rect 0 0 1 1 fill=red\n") << "has no name";
        QTest::newRow("no size") << QByteArray("character-file 1\nname t\npart a\n  rect 0 0 1 1 fill=red\n") << "has no size";
        QTest::newRow("no parts") << QByteArray("character-file 1\nname t\nsize 40 40\n") << "has no parts";
        QTest::newRow("size") << QByteArray("character-file 1\nname t\nsize 0 4000\n") << "line 3: the size must be";
        QTest::newRow("shape first") << QByteArray("character-file 1\nname t\nsize 40 40\nrect 0 0 1 1 fill=red\n")
                                     << "line 4: a shape must follow the part";
        QTest::newRow("keyword") << head + "circle 1 2 3\n" << "line 6: unknown keyword \"circle\"";
        QTest::newRow("colour") << head + "  ellipse 1 2 3 4 fill=#12345\n" << "line 6: \"#12345\" is not a colour";
        QTest::newRow("number") << head + "  ellipse 1 2 x 4 fill=red\n" << "line 6: \"x\" is not a number";
        QTest::newRow("count") << head + "  ellipse 1 2 3 fill=red\n" << "line 6: ellipse needs 4 numbers";
        QTest::newRow("point") << head + "  polygon 1,2 3,4 5 fill=red\n" << "line 6: \"5\" is not a point";
        QTest::newRow("invisible") << head + "  rect 0 0 1 1\n" << "line 6: a shape needs fill= or stroke=";
        QTest::newRow("parent") << head + "part hat parent=head\n" << "line 6: parent part \"head\" is not defined";
        QTest::newRow("twice") << head + "part body\n" << "line 6: part \"body\" is defined twice";
        QTest::newRow("frame first") << head + "frame 100\n" << "line 6: a frame must follow the animation";
        QTest::newRow("part in frame") << head + "animation A\n  frame 100 armx.rotate=5\n" << "line 7: unknown part \"armx\"";
        QTest::newRow("change") << head + "animation A\n  frame 100 body.spin=5\n" << "line 7: unknown change \"body.spin=5\"";
        QTest::newRow("duration") << head + "animation A\n  frame 0\n" << "line 7: the frame duration must be";
        QTest::newRow("no frames") << head + "animation A\n" << "animation \"A\" has no frames";
        // Animation names clash regardless of case, and the error reports the second definition.
        QTest::newRow("same name") << head + "animation Wave\n frame 9\nanimation WAVE\n" << "line 8: animation \"WAVE\" is defined twice";
    }
    void refusesBadFiles()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString error = loadError(dir, text);
        // Every message starts with a fixed prefix and the file path, then carries the row's
        // detail.
        QVERIFY2(error.startsWith(QStringLiteral("Malformed character file ") + dir.filePath(QStringLiteral("test.acs"))),
                 qPrintable(error));
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    void missingFileNamesThePath()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("merlin.acs"));
        try {
            Character::load(path);
            QFAIL("a missing file must not load");
        } catch (const std::runtime_error& e) {
            // A missing file gets a different prefix, still followed by the path.
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Cannot open the character file ") + path), e.what());
        }
    }

    void unknownAnimationDoesNothing()
    {
        QTemporaryDir dir;
        auto c = loadText(dir, smallCharacter);
        // An unknown name makes Play return false and leaves the character at rest: no animation,
        // frame -1 and the timer stopped.
        QVERIFY(!c->Play(QStringLiteral("Dance")));
        QCOMPARE(c->currentAnimation(), QString());
        QCOMPARE(c->currentFrame(), -1);
        QVERIFY(!c->frameTimerActive());
        // ... also while another animation plays: nothing is queued.
        QVERIFY(c->Play(QStringLiteral("turn")));
        QVERIFY(!c->Play(QStringLiteral("Dance")));
        QCOMPARE(c->pendingAnimations(), QStringList());
    }

    void framesAdvanceThenRestAndQueueInOrder()
    {
        QTemporaryDir dir;
        auto c = loadText(dir, smallCharacter);
        const QImage rest = picture(*c);
        // Play while an animation runs queues the new one. The first starts at once at frame 0,
        // with the timer running.
        QVERIFY(c->Play(QStringLiteral("TURN")));
        QVERIFY(c->Play(QStringLiteral("nudge")));
        QCOMPARE(c->currentAnimation(), QStringLiteral("Turn"));
        QCOMPARE(c->pendingAnimations(), QStringList{QStringLiteral("Nudge")});
        QCOMPARE(c->currentFrame(), 0);
        QVERIFY(c->frameTimerActive());
        // Frame 0 turns the body by 10 degrees, so the picture differs from the rest pose.
        const QImage turned = picture(*c);
        QVERIFY(turned != rest);

        c->tick();
        QCOMPARE(c->currentFrame(), 1);
        QVERIFY(picture(*c) != turned);  // the hidden eye shows, the body is back upright
        c->tick();
        QCOMPARE(c->currentFrame(), 2);
        QCOMPARE(picture(*c), rest);     // a frame without changes is the rest pose
        // Ticking past the last frame starts the next queued animation at its first frame.
        c->tick();
        QCOMPARE(c->currentAnimation(), QStringLiteral("Nudge"));
        QCOMPARE(c->currentFrame(), 0);
        QCOMPARE(c->pendingAnimations(), QStringList());
        // Past its single frame, with nothing queued, the character returns to rest: frame -1, no
        // animation and the timer stopped.
        c->tick();
        QCOMPARE(c->currentAnimation(), QString());
        QCOMPARE(c->currentFrame(), -1);
        QVERIFY(!c->frameTimerActive());
        QCOMPARE(picture(*c), rest);
        c->tick();  // a stray tick at rest changes nothing
        QCOMPARE(c->currentFrame(), -1);
    }

    void frameTimerPlaysByItself()
    {
        QTemporaryDir dir;
        auto c = loadText(dir, smallCharacter);
        c->Play(QStringLiteral("Nudge"));
        // One frame of 30 ms; a busy machine may take far longer to deliver its tick.
        QTRY_COMPARE_WITH_TIMEOUT(c->currentAnimation(), QString(), 60000);
    }

    void showHideAndMove()
    {
        auto c = Character::load(merlinPath());
        c->Play(QStringLiteral("Wave"));  // asked for while hidden: plays after the greeting
        c->Show();
        QVERIFY(c->isShown());
        // Show starts the Show animation ahead of anything queued while the character was hidden.
        QCOMPARE(c->currentAnimation(), QStringLiteral("Show"));
        QCOMPARE(c->pendingAnimations(), QStringList{QStringLiteral("Wave")});
        c->tick();
        c->Show();  // already shown: the greeting does not start again
        // The second Show neither restarts nor queues anything; the frame reached by the tick is
        // kept.
        QCOMPARE(c->currentFrame(), 1);

        c->MoveTo(650, 450);
        QCOMPARE(c->pos(), QPoint(650, 450));
        c->Speak(QStringLiteral("You have discharge notice."));
        // Hide clears the balloon, the current and queued animations and the timer, but keeps the
        // position.
        c->Hide();
        QVERIFY(!c->isShown());
        QVERIFY(!c->balloonVisible());
        QCOMPARE(c->currentAnimation(), QString());
        QCOMPARE(c->pendingAnimations(), QStringList());
        QVERIFY(!c->frameTimerActive());
        QCOMPARE(c->pos(), QPoint(650, 450));
    }

    void speakShowsTheBalloonForAWhile()
    {
        auto c = Character::load(merlinPath());
        c->Speak(QStringLiteral("Nobody sees this."));  // hidden: no balloon
        QVERIFY(!c->balloonVisible());
        // lastSpoken records the text even when nothing is displayed.
        QCOMPARE(c->lastSpoken(), QStringLiteral("Nobody sees this."));

        c->Show();
        c->MoveTo(300, 300);
        c->Play(QStringLiteral("announce"));
        c->Speak(QStringLiteral("You have discharge notice."));
        QVERIFY(c->balloonVisible());
        QCOMPARE(c->lastSpoken(), QStringLiteral("You have discharge notice."));
        agent::Balloon* b = c->balloon();
        QCOMPARE(b->text(), QStringLiteral("You have discharge notice."));
        QVERIFY(b->hideTimer().isActive());
        // The hide delay depends on the text: at least two seconds, longer for longer text, and
        // capped at 15 seconds, as the checks below pin down.
        QCOMPARE(b->hideTimer().interval(), agent::Balloon::hideDelayMs(b->text()));
        QVERIFY(c->isShown());  // speaking does not stop the animations
        QCOMPARE(c->currentAnimation(), QStringLiteral("Show"));

        const int shortDelay = agent::Balloon::hideDelayMs(QStringLiteral("Hi"));
        const int longDelay = agent::Balloon::hideDelayMs(QString(200, QLatin1Char('x')));
        QVERIFY(shortDelay >= 2000 && shortDelay < longDelay && longDelay <= 15000);
        QCOMPARE(agent::Balloon::hideDelayMs(QString(100000, QLatin1Char('x'))), 15000);

        // expire acts as if the hide timer had fired; the spoken text is still remembered
        // afterwards.
        b->expire();
        QVERIFY(!c->balloonVisible());
        QCOMPARE(c->lastSpoken(), QStringLiteral("You have discharge notice."));
    }

    void balloonWrapsAndStaysBesideTheCharacter()
    {
        auto c = Character::load(merlinPath());
        c->Show();
        c->MoveTo(300, 300);
        agent::Balloon* b = c->balloon();
        c->Speak(QStringLiteral("Hello."));
        const QSize small = b->size();
        // With the tail below, the balloon sits above the character, its bottom edge touching the
        // character's top, and its width spans the character's horizontal centre.
        QVERIFY(b->tailBelow());
        QCOMPARE(b->geometry().bottom() + 1, c->geometry().top());
        QVERIFY(b->geometry().left() <= c->geometry().center().x() && c->geometry().center().x() <= b->geometry().right());

        const QString longText = QStringLiteral("You have discharge notice. ").repeated(8);
        c->Speak(longText);
        // Long text wraps within at most 260 pixels of width, and the balloon grows taller
        // instead.
        QVERIFY(b->width() <= 260);
        QVERIFY(b->height() > 2 * small.height());

        // Near the top of the screen the balloon goes below the character, and follows a move.
        c->MoveTo(300, 0);
        c->Speak(QStringLiteral("Hello."));
        QVERIFY(!b->tailBelow());
        QCOMPARE(b->geometry().top(), c->geometry().bottom() + 1);
        // Moving the character carries the balloon with it.
        c->MoveTo(320, 0);
        QCOMPARE(b->geometry().top(), c->geometry().bottom() + 1);
        QVERIFY(b->geometry().left() <= c->geometry().center().x() && c->geometry().center().x() <= b->geometry().right());
    }

    void doubleClickAsksForTheCommand()
    {
        auto c = Character::load(merlinPath());
        c->Show();
        c->MoveTo(100, 100);
        QSignalSpy spy(c.get(), &Character::DblClick);
        // A double-click fires DblClick once and must not move the character as a drag would.
        QTest::mouseDClick(c.get(), Qt::LeftButton, Qt::NoModifier, QPoint(70, 90));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(c->pos(), QPoint(100, 100));
    }

    void dragsWithTheMouse()
    {
        auto c = Character::load(merlinPath());
        c->Show();
        c->MoveTo(200, 200);
        // A press at (60,80) and a move to (95,105) drag by (35,25), taking the character from
        // (200,200) to (235,225).
        sendMouse(c.get(), QEvent::MouseButtonPress, QPoint(60, 80), Qt::LeftButton);
        sendMouse(c.get(), QEvent::MouseMove, QPoint(95, 105), Qt::LeftButton);
        QCOMPARE(c->pos(), QPoint(235, 225));
        sendMouse(c.get(), QEvent::MouseButtonRelease, QPoint(60, 80), Qt::NoButton);
        sendMouse(c.get(), QEvent::MouseMove, QPoint(10, 10), Qt::NoButton);  // released: stays put
        QCOMPARE(c->pos(), QPoint(235, 225));
    }
};

QTEST_MAIN(TestCharacter)
#include "tst_character.moc"
