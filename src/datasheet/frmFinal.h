#pragma once
#include "datasheet/orders/ExamOrders.h"
#include "datasheet/orders/NurseRequests.h"
#include <optional>
#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QString>

class Program;
struct UserRights;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimer;

namespace ui {
class FlexGrid;
}

namespace datasheet {

class ExamCheckList;
namespace orders {
class frmExamPicker;
}
namespace chart {
class PatientChart;
}
namespace results {
class ResultsPage;
}

// "Clinical Procedures": the datasheet of the patient selected in the main window. A banner on
// top, seven tabs (ordering, request status, results, vital signs, profile, clinical summary,
// summary of medicines) and a status bar naming the function keys. One shared instance
// (program::window); each opening loads it afresh. The results page belongs to the results
// viewer and the banner and chart pages to the patient chart: they fill the containers below
// through ScreenPages.h.
class frmFinal : public QDialog {
    Q_OBJECT
public:
    explicit frmFinal(Program& program);   // the window's load: the opening steps 1 to 6
    ~frmFinal() override;
    Program& program() { return m_program; }

    // ---- The banner (ChartPatient) ------------------------------------------------------------------
    QFrame* fraBanner;          // the chart adds its other banner boxes here
    QLineEdit* txtPno;          // hospital number
    QLineEdit* txtId;           // admission or registration number
    QLineEdit* txtPatient;      // name; one blank until the banner is loaded
    QLineEdit* txtAge;
    QLineEdit* txtSex;
    QLineEdit* txtRoom;         // the room, or "OPD"
    QLineEdit* txtStatus;
    QLineEdit* txtDoctor1;
    // What the banner loader and LoadAccountName keep for the statement of account.
    struct ChartValues {
        QString CompleteAddress;
        QString AccountNum;
        QString AccountCompany;
        QDateTime AdmissionDate;    // set for out-patients
        QDateTime DischargeDate;    // set for out-patients
    } chart;
    QString DoctorCode1;        // the first doctor's code
    QString RoomClassID;        // the room rate class the exam prices are asked for
    // The progress panel "Loading Patient Records" around the request lists' load.
    QFrame* pctMeter;
    QProgressBar* ProgressBarMeter;

    // ---- The tabs ----------------------------------------------------------------------------------------
    enum Tab { SendRequests = 0, RequestStatus, ViewResults, VitalSigns, PatientProfile, ClinicalSummary, SummaryOfMedicines };
    QTabWidget* tabSSTab1;
    QWidget* page(int tab) const { return m_pages[tab]; }
    // Tab 2: the results sub-tab control (its sub-tabs are the results viewer's).
    QTabWidget* tabSSTab2;
    // Tab 4: the profile's close button; tab 6: the summary-of-medicines grid (both the chart's).
    QPushButton* cmdEXitProfile = nullptr;
    ui::FlexGrid* flxSummary = nullptr;
    // The patient chart (banner, tabs 3 to 6) and the results page (tab 2), attached when the
    // screen is built.
    chart::PatientChart* patientChart = nullptr;
    results::ResultsPage* resultsPage = nullptr;

    // ---- Tab 0 "&Send Requests" ---------------------------------------------------------------------------
    QGroupBox* fraExams;        // "Common Diagnostic Exams"
    ExamCheckList* lstListLaboratory;
    ExamCheckList* lstListXray;
    ExamCheckList* lstListUltra;
    ExamCheckList* lstListOthers;
    // The orders: 12 columns (orders::OrderColumn), row 1 blank while nothing is ordered. The exam
    // request window appends its rows here itself.
    ui::FlexGrid* mshflexOrders;
    QPushButton* cmdLabMore;
    QPushButton* cmdXrayMore;
    QPushButton* cmdUltraMore;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdExit;
    QPushButton* cmdNextPatient[7] = {};

    // ---- Tab 1 "Nurses Activity Request" ---------------------------------------------------------------
    // The grid family: 0 processed, 1 pending, 2 with results; 3 the chart's vital-sign history
    // (joined through joinProcessedFamily).
    ui::FlexGrid* mshflexProcessed[4] = {};
    QPushButton* cmdView[2] = {};   // 0 "Refresh"; 1 the exit picture button
    QPushButton* cmdReprintLabRequest;
    QLabel* lblReports[6] = {};

    QStatusBar* StatusBar1;
    QTimer* Timer1;             // 1 ms, one tick per arming

