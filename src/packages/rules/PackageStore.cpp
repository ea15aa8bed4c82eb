/*
 * Reads and writes the package store, whose rows live in HEMODIALYSIS..tbhemopackage. Three
 * readers return a package's lines in LineID order, each with its own columns. Two look-ups test
 * whether a code is stored, and DeletePackage removes a code's rows. StorePackage writes a package
 * by running a caller-built list of procedure calls inside one transaction. The remaining reads go
 * through stored procedures in other databases.
 */
#include "packages/rules/PackageStore.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include <QStringList>

namespace packages {

QString PackageCall::text() const
{
    QStringList quoted;
    for (const QVariant& v : args)
        quoted << v.toString();
    // Each value is quoted and joined. For example, procedure "sp_X" with args {"A", 2} gives
    // "sp_X 'A','2'".
    return procedure + QStringLiteral(" '") + quoted.join(QStringLiteral("','")) + QStringLiteral("'");
}

bool StorePackage(db::Connection& connection, const QString& code, PackageStoreKind kind, const QList<PackageCall>& calls)
{
    db::Transaction t(connection);
    // Only Build checks for an existing code. Finding one row is enough to roll back and return
    // false before any call runs.
    if (kind == PackageStoreKind::Build
        && !connection.openRecordset(QStringLiteral("select top 1 PackageCode from HEMODIALYSIS..tbhemopackage where PackageCode = ?"),
                                     {code})
                .isEmpty()) {
        t.rollback();
        return false;
    }
    // For Add, the old rows are deleted inside the same transaction, so the deletion and the new
    // rows commit together. Update neither checks nor deletes.
    if (kind == PackageStoreKind::Add)
        DeletePackage(connection, code);
    // The calls run in list order, and their results are not used.
    for (const PackageCall& call : calls)
        connection.callProcedure(call.procedure, call.args);
    // The commit is reached only after every call has run.
    t.commit();
    return true;
}

bool CheckPackCode(db::Connection& connection, const QString& code)
{
    // Both look-ups answer the same question, whether any row has this code. ValidateCode fetches
    // every column to do it.
    return !connection.openRecordset(QStringLiteral("select packagecode from hemodialysis..tbhemopackage where packagecode = ?"), {code})
                .isEmpty();
}

bool ValidateCode(db::Connection& connection, const QString& code)
{
    return !connection.openRecordset(QStringLiteral("select * from Hemodialysis..tbHemoPackage where packagecode = ?"), {code}).isEmpty();
}

std::optional<QString> DepartmentLocation(db::Connection& connection, const QString& department)
{
    const db::Recordset rs =
        connection.openRecordset(QStringLiteral("Select * from build_file..tbcorevenuecode where revenueid = ?"), {department});
    if (rs.isEmpty())
        return std::nullopt;
    // When several rows match, the LocationID of the first row read is returned.
    return rs.text(QStringLiteral("LocationID"));
}

db::Recordset PackageLinesForCharges(db::Connection& connection, const QString& code)
{
    return connection.openRecordset(
        QStringLiteral("select Revenueid, Itemid, ItemDescription, Quantity, Amount, PackageName, PackageCode, PackageAmount"
                       " from hemodialysis..tbhemopackage where packagecode = ? order by LineID"),
        {code});
}

db::Recordset PackageLinesForEditing(db::Connection& connection, const QString& code)
{
    return connection.openRecordset(
        QStringLiteral("select PackageType, Revenueid, Itemid, ItemDescription, Quantity, Amount, PackageName, packageamount"
                       " from hemodialysis..tbhemopackage where packagecode = ? order by LineID"),
        {code});
}

db::Recordset PackageLinesForAssessment(db::Connection& connection, const QString& code)
{
    return connection.openRecordset(
        QStringLiteral("select PackageType, PackageName, PackageCode, PackageAmount, Revenueid, Itemid, ItemDescription,"
                       " Quantity, Amount from hemodialysis..tbhemopackage where packagecode = ? order by LineID"),
        {code});
}

db::Recordset StoredPackages(db::Connection& connection)
{
    return connection.callProcedure(QStringLiteral("Clinical_Area..sp_Get_AdmPackages"), {15});
}

db::Recordset PackageItemsForCharges(db::Connection& connection, const QString& code)
{
    // The code is trimmed here, so " P01 " and "P01" fetch the same items. DeletePackage uses the
    // code untrimmed.
    return connection.callProcedure(QStringLiteral("Clinical_Area..sp_Get_ADMPackage_Items"), {code.trimmed(), 15});
}

db::Recordset PackageItemsForOutpatients(db::Connection& connection, const QString& code)
{
    return connection.callProcedure(QStringLiteral("STATION..sp_Get_ADMPackage_Items"), {code.trimmed()});
}

void DeletePackage(db::Connection& connection, const QString& packageCode)
{
    connection.execute(QStringLiteral("delete from hemodialysis..tbhemopackage where packagecode= ?"), {packageCode});
}

db::Recordset PackageCharges(db::Connection& connection, const QString& idNum, const QString& refNum, const QString& packageCode)
{
    // The keys are passed to the procedure in the order idNum, refNum, packageCode.
    return connection.callProcedure(QStringLiteral("HEMODIALYSIS..spDorvan_GetPackageCharges"), {idNum, refNum, packageCode});
}

} // namespace packages
