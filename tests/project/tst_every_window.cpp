// Rules that hold for every window of the program, checked over all of them: the controls of a
// tab page lie wholly inside the page (none is cut by its lower or right edge); no visible
// caption shows a lone "&" (an access key whose label names no control); the text of every
// label, check box, option button, button and frame shows whole, neither cut by its own size or a
// container's edge nor covered by another control; a list shows its items whole; and a box the
// program fills shows a long text from its first character. A box the user types into shows a
// line of its text whole, and typing keeps its length whatever key handler the window gives it.
// Every grid shows its headings and cells whole, a heading measured by what its header draws
// (blanks before it included), never by the measure the windows use to widen their columns: a
// test that measured with the windows' own measure agreed with it when both were wrong. A box the
// program fills shows what it is filled with whole, and no button lies over a frame it is not in.
// Besides each window as it opens, the list holds windows as they show a patient's records (the
// posted charges, the results, a clinical summary, the consultations), so that the texts the
// program puts in them are measured too. The windows are measured in the fonts the program shows
// them in on a desktop (the metric-compatible fonts its font names resolve to).
#include "platform/program/ProgramWindows.h"
#include "shell/frmMain.h"
#include "platform/ui/CaptionButton.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Twips.h"
#include "support/Fixture.h"
#include "support/GridText.h"
#include "support/ProgramWindows.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QPointer>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <typeindex>

using namespace testing;

namespace {

// Whether the control shows when its window does: no ancestor up to the window is hidden
// (the pages of a tab control count as shown, whichever page is chosen).
bool shown(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
        if (p->isHidden() && !qobject_cast<const QStackedWidget*>(p->parentWidget()))
            return false;
    }
    return true;
}

// Whether some of the control lies within its window and each of its containers: one laid out
// wholly beyond an edge is never seen.
bool onScreen(const QWidget* w, const QWidget* window)
{
    QRect seen(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        seen &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
        if (p == window)
            break;
    }
    return !seen.isEmpty();
}

// The margin a line edit keeps on each side of its text, inside its contents.
constexpr int kLineEditMargin = 2;

// The inside of a line edit, where it draws its text: its contents as its style lays them out
// within its frame, less its text margins.
QRect lineEditInside(const QLineEdit* box)
{
    QStyleOptionFrame panel;
    panel.initFrom(box);
    panel.rect = box->rect();
    panel.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, box) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    panel.features = box->hasFrame() ? QStyleOptionFrame::None : QStyleOptionFrame::Flat;
    return box->style()->subElementRect(QStyle::SE_LineEditContents, &panel, box).marginsRemoved(box->textMargins());
}

// Whether `text` shows an "&" as itself: one that is not doubled.
bool loneAmpersand(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        if (i + 1 < text.size() && text.at(i + 1) == u'&')
            ++i;
        else
            return true;
    }
    return false;
}

// Chooses page `index` of `tabs`, and every page that holds the tab control, so that each lays
// out its page as the user sees it.
void showPage(QTabWidget* tabs, int index)
{
    for (QWidget* w = tabs; w; w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (auto* outer = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
            outer->setCurrentWidget(w);
    }
    tabs->setCurrentIndex(index);
    QCoreApplication::processEvents();
}

// The controls shown on a page: its children, and those of the panels (classes named ...Page)
// that fill it.
QList<QWidget*> controlsOf(QWidget* page)
{
    QList<QWidget*> controls;
    for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isHidden() || child->isWindow() || child->size().isEmpty())
            continue;
        if (std::string_view(child->metaObject()->className()).ends_with("Page"))
            controls << controlsOf(child);
        else
            controls << child;
    }
    return controls;
}

// The width a one-line caption takes as its label draws it: the blanks on the side it is
// aligned to are drawn and push its letters away from that side, those on the other side show
// nothing; a centred caption's letters lie off its middle by half the difference of the two.
int captionWidth(const QLabel* label, const QString& text)
{
    const QString letters = text.trimmed();
    if (letters.isEmpty())
        return 0;
    const QFontMetrics& m = label->fontMetrics();
    const qsizetype at = text.indexOf(letters);
    const int lead = m.horizontalAdvance(text.left(at));
    const int trail = m.horizontalAdvance(text.mid(at + letters.size()));
    const int core = m.horizontalAdvance(letters);
    const Qt::Alignment side = QStyle::visualAlignment(label->layoutDirection(), label->alignment()) & Qt::AlignHorizontal_Mask;
    if (side & Qt::AlignRight)
        return core + trail;
    if (side & Qt::AlignHCenter)
        return core + std::abs(lead - trail);
    return lead + core;
}

