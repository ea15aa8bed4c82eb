#pragma once
class QWidget;

namespace Flash {

// Sets a window's opacity, 0 (transparent) to 255 (opaque).
// Answers 0 when applied, 1 when the opacity is outside 0 to 255 (nothing done),
// 2 when the window system cannot make the window translucent.
int SetWindowOpacity(QWidget* window, const int& opacity);

} // namespace Flash
