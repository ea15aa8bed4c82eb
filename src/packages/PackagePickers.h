#pragma once
#include "platform/program/Handoffs.h"
#include "platform/ui/FixedDialog.h"
#include "platform/ui/FlexGrid.h"
#include <QPointer>
#include <QString>
#include <optional>

class Program;
namespace db {
class Recordset;
}
class QLabel;
class QPushButton;

namespace packages {

// What the package pickers share: the list of the department's packages, the items of the
// package clicked with their state ("1" selected, "2" unused; a click toggles it), the legend,
// Accept and Exit. The Post Charges picker and the assessment's differ in where the list and
// the items come from and in what Accept writes.
class PackagePicker : public ui::FixedDialog {
    Q_OBJECT
public:
    PackagePicker(Program& program, const QString& title, int widthTw, int heightTw);

    // The grid that receives the accepted items; the caller sets it before each showing.
    ui::FlexGrid* SourceGrid() const { return m_sourceGrid; }
    void setSourceGrid(ui::FlexGrid* grid) { m_sourceGrid = grid; }
    // Kept and returned (the assessment's Post Charges layout writes the unused items there).
    ui::FlexGrid* PackageGrid() const { return m_packageGrid; }
    void setPackageGrid(ui::FlexGrid* grid) { m_packageGrid = grid; }

    QLabel* lblPSI;
    QLabel* imgLegend[3]{};
    QLabel* lblInfo[3]{};
    ui::FlexGrid* mshflexPackage;
    ui::FlexGrid* mshflexPackageItems;
    QLabel* lblMessage[5]{};
    QPushButton* cmdOption[2]{};

    // The code of the package whose items are shown (column 1 of the row last clicked).
    QString ChosenCode() const { return m_chosenCode; }

    // A click on the package list's row / the item grid's row.
    void mshflexPackage_Click(int row);
    void mshflexPackageItems_Click(int row);
    void TogglePackageItem(int row);
    // True when no item row is selected (state "1"): Accept would copy nothing.
    bool NoItemSelected() const;
    // A click on any of the legend's pictures: closes the window, nothing else.
    void imgLegend_Click(int index);
    void cmdOption_Click(int index) { AcceptOrExit(index); }
    virtual void AcceptOrExit(int index) = 0;

protected:
    virtual void ShowPackage(int row);
    virtual void LoadPackageItems(const QString& code) = 0;
    // The item grid from the items' result; Accept and the grid usable only when it has rows.
    void fillItems(const db::Recordset& rs);
    // The item rows' height and their pictures from their state.
    void paintItems();
    void paintRow(int row, bool colour);
    QString itemState(int row) const;
    // Column `column` of any SourceGrid row from 1 on, trimmed, equals the code.
    bool columnHolds(int column, const QString& code) const;
    // Column `column` of any SourceGrid row from 1 on is not blank.
    bool columnUsed(int column) const;
    // Accept's refusals in order: no item selected, the package already in the grid (the window
    // closes), another package in the grid. True when Accept stops.
    bool refuseAccept(const QString& code, bool inGrid, bool otherPackage);
    // The row an accepted item goes into: row 1 while its department is blank, else a new last
    // row; column 0 numbered (row 1 with the last row's index, a new row with its own).
    int nextTargetRow(ui::FlexGrid& grid, bool numberIt);
    // The stored row an item of the list (its row) is, as the grid's line it becomes carries it.
    QVariant storedLine(int row) const;

    Program& m_program;
    QPointer<ui::FlexGrid> m_sourceGrid;
    QPointer<ui::FlexGrid> m_packageGrid;
    QString m_chosenCode;
    int m_listRow = 0;
};

// frmListPackage: the package picker of Post Charges. Accept copies the selected items into
// the entry grid (SourceGrid) as charge rows carrying the package code. The package clicked is
// announced (packageChosen) for the opener to show; Exit announces an empty choice.
class frmListPackage : public PackagePicker {
    Q_OBJECT
public:
    explicit frmListPackage(Program& program);
    void ListPackages();
    bool IsPackageInGrid(const QString& code) const;
    void AcceptOrExit(int index) override;

signals:
    void packageChosen(const QString& code, const QString& name);

protected:
    void ShowPackage(int row) override;
    void LoadPackageItems(const QString& code) override;
};

// frmOPDPackage: the package picker of the assessment. ChargesType "Post Charges" selects the
// sixteen-column layout (no caller uses it); any other value the assessment's.
class frmOPDPackage : public PackagePicker {
    Q_OBJECT
public:
    explicit frmOPDPackage(Program& program);
    QString ChargesType() const { return m_chargesType; }
    void setChargesType(const QVariant& value);
    void ListPackages();
    bool IsPackageInGrid(const QString& code) const;
    void AcceptOrExit(int index) override;

protected:
    void LoadPackageItems(const QString& code) override;

private:
    bool postChargesLayout() const { return m_chargesType == QLatin1String("Post Charges"); }
    int packageColumn() const { return postChargesLayout() ? 15 : 10; }
    // A row of SourceGrid already carries a package (any: one package per slip).
    bool holdsOtherPackage() const;
    QString m_chargesType;
};

// Shows the Post Charges picker modally with the entry grid as its SourceGrid. Answers the
// package last clicked while it showed (code and name; both empty when Exit forgot it), nothing
// when neither happened.
std::optional<program::PackageChoice> ShowPostChargesPackagePicker(Program& program, ui::FlexGrid& entryGrid);
// Shows the assessment picker modally with the assessment grid and ChargesType "Assessment".
void ShowAssessmentPackagePicker(Program& program, ui::FlexGrid& assessmentGrid);

} // namespace packages
