#pragma once
#include "platform/db/Connection.h"
#include "platform/ui/FixedDialog.h"

class QLineEdit;
class QPushButton;
class QLabel;

namespace ui {
class FlexGrid;
}

namespace components {

// The code-search component's address list: zip codes with their towns and provinces, narrowed
// by the first letters of a zip code, town or province. Enter in the search box lists again,
// Down arrow moves into the list, Enter or a double-click in the list (or Select) chooses,
// Cancel or Esc closes without a choice.
class frmAddressList : public ui::FixedDialog {
    Q_OBJECT
public:
    frmAddressList(db::ConnectionPtr connection, const QString& text, QWidget* owner = nullptr);

    QLabel* lblTitle;
    QLineEdit* txtSearch;
    ui::FlexGrid* grdList;
    QPushButton* cmdSelect;
    QPushButton* cmdCancel;

    bool Valid = false;
    QString ResultCode, Town, Province;

    void FillList();
    void cmdSelect_Click();
    void cmdCancel_Click();

private:
    db::ConnectionPtr m_connection;
};

} // namespace components
