#pragma once
#include "platform/ui/EntryGridEditor.h"
#include <QDialog>
#include <QStringList>
#include <optional>

class Program;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace requests {

// The price of an examination for a room class: "A" to "E" choose RateA to RateE; any other
// class (F to J, empty) has none, and AMOUNT keeps what it held.
std::optional<QString> RateForClass(const QString& roomClass, const QStringList& ratesAtoE);

// The exam request window: examinations of one department (txtDept "LB", "XR", "US") listed in
// its own grid, looked up, priced by the datasheet patient's room class and checked, then copied
// into the datasheet's orders by Save. It writes nothing to the database.
class frmRequest : public QDialog {
    Q_OBJECT
public:
    explicit frmRequest(Program& program, QWidget* owner = nullptr);   // the load (it reads no txtDept)

    QGroupBox* fraReq;
    ui::FlexGrid* mshflexEntry;
    QLineEdit* txtEntry;
    QGroupBox* fraMessage;
    QLabel* lblMessage;
    QLineEdit* txtDept;
    QPushButton* cmdOption[3] = {};

    ui::EntryGridEditor& editor() { return *m_editor; }

    // The grid editor's members.
    void PutTextBox(int col, int row);
    bool ExcemptCol(int col) const { return m_editor->ExcemptCol(col); }
    bool CompleteRow(int row) const;
    void AddRow(int row);
    void DeleteRow(int row) { m_editor->DeleteRow(row); }
    bool Check_Code(const QString& code) const;
    // The department's code already stands in the datasheet's orders.
    bool Check_Code_Exist(const QString& code) const;

    // Enter: the hint when CODE is empty; in CODE the look-up and its checks.
    ui::EntryGridEditor::EnterOutcome EnterColumn(int col);
    void cmdOption_Click(int index);

private:
    // The look-up of the CODE cell by department: the examination found, checked, is handed to
    // the editor for the line; false ends the key (the line shows again what it showed).
    bool lookUp();
    // The checks of the examination `code` before it is the line's; false when one refused it (told).
    bool runChecks(const QString& code);
    // The cells an examination found gives the line: its name, its code and the amount of its rate.
    ui::EntryGridEditor::LineCells examCells(const QString& name, const QString& code, const QStringList& rates);
    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString& text);

    Program& m_program;
    ui::EntryGridEditor* m_editor = nullptr;
    bool m_checksRefused = false;   // the last look-up's checks refused the code, and said so
};

// What the datasheet's exam search buttons do once their own checks passed: the caption first
// (it loads the window), then the department, then the window modally.
void OpenRequestEntry(Program& program, const QString& caption, const QString& department);

} // namespace requests
