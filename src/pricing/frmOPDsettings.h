/*
 * Declares the System's Settings dialog. Its widgets are public pointers created by buildWindow
 * and owned through Qt's parent tree, so they are set only once construction has run and are
 * destroyed with the dialog. rateBoxes, entries and cmdSaveSettings_Click are public, so other
 * code can read or drive the window. The load and the switch rules are private and run from the
 * constructor and from the toggled signals.
 */
#pragma once
#include "pricing/rules/SystemSettings.h"
#include <QDialog>

class Program;
class QCheckBox;
class QDateTimeEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pricing {

// "System's Settings": the rate switches and mark-up percentages of the settings row.
class frmOPDsettings : public QDialog {
    Q_OBJECT
public:
    // Builds, loads and, when an owner is given, centres the dialog; the caller then shows or runs
    // it.
    frmOPDsettings(Program& program, QWidget* owner = nullptr);

    QLabel* Image1;
    QLabel* Label1;
    QFrame* Frame1;
    QGroupBox* fraNewOPRates;
    QCheckBox* chkOPStatRate;
    QLineEdit* txtStatRate;
    QLabel* Label25;
    QGroupBox* fraAllowNewRates;
    QCheckBox* chkHolidayRate;
    QLineEdit* txtHolidayRate;
    QLabel* Label18;
    QCheckBox* chkWeekendRate;
    QLineEdit* txtWeekendRate;
    QLabel* Label19;
    QFrame* picWeekendSetting;
    QLabel* Label24;
    QLabel* Label16;
    QDateTimeEdit* dtStartTime;
    QLabel* Label17;
    QDateTimeEdit* dtEndTime;
    QLabel* Label23;
    QLabel* Label21;
    QDateTimeEdit* dtStartTime2;
    QLabel* Label22;
    QDateTimeEdit* dtEndTime2;
    QCheckBox* chkAfterFivePmRate;
    QLineEdit* txtAfterFivePmRate;
    QLabel* Label20;
    QGroupBox* Frame2;
    QRadioButton* optChemOnly;
    QRadioButton* optAllRevenues;
    QLabel *Label4, *Label5, *Label6, *Label7, *Label8, *Label9;
    QLineEdit *txtHolidayWeekend, *txtHolidayAfterFive, *txtStatWeekend, *txtStatAfterFive, *txtAfterFiveWeekend,
        *txtMaximumRate;
    QLabel *Label10, *Label11, *Label12, *Label13, *Label14, *Label15;
    QCheckBox* chkDailytime;
    QLineEdit* txtDailyTime;
    QLabel* Label29;
    QFrame* Picture1;
    QCheckBox* chkAssessment;
    QCheckBox* chkPostCharge;
    QCheckBox* chkShowSpecimen;
    QLabel* Label3;
    QPushButton* cmdSaveSettings;
    QPushButton* cmdExit;

    // The ten rate boxes, each holding a number.
    QList<QLineEdit*> rateBoxes() const;
    SettingsEntries entries() const;
    void cmdSaveSettings_Click();

private:
    void buildWindow();
    void Form_Load();
    void EnableNewRates();
    void chkOPStatRate_Click();
    void chkHolidayRate_Click();
    void chkAfterFivePmRate_Click();
    void chkWeekendRate_Click();
    void chkDailytime_Click();

    // Held by reference for the message box, the connection and the server date, so the Program
    // must outlive the dialog.
    Program& m_program;
};

} // namespace pricing
