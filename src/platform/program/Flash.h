#pragma once
class QWidget;

namespace program::Flash {

// Sets a window's opacity, 0 (transparent) to 255 (opaque).
// Answers 0 when applied, 1 when the opacity is outside 0 to 255 (nothing done),
// 2 when the window system cannot make windows translucent (nothing done).
int SetWindowOpacity(QWidget* window, const int& opacity);

// Whether the window system can make windows translucent. The headless and minimal
// platforms cannot; tests may state it either way (reset with clearSupportOverride).
bool translucencySupported();
void overrideSupport(bool supported);
void clearSupportOverride();

} // namespace program::Flash
