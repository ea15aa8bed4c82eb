#pragma once
#include <QDateTime>
#include <QString>

class Program;

namespace charges {

// The window values a package's items are posted with.
struct PackageContext {
    QString hospNum;      // txtHospNum
    QString idNum;        // txtIdnum
    QString room;         // txtRoomid
    QString doctorId;     // txtDoctorID
    QString doctorName;   // txtDoctor
    QString labelCode;    // lblDeptCode
    QString employeeCode; // the signed-in employee: the user of every item line
    QDateTime at;         // the server's date and time
};

// Posts (sign +1) or reverses (sign -1) the items of a package under a slip number, on the
// user's connection and inside its open transaction: an item not kept in stock becomes a
// charging line, a stock item a stock-card movement through the drug component and a package
// tag on the stock card. The package code is trimmed for the look-up only; the slip is trimmed
// in the charging line only.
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
