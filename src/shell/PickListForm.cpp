/*
 * Builds the pick-list dialog's widgets: a title strip, a search box with Select and Cancel, a
 * records grid inside a framed box, an AutoSearch box and a help tip. Each position comes from the
 * PickListPlaces passed in, in twips, except the grid, which sits at fixed twips inside its frame.
 * The title colours and the help text also come from PickListPlaces. No signals are connected
 * here.
 */
#include "shell/PickListForm.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {
// Hands a rectangle's four values to placeTw, so the PickListPlaces rectangles hold twips, not
// pixels.
void place(QWidget* w, const QRect& r)
{
    ui::placeTw(w, r.x(), r.y(), r.width(), r.height());
}
} // namespace

PickListForm::PickListForm(QWidget* owner, const PickListPlaces& places) : ui::FixedDialog(owner)
{
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setTextFormat(Qt::PlainText);
    lblTitle->setFont(ui::font(QStringLiteral("Tahoma"), 18, true));
    lblTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTitle->setAutoFillBackground(true);
    lblTitle->setStyleSheet(places.titleColours);
    place(lblTitle, places.title);
    imgTitle = new QLabel(this);
    imgTitle->setObjectName(QStringLiteral("imgTitle"));
    imgTitle->setPixmap(style()->standardIcon(QStyle::SP_FileDialogListView).pixmap(32, 32));
    place(imgTitle, places.titlePicture);

    txtSearchStr = new QLineEdit(this);
    txtSearchStr->setObjectName(QStringLiteral("txtSearchStr"));
    txtSearchStr->setFont(ui::font(QStringLiteral("Arial"), 9, true));
    txtSearchStr->setStyleSheet(QStringLiteral("color: #000080; background: palette(button);"));
    place(txtSearchStr, places.searchBox);
    cmdSelect = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    place(cmdSelect, places.select);
    // Cancel carries an icon and no text.
    cmdCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QString(), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    place(cmdCancel, places.cancel);
    // Neither button becomes the default on focus, so Enter in the search box does not press
    // Select by itself.
    for (QPushButton* b : {cmdSelect, cmdCancel})
        b->setAutoDefault(false);
    setCancelButton(cmdCancel);

    fraDispWinFrame = new QGroupBox(QStringLiteral("Records List"), this);
    fraDispWinFrame->setObjectName(QStringLiteral("fraDispWinFrame"));
    fraDispWinFrame->setFont(ui::font(QStringLiteral("Arial"), 9, true, true));
    place(fraDispWinFrame, places.frame);
    // The grid's parent is the frame, so its fixed placement below is measured from the frame's
    // corner.
    grdDispWindow = new ui::FlexGrid(fraDispWinFrame);
    grdDispWindow->setObjectName(QStringLiteral("grdDispWindow"));
    grdDispWindow->setFont(ui::font(QStringLiteral("Arial"), 8.25));
    grdDispWindow->setCols(3);   // the fixed column, the description and the code
    ui::placeTw(grdDispWindow, 135, 270, 6270, 4770);
    chkAutoSearch = new QCheckBox(QStringLiteral("AutoSearch"), this);
    chkAutoSearch->setObjectName(QStringLiteral("chkAutoSearch"));
    chkAutoSearch->setFont(ui::font(QStringLiteral("Arial"), 8.25));
    // AutoSearch starts checked.
    chkAutoSearch->setChecked(true);
    place(chkAutoSearch, places.autoSearch);
    imgHelpTip = new QLabel(this);
    imgHelpTip->setObjectName(QStringLiteral("imgHelpTip"));
    // The help picture is scaled to whatever size helpPicture gives it.
    imgHelpTip->setScaledContents(true);
    imgHelpTip->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    place(imgHelpTip, places.helpPicture);
    lblHelpTip = new QLabel(places.helpText, this);
    lblHelpTip->setObjectName(QStringLiteral("lblHelpTip"));
    lblHelpTip->setFont(ui::font(QStringLiteral("Arial"), 8.25, true, true));
    place(lblHelpTip, places.helpTip);

    // The search box is first in the tab order.
    setTabOrder(txtSearchStr, cmdSelect);
    setTabOrder(cmdSelect, cmdCancel);
    // The grid comes last in the tab order, after Cancel.
    setTabOrder(cmdCancel, grdDispWindow);
}
