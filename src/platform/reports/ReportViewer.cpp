/*
 * A widget that pairs a group tree on the left with a print preview created on the first
 * ViewReport. ViewReport builds the preview with a callback into paintPreview. paintPreview
 * renders the report under a progress dialog and refills the tree from the report's group names. A
 * cancel there sets m_cancelled and emits previewCancelled, and ViewReport then hides the preview.
 * setReport clears the tree, the cancel flag and the preview state, so a new report never shows
 * the old one's pages.
 */
#include "platform/reports/ReportViewer.h"
#include "platform/reports/PrintSupport.h"
#include "platform/reports/ReportError.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressDialog>
#include <QTreeWidget>

namespace reports {

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent)
{
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("groupTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setMaximumWidth(220);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_tree);
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setReport(ReportPtr report)
{
    m_report = std::move(report);
    m_cancelled = false;
    m_tree->clear();
    m_previewing = false;
    // The old report's pages stay hidden until ViewReport draws the new one.
    if (m_preview)
        m_preview->setVisible(false);
}

void ReportViewer::setDisplayGroupTree(bool on)
{
    m_tree->setVisible(on);
    m_tree->setEnabled(on);
}

bool ReportViewer::displayGroupTree() const
{
    // Reads isHidden rather than isVisible, so the setting holds even while the viewer itself is
    // not shown.
    return !m_tree->isHidden() && m_tree->isEnabled();
}

void ReportViewer::Zoom(int level)
{
    m_zoom = level;
    // Before the first preview the level is only kept; ViewReport applies it once the pages are
    // drawn.
    if (m_preview)
        zoomPreview(m_preview, level);
}

namespace {
// One delay is shared by every viewer in the program and kept across reports.
int g_progressDelay = 1000;
}

void ReportViewer::setProgressDelay(int milliseconds)
{
    g_progressDelay = milliseconds;
}

int ReportViewer::progressDelay()
{
    return g_progressDelay;
}

void ReportViewer::paintPreview(QPagedPaintDevice* device)
{
    if (!m_report || m_cancelled)
        return;
    // The program has one thread: the preparation reports its progress, which lets the window
    // repaint and the user cancel, in a box that shows once it has taken longer than the delay.
    QProgressDialog progress(QStringLiteral("Preparing the report..."), QStringLiteral("Cancel"), 0, 100, this);
    progress.setObjectName(QStringLiteral("preparing"));
    progress.setWindowTitle(window()->windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(g_progressDelay);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // The callback answers false once the user cancels, and a negative page count is taken as a
    // cancel.
    const int pages = m_report->renderTo(device, [&progress](int percent) {
        progress.setValue(percent);
        return !progress.wasCanceled();
    });
    if (pages < 0) {
        m_cancelled = true;
        m_previewing = false;
        emit previewCancelled();
        return;
    }
    // The tree is rebuilt only after a render that finished.
    m_tree->clear();
    for (const QString& g : m_report->groupNames())
        new QTreeWidgetItem(m_tree, QStringList{g});
}

void ReportViewer::ViewReport()
{
    if (!m_report)
        throw ReportError(QStringLiteral("Object variable or With block variable not set"));
    if (!m_preview) {
        // The preview is laid out at the resolution the report prints at: text measured at the
        // screen's would break the pages elsewhere (and make more of them) than the printout.
        m_preview = newPrintPreview(this, [this](QPagedPaintDevice* device) { paintPreview(device); });
        m_preview->setObjectName(QStringLiteral("preview"));
        m_layout->addWidget(m_preview, 1);
    }
    setPreviewPageLayout(m_preview, m_report->pageLayout());
    // Cleared before the update, so a cancel from an earlier attempt does not hide this one;
    // paintPreview sets it again if the user cancels this time.
    m_cancelled = false;
    m_preview->setVisible(true);
    m_previewing = true;
    updatePreview(m_preview);
    if (m_cancelled) {
        m_preview->setVisible(false);
        return;
    }
    Zoom(m_zoom);
}

int ReportViewer::previewPageCount() const
{
    // Zero whenever no preview is shown, including after a cancel.
    return m_previewing ? reports::previewPageCount(m_preview) : 0;
}

PrintJob ReportViewer::PrintReport()
{
    if (!m_report)
        throw ReportError(QStringLiteral("Object variable or With block variable not set"));
    const PrintJob job = m_report->PrintOut(false);
    // printed is emitted only when PrintOut returns; a throw skips it.
    emit printed();
    return job;
}

} // namespace reports
