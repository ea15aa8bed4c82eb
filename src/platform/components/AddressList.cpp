#include "platform/components/AddressList.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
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
    lblTitle = new QLabel(QStringLiteral("Search zip code, town or province"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(ui::font(QStringLiteral("Arial"), 9, true));
    ui::placeTw(lblTitle, 120, 120, 5400, 255);
    txtSearch = new QLineEdit(text, this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setFont(ui::font(QStringLiteral("Arial"), 9, true));
    ui::placeTw(txtSearch, 120, 420, 5400, 345);
    grdList = new ui::FlexGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    ui::placeTw(grdList, 120, 900, 5400, 4320);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    ui::placeTw(cmdSelect, 5700, 420, 1335, 495);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    ui::placeTw(cmdCancel, 5700, 1020, 1335, 495);
    for (QPushButton* b : {cmdSelect, cmdCancel})
        b->setAutoDefault(false);
    setCancelButton(cmdCancel);

    ui::upperCaseTyping(txtSearch);
    ui::onKeyPress(txtSearch, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Down) {
            grdList->setRow(1);
            grdList->setFocus();
            return true;
        }
        if (ui::isEnter(e)) {
            FillList();
            return true;
        }
        return false;
    });
    ui::onChoose(grdList, cmdSelect, [this] { cmdSelect_Click(); });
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
