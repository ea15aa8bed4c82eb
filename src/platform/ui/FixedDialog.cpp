/*
 * Gives the fixed, modal dialog frame its behaviour: it is sized in twips and then pinned, centred
 * on the primary screen's free area when shown, Esc goes to the cancel button and Enter is
 * swallowed, and the close box unloads. Each event handler sends any exception to handlerFailed.
 */
#include "platform/ui/FixedDialog.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Handlers.h"
#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace ui {

FixedDialog::FixedDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setModal(true);
}

void FixedDialog::setFixedSizeTw(int width, int height)
{
    sizeTw(this, width, height);
    // sizeTw resized the window; pinning minimum and maximum to that size stops the user resizing
    // it.
    setFixedSize(size());
}

void FixedDialog::showEvent(QShowEvent* event)
try {
    // Centres coincide: a 400x300 dialog on a 1920x1040 area moves to (760,370).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
} catch (...) {
    ui::handlerFailed();
}

void FixedDialog::unload()
{
    // The flag is never reset, so the unloader runs once even if it closes the window again.
    if (m_unloading)
        return;
    m_unloading = true;
    hide();
    if (m_unloader)
        m_unloader();
}

void FixedDialog::keyPressEvent(QKeyEvent* event)
try {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // With the cancel button disabled or absent, Esc is still consumed and the dialog is not
        // rejected.
        if (m_cancel && m_cancel->isEnabled())
            m_cancel->click();
        event->accept();
        return;
    }
    // Enter does nothing here: each control handles its own.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
} catch (...) {
    ui::handlerFailed();
}

void FixedDialog::closeEvent(QCloseEvent* event)
try {
    event->accept();
    unload();
} catch (...) {
    ui::handlerFailed();
}

} // namespace ui
