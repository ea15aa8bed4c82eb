#pragma once
#include "datasheet/results/ResultLists.h"
#include <QWidget>
#include <array>
#include <functional>

class Program;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QPlainTextEdit;
namespace ui {
class FlexGrid;
}

namespace datasheet::results {

// The datasheet's "&View  Results" page: the result sub-tab control `tabSSTab2` with the eight
// departments' lists, their detail areas and buttons. Each list is read the first time its
// sub-tab is shown after the datasheet set the load-once flags, and again by its Refresh button.
// The page reads the datasheet's patient (`chart`) at the moment it loads or prints, and leaves
// the datasheet through `exitRoutine` (the datasheet's cmdExit_Press).
class ResultsPage : public QWidget {
    Q_OBJECT
public:
    explicit ResultsPage(Program& program, QWidget* parent = nullptr);
    // The page built into a sub-tab control the datasheet already holds: the eight sub-tabs are
    // added to it, and the page itself is an empty child of the control's parent.
    ResultsPage(Program& program, QTabWidget* subTabs);

    // Where the page reads the datasheet's patient fields; without it, the fields set last.
    void setChartSource(std::function<ChartFields()> source) { m_chartSource = std::move(source); }
    void setChart(const ChartFields& chart) { m_chart = chart; }
    ChartFields chart() const { return m_chartSource ? m_chartSource() : m_chart; }
    void setExitRoutine(std::function<void()> exitRoutine) { m_exit = std::move(exitRoutine); }

    // The loaders, by sub-tab.
    void LoadXrayResults();
    void LoadUltrasoundResults();
    void LoadCTResults();
    void LoadLabResults();
    void Get_HeartResults();
    void Get_PTResults();
    void Get_NuclearResults();
    void LoadPulmonaryResults();

    // The sub-tab selection changed: the first-visit rule.
    void tabSSTab2_Click();
    // The datasheet's main tab control moved to the "&View  Results" page.
    void ViewResultsSelected();

    // Row clicks and buttons.
    void mshflexXray_Click();
    void mshflexUltra_Click();
    void mshflexCT_Click();
    void cmdResultX_Click(int index);
    void cmdResultU_Click(int index);
    void cmdCtexit_Click(int index);
    void mshflexHeart_Click();
    void mshflexHeart_DblClick();
    void mshflexPT_Click();
    void mshflexNuclear_Click();
    void mshflexPulmo_Click();
    void cmdExitResultE_Click(int index);
    void cmdNuclear_Click(int index);
    void cmdPulmo_Click(int index);
    void mshflexLab_Click();
    void cmdLabView_Click();
    void cmdTabular_Click();
    void cmdPrintTab_Click();
    void mshflexLabTabular_Click();
    void cmdExitResultL_Click(int index);

    QString SelectedLabReference;

    QTabWidget* tabSSTab2;
    std::array<QLabel*, 36> lblXrayInfo{};
    std::array<QLabel*, 12> lblHead{};
    QGroupBox *fraXray, *fraUltra, *fraCT;
    QTextEdit *txtXrayInterp, *txtUltraInterp, *txtCTInterp;
    ui::FlexGrid *mshflexXray, *mshflexUltra, *mshflexCT;
    std::array<QPushButton*, 3> cmdResultX{}, cmdResultU{}, cmdCtexit{};

    ui::FlexGrid *mshflexLab, *mshflexLabTabular;
    QPushButton *cmdPrintTab, *cmdTabular, *cmdLabView;
    std::array<QPushButton*, 2> cmdExitResultL{};

    QGroupBox* fraHeart;
    std::array<QLabel*, 12> lblHEart{};
    ui::FlexGrid* mshflexHeart;
    std::array<QPushButton*, 3> cmdExitResultE{};

    QLabel* lblPT;
    ui::FlexGrid* mshflexPT;
    std::array<QGroupBox*, 3> fraPT{};
    std::array<QPlainTextEdit*, 3> txtPT{};

    std::array<QLabel*, 10> lblNuclearInfo{};
    QGroupBox* fraInterpretation;
    QPlainTextEdit* txtNucInterp;
    ui::FlexGrid* mshflexNuclear;
    std::array<QPushButton*, 2> cmdNuclear{};

    std::array<QLabel*, 10> lblPulmoInfo{};
    QGroupBox* fraPulmo;
    QPlainTextEdit* txtPulmoInterpretation;
    ui::FlexGrid* mshflexPulmo;
    std::array<QPushButton*, 2> cmdPulmo{};

private:
    void build();
    void buildRadiology(QWidget* page, Radiology kind);
    void buildLaboratory(QWidget* page);
    void buildHeart(QWidget* page);
    void buildRehab(QWidget* page);
    void buildNuclear(QWidget* page);
    void buildPulmonary(QWidget* page);

    void loadRadiology(Radiology kind);
    void radiologyClick(Radiology kind);
    void radiologyButton(Radiology kind, int index);
    void radiologyPrint(Radiology kind);
    void doctorResultClick(ui::FlexGrid* grid, std::array<QLabel*, 10>& boxes, QPlainTextEdit* interpretation);
    void exitDatasheet();
    HeartRow heartRow() const;

    Program& m_program;
    ChartFields m_chart;
    std::function<ChartFields()> m_chartSource;
    std::function<void()> m_exit;
    ResultLoaders m_loaders;
};

// The radiology print's texts, kept for the whole run.
struct RadiologyPrintState {
    RadiologyPrintTexts texts;
};

// Shows a reading in a rich-text box: RTF formatted, anything else (or RTF that does not parse)
// as plain text.
void ShowReading(QTextEdit* box, const QString& reading);

} // namespace datasheet::results
