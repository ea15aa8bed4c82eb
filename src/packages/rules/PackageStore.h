#pragma once
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace db {
class Connection;
class Recordset;
}

namespace packages {

// A procedure call of the package store: the procedure and its values in order. The values
// are sent bound, never spliced into the text; text() shows the call as the server logs it.
struct PackageCall {
    QString procedure;
    QVariantList args;
    QString text() const;
};

// How a package's lines are stored: a new package, the lines replacing a package's stored
// rows, or the single-row updates of the stored lines.
enum class PackageStoreKind { Build, Add, Update };

// Stores a package's lines (one call each, in order) in one transaction on the connection. A
// new package is refused when its code is already stored, checked under the transaction's write
// lock so that of two stations saving one code the second finds the first's rows; nothing is
// written then and the answer is false. Add first removes the code's stored rows. A database
// error rolls everything back and is raised.
bool StorePackage(db::Connection& connection, const QString& code, PackageStoreKind kind, const QList<PackageCall>& calls);

// The code is stored (the two look-ups the package windows make).
bool CheckPackCode(db::Connection& connection, const QString& code);
bool ValidateCode(db::Connection& connection, const QString& code);
// The stock location of a department (null as ""); nothing when the department is unknown.
std::optional<QString> DepartmentLocation(db::Connection& connection, const QString& department);

// A stored package's lines in the order they were stored, with the package's name, code and
// amount on each: as Post Charges loads them, as the builder's Edit tab loads them (with the
// package type), and as the older assessment loads them (with the type).
db::Recordset PackageLinesForCharges(db::Connection& connection, const QString& code);
db::Recordset PackageLinesForEditing(db::Connection& connection, const QString& code);
db::Recordset PackageLinesForAssessment(db::Connection& connection, const QString& code);

// The pickers' lists: the stored packages (code, name, gross total), and one package's items
// as Post Charges and as the out-patient assessment offer them.
db::Recordset StoredPackages(db::Connection& connection);
db::Recordset PackageItemsForCharges(db::Connection& connection, const QString& code);
db::Recordset PackageItemsForOutpatients(db::Connection& connection, const QString& code);

// Removes a package's stored items (HEMODIALYSIS..tbhemopackage), by its code as given.
void DeletePackage(db::Connection& connection, const QString& packageCode);

// What a package posted under one charge slip of a stay left on the bill, one line per item.
db::Recordset PackageCharges(db::Connection& connection, const QString& idNum, const QString& refNum, const QString& packageCode);

} // namespace packages
