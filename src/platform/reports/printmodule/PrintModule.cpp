// The print module: Qt's print support behind the functions of platform/reports/PrintModule.h.
// It needs Qt alone, nothing of the program.
#include "platform/reports/PrintModule.h"
#include <QPageLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>

namespace reports {

namespace {

// The preview's printer lives as long as the preview, and is built before it.
struct OwnPrinter {
    // High resolution matches the printers made below, so the preview lays pages out at the same
    // device resolution as printing.
    QPrinter printer{QPrinter::HighResolution};
};

// Base classes are built in declaration order and destroyed in reverse, so OwnPrinter coming first
// is what makes the printer exist before the widget receives its address and outlive it.
class Preview final : private OwnPrinter, public QPrintPreviewWidget {
public:
    explicit Preview(QWidget* parent) : QPrintPreviewWidget(&printer, parent) {}
    QPrinter& ownPrinter() { return printer; }
};

Preview* preview(QWidget* widget)
{
    // Valid only for widgets made by this module's preview function; any other widget here is
    // undefined behaviour.
    return static_cast<Preview*>(widget);
}

// The entries are positional and must follow the member order of PrintModule, after the struct's
// size.
const PrintModule kModule{
    sizeof(PrintModule),
    [] { return QPrinterInfo::availablePrinterNames(); },
    [](const QString& jobName) {
        // The printer has no parent, so the caller owns it and must delete it.
        auto* printer = new QPrinter(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        printer->setDocName(jobName);
        return printer;
    },
    [](const QString& jobName, const QString& file) {
        auto* printer = new QPrinter(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setDocName(jobName);
        printer->setOutputFileName(file);
        return printer;
    },
    [](const QPrinter* printer) {
        return PrinterTarget{printer->outputFormat() == QPrinter::PdfFormat, printer->outputFormat() == QPrinter::NativeFormat,
                             printer->printerName(), printer->outputFileName()};
    },
    [](QPrinter* printer) -> QPagedPaintDevice* { return printer; },
    [](QWidget* parent, std::function<void(QPagedPaintDevice*)> paint) -> QWidget* {
        auto* widget = new Preview(parent);
        // Hidden until the caller shows it.
        widget->setVisible(false);
        // With the widget as context, the connection dies with the preview; paint draws on the
        // preview's own printer.
        QObject::connect(widget, &QPrintPreviewWidget::paintRequested, widget,
                         [paint = std::move(paint)](QPrinter* printer) { paint(printer); });
        return widget;
    },
    [](QWidget* widget, const QPageLayout& layout) { preview(widget)->ownPrinter().setPageLayout(layout); },
    [](QWidget* widget) { preview(widget)->updatePreview(); },
    [](QWidget* widget, int level) {
        // Levels 1 and 2 mean fit to width and fit in view; any other level is a percentage, so
        // 150 becomes a factor of 1.5.
        if (level == 1)
            preview(widget)->fitToWidth();
        else if (level == 2)
            preview(widget)->fitInView();
        else
            preview(widget)->setZoomFactor(level / 100.0);
    },
    [](const QWidget* widget) { return static_cast<const Preview*>(widget)->pageCount(); },
};

} // namespace

// C linkage keeps the name unmangled, so a loader can look it up in the built module by this exact
// name.
extern "C" Q_DECL_EXPORT const PrintModule* velmorPrintModule()
{
    return &kModule;
}

} // namespace reports