// The part of a line of text in `line` that its letters fill: from the top of the line down to
// the base line (below it only the tails of a few letters reach).
QRect glyphs(const QRect& line, const QFontMetrics& metrics)
{
    return QRect(line.left(), line.top(), line.width(), std::max(1, line.height() - metrics.height() + metrics.ascent()));
}

// Where a control draws its text, in its own coordinates (an empty rectangle for a control that
// shows none): a label's aligned in its contents, a check box's or option button's beside its
// mark, a button's centred, a frame's title at its top.
QRect textRect(QWidget* w)
{
    const auto noMarks = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))).trimmed(); };
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().trimmed().isEmpty() || !label->pixmap().isNull() || label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return {};
        const QString text = label->buddy() ? noMarks(label->text()) : label->text().trimmed();
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        if (label->wordWrap()) {
            const QRect lines = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text);
            return glyphs(QStyle::alignedRect(label->layoutDirection(), label->alignment(), lines.size(), room), label->fontMetrics());
        }
        // Aligned as drawn, blanks included; the letters lie between the leading and trailing blanks.
        const QString drawn = label->buddy() ? QString(label->text()).remove(QRegularExpression(QStringLiteral("&(?!&)"))) : label->text();
        const QFontMetrics& m = label->fontMetrics();
        const QRect line = QStyle::alignedRect(label->layoutDirection(), label->alignment(), QSize(m.horizontalAdvance(drawn), m.height()), room);
        const qsizetype lead = drawn.size() - QString(drawn).remove(QRegularExpression(QStringLiteral("^\\s+"))).size();
        const int left = line.left() + m.horizontalAdvance(drawn.left(lead));
        return glyphs(QRect(left, line.top(), m.horizontalAdvance(text), line.height()), m);
    }
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        auto* button = static_cast<QAbstractButton*>(w);
        if (noMarks(button->text()).isEmpty())
            return {};
        QStyleOptionButton option;
        option.initFrom(button);
        const bool check = qobject_cast<QCheckBox*>(w);
        const QRect contents = button->style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                                               &option, button);
        const QSize need(button->fontMetrics().horizontalAdvance(noMarks(button->text())) + 4, button->fontMetrics().height());
        return glyphs(QStyle::alignedRect(button->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, need, contents), button->fontMetrics());
    }
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        if (noMarks(button->text()).isEmpty())
            return {};
        const QSize need(button->fontMetrics().horizontalAdvance(noMarks(button->text())) + 6, button->fontMetrics().height());
        return glyphs(QStyle::alignedRect(button->layoutDirection(), Qt::AlignCenter, need, button->rect()), button->fontMetrics());
    }
    if (auto* frame = qobject_cast<QGroupBox*>(w)) {
        if (noMarks(frame->title()).isEmpty())
            return {};
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        option.textAlignment = frame->alignment();
        const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
        const QSize need(frame->fontMetrics().horizontalAdvance(noMarks(frame->title())), frame->fontMetrics().height());
        return glyphs(QStyle::alignedRect(frame->layoutDirection(), Qt::AlignCenter, need, title), frame->fontMetrics());
    }
    return {};
}

// Whether a control lies inside a list, a grid or a tab bar, which draw their own parts.
bool insideAView(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QComboBox*>(p))
            return true;
    return false;
}

// A control that hides a text it lies over or under: one that takes input or shows a list, with
// a box of its own (a frame, a caption or a plain panel behind captions does not).
bool hidesText(const QWidget* w)
{
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w)
           || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// Whether the control is on the chosen page of every tab control that holds it.
bool onChosenPages(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
        auto* stack = qobject_cast<const QStackedWidget*>(p->parentWidget());
        if (stack && stack->currentWidget() != p)
            return false;
    }
    return true;
}

