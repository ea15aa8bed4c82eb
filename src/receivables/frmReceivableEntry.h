#pragma once
#include <QWidget>
#include <functional>

class Program;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;

namespace db {
class Connection;
class Recordset;
}
namespace ui {
class FlexGrid;
}

namespace receivables {

// "Receivable Entry List": the billed patients whose accounts still take late charges. A click
// on a row makes the patient the main window's current patient, so that the Post Charge
// button (captioned "Receivable Entry") opens Post Charges for that account although it is
// billed. A child window of the main window without a control box, at a fixed place; while it
// is open the program is in receivable mode, and its Close button ends that mode.
class frmReceivableEntry : public QWidget {
    Q_OBJECT
public:
    explicit frmReceivableEntry(Program& program);
    ~frmReceivableEntry() override;
    void setUnloader(std::function<void()> unloader) { m_unloader = std::move(unloader); }

    QLabel* lblSearch;
    QLineEdit* txtSearch;
    QPushButton* cmdSearch;
    QLabel* lblSearchbyIdnum;
    QLineEdit* txtSearchbyIdnum;
    QPushButton* cmdSearchIdnum;
    ui::FlexGrid* MSHFlexList;
    QPushButton* cmdClose;

    // The values of the last clicked row.
    QString IdNum, HospNum, PatientName, PatientType;

    // Shows the window in the workspace, or brings it to the front when it is already shown.
    void showInFront();
    // The child window's frame (null without a workspace).
    QMdiSubWindow* frame() const { return m_frame; }

    void InitGrid();
    void cmdSearch_Click();
    void cmdSearchIdnum_Click();
    void MSHFlexList_Click();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void formatHeaders();
    // Lays the list out afresh and shows what the search finds on the user's connection.
    void showFound(const std::function<db::Recordset(db::Connection&)>& search);
    void switchWorkButtonsOff();
    Program& m_program;
    QMdiSubWindow* m_frame = nullptr;
    std::function<void()> m_unloader;
    bool m_unloading = false;
    bool m_placing = false;
};

} // namespace receivables
