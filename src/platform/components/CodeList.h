#pragma once
#include "platform/db/Recordset.h"
#include "platform/ui/FixedDialog.h"
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace components {

// The components' own search list: rows that match the search text (the list's statement
// decides how), Enter in the search box lists again, Down arrow moves into the list, Enter or a
// double-click (or Select) chooses, Cancel or Esc closes without a choice. The chosen row's
// fields are in Chosen, by name.
class frmCodeList : public ui::FixedDialog {
    Q_OBJECT
public:
    using Lister = std::function<db::Recordset(const QString& text)>;
    using Columns = std::function<void(ui::FlexGrid&)>;
    // `columns` sets the headers and widths after each listing (the default: the field names,
    // the second column widest); `widthTw` is the window's width.
    frmCodeList(const QString& title, const QString& text, Lister lister, QWidget* owner = nullptr,
                Columns columns = {}, int widthTw = 8400);

    QLabel* lblTitle;
    QLineEdit* txtSearch;
    ui::FlexGrid* grdList;
    QPushButton* cmdSelect;
    QPushButton* cmdCancel;

    bool Valid = false;
    QVariantMap Chosen;

    void FillList();
    void cmdSelect_Click();
    void cmdCancel_Click();

protected:
    // The row just chosen (Chosen is filled); the list closes afterwards.
    virtual void chosen() {}

private:
    Lister m_lister;
    Columns m_columns;
    db::Recordset m_rows;
};

} // namespace components
