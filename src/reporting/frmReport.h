#pragma once
#include "platform/reports/Report.h"
#include <QWidget>

class Program;

namespace reports {
class ReportViewer;
}

namespace reporting {

// The older report window: a child window of the main window that previews one report.
class frmReport : public QWidget {
    Q_OBJECT
public:
    explicit frmReport(Program& program, QWidget* parent = nullptr);
    ~frmReport() override;

    reports::ReportViewer* crvReport;

    // Gives the viewer the report, with the group tree off, and previews it.
    void show(reports::ReportPtr report);
    using QWidget::show;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Unload();
    Program& m_program;
    bool m_unloaded = false;
};

} // namespace reporting
