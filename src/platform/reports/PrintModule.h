#pragma once
// What the print module (libvelmorprint.so) hands the program: the only code that calls Qt's
// print support. The program loads the module when it first prints, previews or asks for a
// printer (platform/reports/PrintSupport.h), so that launch does not load Qt's print support.
// Module and program are built from this one header in one build; `size` tells a module left by
// another build from this one.
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>

class QPageLayout;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace reports {

// Where a printer prints.
struct PrinterTarget {
    bool pdf = false;      // it writes a PDF file
    bool native = false;   // it prints through this computer's printing system
    QString printerName;
    QString outputFile;
};

struct PrintModule {
    std::size_t size = sizeof(PrintModule);
    // The printers of this computer, by name.
    QStringList (*printerNames)();
    // A high-resolution printer on this computer's default printer, the job named.
    QPrinter* (*newSystemPrinter)(const QString& jobName);
    // A high-resolution printer writing the job as a PDF file.
    QPrinter* (*newPdfPrinter)(const QString& jobName, const QString& file);
    PrinterTarget (*target)(const QPrinter* printer);
    QPagedPaintDevice* (*paintDevice)(QPrinter* printer);
    // A preview of pages painted at the printer's high resolution, hidden; `paint` paints every
    // page on the device it is given whenever the preview asks.
    QWidget* (*newPreview)(QWidget* parent, std::function<void(QPagedPaintDevice*)> paint);
    void (*setPreviewPageLayout)(QWidget* preview, const QPageLayout& layout);
    void (*updatePreview)(QWidget* preview);
    // Level 1 fits the page width, 2 the whole page; any other level is a percentage.
    void (*zoomPreview)(QWidget* preview, int level);
    int (*previewPageCount)(const QWidget* preview);
};

// The module's one entry point, by this name.
constexpr const char* kPrintModuleEntry = "velmorPrintModule";
using PrintModuleEntry = const PrintModule* (*)();

} // namespace reports
