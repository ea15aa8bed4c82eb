#pragma once
#include "platform/reports/Report.h"
#include <QDialog>

class Program;
class QFileDialog;
class QLabel;
class QPushButton;
class QToolButton;

namespace reports {
class ReportViewer;
}

namespace reporting {

// The modal report viewer: previews CurrentReport, prints it, and exports it to an Excel
// workbook or a rich-text document. One new window per ShowReportViewer.
class frmReportviewer : public QDialog {
    Q_OBJECT
public:
    frmReportviewer(Program& program, QWidget* owner = nullptr);
    ~frmReportviewer() override;

    // Set before the window shows; applied when it shows the report.
    bool ShowGroupTree = false;
    bool DirectPrint = false;

    reports::ReportViewer* CRViewer1;
    QPushButton* cmdPrint;
    QPushButton* cmdMore;
    QWidget* pctMore;
    QToolButton* imgPrint;
    QToolButton* imgExcel;
    QToolButton* imgRTF;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QFileDialog* dlgOpen;

    // The filters the two exports give the save dialog.
    // The workbook is an .xlsx file (Office Open XML), so its filter says so.
    static QString excelFilter() { return QStringLiteral("Microsoft Excel (*.xlsx)|*.xlsx"); }
    static QString richTextFilter() { return QStringLiteral("Rich Text Format (*.rtf)|*.rtf"); }
    // The filter of the last export ("" before any).
    QString Filter() const { return m_filter; }

    void Form_Load();
    void Form_Unload();
    bool loaded() const { return m_loaded; }

    void cmdPrint_Click();
    void cmdMore_Click();
    void imgPrint_Click();
    void imgExcel_Click();
    void imgRTF_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool printReport();
    void exportReport(const QString& filter, const QString& suffix, int format);
    Program& m_program;
    QString m_filter;
    bool m_loaded = false;
    bool m_unloaded = false;
};

} // namespace reporting
