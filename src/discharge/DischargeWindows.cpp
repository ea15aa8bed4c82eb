/*
 * Opens the discharge windows modally as stack objects, each given its object names before it
 * shows. After the notice list closes, its choice is read from shared state and decides whether
 * the clearing window follows.
 */
#include "discharge/DischargeWindows.h"
#include "discharge/frmDischargeMenu.h"
#include "discharge/frmDischargeNotice.h"
#include "discharge/frmHBPS.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WindowHost.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include <QLineEdit>

namespace discharge {

void ShowProcessingSheet(Program& program, const ChartPatient& chart, QWidget* owner)
{
    frmHBPS window(program, chart, owner);
    ui::named(window);
    program::host(program).showModal(&window);
}

void ShowDischargeMenu(Program& program, const ChartPatient& chart, const QString& admissionDate, const QString& admissionTime,
                       QWidget* owner)
{
    frmDischargeMenu window(program, chart, owner);
    window.txtADMDate->setText(admissionDate);
    window.txtADMTime->setText(admissionTime);
    ui::named(window);
    program::host(program).showModal(&window);
}

void ShowDischargeNotice(Program& program, QWidget* owner)
{
    {
        frmDischargeNotice list(program, owner);
        ui::named(list);
        program::host(program).showModal(&list);
    }
    const NoticeListResult& chosen = program::state<NoticeListResult>(program);
    // When Valid is false, nothing more opens.
    if (!chosen.Valid)
        return;
    frmClearPatient clearing(program, chosen.IdNum, owner);
    ui::named(clearing);
    program::host(program).showModal(&clearing);
}

} // namespace discharge
