/*
 * Turns a found doctor into a professional-fee line. A missing finder, or a search that finds
 * nobody, yields nothing.
 */
#include "pricing/rules/DoctorFee.h"

namespace pricing {

std::optional<DoctorFeeLine> LookupDoctorFee(const QString& typed, const DoctorFinder& find)
{
    if (!find)
        return std::nullopt;
    const std::optional<Doctor> doctor = find(typed);
    if (!doctor)
        return std::nullopt;
    return DoctorFeeLine{doctor->code, QStringLiteral("(PF) DR. ") + doctor->lastName + QStringLiteral(", ") + doctor->firstName};
}

} // namespace pricing
