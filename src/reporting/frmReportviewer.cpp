/*
 * Shows the program's current report in a maximized viewer dialog, with a print button and a
 * hidden panel for printing without closing and for exporting to a spreadsheet or to rich text.
 * DirectPrint and ShowGroupTree are read on the first show event, when Form_Load hands the shared
 * report to the viewer and then prints or previews it. Closing or destroying the dialog runs
 * Form_Unload once, which resets the shared current report. Print failures appear in a message
 * box; export failures are dropped.
 */
#include "reporting/frmReportviewer.h"
#include "platform/db/DbError.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/ReportViewer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/QueuedWork.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/Save.h"
#include "platform/ui/Handlers.h"
#include "reporting/ReportRoutines.h"
#include "platform/program/ProgramAccess.h"
#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace reporting {

namespace {

QToolButton* imageButton(QWidget* parent, const char* name, QStyle::StandardPixmap pixmap, int top)
{
    // Square buttons 600 twips wide at left 90, with 32-pixel icons drawn flat until hovered.
    auto* b = ui::make<QToolButton>(parent, name, {90, top, 600, 600});
    b->setIcon(parent->style()->standardIcon(pixmap));
    b->setIconSize(QSize(32, 32));
    b->setAutoRaise(true);
    return b;
}

QLabel* panelLabel(QWidget* parent, const char* name, const QString& text, int top)
{
    // The labels start at 780, just right of the 600-wide buttons at 90, and wrap within 2565
    // twips.
    auto* l = ui::make<QLabel>(parent, name, {780, top, 2565, 600}, text, ui::font(QStringLiteral("Arial"), 8.25));
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setWordWrap(true);
    return l;
}

} // namespace

frmReportviewer::frmReportviewer(Program& program, QWidget* owner) : QDialog(owner), m_program(program)
{
    setWindowTitle(QStringLiteral("Form1"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    ui::sizeTw(this, 11880, 8490);
    // The twips size only sets the restored size; the window opens maximized.
    setWindowState(Qt::WindowMaximized);

    CRViewer1 = new reports::ReportViewer(this);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));

    cmdPrint = ui::make<QPushButton>(this, "cmdPrint", {120, 360, 960, 330}, QStringLiteral("&Print"));
    cmdMore = ui::make<QPushButton>(this, "cmdMore", {1100, 360, 960, 330}, QStringLiteral("&More"));

    pctMore = ui::make<QWidget>(this, "pctMore", {1080, 705, 3435, 2145});
    pctMore->setAutoFillBackground(true);
    pctMore->setStyleSheet(QStringLiteral("QWidget#pctMore { background: white; border: 1px solid grey; }"));
    imgPrint = imageButton(pctMore, "imgPrint", QStyle::SP_DialogSaveButton, 90);
    imgExcel = imageButton(pctMore, "imgExcel", QStyle::SP_FileDialogDetailedView, 765);
    imgRTF = imageButton(pctMore, "imgRTF", QStyle::SP_FileIcon, 1440);
    Label1 = panelLabel(pctMore, "Label1", QStringLiteral("Print report without closing the report window"), 90);
    Label2 = panelLabel(pctMore, "Label2", QStringLiteral("Export Report to Microsoft Excel Document"), 765);
    Label3 = panelLabel(pctMore, "Label3", QStringLiteral("Export Report to Rich Text Format"), 1440);
    // The panel starts hidden; cmdMore_Click toggles it.
    pctMore->setVisible(false);

    dlgOpen = new QFileDialog(this);
    dlgOpen->setObjectName(QStringLiteral("dlgOpen"));
    // With overwrite confirmation off, choosing an existing file for an export replaces it without
    // asking.
    dlgOpen->setOption(QFileDialog::DontConfirmOverwrite, true);

    // The buttons and the panel lie over the viewer, which fills the window.
    cmdPrint->raise();
    cmdMore->raise();
    pctMore->raise();

    // A preparation the user cancelled shows nothing: the viewer closes.
    ui::connect(CRViewer1, &reports::ReportViewer::previewCancelled, this, [this] { ui::runLater(this, [this] { close(); }); });
    ui::connect(cmdPrint, &QPushButton::clicked, this, &frmReportviewer::cmdPrint_Click);
    ui::connect(cmdMore, &QPushButton::clicked, this, &frmReportviewer::cmdMore_Click);
    ui::connect(imgPrint, &QToolButton::clicked, this, &frmReportviewer::imgPrint_Click);
    ui::connect(imgExcel, &QToolButton::clicked, this, &frmReportviewer::imgExcel_Click);
    ui::connect(imgRTF, &QToolButton::clicked, this, &frmReportviewer::imgRTF_Click);
}

