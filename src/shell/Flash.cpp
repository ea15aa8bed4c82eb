/*
 * Maps 0–255 onto Qt's 0.0–1.0 opacity; an out-of-range value answers 1 and a null window answers
 * 2.
 */
#include "shell/Flash.h"
#include <QWidget>

namespace Flash {

int SetWindowOpacity(QWidget* window, const int& opacity)
{
    if (opacity < 0 || opacity > 255)
        return 1;
    if (!window)
        return 2;
    window->setWindowOpacity(opacity / 255.0);
    return 0;
}

} // namespace Flash
