/*
 * Builds the controls every code pick list shares, each at the twip place its PickListPlaces
 * gives, except the grid, whose place inside the frame is fixed here. A derived pick list passes
 * its places and texts through the protected constructor, then works on the public members: it
 * fills grdDispWindow and handles Select, Cancel and the search box. The title picture, help
 * picture and buttons take their icons from the current style.
 */
#include "platform/program/PickListForm.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Controls.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace program {

PickListForm::PickListForm(QWidget* owner, const PickListPlaces& places) : ui::FixedDialog(owner)
{
    const QFont arial = ui::font(QStringLiteral("Arial"), 8.25);
    lblTitle = ui::make<QLabel>(this, "lblTitle", places.title, QString(), ui::font(QStringLiteral("Tahoma"), 18, true));
    // Plain text keeps a title that contains markup characters from being read as rich text.
    lblTitle->setTextFormat(Qt::PlainText);
    lblTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTitle->setAutoFillBackground(true);
    // The colours come only from places.titleColours; the fill lets the style sheet's background
    // show behind the title.
    lblTitle->setStyleSheet(places.titleColours);
    imgTitle = ui::make<QLabel>(this, "imgTitle", places.titlePicture);
    imgTitle->setPixmap(style()->standardIcon(QStyle::SP_FileDialogListView).pixmap(32, 32));

    txtSearchStr = ui::make<QLineEdit>(this, "txtSearchStr", places.searchBox, QString(), ui::font(QStringLiteral("Arial"), 9, true));
    txtSearchStr->setStyleSheet(QStringLiteral("color: #000080; background: palette(button);"));
    cmdSelect = ui::make<QPushButton>(this, "cmdSelect", places.select, QStringLiteral("&Select"), ui::Enter::NeverPresses);
    cmdSelect->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    cmdCancel = ui::make<QPushButton>(this, "cmdCancel", places.cancel, QString(), ui::Enter::NeverPresses);
    cmdCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setCancelButton(cmdCancel);

    fraDispWinFrame = ui::make<QGroupBox>(this, "fraDispWinFrame", places.frame, QStringLiteral("Records List"),
                                          ui::font(QStringLiteral("Arial"), 9, true, true));
    // Unlike the other controls, the grid's place is fixed here, in twips relative to the frame,
    // so every pick list's frame must leave room for it.
    grdDispWindow = ui::make<ui::FlexGrid>(fraDispWinFrame, "grdDispWindow", {135, 270, 6270, 4770}, QString(), arial);
    grdDispWindow->setCols(3);   // the fixed column, the description and the code
    chkAutoSearch = ui::make<QCheckBox>(this, "chkAutoSearch", places.autoSearch, QStringLiteral("AutoSearch"), arial);
    chkAutoSearch->setChecked(true);
    imgHelpTip = ui::make<QLabel>(this, "imgHelpTip", places.helpPicture);
    imgHelpTip->setScaledContents(true);
    imgHelpTip->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    lblHelpTip = ui::make<QLabel>(this, "lblHelpTip", places.helpTip, places.helpText, ui::font(QStringLiteral("Arial"), 8.25, true, true));

    // The search box is first in the tab order.
    ui::tabOrder({txtSearchStr, cmdSelect, cmdCancel, grdDispWindow});
}

} // namespace program