    // ---- The shell ------------------------------------------------------------------------------------------
    // The least banner load until the patient chart fills the whole banner: the admission validated
    // (or the out-patient record opened), RoomClassID, name, room, age, sex, status, first doctor.
    void LoadBasicBanner();
    // Arms Timer1: its one tick reloads the banner (and the request lists) and selects the X-ray sub-tab.
    void armTimer1();
    void Timer1_Timer();
    // Exit: "Do you want to cancel?"; Yes unloads the pickers and closes the screen.
    void cmdExit_Press();
    void cmdDelete_Click();
    void cmdNextPatient_Click(int index);
    void OpenRequestEntry(const QString& department);
    void OpenPharmacyRequest();
    void OpenCentralSupplyRequest();
    void OpenPostCharges();
    // The function keys F5 to F11 (Qt key codes); other keys do nothing here.
    void functionKey(int key);
    void StatementOfAccount();
    // The closed-account test on SharedConnection.
    bool IsAccountBilled(const QString& idNum);
    // A grid the chart builds joins the family as member 3 and shares its click handlers.
    void joinProcessedFamily(ui::FlexGrid* vitalSigns);

    // ---- Ordering -------------------------------------------------------------------------------------------
    // The set-up: summary grid look, bill total, orders grid, the ten lists, the pickers.
    void Initialize();
    orders::OrderGrid orders() const;            // the orders grid's rows
    void setOrders(const orders::OrderGrid& grid);
    orders::frmExamPicker* picker(const QString& code);   // loads it hidden
    ExamCheckList* listByName(const QString& listName);
    void UnloadPickers();
    void ToggleExamOrder(ExamCheckList* list, int index, bool ticked);
    void lstListOthers_Click(int index, bool ticked);
    void PickerExamClick(orders::frmExamPicker* picker, int index, bool ticked);
    void mshflexOrders_DblClick();
    void cmdSave_Click();

    // ---- Request status -------------------------------------------------------------------------------------
    void LoadRequestLists();
    void mshflexProcessed_Click(int index);
    void mshflexProcessed_DblClick(int index);
    void cmdReprintLabRequest_Click();
    void PrintLabRequestForm(const QString& requester);
    void lblReports_Click(int index);
    void lblReports_MouseMove(int index);

    // ---- Operations no control reaches ---------------------------------------------------------------
    // The two close operations: five pickers (not frmAudio) and the screen unloaded without a
    // question, unless the name still starts with its blank; one also stops Timer1.
    void CloseScreen(bool stopTimer);
    // Enter becomes a Tab (the key dropped, the focus moved on); true when the key was Enter.
    bool EnterAsTab(QKeyEvent* event);
    // The older Post Charges opener (in-patient kind chosen in the patient search, or not).
    void OpenPostChargesOlder(bool inPatientKindChosen);
    // HEMODIALYSIS..tbHemoMaster's PatientType of the number ("" when there is no row).
    QString HemoPatientType(const QString& idNum);
    // The next hemodialysis nurse-slip number ("" when there is no slip yet).
    QString NextNurseSlipNumber();
    // The stat laboratory request form of the user's stat requests of the admission.
    void PrintStatLabRequestForm();
    // Settings nothing fills, mapped by the stat form: transplant "0"/"1", dialysis "0"/"1"/"2".
    QString TransplantSetting, DialysisSetting;
    // The stat requests' date-time that the stat form sends (nothing sets it).
    QDateTime StatRequestDate;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildBanner();
    void buildSendRequests(QWidget* page);
    void buildRequestStatus(QWidget* page);
    void buildStatusBar();
    void layOutOrders();
    void layOutRequestList(ui::FlexGrid* grid);
    void unloadPicker(const QString& code);
    void askRemarks(orders::OrderValues& values);
    orders::BannerPatient bannerPatient() const;
    orders::ChartedAccount account();
    bool accountGate();
    void showClosedAccount();
    void showCashBasis();
    void showPersonalAccount();
    // The right the main window checks for the same window; false (and the message) without it.
    bool hasRight(bool UserRights::*right);

    Program& m_program;
    QWidget* m_pages[7] = {};
    QList<orders::frmExamPicker*> m_pickers;
    bool m_closing = false;
    // The key press the window last saw and the control it reached first: as the press climbs
    // to the control's parents the window does not act on it again.
    const QKeyEvent* m_lastKey = nullptr;
    QPointer<QWidget> m_lastKeyWidget;
    std::optional<orders::PendingRequest> m_reprintRequest;   // the request being reprinted
};

} // namespace datasheet
