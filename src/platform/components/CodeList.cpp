/*
 * A fixed-size search dialog laid out in twips. The constructor builds the controls, wires the
 * search keys and buttons, and lists once with the starting text. FillList runs the lister again
 * and rebinds the grid. cmdSelect_Click copies the selected row into Chosen, sets Valid, calls the
 * chosen() hook and unloads; Cancel unloads with Valid false.
 */
#include "platform/components/CodeList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventHooks.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Handlers.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace components {

frmCodeList::frmCodeList(const QString& title, const QString& text, Lister lister, QWidget* owner, Columns columns,
                         int widthTw)
    : ui::FixedDialog(owner), m_lister(std::move(lister)), m_columns(std::move(columns))
{
    setWindowTitle(title);
    setFixedSizeTw(widthTw, 5400);
    // 1800 twips are kept to the right of the list for the buttons; the default 8400-twip window
    // gives a list 6600 twips wide.
    const int listWidth = widthTw - 1800;
    const QFont arial9Bold = ui::font(QStringLiteral("Arial"), 9, true);
    lblTitle = ui::make<QLabel>(this, "lblTitle", {120, 120, listWidth, 255}, title, arial9Bold);
    txtSearch = ui::make<QLineEdit>(this, "txtSearch", {120, 420, listWidth, 345}, text, arial9Bold);
    grdList = ui::make<ui::FlexGrid>(this, "grdList", {120, 900, listWidth, 4320});
    cmdSelect = ui::make<QPushButton>(this, "cmdSelect", {listWidth + 300, 420, 1335, 495}, QStringLiteral("&Select"), ui::Enter::NeverPresses);
    cmdCancel = ui::make<QPushButton>(this, "cmdCancel", {listWidth + 300, 1020, 1335, 495}, QStringLiteral("&Cancel"), ui::Enter::NeverPresses);
    setCancelButton(cmdCancel);

    ui::searchListKeys(txtSearch, grdList, cmdSelect, [this] { FillList(); }, [this] { cmdSelect_Click(); });
    ui::connect(cmdSelect, &QPushButton::clicked, this, &frmCodeList::cmdSelect_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, &frmCodeList::cmdCancel_Click);
    FillList();
    txtSearch->setFocus();
}

void frmCodeList::FillList()
{
    m_rows = m_lister(txtSearch->text().trimmed());
    grdList->bind(m_rows);
    // Column 0 is kept narrow. Without a Columns callback, column 2 gets 3600 twips and the other
    // columns 1400 each.
    grdList->setColWidthTw(0, 200);
    if (m_columns)
        m_columns(*grdList);
    else
        for (int c = 1; c < grdList->Cols(); ++c)
            grdList->setColWidthTw(c, c == 2 ? 3600 : 1400);
    // Select stays disabled while the listing is empty.
    cmdSelect->setEnabled(m_rows.recordCount() > 0);
}

void frmCodeList::cmdSelect_Click()
{
    const int row = grdList->Row();
    // Grid row 0 is the header, so grid row N is record N−1. The header row or a row beyond the
    // records chooses nothing.
    if (row < 1 || row > m_rows.recordCount())
        return;
    Chosen.clear();
    const QVariantList& values = m_rows.rows().at(row - 1);
    for (int i = 0; i < m_rows.fieldCount(); ++i)
        Chosen.insert(m_rows.fieldNames().at(i), values.value(i));
    Valid = true;
    // The hook runs before unload, so a subclass can read Chosen and fill its own fields while the
    // dialog still exists.
    chosen();
    unload();
}

void frmCodeList::cmdCancel_Click()
{
    Valid = false;
    unload();
}

} // namespace components
