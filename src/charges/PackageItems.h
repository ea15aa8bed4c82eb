#pragma once
#include "charges/rules/ChargePosting.h"
#include <QString>

class Program;

namespace charges {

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
