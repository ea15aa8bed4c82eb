#pragma once
#include "platform/db/Forward.h"
#include "platform/program/PickListForm.h"

class Program;

namespace program {

// What the ultrasound exam picker shares with its caller (module-level values, one per run).
struct UltraExamPick {
    QString UltraExamSearch;   // in: the search text put into the search box
    QString UltraExamName;     // out: column 1 of the chosen row
    QString UltraExamId;       // out: column 2 of the chosen row; emptied by Cancel
};

// "Search Ultra Exam": the ultrasound examinations, searched by the first letters of the name.
class frmSearcher : public PickListForm {
    Q_OBJECT
public:
    explicit frmSearcher(Program& program);
    static UltraExamPick& values(Program& program);

    // Binds the grid to every examination, or to those whose name starts with the box's text.
    void ShowFullList();
    void ShowSearch();
    void Choose();
    void cmdCancel_Click();

private:
    void bindGrid(const db::Recordset& rows);
    Program& m_program;
    UltraExamPick& m_values;
};

} // namespace program
