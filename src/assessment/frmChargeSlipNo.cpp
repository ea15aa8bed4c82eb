/*
 * A fixed-size tool dialog shows a number in large red centred type with one OK button.
 * setChargeSlip fills the label, and OK, Enter, Return and the cancel key all close the dialog
 * through unload.
 */
#include "assessment/frmChargeSlipNo.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Handlers.h"
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace assessment {

frmChargeSlipNo::frmChargeSlipNo(Program&)
{
    setWindowTitle(QStringLiteral("Charge Slip"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSizeTw(11925, 2565);
    lblChargeSlip = ui::make<QLabel>(this, "lblChargeSlip", {120, 120, 11565, 1455}, QString(), ui::font("Arial", 60));
    lblChargeSlip->setAlignment(Qt::AlignCenter);
    lblChargeSlip->setStyleSheet(QStringLiteral("color: red;"));
    cmdOK = ui::make<QPushButton>(this, "cmdOK", {4980, 1620, 1815, 495}, QStringLiteral("&Ok"), ui::font("Arial", 12));
    cmdOK->setDefault(true);
    setCancelButton(cmdOK);
    ui::connect(cmdOK, &QPushButton::clicked, this, &frmChargeSlipNo::unload);
}

void frmChargeSlipNo::setChargeSlip(const QString& number)
{
    lblChargeSlip->setText(number);
}

void frmChargeSlipNo::keyPressEvent(QKeyEvent* event)
try {
    // The main Return key and the keypad Enter both press OK; other keys go to the base dialog. An
    // exception from either path goes to handlerFailed instead of leaving the event handler.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmdOK->click();
        return;
    }
    FixedDialog::keyPressEvent(event);
} catch (...) {
    ui::handlerFailed();
}

} // namespace assessment