frmReportviewer::~frmReportviewer()
{
    Form_Unload();
}

void frmReportviewer::showEvent(QShowEvent* event)
try {
    QDialog::showEvent(event);
    // Only the first show event loads; later show events neither reload nor reprint the report.
    if (!m_loaded)
        Form_Load();
} catch (...) {
    ui::handlerFailed();
}

void frmReportviewer::Form_Load()
{
    // The flag is set first, so a throw inside the load does not make the next show event retry
    // it.
    m_loaded = true;
    CRViewer1->setReport(reporting::CurrentReport(m_program));
    CRViewer1->Zoom(1);
    CRViewer1->setDisplayGroupTree(ShowGroupTree);
    if (DirectPrint)
        printReport();
    else
        CRViewer1->ViewReport();
}

void frmReportviewer::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The program's current report is reset once, when the viewer unloads; exportReport then finds
    // no report.
    reporting::CurrentReport(m_program).reset();
}

void frmReportviewer::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    CRViewer1->setGeometry(0, 0, width(), height());
}

void frmReportviewer::closeEvent(QCloseEvent* event)
try {
    Form_Unload();
    QDialog::closeEvent(event);
} catch (...) {
    ui::handlerFailed();
}

bool frmReportviewer::printReport()
{
    // A failed print is reported with the printer or the file it was meant for; the viewer and
    // the program stay open so the user can try again.
    try {
        const reports::PrintJob job = CRViewer1->PrintReport();
        // A non-empty pdfFile means the job went to a file instead of a printer, and that still
        // counts as success.
        if (!job.pdfFile.isEmpty())
            program::box(m_program).show(QStringLiteral("No printer is set up on this computer. The report was saved as %1").arg(job.pdfFile),
                                 ui::Icon::Information, ui::Buttons::Ok);
        return true;
    } catch (const reports::ReportError& e) {
        program::box(m_program).show(e.description(), ui::Icon::Exclamation, ui::Buttons::Ok);
    } catch (const db::DbError& e) {
        program::box(m_program).show(QStringLiteral("The report could not be printed: %1").arg(ui::errorText(e)), ui::Icon::Exclamation,
                             ui::Buttons::Ok);
    }
    // False keeps cmdPrint_Click from closing the viewer, so the user can try again.
    return false;
}

void frmReportviewer::cmdPrint_Click()
{
    if (printReport())
        close();
}

void frmReportviewer::cmdMore_Click()
{
    // Shows the panel when it is hidden and hides it when it is shown.
    pctMore->setVisible(pctMore->isHidden());
}

void frmReportviewer::imgPrint_Click()
{
    // The result is ignored: whether printing succeeds or fails, the viewer stays open.
    printReport();
}

void frmReportviewer::imgExcel_Click()
{
    exportReport(excelFilter(), QStringLiteral("xlsx"), reports::ExcelWorkbookFormat);
}

void frmReportviewer::imgRTF_Click()
{
    exportReport(richTextFilter(), QStringLiteral("rtf"), reports::RichTextFormat);
}

void frmReportviewer::exportReport(const QString& filter, const QString& suffix, int format)
{
    // Every failure here, a cancelled dialog included, ends the export without a word.
    try {
        m_filter = filter;
        // Only the text before the first '|' reaches the dialog as its name filter.
        dlgOpen->setNameFilter(filter.section(QLatin1Char('|'), 0, 0));
        dlgOpen->setDefaultSuffix(suffix);
        dlgOpen->setAcceptMode(QFileDialog::AcceptSave);
        dlgOpen->setFileMode(QFileDialog::AnyFile);
        // The result is reset before the modal run, so an Accepted left over from an earlier
        // export cannot count as a choice this time.
        dlgOpen->setResult(QDialog::Rejected);
        program::host(m_program).showModal(dlgOpen);
        const QStringList chosen = dlgOpen->selectedFiles();
        // A cancel, an empty selection or an empty first name ends the export without a message.
        if (dlgOpen->result() != QDialog::Accepted || chosen.isEmpty() || chosen.first().isEmpty())
            return;
        reports::ReportPtr report = reporting::CurrentReport(m_program);
        // Before any report is opened, or after Form_Unload, there is no current report and
        // nothing is written.
        if (!report)
            return;
        reports::ExportOptions& options = report->exportOptions();
        options.DestinationType = reports::DiskFileDestination;
        options.FormatType = format;
        // Only the first chosen file is used.
        options.DiskFileName = chosen.first();
        report->Export(false);
    } catch (const db::DbError&) {
        // The export ignores its errors: a report whose data cannot be read is not written.
    } catch (const reports::ReportError&) {
        // Likewise a file that cannot be written.
    }
}

} // namespace reporting