// What cuts or covers the text of control `w`: its own size, the edge of a container or of the
// window, or a control beside it (one drawn above it, or one beneath it that draws over what
// lies there). Empty when the text shows whole.
QStringList textFaults(QWidget* w, const QWidget* window)
{
    QStringList faults;
    const QRect text = textRect(w);
    if (text.isEmpty())
        return faults;
    const QString name = QStringLiteral("%1 \"%2\"").arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                                                        : w->objectName(),
                                                         qobject_cast<QGroupBox*>(w) ? static_cast<QGroupBox*>(w)->title()
                                                         : qobject_cast<QLabel*>(w)  ? static_cast<QLabel*>(w)->text()
                                                                                     : static_cast<QAbstractButton*>(w)->text());
    if (!w->rect().contains(text))
        faults << QStringLiteral("%1 needs %2x%3, has %4x%5").arg(name).arg(text.width()).arg(text.height()).arg(w->width()).arg(w->height());
    // The containers' edges, the window's included: a button's whole box, another control's text.
    const QRect drawn = qobject_cast<QAbstractButton*>(w) ? w->rect() : text;
    const QRect onWindow(w->mapTo(window, drawn.topLeft()), drawn.size());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        const QRect area(p->mapTo(window, QPoint(0, 0)), p->size());
        // One laid wholly beyond an edge is never seen.
        if (!area.intersects(onWindow))
            return {};
        if (!area.contains(onWindow) && !qobject_cast<const QStackedWidget*>(p)) {
            faults << QStringLiteral("%1 is cut by the edge of %2").arg(name, p->objectName());
            break;
        }
        if (p == window)
            break;
    }
    // The controls beside it that hide text, above it or beneath it: the words of a caption that
    // leaves room for a control between them (several blanks) count apart.
    QWidget* parent = w->parentWidget();
    QList<QRect> words;
    if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap()) {
        const QString shown = label->text().trimmed();
        static const QRegularExpression room(QStringLiteral("\\s{2,}"));
        qsizetype from = 0;
        for (const QString& part : shown.split(room)) {
            const qsizetype at = shown.indexOf(part, from);
            const int left = text.left() + label->fontMetrics().horizontalAdvance(shown.left(at));
            words << QRect(left, text.top(), label->fontMetrics().horizontalAdvance(part), text.height());
            from = at + part.size();
        }
    } else {
        words << text;
    }
    const auto drawnPart = [](QWidget* s) {
        // A check box or option button draws only its mark and its caption.
        if (qobject_cast<QCheckBox*>(s) || qobject_cast<QRadioButton*>(s)) {
            const QRect caption = textRect(s);
            return QRect(s->pos(), QSize(caption.isEmpty() ? s->width() : caption.right() + 1, s->height()));
        }
        return s->geometry();
    };
    bool above = false;
    for (QObject* o : parent->children()) {
        auto* sibling = qobject_cast<QWidget*>(o);
        if (sibling == w)
            above = true;
        if (!sibling || sibling == w || sibling->isHidden() || sibling->isWindow() || sibling->size().isEmpty() || !hidesText(sibling))
            continue;
        for (const QRect& word : std::as_const(words)) {
            const QRect inParent(w->mapToParent(word.topLeft()), word.size());
            // A control laid wholly under another one is out of sight, not covered in part.
            if (above && sibling->geometry().contains(QRect(w->pos(), w->size())))
                return {};
            if (drawnPart(sibling).intersects(inParent)) {
                faults << QStringLiteral("%1 is covered by %2").arg(name, sibling->objectName());
                break;
            }
        }
    }
    // A frame's title under its own controls.
    if (qobject_cast<QGroupBox*>(w)) {
        for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isHidden() && !child->isWindow() && hidesText(child) && child->geometry().intersects(text))
                faults << QStringLiteral("%1 is covered by %2").arg(name, child->objectName());
    }
    return faults;
}

