#pragma once
#include <QFont>
#include <QString>

class QTabWidget;
class QWidget;

namespace ui {

// Window layouts are measured in twips: 15 twips to a pixel at 96 dpi.
constexpr int twipsPerPixel = 15;
constexpr int px(int twips) { return (twips + twipsPerPixel / 2) / twipsPerPixel; }

// Places a control at left, top, width, height given in twips.
void placeTw(QWidget* w, int left, int top, int width, int height);
// Controls of a tab page are laid out from the tab control's top-left corner, row of tabs
// included; the page itself begins below that row. Moves every control of `page` (a page of
// `tabs`, or a panel that fills one) up and left by the page's distance from that corner, so that
// they stand where the layout puts them; one that the page's edge would still cut comes back
// inside it. Call it once, after the page's controls are placed.
void placeTabPage(QTabWidget* tabs, QWidget* page);

// Sizes a window's client area in twips.
void sizeTw(QWidget* w, int width, int height);

// A font by the names the windows use (Verdana, Arial, Times New Roman, ...), mapped onto the
// metric-compatible fonts of this machine; size in points.
QFont font(const QString& family, double points, bool bold = false, bool italic = false);

// The font a control has when its window names none: the windows' own default, 8.25-point
// MS Sans Serif, in its metric stand-in.
QFont defaultFont();

} // namespace ui
