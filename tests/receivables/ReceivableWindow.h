// The older receivable window opened afresh with a patient chosen through its search dialog,
// as the receivable tests share it.
#pragma once
#include "platform/ui/FlexGrid.h"
#include "receivables/frmARPatients.h"
#include "receivables/frmReceivable.h"
#include "platform/program/ProgramWindows.h"
#include "receivables/rules/ReceivableSave.h"
#include "support/Fixture.h"
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace receivabletest {

// The window for in- or out-patients; the search by last name picks the row of `idNum` (or
// closes without a choice when no row has it).
inline receivables::frmReceivable& openFor(testing::Fixture& f, bool outPatient, const QString& lastName,
                                           const QString& idNum)
{
    using namespace receivables;
    program::unload<frmReceivable>(*f.program);
    frmReceivable& w = program::window<frmReceivable>(*f.program);
    w.optType[outPatient ? 0 : 1]->setChecked(true);
    f.host.onceModal<frmARPatients>([idNum](frmARPatients* s) {
        for (int r = 1; r < s->grdTable->Rows(); ++r)
            if (s->grdTable->TextMatrix(r, 2) == idNum) {
                s->grdTable->setRow(r);
                s->cmdSelect_Click();
                return;
            }
        s->cmdClose_Click();
    });
    w.txtSname->setText(lastName);
    QTest::keyClick(w.txtSname, Qt::Key_Return);
    return w;
}

// Types the lines into the window's grid from its first row, adding rows where it has too few.
inline void fill(receivables::frmReceivable& w, const QList<receivables::ReceivableLine>& lines)
{
    if (w.grdTable->Rows() < lines.size() + 1)
        w.grdTable->setRows(int(lines.size()) + 1);
    for (int r = 0; r < lines.size(); ++r) {
        const receivables::ReceivableLine& l = lines[r];
        const QStringList cells{l.Department, l.Code, l.Particular, l.Price, l.Quantity, l.Amount};
        for (int c = 0; c < cells.size(); ++c)
            w.grdTable->setTextMatrix(r + 1, c + 1, cells[c]);
        w.grdTable->setTextMatrix(r + 1, 10, l.Location);
    }
}

} // namespace receivabletest