// The font families the windows name, and the installed family each shows in on a desktop
// (fonts-liberation, fonts-dejavu): the measures below hold only in those.
const QList<std::pair<const char*, const char*>> kNamedFonts{
    {"Arial", "Liberation Sans"},         {"MS Sans Serif", "Liberation Sans"}, {"Tahoma", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"}, {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
    {"Verdana", "DejaVu Sans"}};

// The family a font named `family` is shown in, as the windows make it (through ui::font) and
// as a window that names it directly gets it.
QStringList shownFamilies(const char* family)
{
    const QString name = QString::fromLatin1(family);
    QFont direct(name);
    direct.setPointSizeF(9);
    return {QFontInfo(ui::font(name, 9)).family(), QFontInfo(direct).family()};
}

// Makes the installed fonts the ones the windows' font names resolve to, as they do on a
// desktop: where the platform's font database lacks them (an off-screen platform without the
// system's font configuration), their files are loaded and the names mapped to them.
void useTheDesktopFonts()
{
    bool missing = false;
    for (const auto& [named, installed] : kNamedFonts)
        for (const QString& shown : shownFamilies(named))
            missing = missing || shown != QLatin1String(installed);
    if (!missing)
        return;
    for (const char* folder : {"/usr/share/fonts/truetype/liberation", "/usr/share/fonts/truetype/dejavu"})
        for (const QString& file : QDir(QString::fromLatin1(folder)).entryList({QStringLiteral("*.ttf")}, QDir::Files))
            QFontDatabase::addApplicationFont(QDir(QString::fromLatin1(folder)).filePath(file));
    for (const auto& [named, installed] : kNamedFonts)
        QFont::insertSubstitution(QString::fromLatin1(named), QString::fromLatin1(installed));
}

} // namespace

class TestEveryWindow : public QObject {
    Q_OBJECT

    SharedProgram f;
    std::vector<std::unique_ptr<QWidget>> keep;
    QWidget* window = nullptr;
    // The rows of a test function share a signed-in program; a row whose window the sign-in had
    // loaded already, or that shows a patient's records (its name says more than the window's),
    // leaves it changed, as does each row of a function that is not about one window.
    QByteArray m_function;

    void open(const QString& name)
    {
        f->box.expectAnyMessage();
        try {
            window = openProgramWindow(*f, name, keep);
        } catch (const std::exception& e) {
            QFAIL(qPrintable(QStringLiteral("%1 did not open: %2").arg(name, QString::fromUtf8(e.what()))));
        }
        QVERIFY2(window, qPrintable(name));
    }

private slots:
    void initTestCase()
    {
        useTheDesktopFonts();
        for (const auto& [named, installed] : kNamedFonts)
            for (const QString& shown : shownFamilies(named))
                QVERIFY2(shown == QLatin1String(installed),
                         qPrintable(QStringLiteral("%1 shows in %2, not %3").arg(QLatin1String(named), shown, QLatin1String(installed))));
        // The font the program gives every window that names none, as at start.
        QApplication::setFont(ui::defaultFont());
    }
    void init()
    {
        const QByteArray function = QTest::currentTestFunction();
        const bool ownProgram = function == "toolBarCaptionsShowWhole" || QString::fromUtf8(QTest::currentDataTag()).contains(u' ');
        f.beginRow(function == m_function && !ownProgram, ownProgram);
        m_function = function;
    }
    void cleanup()
    {
        const QWidget* shown = window;
        keep.clear();
        window = nullptr;
        f.endRow(shown);
    }
    void cleanupTestCase() { f.reset(); }

