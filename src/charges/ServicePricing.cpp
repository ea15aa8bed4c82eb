#include "charges/ServicePricing.h"
#include "charges/rules/ChargeChecks.h"
#include "platform/text/NumberText.h"
#include "pricing/RateSettings.h"
#include "platform/program/Program.h"

namespace charges {

namespace {

QString rate(double value)
{
    return text::formatNumber(value, QStringLiteral("####.00"));
}

bool isLetterAtoJ(const QString& s)
{
    return s.size() == 1 && s[0] >= QLatin1Char('A') && s[0] <= QLatin1Char('J');
}

} // namespace

QString ServiceUnitPrice(Program& program, const ServicePriceInput& in)
{
    pricing::LoadRateSettings(program);
    const pricing::RateSettings& rates = program.state<pricing::RateSettings>();
    const QString n = in.idNum.trimmed();
    QString price = in.currentPrice;
    if (in.patInOut == QLatin1String("I")) {
        if (rates.isAllowICURate && Check_IfICURate(program.connection(), n))
            price = rate(GetICURate(program.connection(), in.itemCode));
        else
            price = in.item.rate(GetRoomClass(program.connection(), in.idNum).trimmed());
        if (rates.AllowHMOSocializedPricing) {
            if (Check_IfPatientHMO(program.connection(), n)) {
                if (Check_IfICURate(program.connection(), n)) {
                    price = rate(GetSocializedPricing(program.connection(), in.department, in.itemCode, QStringLiteral("HMOICURATE")));
                } else {
                    const QString roomClass = in.roomClassId.trimmed();
                    if (isLetterAtoJ(roomClass))
                        price = rate(GetSocializedPricing(program.connection(), in.department, in.itemCode, roomClass));
                }
            } else {
                price = in.item.rate(GetRoomClass(program.connection(), in.idNum).trimmed());
            }
        }
        return price;
    }
    if (rates.isAllowERRate) {
        if (Check_IfERRate(program.connection(), n))
            price = rate(GetERRate(program.connection(), in.itemCode));
    } else if (rates.isAllowHmoPriceToAllPatients) {
        price = Check_IfHMO(program.connection(), n) ? rate(GetHMORate(program.connection(), in.department, in.itemCode)) : in.item.RateA;
    } else {
        price = in.item.RateA;
    }
    if (rates.AllowHMOSocializedPricing)
        price = Check_IfPatientHMO(program.connection(), n) ? rate(GetSocializedPricing(program.connection(), in.department, in.itemCode, QStringLiteral("A")))
                                               : in.item.RateA;
    return price;
}

} // namespace charges
