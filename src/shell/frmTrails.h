#pragma once
#include <QWidget>

class Program;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace shell {

// "User Audit Trails": one user's audit lines over a range of days (modeless).
class frmTrails : public QWidget {
    Q_OBJECT
public:
    explicit frmTrails(Program& program);

    QFrame* vkFrame2;
    QLabel* vkLabel2;
    QLineEdit* txtUserID;
    QLabel* vkLabel1;
    QDateEdit* dptStart;
    QDateEdit* dptEnd;
    QPushButton* cmdPrint;
    QGroupBox* vkFrame1;
    QTreeWidget* ListView1;

    // "Search Logs".
    void cmdPrint_Click();
    // A click on a column header: sorts by that column, flipping the order on every click.
    void ListView1_ColumnClick(int column);
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

private:
    Program& m_program;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace shell
