#pragma once
#include "platform/ui/FixedDialog.h"

class Program;
class QFrame;
class QLabel;
class QLineEdit;

namespace ui {
class FlexGrid;
}

namespace packages {

// "Package Breakdown": what one posted package charge of a patient consists of, under the
// package's code and name. The caller sets the four properties, then shows the window; its load
// reads the breakdown.
class frmListPackageCharges : public ui::FixedDialog {
    Q_OBJECT
public:
    explicit frmListPackageCharges(Program& program);

    void setRefNum(const QString& value) { m_refNum = value; }
    void setIdNum(const QString& value) { m_idNum = value; }
    void setPackageCode(const QString& value) { m_packageCode = value; }
    void setPackageName(const QString& value) { m_packageName = value; }

    QFrame* Frame1;
    QLabel* lblExam;
    QLineEdit* txtRefNum;
    ui::FlexGrid* grdExams;

    // The window's load: run once its properties are set, before it is shown.
    void Form_Load();
    void LoadPackageBreakdown();
    void InitBreakdownGrid();

private:
    Program& m_program;
    QString m_refNum, m_idNum, m_packageCode, m_packageName;
};

// Post Charges' posted list: the breakdown of the package charge of a row (admission, slip,
// package code and name), modally.
void ShowPackageBreakdown(Program& program, const QString& idNum, const QString& refNum, const QString& packageCode,
                          const QString& packageName);

} // namespace packages
