#include "platform/reports/ReportViewer.h"
#include "platform/reports/ReportError.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QTreeWidget>

namespace reports {

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent)
{
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("groupTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setMaximumWidth(220);
    // The preview is laid out at the resolution the report prints at: text measured at the
    // screen's would break the pages elsewhere (and make more of them) than the printout.
    m_previewPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_preview = new QPrintPreviewWidget(m_previewPrinter.get(), this);
    m_preview->setObjectName(QStringLiteral("preview"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tree);
    layout->addWidget(m_preview, 1);
    m_preview->setVisible(false);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &ReportViewer::paintPreview);
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setReport(ReportPtr report)
{
    m_report = std::move(report);
    m_cancelled = false;
    m_tree->clear();
    m_previewing = false;
    m_preview->setVisible(false);
}

void ReportViewer::setDisplayGroupTree(bool on)
{
    m_tree->setVisible(on);
    m_tree->setEnabled(on);
}

bool ReportViewer::displayGroupTree() const
{
    return !m_tree->isHidden() && m_tree->isEnabled();
}

void ReportViewer::Zoom(int level)
{
    m_zoom = level;
    if (level == 1)
        m_preview->fitToWidth();
    else if (level == 2)
        m_preview->fitInView();
    else
        m_preview->setZoomFactor(level / 100.0);
}

namespace {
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

void ReportViewer::paintPreview(QPrinter* printer)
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
    const int pages = m_report->renderTo(printer, [&progress](int percent) {
        progress.setValue(percent);
        return !progress.wasCanceled();
    });
    if (pages < 0) {
        m_cancelled = true;
        m_previewing = false;
        emit previewCancelled();
        return;
    }
    m_tree->clear();
    for (const QString& g : m_report->groupNames())
        new QTreeWidgetItem(m_tree, QStringList{g});
}

void ReportViewer::ViewReport()
{
    if (!m_report)
        throw ReportError(QStringLiteral("Object variable or With block variable not set"));
    m_previewPrinter->setPageLayout(m_report->pageLayout());
    m_cancelled = false;
    m_preview->setVisible(true);
    m_previewing = true;
    m_preview->updatePreview();
    if (m_cancelled) {
        m_preview->setVisible(false);
        return;
    }
    Zoom(m_zoom);
}

int ReportViewer::previewPageCount() const
{
    return m_previewing ? m_preview->pageCount() : 0;
}

PrintJob ReportViewer::PrintReport()
{
    if (!m_report)
        throw ReportError(QStringLiteral("Object variable or With block variable not set"));
    const PrintJob job = m_report->PrintOut(false);
    emit printed();
    return job;
}

} // namespace reports
