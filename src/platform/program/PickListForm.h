#pragma once
#include "platform/ui/FixedDialog.h"
#include "platform/ui/Controls.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace program {

// Where a code pick list places its controls (twips: left, top, width, height).
struct PickListPlaces {
    ui::Tw title, titlePicture, searchBox, select, cancel, frame, autoSearch, helpPicture, helpTip;
    QString titleColours;     // the title label's style
    QString helpText;
};

// The controls the code pick lists share: a title, the search box, Select and Cancel, the
// "Records List" frame with its grid (fixed column, description, code), the AutoSearch box and
// a help tip. Esc presses Cancel.
class PickListForm : public ui::FixedDialog {
    Q_OBJECT
public:
    QLabel* lblTitle;
    QLabel* imgTitle;
    QLineEdit* txtSearchStr;
    QPushButton* cmdSelect;
    QPushButton* cmdCancel;
    QGroupBox* fraDispWinFrame;
    ui::FlexGrid* grdDispWindow;
    QCheckBox* chkAutoSearch;
    QLabel* imgHelpTip;
    QLabel* lblHelpTip;

protected:
    PickListForm(QWidget* owner, const PickListPlaces& places);
};

} // namespace program
