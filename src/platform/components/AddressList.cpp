#include "platform/components/AddressList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/FlexGrid.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace components {

frmAddressList::frmAddressList(db::ConnectionPtr connection, const QString& text, QWidget* owner)
    : ui::FixedDialog(owner), m_connection(std::move(connection))
{
    setObjectName(QStringLiteral("frmAddressList"));
    setWindowTitle(QStringLiteral("Town / Province"));
    setFixedSizeTw(7200, 5400);
    const QFont arial9Bold = ui::font(QStringLiteral("Arial"), 9, true);
    lblTitle = ui::make<QLabel>(this, "lblTitle", {120, 120, 5400, 255}, QStringLiteral("Search zip code, town or province"), arial9Bold);
    txtSearch = ui::make<QLineEdit>(this, "txtSearch", {120, 420, 5400, 345}, text, arial9Bold);
    grdList = ui::make<ui::FlexGrid>(this, "grdList", {120, 900, 5400, 4320});
    cmdSelect = ui::make<QPushButton>(this, "cmdSelect", {5700, 420, 1335, 495}, QStringLiteral("&Select"));
    cmdCancel = ui::make<QPushButton>(this, "cmdCancel", {5700, 1020, 1335, 495}, QStringLiteral("&Cancel"));
    for (QPushButton* b : {cmdSelect, cmdCancel})
        b->setAutoDefault(false);
    setCancelButton(cmdCancel);

    ui::searchListKeys(txtSearch, grdList, cmdSelect, [this] { FillList(); }, [this] { cmdSelect_Click(); });
    connect(cmdSelect, &QPushButton::clicked, this, &frmAddressList::cmdSelect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddressList::cmdCancel_Click);
    FillList();
    txtSearch->setFocus();
}

void frmAddressList::FillList()
{
    const QString prefix = txtSearch->text().trimmed() + QStringLiteral("%");
    grdList->bind(m_connection->openRecordset(
        QStringLiteral("select ZipCode, Town, Province from BUILD_FILE..tbCoZipCode"
                       " where ZipCode like ? or Town like ? or Province like ? order by Town, Province"),
        {prefix, prefix, prefix}));
    grdList->setTextMatrix(0, 1, QStringLiteral("Zip Code"));
    grdList->setColWidthTw(0, 200);
    grdList->setColWidthTw(1, 1100);
    grdList->setColWidthTw(2, 2200);
    grdList->setColWidthTw(3, 1800);
    cmdSelect->setEnabled(grdList->Rows() > 1);
}

void frmAddressList::cmdSelect_Click()
{
    const int row = grdList->Row();
    if (row < 1)
        return;
    ResultCode = grdList->TextMatrix(row, 1);
    Town = grdList->TextMatrix(row, 2);
    Province = grdList->TextMatrix(row, 3);
    Valid = true;
    unload();
}

void frmAddressList::cmdCancel_Click()
{
    Valid = false;
    unload();
}

} // namespace components
