#pragma once
// A host of the datasheet's size for the patient chart: the banner atop, tabSSTab1 with the
// chart's pages 3 to 6, and a record of what the chart asked of its host.
#include "datasheet/chart/ChartPages.h"
#include "datasheet/chart/PatientChart.h"
#include "platform/ui/Twips.h"
#include "platform/program/ProgramState.h"
#include "platform/program/SharedState.h"
#include <QProgressBar>
#include <QStringList>
#include <QTabWidget>

namespace testing {

class ChartTestHost : public QWidget, public datasheet::chart::ChartHost {
public:
    explicit ChartTestHost(Program& program) : program(program), chart(program, *this)
    {
        setObjectName(QStringLiteral("frmFinal"));
        ui::sizeTw(this, 14580, 9330);
        chart.bannerFrame()->setParent(this);
        tabs = new QTabWidget(this);
        tabs->setObjectName(QStringLiteral("tabSSTab1"));
        ui::placeTw(tabs, 120, 1200, 14295, 7815);
        const char* captions[] = {"&Send Requests", "Nurses Activity Request", "&View  Results", "Vita&L Signs",
                                  "Patient &ProFile", "&Clinical Summary", "Summary Of Medicines"};
        for (int i = 0; i < 7; ++i)
            tabs->addTab(i >= 3 ? chart.page(i) : new QWidget, QString::fromLatin1(captions[i]));
        bar = new QProgressBar(this);
        QObject::connect(tabs, &QTabWidget::currentChanged, &chart, &datasheet::chart::PatientChart::tabSSTab1_Click);
    }
    // The datasheet's load: numbers, flags, the X-ray list, the chart's reads, tab 0.
    void load(const QString& idNum, const QString& hospNum)
    {
        program::state<ResultTabLoadFlags>(program).setAll(true);
        LoadXrayResults();
        chart.LoadChart(idNum, hospNum);
        tabs->setCurrentIndex(0);
        calls.clear();
    }
    void LoadRequestLists() override { calls << QStringLiteral("LoadRequestLists"); }
    void cmdExit_Press() override { calls << QStringLiteral("cmdExit_Press"); }
    void showProgressPanel(bool visible) override { calls << (visible ? QStringLiteral("show") : QStringLiteral("hide")); }
    QProgressBar* progressBar() override { return bar; }
    void LoadXrayResults() override { calls << QStringLiteral("LoadXrayResults"); }
    void selectResultsTab(int index) override { calls << QStringLiteral("tabSSTab2=%1").arg(index); }

    Program& program;
    datasheet::chart::PatientChart chart;
    QTabWidget* tabs;
    QProgressBar* bar;
    QStringList calls;
};

} // namespace testing
