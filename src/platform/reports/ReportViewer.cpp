#include "platform/reports/ReportViewer.h"
#include "platform/reports/ReportError.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTreeWidget>

namespace reports {

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent)
{
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("groupTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setMaximumWidth(220);
    m_previewPrinter = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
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

void ReportViewer::paintPreview(QPrinter* printer)
{
    if (!m_report)
        return;
    m_report->renderTo(printer);
    m_tree->clear();
    for (const QString& g : m_report->groupNames())
        new QTreeWidgetItem(m_tree, QStringList{g});
}

void ReportViewer::ViewReport()
{
    if (!m_report)
        throw ReportError(QStringLiteral("Object variable or With block variable not set"));
    m_previewPrinter->setPageLayout(m_report->pageLayout());
    m_preview->setVisible(true);
    m_preview->updatePreview();
    Zoom(m_zoom);
    m_previewing = true;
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
