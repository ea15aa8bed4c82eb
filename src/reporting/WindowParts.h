#pragma once
#include <QString>
#include <QStyle>

class QFont;
class QLabel;
class QPushButton;
class QWidget;

// Controls the report windows share, placed in twips.
namespace reporting::parts {

// A graphical command button: a picture above its caption (picture only when no caption).
QPushButton* commandButton(QWidget* parent, const char* name, QStyle::StandardPixmap picture, const QString& caption,
                           int left, int top, int width, int height);
// The picture-only Close button of a window (Esc presses it through the window).
QPushButton* closeButton(QWidget* parent, int left, int top, int width, int height);
// The report windows' font: Verdana 8.25.
QFont verdana();
// A window's blue title band; the text in bold italic white, right-aligned.
QLabel* titleBand(QWidget* parent, const char* name, const QString& text, int width, int height);
// A borderless coloured band (a QLabel) across a window.
QLabel* band(QWidget* parent, const QString& colour, int left, int top, int width, int height);

} // namespace reporting::parts
