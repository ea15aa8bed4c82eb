#pragma once
#include <QDateTime>
#include <QString>

namespace db {
class Connection;
class Recordset;
}

namespace requests {

// A new diet for the patient (STATION..Nurse_AppendDiet), on the caller's connection inside the
// caller's transaction: the diet's code, the time (a date-time), the remarks,
// who ordered it, and "Y" for an extra meal or "".
struct DietOrder {
    QString idNum, hospNum, dietCode;
    QDateTime orderedAt;
    QString remarks, orderedBy, extraMeal;
};
void AppendDiet(db::Connection& connection, const DietOrder& order);

// The department's pharmacy and supply request forms that can be printed again
// (HemoDialysis..spHemo_LoadPHCSRequest), for the reprint window's grid.
db::Recordset RequestFormsToReprint(db::Connection& connection, const QString& revenueId);

} // namespace requests
