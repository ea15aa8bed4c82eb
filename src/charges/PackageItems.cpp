#include "charges/PackageItems.h"
#include "charges/ChargeCancel.h"
#include "platform/components/Components.h"
#include "platform/components/Drug.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/NumberText.h"
#include "platform/program/Program.h"

namespace charges {

void PackageItems(Program& program, const QString& slip, const QString& packageCode, int sign, const PackageContext& context)
{
    db::Connection& c = program.connection();
    const db::Recordset items = c.callProcedure(QStringLiteral("Clinical_Area..spVelmor_GetPackageItems"), {packageCode.trimmed()});
    const QString when = PostingTime(context.at);
    const QVariant omitted;
    for (const QVariantList& values : items.rows()) {
        const db::Recordset item(items.fieldNames(), {values});
        const QString itemId = item.text(QStringLiteral("ItemID"));
        const double quantity = item.number(QStringLiteral("Quantity")) * sign;
        const double amount = item.number(QStringLiteral("Amount")) * sign;
        const QString invCode = item.text(QStringLiteral("InvCode"));
        const QString location = item.text(QStringLiteral("LocationID"));
        const QString kind = PatientKind(context.idNum);
        if (location.trimmed().isEmpty()) {
            c.callProcedure(QStringLiteral("Clinical_Area..spVelmor_AppendChargingNew"),
                            {context.hospNum, context.idNum, itemId, amount, quantity, when,
                             item.text(QStringLiteral("RevenueID")), QStringLiteral("X"), context.employeeCode,
                             item.text(QStringLiteral("ItemDescription")), kind, QStringLiteral("D"), context.room,
                             context.labelCode, context.doctorId, slip.trimmed(), QString(), context.doctorName, packageCode});
            continue;
        }
        program.components().drug->AppendStockCard(
            c, {context.hospNum, context.idNum, itemId, when, slip, quantity, QVariant::fromValue(qint16(0)), amount, context.employeeCode,
                QStringLiteral("PRN"), QString(), location, QString(), context.room, QVariant::fromValue(qint16(1)), invCode, invCode, omitted,
                omitted, omitted, omitted, kind, omitted, omitted, omitted, QVariant::fromValue(qint16(0))});
        c.execute(QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET PackageID = ? WHERE ItemID = ? AND RefNum = ?"),
                  {packageCode, itemId, slip});
    }
}

} // namespace charges
