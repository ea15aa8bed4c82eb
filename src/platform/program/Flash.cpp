/*
 * Sets a window's opacity on a 0 to 255 scale and refuses out-of-range values and platforms judged
 * unable to show translucency. The support check answers a test override first, then the platform
 * name. An applied value is always kept as a widget property but reaches the window system only
 * off the offscreen platform.
 */
#include "platform/program/Flash.h"
#include <QGuiApplication>
#include <QWidget>
#include <optional>

namespace program::Flash {

namespace {
// A function-local static, so the override exists at first use; empty means no override is in
// force.
std::optional<bool>& supportOverride()
{
    static std::optional<bool> value;
    return value;
}
} // namespace

bool translucencySupported()
{
    if (supportOverride().has_value())
        return *supportOverride();
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal")
           && platform != QLatin1String("vnc") && platform != QLatin1String("linuxfb");
}

void overrideSupport(bool supported) { supportOverride() = supported; }
void clearSupportOverride() { supportOverride().reset(); }

int SetWindowOpacity(QWidget* window, const int& opacity)
{
    if (opacity < 0 || opacity > 255)
        return 1;
    if (!window || !translucencySupported())
        return 2;
    // Offscreen the window system ignores the value; the widget keeps it all the same.
    window->setProperty("velmorOpacity", opacity);
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        window->setWindowOpacity(opacity / 255.0);
    return 0;
}

} // namespace program::Flash
