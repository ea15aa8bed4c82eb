#pragma once
#include "platform/reports/Report.h"
#include <QWidget>

class QPrintPreviewWidget;
class QPrinter;
class QTreeWidget;

namespace reports {

// The engine's viewer control: previews a report page by page, with an optional tree of the
// report's groups, and prints it.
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
    // Shows the report's pages.
    void ViewReport();
    bool previewing() const { return m_previewing; }
    int previewPageCount() const;
    // Prints the report on the printer the program gives (see Environment::printer); throws on
    // failure, naming the printer or the file.
    PrintJob PrintReport();

    QPrintPreviewWidget* previewWidget() const { return m_preview; }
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
    void paintPreview(QPrinter* printer);
    ReportPtr m_report;
    QPrintPreviewWidget* m_preview = nullptr;
    QTreeWidget* m_tree = nullptr;
    std::unique_ptr<QPrinter> m_previewPrinter;
    int m_zoom = 1;
    bool m_previewing = false;
    bool m_cancelled = false;
};

} // namespace reports
