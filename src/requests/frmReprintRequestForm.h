#pragma once
#include <QDialog>

class Program;
class QGroupBox;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace requests {

// "Reprint Request Form": the saved request forms of one department ("CS" or "PH") and a
// reprint of the chosen one on PHCSRequestForm.rpt. WhatRevenueID is given at construction,
// before the caption's setting loads the list.
class frmReprintRequestForm : public QDialog {
    Q_OBJECT
public:
    frmReprintRequestForm(Program& program, const QString& whatRevenueId, QWidget* owner = nullptr);

    const QString WhatRevenueID;

    QGroupBox* fraDetails;
    ui::FlexGrid* MSHFlexGrid1;
    QPushButton* cmdRePrint;
    QPushButton* vkcmdClose;

    // Setting the caption loads the window: the list is read then.
    void setCaption(const QString& caption);
    void LoadRequestFormList();
    // Reprint (also a double-click on the list): the selection's last row.
    void cmdRePrint_Click();

private:
    Program& m_program;
    bool m_loaded = false;
};

} // namespace requests
