#pragma once
#include "platform/ui/FixedDialog.h"

class Program;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace assessment {

// The specimen chosen last for a laboratory exam ("" when none): the picker's only result.
struct SpecimenChoice {
    QString SpecimenID;
};

// The specimen picker: a single specimen is taken at once; several are offered for a
// double-click; Enter closes it with what was picked.
class frmSpecimenEntry : public ui::FixedDialog {
    Q_OBJECT
public:
    explicit frmSpecimenEntry(Program& program);

    QString ItemID() const { return m_itemId; }
    void setItemID(const QString& examId) { m_itemId = examId; }
    void LoadData();
    void Grid_Init();
    // Nothing reads the picker's own property: the choice is in SpecimenChoice.
    QString SpecimenID() const { return QString(); }
    bool Morethan1() const { return m_moreThanOne; }

    QLabel* lblTitle;
    QLineEdit* txtSpecimen;
    QPushButton* cmdSearch;
    ui::FlexGrid* grdSpecimen;
    QPushButton* cmdEnter;

    void grdSpecimen_DblClick();
    void cmdSearch_Click();

private:
    void showListAgain();
    Program& m_program;
    QString m_itemId;
    bool m_moreThanOne = false;
};

} // namespace assessment
