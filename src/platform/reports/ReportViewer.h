#pragma once
#include "platform/reports/Report.h"
#include <QWidget>

class QHBoxLayout;
class QTreeWidget;

namespace reports {

// The engine's viewer control: previews a report page by page, with an optional tree of the
// report's groups, and prints it. The preview is made when the first report is shown (Qt's print
// support is loaded then, see PrintSupport.h).
class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    void setReport(ReportPtr report);
    ReportPtr report() const { return m_report; }

    // The group tree: shown and enabled, or hidden and disabled.
    void setDisplayGroupTree(bool on);
    bool displayGroupTree() const;
    // Zoom level 1 fits the page width, 2 the whole page; any other level is a percentage.
    void Zoom(int level);
    int zoomLevel() const { return m_zoom; }
    // Shows the report's pages; throws ReportError when there is no report or no print support.
    void ViewReport();
    bool previewing() const { return m_previewing; }
    int previewPageCount() const;
    // Prints the report on the printer the program gives (see Environment::printer); throws on
    // failure, naming the printer or the file.
    PrintJob PrintReport();

    // Null until the first report is shown.
    QWidget* previewWidget() const { return m_preview; }
    QTreeWidget* groupTree() const { return m_tree; }

    // A report that takes longer than this to prepare shows its progress, with Cancel.
    static void setProgressDelay(int milliseconds);
    static int progressDelay();
    // Whether the user cancelled the last preparation.
    bool cancelled() const { return m_cancelled; }

signals:
    void printed();
    // The user cancelled the preparation of the preview: nothing is shown.
    void previewCancelled();

private:
    void paintPreview(QPagedPaintDevice* device);
    ReportPtr m_report;
    QHBoxLayout* m_layout = nullptr;
    QWidget* m_preview = nullptr;
    QTreeWidget* m_tree = nullptr;
    int m_zoom = 1;
    bool m_previewing = false;
    bool m_cancelled = false;
};

} // namespace reports
