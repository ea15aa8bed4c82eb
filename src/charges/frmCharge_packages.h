#pragma once
// Post Charges' window side, packages: a stored package's lines into the entry grid; the rules'
// PackageItems on the program's connection with the drug component's stock card.
#include "charges/rules/ChargePosting.h"
#include "platform/program/Handoffs.h"
#include <QString>

class Program;

namespace ui {
class FlexGrid;
}

namespace charges {

// The lines into the entry grid one per row, from its last (the entry) row on, each followed by
// a new empty row; the stat cell stays open.
void AppendPackageLines(ui::FlexGrid& entry, const QList<program::PackageLine>& lines);

// PackageItems on the user's connection and inside its open transaction, the drug component
// writing the stock card.
void PackageItems(Program& program, const QString& slip, const QString& packageCode, int sign, const PackageContext& context);

inline void PostPackageItems(Program& program, const QString& slip, const QString& packageCode, const PackageContext& context)
{
    PackageItems(program, slip, packageCode, 1, context);
}
inline void CancelPackageItems(Program& program, const QString& slip, const QString& packageCode, const PackageContext& context)
{
    PackageItems(program, slip, packageCode, -1, context);
}

} // namespace charges