    void everyTabPageHoldsItsControlsWhole_data()
    {
        QTest::addColumn<QString>("name");
        for (const ProgramWindow& w : programWindows())
            QTest::newRow(qPrintable(w.name)) << w.name;
    }
    void everyTabPageHoldsItsControlsWhole()
    {
        QFETCH(QString, name);
        open(name);
        QStringList cut;
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            if (!shown(tabs, window))
                continue;
            for (int i = 0; i < tabs->count(); ++i) {
                showPage(tabs, i);
                QWidget* page = tabs->widget(i);
                const QRect area(QPoint(0, 0), page->parentWidget()->size());
                for (QWidget* control : controlsOf(page)) {
                    const QRect at(control->mapTo(page, QPoint(0, 0)), control->size());
                    // A control wholly outside is never seen (the layout puts it there); one that an
                    // edge crosses is seen cut.
                    if (at.intersects(area) && !area.contains(at))
                        cut << QStringLiteral("%1 on \"%2\" at %3,%4 %5x%6 (page %7x%8)")
                                   .arg(control->objectName(), tabs->tabText(i))
                                   .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
                                   .arg(area.width()).arg(area.height());
                }
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
    }

    void noCaptionShowsALoneAmpersand_data() { everyTabPageHoldsItsControlsWhole_data(); }
    void noCaptionShowsALoneAmpersand()
    {
        QFETCH(QString, name);
        open(name);
        QStringList literal;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (!shown(label, window) || label->buddy() || label->textFormat() == Qt::RichText
                || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
                continue;
            if (loneAmpersand(label->text()))
                literal << QStringLiteral("%1: \"%2\"").arg(label->objectName(), label->text());
        }
        QVERIFY2(literal.isEmpty(), qPrintable(literal.join(QStringLiteral("\n"))));
    }

    void everyCaptionShowsWhole_data() { everyTabPageHoldsItsControlsWhole_data(); }
    void everyCaptionShowsWhole()
    {
        QFETCH(QString, name);
        open(name);
        QStringList clipped;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (!shown(label, window) || label->text().isEmpty() || !label->pixmap().isNull()
                || label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
                continue;
            QString text = label->text();
            if (label->buddy())
                text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
            const int room = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
            if (label->wordWrap()) {
                const int lines = label->contentsRect().height() - 2 * label->margin();
                const int need = label->fontMetrics()
                                     .boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, text.trimmed())
                                     .height();
                if (need > lines)
                    clipped << QStringLiteral("%1: \"%2\" needs %3 high, has %4").arg(label->objectName(), label->text()).arg(need).arg(lines);
                continue;
            }
            const int need = captionWidth(label, text);
            if (need > room)
                clipped << QStringLiteral("%1: \"%2\" needs %3, has %4").arg(label->objectName(), label->text()).arg(need).arg(room);
        }
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("\n"))));
    }

    // No label, check box, option button, button or frame title is cut by its own size or by the
    // edge of a container or the window, or covered by another control.
    void noTextIsCutOrCovered_data() { everyTabPageHoldsItsControlsWhole_data(); }
    void noTextIsCutOrCovered()
    {
        QFETCH(QString, name);
        open(name);
        QStringList faults;
        QList<QWidget*> controls{window};
        controls << window->findChildren<QWidget*>();
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            if (!shown(tabs, window))
                continue;
            for (int i = 0; i < tabs->count(); ++i) {
                showPage(tabs, i);
                for (QWidget* control : tabs->widget(i)->findChildren<QWidget*>())
                    if (shown(control, window) && onChosenPages(control, window) && !insideAView(control, window)
                        && !qobject_cast<ui::CaptionButton*>(control))
                        faults << textFaults(control, window);
            }
        }
        for (QWidget* control : std::as_const(controls)) {
            bool onAPage = false;
            for (QWidget* p = control; p && p != window; p = p->parentWidget())
                if (qobject_cast<QStackedWidget*>(p->parentWidget()) && qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget()))
                    onAPage = true;
            if (!onAPage && control != window && shown(control, window) && onScreen(control, window) && !insideAView(control, window)
                && !qobject_cast<ui::CaptionButton*>(control))
                faults << textFaults(control, window);
        }
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    // A list shows each of its items whole: none runs past the list's edge. A grid shows its
    // headings and its cells' texts whole: none needs more room than its column has (a cell
    // draws in its column's width less the grid line).
    void everyListShowsItsItemsWhole_data() { everyTabPageHoldsItsControlsWhole_data(); }
    void everyListShowsItsItemsWhole()
    {
        QFETCH(QString, name);
        open(name);
        QStringList cut;
        for (QListWidget* list : window->findChildren<QListWidget*>()) {
            if (!shown(list, window))
                continue;
            for (int i = 0; i < list->count(); ++i) {
                const QRect at = list->visualItemRect(list->item(i));
                if (at.width() > list->viewport()->width())
                    cut << QStringLiteral("%1: \"%2\" needs %3, has %4").arg(list->objectName(), list->item(i)->text()).arg(at.width())
                               .arg(list->viewport()->width());
            }
        }
        for (QTableView* grid : window->findChildren<QTableView*>()) {
            if (!shown(grid, window) || !onScreen(grid, window))
                continue;
            for (const QString& text : cutViewTexts(*grid))
                cut << QStringLiteral("%1: %2").arg(grid->objectName(), text);
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
    }

    // A box the program fills, which the user cannot type into, shows whole what the window
    // puts in it for the demo department's patients (blanks on its right show nothing), and a
    // text longer than the box from its first character.
    void filledBoxesShowTheirText_data() { everyTabPageHoldsItsControlsWhole_data(); }
    void filledBoxesShowTheirText()
    {
        QFETCH(QString, name);
        open(name);
        QStringList cut;
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            if (!shown(box, window) || !onScreen(box, window) || !box->isReadOnly() || insideAView(box, window)
                || box->echoMode() != QLineEdit::Normal)
                continue;
            QString text = box->displayText();
            while (!text.isEmpty() && text.back().isSpace())
                text.chop(1);
            if (text.isEmpty())
                continue;
            // The box draws its text inside its contents, less a margin of its own on each side.
            const int room = lineEditInside(box).width() - 2 * kLineEditMargin;
            const int need = box->fontMetrics().horizontalAdvance(text);
            if (need > room)
                cut << QStringLiteral("%1 \"%2\" needs %3, has %4").arg(box->objectName(), text).arg(need).arg(room);
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
        QStringList end;
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            if (!shown(box, window) || !box->isReadOnly() || insideAView(box, window))
                continue;
            box->setText(QStringLiteral("A TEXT FAR LONGER THAN ANY BOX OF THE WINDOW CAN SHOW AT ONCE, ") + QString(40, u'X'));
            if (box->cursorPosition() != 0)
                end << box->objectName();
        }
        QVERIFY2(end.isEmpty(), qPrintable(end.join(QStringLiteral(", "))));
    }

    // A box the user types into shows a line of its text whole, the mask of a password box
    // included: the box's inside is as high as a line of text in the box's own font.
    void editableBoxesShowTheirTextWhole_data() { everyTabPageHoldsItsControlsWhole_data(); }
    void editableBoxesShowTheirTextWhole()
    {
        QFETCH(QString, name);
        open(name);
        QStringList cut;
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            if (!shown(box, window) || !onScreen(box, window) || box->isReadOnly() || insideAView(box, window) || box->height() <= 1)
                continue;
            const QRect inside = lineEditInside(box);
            // The mask character may come from another font than the box's: a line of it counts.
            const QString sample = box->echoMode() == QLineEdit::Password
                                       ? QString(4, QChar(box->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, box)))
                                       : QStringLiteral("Wgjy");
            const int need = std::max(box->fontMetrics().height(), box->fontMetrics().boundingRect(sample).height());
            if (need > inside.height())
                cut << QStringLiteral("%1 needs %2 high, has %3").arg(box->objectName()).arg(need).arg(inside.height());
        }
        for (QPlainTextEdit* memo : window->findChildren<QPlainTextEdit*>()) {
            if (!shown(memo, window) || !onScreen(memo, window) || memo->isReadOnly() || insideAView(memo, window))
                continue;
            const int need = memo->fontMetrics().height() + 2 * int(memo->document()->documentMargin());
            if (need > memo->viewport()->height())
                cut << QStringLiteral("%1 needs %2 high, has %3").arg(memo->objectName()).arg(need).arg(memo->viewport()->height());
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
    }

    // Typing keeps a box's length, whatever key handler the window gives the box: a box filled
    // to its column's length takes no more letters, small or capital (the handlers that
    // upper-case insert the letter themselves).
    void typingKeepsEveryBoxsLength_data() { everyTabPageHoldsItsControlsWhole_data(); }
    void typingKeepsEveryBoxsLength()
    {
        QFETCH(QString, name);
        open(name);
        QStringList over;
        const auto typeInto = [&over](QWidget* box, int length, const std::function<QString()>& text,
                                      const std::function<void(const QString&)>& set, const std::function<void()>& toEnd) {
            for (const Qt::Key key : {Qt::Key_A, Qt::Key_B}) {
                set(QString(length, QLatin1Char('W')));
                if (text().size() != length)
                    return;   // a box that keeps its own form (a date)
                box->setFocus();
                toEnd();
                QTest::keyClick(box, key, key == Qt::Key_B ? Qt::ShiftModifier : Qt::NoModifier);
                if (text().size() > length)
                    over << QStringLiteral("%1 holds %2 characters of %3").arg(box->objectName()).arg(text().size()).arg(length);
            }
        };
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            const int length = ui::typingLimit(box);
            if (!shown(box, window) || box->isReadOnly() || !box->isEnabled() || insideAView(box, window) || length >= 32767 || length < 1)
                continue;
            typeInto(box, length, [box] { return box->text(); }, [box](const QString& t) { box->setText(t); }, [box] { box->end(false); });
        }
        for (ui::MemoBox* memo : window->findChildren<ui::MemoBox*>()) {
            if (!shown(memo, window) || memo->isReadOnly() || !memo->isEnabled())
                continue;
            typeInto(memo, memo->columnLength(), [memo] { return memo->text(); }, [memo](const QString& t) { memo->setText(t); },
                     [memo] { memo->moveCursor(QTextCursor::End); });
        }
        over.removeDuplicates();
        QVERIFY2(over.isEmpty(), qPrintable(over.join(QStringLiteral("\n"))));
    }

    void everyButtonShowsItsCaptionOrPicture_data() { everyTabPageHoldsItsControlsWhole_data(); }
    void everyButtonShowsItsCaptionOrPicture()
    {
        QFETCH(QString, name);
        open(name);
        QStringList blank;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            // The tab bars' own scroll buttons draw an arrow of their own.
            if (shown(button, window) && onScreen(button, window) && button->text().trimmed().isEmpty()
                && button->icon().isNull() && !qobject_cast<QTabBar*>(button->parentWidget())
                && (qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)))
                blank << button->objectName();
        }
        QVERIFY2(blank.isEmpty(), qPrintable(blank.join(QStringLiteral(", "))));
        // A caption is not cut at the button's edges.
        QStringList cut;
        for (auto* button : window->findChildren<QPushButton*>()) {
            if (!shown(button, window) || !onScreen(button, window) || button->text().isEmpty())
                continue;
            const QString caption = QString(button->text()).remove(QRegularExpression(QStringLiteral("&(?!&)")));
            const int need = button->fontMetrics().horizontalAdvance(caption) + 6;
            if (need > button->width())
                cut << QStringLiteral("%1 \"%2\" needs %3, has %4").arg(button->objectName(), button->text()).arg(need).arg(button->width());
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
        // A button lies wholly outside every frame it is not in: one laid over a frame's edge
        // hides the frame's line and crowds what the frame holds.
        QStringList over;
        const auto onWindow = [this](const QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (!shown(button, window) || !onScreen(button, window) || insideAView(button, window) || !onChosenPages(button, window))
                continue;
            for (QGroupBox* frame : window->findChildren<QGroupBox*>())
                if (shown(frame, window) && onChosenPages(frame, window) && !frame->isAncestorOf(button)
                    && onWindow(button).intersects(onWindow(frame)))
                    over << QStringLiteral("%1 lies over the frame %2 \"%3\"").arg(button->objectName(), frame->objectName(), frame->title());
        }
        QVERIFY2(over.isEmpty(), qPrintable(over.join(QStringLiteral("\n"))));
    }

    // The main window's tool-bar buttons show their captions whole, the longer ones over two
    // lines ("Receivable Entry" while receivables are entered).
    void toolBarCaptionsShowWhole_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("lines");
        QTest::newRow("post charge") << "cmdPostCharge" << "Post &Charge" << 1;
        QTest::newRow("receivable entry") << "cmdPostCharge" << "Receivable Entry" << 2;
        QTest::newRow("nurse activity") << "cmdResultEntry" << "&Nurse Activity" << 1;
        QTest::newRow("cash assessment") << "cmdCash" << "Cash &Assess." << 1;
    }
    void toolBarCaptionsShowWhole()
    {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(int, lines);
        shell::frmMain* main = shell::mainWindow(*f->program);
        QVERIFY(main);
        main->show();
        auto* shown = main->findChild<ui::CaptionButton*>(button);
        QVERIFY2(shown, "a tool-bar button whose caption may go over two lines");
        shown->setText(caption);
        const QStringList shownLines = shown->captionLines();
        QCOMPARE(shownLines.size(), lines);
        QCOMPARE(shownLines.join(u' '), caption);
        const QRect room = shown->captionRect();
        QVERIFY(room.height() >= lines * shown->fontMetrics().height());
        for (QString line : shownLines)
            QVERIFY2(shown->fontMetrics().horizontalAdvance(line.remove(u'&')) <= room.width(), qPrintable(line));
    }
};

QTEST_MAIN(TestEveryWindow)
#include "tst_every_window.moc"
