#pragma once
// Printers and the print preview. Qt's print support is loaded with the program's print module
// (libvelmorprint.so, beside the program or the library this code is built into) the first time
// one of these is called, so that launch does not load it. Each throws ReportError "the print
// support of the program is missing: <file>" when the module cannot be loaded.
#include "platform/reports/PrintModule.h"
#include <memory>

namespace reports {

// The printers of this computer, by name.
QStringList printerNames();
// A high-resolution printer on this computer's default printer, the job named.
std::unique_ptr<QPrinter> newSystemPrinter(const QString& jobName);
// A high-resolution printer writing the job as the PDF file.
std::unique_ptr<QPrinter> newPdfPrinter(const QString& jobName, const QString& file);
PrinterTarget printerTarget(const QPrinter& printer);
// The printer as the device a report paints its pages on.
QPagedPaintDevice* paintDevice(QPrinter& printer);

// A preview of a report's pages (see PrintModule::newPreview), hidden; the parent owns it.
QWidget* newPrintPreview(QWidget* parent, std::function<void(QPagedPaintDevice*)> paint);
void setPreviewPageLayout(QWidget* preview, const QPageLayout& layout);
void updatePreview(QWidget* preview);
void zoomPreview(QWidget* preview, int level);
int previewPageCount(const QWidget* preview);

// The module's file: set, or beside the program or library that holds this code.
QString printModuleFile();
// Loads the module from this file from now on (empty: the usual one), as a program whose module
// is elsewhere or missing would.
void setPrintModuleFile(const QString& file);

} // namespace reports
