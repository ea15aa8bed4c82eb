#pragma once
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

class Program;
namespace ui {
class FlexGrid;
}

namespace datasheet::chart {

// The banner atop the datasheet: the chart patient's boxes (ChartPatient), in a white frame.
struct ChartBanner {
    // Builds the boxes in `frame`; a box the frame already holds (by its name) is taken as it is.
    explicit ChartBanner(QFrame* frame);
    QFrame* frame;
    QLineEdit *txtPatient, *txtId, *txtRoom, *txtDob, *txtSex, *txtStatus, *txtDoctor1, *txtDoctor2, *txtPno,
        *txtDiagnosis, *txtBT, *txtAge, *txtAccountNum, *txtAccountName, *txtDateAdmitted, *txtBp, *txtATemp, *txtAWt,
        *txtAdiet;
};

// Tab 3 "Vita&L Signs".
class VitalSignsPage : public QWidget {
    Q_OBJECT
public:
    explicit VitalSignsPage(Program& program, QWidget* parent = nullptr);
    ui::FlexGrid* mshflexProcessed3;   // member 3 of the datasheet's grid array mshflexProcessed
    QGroupBox* frame5;
    QLineEdit* mskBloodP;
    QLineEdit* mskTemp;
    QLineEdit* txtRespiratoryrate;
    QLineEdit* txtPulserate;
    QPushButton* cmdSaveVitalSign;
    QPushButton* cmdVitalExit[2];
};

// Tab 4 "Patient &ProFile".
class ProfilePage : public QWidget {
    Q_OBJECT
public:
    explicit ProfilePage(Program& program, QWidget* parent = nullptr);
    QGroupBox *frame6, *frame7, *frame8, *frame9, *frame10, *frame11;
    QLineEdit *txtMannerOfAdmission, *txtADMDiagnosis, *txtChiefComplaints, *txtImpression;
    QPlainTextEdit* txtBriefHistory;
    QPlainTextEdit *txtSkin, *txtHeadNeck, *txtThorax, *txtAbdomen, *txtExtremeties, *txtLympNodes, *txtGenitalia, *txtRectal,
        *txtNeurological;
    QCheckBox* chkPh[18];
    QCheckBox* chkAllergy[12];
    QCheckBox* chkPSH[3];
    QCheckBox* chkFH[8];
    QPlainTextEdit* txtAllergyOthers;
    QPlainTextEdit* txtFMOthers;
    QLineEdit* txtOtherPE;
    QPushButton *cmdUpdate, *cmdSaveprofile, *cmdEXitProfile;
    QPlainTextEdit* examBox(const QString& name) const;
    QList<QGroupBox*> frames() const { return {frame6, frame7, frame8, frame9, frame10, frame11}; }
};

// Tab 5 "&Clinical Summary".
class ClinicalSummaryPage : public QWidget {
    Q_OBJECT
public:
    explicit ClinicalSummaryPage(QWidget* parent = nullptr);
    QLabel* lblClinHEad[19];             // 0 the title, 9 and 12..18 the values, 10 "Clinical Summary"
    ui::FlexGrid* mshflexClin;
    QTextEdit* rtbClinical;
    QPushButton* cmdClinical[2];
};

// Tab 6 "Summary Of Medicines".
class MedicinesPage : public QWidget {
    Q_OBJECT
public:
    explicit MedicinesPage(Program& program, QWidget* parent = nullptr);
    QGroupBox* fraList;
    ui::FlexGrid* flxSummary;
    QLineEdit* T1;
    QCheckBox* AutoReturn;
    QPushButton* cmdSummary[3];
};

} // namespace datasheet::chart
