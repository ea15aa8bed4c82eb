#pragma once
#include "platform/program/PickListForm.h"

class Program;

namespace program {

// The generic pick list of codes. Its properties outlive each use (the window's one instance
// lives for the whole run): a caller sets what it relies on before showing the window and
// reads Valid and ResultCode after it has closed.
struct frmSearchProperties {
    QString SearchCaption;     // window caption and both title labels
    QString Criteria;          // criteria of the list statement; the search box replaces it as the user types
    bool DisableSearch = false;// caller-filled mode: no statement, search box disabled, focus in the grid
    QString ResultCode;        // column 2 of the row chosen
    bool Valid = false;        // a row was chosen
};

// List mode: the grid shows the revenue codes matching Criteria. Caller-filled mode
// (DisableSearch set before the grid is first touched): the caller writes the grid's rows.
class frmSearch : public PickListForm {
    Q_OBJECT
public:
    explicit frmSearch(Program& program);
    static frmSearchProperties& properties(Program& program);

    QLabel* lblSTitle;
    QLabel* lblHospital;

    void FillList();
    void cmdSelect_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void txtSearchStr_Change();
    void grdDispWindow_RowColChange();

    Program& m_program;
    frmSearchProperties& m_props;
    bool m_typed = false;
};

} // namespace program
