/*
 * Copies a stored package's lines into the entry grid, one row each, and hands each row the stored
 * values it came from. Package posting and cancelling are forwarded to the rules with the
 * program's connection and the drug component's stock-card writer.
 */
#include "charges/frmCharge_packages.h"
#include "charges/frmCharge_stock.h"
#include "charges/rules/ChargeChecks.h"
#include "platform/text/NumberText.h"
#include "platform/program/ProgramAccess.h"
#include "platform/ui/FlexGrid.h"

namespace charges {

void AppendPackageLines(ui::FlexGrid& entry, const QList<program::PackageLine>& lines)
{
    // Redraw stays off while rows are written and added, and is turned back on after the loop,
    // even for an empty list.
    entry.setRedraw(false);
    for (const program::PackageLine& line : lines) {
        // The last row is the empty entry row; each line fills it and appends a new one. With 5
        // rows and 3 lines, the lines land in rows 4 to 6 and row 7 is the new entry row.
        const int row = entry.Rows() - 1;
        entry.setTextMatrix(row, 1, line.department);
        entry.setTextMatrix(row, 2, line.itemCode);
        entry.setTextMatrix(row, 3, line.description);
        entry.setTextMatrix(row, 4, line.quantity);
        entry.setTextMatrix(row, 5, line.unitPrice);
        entry.setTextMatrix(row, 6, line.amount);
        entry.setTextMatrix(row, 7, QString());
        entry.setTextMatrix(row, 8, line.location);
        entry.setTextMatrix(row, 9, line.packageCode);
        entry.setTextMatrix(row, 10, line.packageAmount);
        // The line carries the row it was loaded from.
        entry.setRowData(row, StoredPackageLine{line.department, line.itemCode, text::leadingValue(line.quantity),
                                                text::leadingValue(line.amount)}
                                  .carried());
        entry.setRows(entry.Rows() + 1);
    }
    entry.setRedraw(true);
}

void PackageItems(Program& program, const QString& slip, const QString& packageCode, int sign, const PackageContext& context)
{
    PackageItems(program::connection(program), slip, packageCode, sign, context, StockCardOf(program));
}

} // namespace charges
