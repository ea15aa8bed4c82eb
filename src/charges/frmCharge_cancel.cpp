#include "charges/frmCharge_cancel.h"
#include "charges/frmCharge_stock.h"
#include "platform/components/Components.h"
#include "platform/components/HemoMainComponent.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/SharedState.h"

namespace charges {

PostedLine PostedLineAt(const ui::FlexGrid& list, int row)
{
    PostedLine line;
    if (row < 1 || row >= list.Rows())
        return line;
    auto at = [&](int col) { return col < list.Cols() ? list.TextMatrix(row, col) : QString(); };
    line.department = at(1);
    line.itemCode = at(2);
    line.quantity = at(4);
    line.amount = at(5);
    line.slip = at(6);
    line.locationId = at(9);
    line.packageCode = at(10);
    line.dosageListed = list.Cols() > 11;
    line.dosage = line.dosageListed ? at(11) : QString();
    if (const int key = KeyColumn(list); key > 0)
        line.chargeId = at(key);
    return line;
}

int KeyColumn(const ui::FlexGrid& list)
{
    for (int col = 1; col < list.Cols(); ++col)
        if (list.TextMatrix(0, col).trimmed().compare(QLatin1String("ChargeID"), Qt::CaseInsensitive) == 0)
            return col;
    return 0;
}

CancelRefusal CheckCancel(Program& program, const PostedLine& line, const QString& idNum)
{
    return CheckCancel(program::connection(program), line, idNum, [&program, &line, &idNum] {
        auto& hemo = program::components(program).hemoMain;
        hemo->CheckRecordstatus(idNum, line.slip);
        return hemo->Recordstatus;
    });
}

void ShowCancelRefusal(Program& program, CancelRefusal refusal)
{
    ui::MessageBox& box = program::box(program);
    switch (refusal) {
    case CancelRefusal::None:
        break;
    case CancelRefusal::NoLine:
        box.show(QStringLiteral("Select a posted charge in the list first."), ui::Icon::Information, ui::Buttons::Ok,
                 QStringLiteral("Message"));
        break;
    case CancelRefusal::ResultEntered:
        box.show(QStringLiteral("Can't Cancel this Charges. You have already entered a result for this charge!"),
                 ui::Icon::Critical, ui::Buttons::Ok, QStringLiteral("Message"));
        break;
    case CancelRefusal::TotalZero:
        box.show(QStringLiteral("Can't Cancel this Charges. The Total Amount is already Zero!"), ui::Icon::Critical,
                 ui::Buttons::Ok, QStringLiteral("Message"));
        break;
    }
}

CancelRefusal CancelPostedLine(Program& program, const PostedLine& line, const CancelHeader& h, const PackageContext& packageContext)
{
    return CancelPostedLine(program::connection(program), line, h, packageContext, program::state<DepartmentSettings>(program).HemoPackageId,
                     StockCardOf(program));
}

} // namespace charges
