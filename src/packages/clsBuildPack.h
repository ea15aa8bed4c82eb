#pragma once
#include "packages/rules/PackageStore.h"
#include "packages/rules/UnitPrice.h"
#include "platform/program/Handoffs.h"
#include <QString>
#include <QVariantList>
#include <memory>

class Program;

namespace db {
class Connection;
}
namespace ui {
class FlexGrid;
class FloatingBoxEditor;
}

namespace packages {

class frmBuild_Package;

// ---- The package class -----------------------------------------------------------------------

// The hemodialysis package table (HEMODIALYSIS..tbhemopackage): one row per item, the package's
// code, name, type ("1" HMO, "0" NON - HMO) and amount repeated on each. The program keeps one
// instance for its whole run (BuildPack), created on first use.
class clsBuildPack {
public:
    explicit clsBuildPack(Program& program);

    // Record properties: plain stored values.
    QString PackCode;
    bool blnFound = false;
    double dblRate = 0;
    QString strDescription;    // LoadPackage: the name of the package it loaded
    QString strItemID;
    bool blnCheckCode = false;
    QString LocationID;        // GetLocationID

    // A procedure call of the package store (PackageCall).
    using Call = PackageCall;
    // Hemodialysis..spDorvan_BuildPackage with ten values: code, item, department, quantity,
    // amount, the signed-in employee's code (the user-ID argument is not used), description,
    // package type, name and amount.
    Call spBuildPackage(const QString& code, const QString& itemCode, const QString& department, double quantity,
                        double amount, const QString& userId, const QString& description,
                        const QString& packType, const QString& packName, double packAmount) const;
    // Hemodialysis..spDorvan_UpdatePackage: the same with the old item code after the description.
    Call spUpdatePackage(const QString& code, const QString& itemCode, const QString& department, double quantity,
                         double amount, const QString& userId, const QString& description,
                         const QString& oldItemCode, const QString& packType, const QString& packName,
                         double packAmount) const;

    // True when the table has a row with the code (the second argument is not used).
    bool CheckPackCode(const QString& code, bool unused = false);
    bool ValidateCode(const QString& code);
    // True when the department exists; LocationID becomes its stock location (null as "").
    bool GetLocationID(const QString& department);

    // Post Charges: the package's items, in order, as its entry grid takes them (Post Charges
    // appends them); strDescription becomes the package's name ("" when it has no item).
    QList<program::PackageLine> LoadPackage(const QString& code);

    // The builder's Edit Package tab: the stored package into its boxes, options and grid.
    void LoadBuildPackage(frmBuild_Package& builder, const QString& code);
    // The Add Package tab's save: the code becomes the code box's text; a new code only.
    bool SaveBuildPackage(frmBuild_Package& builder, QString& code);
    // The Edit Package tab's Update and Add: the stored rows of the code are replaced by the
    // grid's lines, in one transaction, after every line passed the check.
    bool SaveADDPackage(frmBuild_Package& builder, const QString& code);
    // The single-row update of the edit grid's lines (the old item code is the last clicked).
    bool SaveUpdatePackage(frmBuild_Package& builder, const QString& code);

    // The older assessment's grid: the package's lines from the row holding the typed code,
    // marked "*", with the package's code (HMO only), amount and name in columns 11 to 13.
    // One package per opening of the window (PackageLoadCount).
    void LoadAssessPackage(ui::FlexGrid& grid, const QString& code);

private:
    using SaveKind = PackageStoreKind;
    // The lines of the editor's grid, each number read by the grid's own number reader; a line
    // that does not read, or lacks its amount or (but for a doctor's fee) its quantity, is
    // refused, naming it, before anything is written.
    bool saveGrid(const ui::FloatingBoxEditor& editor, const QString& code, SaveKind kind);
    db::Connection& userConnection();
    QString employeeCode();
    Program& m_program;
};

// The one package class of the run, created on first use.
clsBuildPack& BuildPack(Program& program);

// Module-level values of the packages.
struct PackagesSession {
    std::shared_ptr<clsBuildPack> buildPack;
    // The Code of the row last clicked in the builder's edit grid (the single-row update's old
    // item code).
    QString SelectedPackageItemCode;
};

} // namespace packages
