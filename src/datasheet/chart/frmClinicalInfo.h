#pragma once
#include <QLineEdit>
#include <QWidget>

class Program;
namespace ui {
class FlexGrid;
}

namespace datasheet::chart {

// "Clinical Information": the selected patient's master record and consultations. Nothing in
// the program opens it.
class frmClinicalInfo : public QWidget {
    Q_OBJECT
public:
    explicit frmClinicalInfo(Program& program, QWidget* parent = nullptr);
    QLineEdit *txtLastName, *txtFirstName, *txtMiddleName, *txtHospNum, *txtBirthDate, *txtAge;
    ui::FlexGrid* grdConsultation;
    void LoadMasterFile();
    void LoadCosultation();

private:
    QString hospNum() const;
    Program& m_program;
};

} // namespace datasheet::chart
