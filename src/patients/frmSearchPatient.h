#pragma once
#include <QIcon>
#include <QPointer>
#include <QWidget>

class Program;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

struct ResultTabLoadFlags;

namespace patients {

// Stores in ReceivableMode whether the employee holds the receivable-entry right (a settings
// row whose isReceivableEntry is true) and answers it.
bool CheckReceivableRight(Program& program, QString& employeeId);

// The patient search: where the user chooses the patient to work on. A row click makes it the
// current patient: the main window's banner and the selection (SelectedPatient) take it.
// Shown by the main window at start-up as a maximised child window that stays for the whole run.
class frmSearchPatient : public QWidget {
    Q_OBJECT
public:
    explicit frmSearchPatient(Program& program);
    ~frmSearchPatient() override;

    // Showing the window shows its child-window frame maximised.
    void setVisible(bool visible) override;

    // Unloads the window when it is loaded: the main window's work buttons are enabled again.
    static void Unload(Program& program);

    QLabel* Label1;
    QRadioButton* optPatientType[3];
    QFrame* Line3[2];
    QLabel* Label6[1];
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLineEdit* txtSearch[3];       // last name, hospital number, admission number
    QLabel* Image1[2]{};           // only Image1(1) exists: the picture beside the Search button
    QPushButton* vkCommand1;
    QFrame* Shape2;
    QLabel* lblReceivableEntry;
    QTreeWidget* ListView1;
    QIcon ImageList2Patient;       // the picture "Patient" of the window's image list
    // Out of the user's reach: the datasheet links, the previous-registration switch, the
    // controls under the list and the label left of the window.
    QLabel* Label7[3];
    QCheckBox* chkPrevious;
    QFrame* lblEditShape;
    QLabel* lblEdit;
    QLabel* lblProcedures[4]{};    // only lblProcedures(3) exists

    // The category of the selected option (0 In Patient, 1 Out Patient, 2 cash).
    int selectedCategory() const;

    void SearchCurrentPatients();
    void SearchPreviousRegistrations();
    void optPatientType_Click(int index);
    void txtSearch_Enter(int index);
    void vkCommand1_Click();
    void ListView1_ColumnClick(int column);
    // The clicked row becomes the current patient; with no row, an empty list says so and a
    // full one changes nothing.
    void SelectPatient(const QTreeWidgetItem* row);
    void lblReceivableEntry_Click();
    void Label7_Click(int index);
    void lblProcedures_Click(int index);
    void Form_Unload();
    bool CheckCash(QString& idNum);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The load-once flags the datasheet links set: every result list but CT scan and rehabilitation.
    static void markResultsForReload(ResultTabLoadFlags& flags);
    void runSearch(const QString& code, bool withPicture);
    void paintLinksBlue();
    Program& m_program;
    QPointer<QMdiSubWindow> m_frame;
    bool m_sortAscending = false;
    bool m_unloading = false;
};

} // namespace patients
