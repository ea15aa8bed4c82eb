#pragma once
#include "platform/db/Forward.h"
#include <QDialog>

class Program;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace shell {

class frmUserSetting;

// "  User Searching": finds an employee by ID or by the start of the last name and hands the
// chosen one to the rights editor.
class frmUserSearching : public QDialog {
    Q_OBJECT
public:
    frmUserSearching(Program& program, frmUserSetting& editor);

    QLabel* vkLabel1;
    QLineEdit* txtSearchID;
    QLabel* vkLabel2;
    QLineEdit* txtSearchName;
    QFrame* fraList;
    QTableWidget* MSHFlexList;
    QPushButton* cmdSelect;
    QPushButton* cmdClose;

    void SearchByID(const QString& text);
    void SearchByLastName(const QString& text);
    void cmdSelect_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutGrid();
    void bind(const db::Recordset& rs);
    Program& m_program;
    frmUserSetting& m_editor;
};

} // namespace shell
