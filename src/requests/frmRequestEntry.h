#pragma once
#include "platform/ui/EntryGridEditor.h"
#include "requests/rules/RequestRules.h"
#include <QDialog>

class Program;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace requests {

// The supply and pharmacy request windows: one item grid edited through the floating box, a hint
// line, Save, Delete and Close, the hidden Reprint button and the older buttons below the
// window's edge. frmCSREntry and frmPHEntry are this window with their RequestKind.
class frmRequestEntry : public QDialog {
    Q_OBJECT
public:
    frmRequestEntry(Program& program, const RequestKind& kind);   // the window's load
    const RequestKind& kind() const { return m_kind; }

    ui::FlexGrid* mshflexEntry;
    QLineEdit* txtEntry;
    QLabel* lblMessage;
    QLabel* Image1;
    QPushButton* saveButton;       // vkcmdSave (supply), vkCommand1 (pharmacy)
    QPushButton* vkcmdDelete;
    QPushButton* vkcmdClose;
    QPushButton* reprintButton;    // cmdRePrint (supply), cmdReprint (pharmacy)
    QPushButton* cmdMedOption[3] = {};

    ui::EntryGridEditor& editor() { return *m_editor; }

    // The grid editor's members.
    void PutTextBox(int col, int row) { m_editor->PutTextBox(col, row); }
    bool ExcemptCol(int col) const { return m_editor->ExcemptCol(col); }
    bool CompleteRow(int row) const;
    void AddRow(int row) { m_editor->AddRow(row); }
    void DeleteRow(int row) { m_editor->DeleteRow(row); }
    // The code stands on a data row above the last one (trimmed, exact).
    bool Check_Code(const QString& code) const;
    bool Check_IfHMO(const QString& idNum);
    int LastRowNo() const { return m_editor->RowCounter; }

    // The item entry: Enter in each column.
    ui::EntryGridEditor::EnterOutcome EnterColumn(int col);
    // Fills StockOnHand with the item's stock at the window's location.
    void GetStockOnHand(const QString& itemId);
    double StockOnHand = 0;

    // The buttons.
    void SaveRequest();
    void DeleteRequestRow();
    void cmdMedOption_Click(int index);
    void Reprint_Click();

    // The grid's rows as the save reads them.
    QList<RequestLine> lines() const;

protected:
    void reject() override;

private:
    void buildControls();
    ui::EntryGridEditor::EnterOutcome enterCode();
    ui::EntryGridEditor::EnterOutcome codePath(const QString& text);
    ui::EntryGridEditor::EnterOutcome namePath(const QString& text);
    ui::EntryGridEditor::EnterOutcome enterQuantity();
    ui::EntryGridEditor::EnterOutcome enterDosage();
    bool stockAllows(const QString& itemId);
    bool pnfAllows();
    // Inactive test, the box takes the item's code, duplicate test, then the cells the item gives
    // the line: Code, Item Description and Amount at `price` for `quantity` items; nothing when
    // the item was refused (told).
    std::optional<ui::EntryGridEditor::LineCells> takeItem(const QString& price, double quantity);
    // The row's amount: `quantity` times the item's unit price (read with its column's four
    // decimals), rounded once as money, through the Amount cell's reader. A price or an amount
    // that does not read is refused in the reader's words, naming the row: nothing.
    std::optional<QString> amountFor(int row, double quantity, const QString& price);
    // The cells a generic found gives the line.
    ui::EntryGridEditor::LineCells genericCells();
    // The item found taken onto the line under the box: as one item (PRN) by generic, or at
    // the account's price for the quantity the line shows; refused, the line shows again what it
    // showed.
    ui::EntryGridEditor::EnterOutcome takeOneItem();
    ui::EntryGridEditor::EnterOutcome takeAccountItem(int row);
    double shownQuantity(int row) const;
    void unloadWindow();
    bool byGeneric() const;
    QString bannerIdNum() const;
    QString bannerPatInOut() const;
    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString& text);
    // A quantity the program puts into a row (a dosage's frequency) passes the Quantity cell's
    // rules as a typed one does: one whole number (the number reader, naming the row) above
    // zero. Refused (told), nothing: the cell is left empty for the user to type.
    std::optional<QString> quantityFor(int row, const QString& quantity);
    // The row's amount at its quantity: its own item's price (looked up again) times the
    // quantity, given to the line (empty where it is refused). A row coded "00" (typed by hand)
    // or a generic row keeps its amount.
    void priceAtQuantity(int row, double quantity);
    bool isStockItem(int row) const;
    // The quantity of the item is within what the window's location has on hand (the one stock
    // check, while the hospital's switch is on); above it, told in the stock words.
    bool quantityInStock(const QString& itemId, double quantity);

    Program& m_program;
    const RequestKind& m_kind;
    ui::EntryGridEditor* m_editor = nullptr;
    bool m_closing = false;
};

class frmCSREntry : public frmRequestEntry {
    Q_OBJECT
public:
    explicit frmCSREntry(Program& program) : frmRequestEntry(program, RequestKind::centralSupply()) {}
};

class frmPHEntry : public frmRequestEntry {
    Q_OBJECT
public:
    explicit frmPHEntry(Program& program) : frmRequestEntry(program, RequestKind::pharmacy()) {}
};

} // namespace requests
