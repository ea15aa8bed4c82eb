/*
 * Loads the print module the first time a printer or preview is needed and passes each call on to
 * the module's table of functions. printModule() resolves the entry point once, checks the table's
 * size against this build's PrintModule and caches it. A missing file, a missing entry point or a
 * size that does not match throws ReportError. The file is the one set by setPrintModuleFile, or
 * else the module beside the program or library that holds this code.
 */
#include "platform/reports/PrintSupport.h"
#include "platform/reports/ReportError.h"
#include "platform/ui/Handlers.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QPrinter>
#include <dlfcn.h>
#include <link.h>

namespace reports {

namespace {

// Empty means the module beside this code.
QString g_printModuleFile;
// The table from the last load that succeeded; null until then.
const PrintModule* g_printModule = nullptr;

// The folder of the program or library that holds this code: the loader's name for it, or the
// program's own file when it is the program.
QString printModuleFolder()
{
    Dl_info info{};
    link_map* map = nullptr;
    if (dladdr1(reinterpret_cast<void*>(&printModuleFolder), &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) && map
        && map->l_name && *map->l_name)
        return QFileInfo(QFile::decodeName(map->l_name)).absolutePath();
    // Reached for the program itself, whose loader name is empty: the folder of its resolved
    // executable, e.g. /opt/app/bin/app gives /opt/app/bin.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

const PrintModule& printModule()
{
    if (g_printModule)
        return *g_printModule;
    const QString file = printModuleFile();
    QLibrary library(file);
    // The module stays loaded for the rest of the run.
    const auto entry = library.load() ? reinterpret_cast<PrintModuleEntry>(library.resolve(kPrintModuleEntry)) : nullptr;
    const PrintModule* loaded = entry ? entry() : nullptr;
    // A table of another size comes from another build and is refused like a missing one.
    if (!loaded || loaded->size != sizeof(PrintModule))
        throw ReportError(QStringLiteral("the print support of the program is missing: %1").arg(QDir::toNativeSeparators(file)));
    g_printModule = loaded;
    return *g_printModule;
}

} // namespace

QString printModuleFile()
{
    if (!g_printModuleFile.isEmpty())
        return g_printModuleFile;
    // Worked out once per run; a file set later is used instead, without working this out again.
    static const QString besideUs = QDir(printModuleFolder()).filePath(QStringLiteral("libvelmorprint.so"));
    return besideUs;
}

void setPrintModuleFile(const QString& file)
{
    g_printModuleFile = file;
    // Dropping the cached table makes the next call load from the new file.
    g_printModule = nullptr;
}

QStringList printerNames()
{
    return printModule().printerNames();
}

std::unique_ptr<QPrinter> newSystemPrinter(const QString& jobName)
{
    return std::unique_ptr<QPrinter>(printModule().newSystemPrinter(jobName));
}

std::unique_ptr<QPrinter> newPdfPrinter(const QString& jobName, const QString& file)
{
    return std::unique_ptr<QPrinter>(printModule().newPdfPrinter(jobName, file));
}

PrinterTarget printerTarget(const QPrinter& printer)
{
    return printModule().target(&printer);
}

QPagedPaintDevice* paintDevice(QPrinter& printer)
{
    return printModule().paintDevice(&printer);
}

QWidget* newPrintPreview(QWidget* parent, std::function<void(QPagedPaintDevice*)> paint)
{
    // The module knows Qt alone: the preview's paint runs as a handler of the program here.
    return printModule().newPreview(parent, [paint = std::move(paint)](QPagedPaintDevice* device) { ui::handle([&] { paint(device); }); });
}

void setPreviewPageLayout(QWidget* preview, const QPageLayout& layout)
{
    printModule().setPreviewPageLayout(preview, layout);
}

void updatePreview(QWidget* preview)
{
    printModule().updatePreview(preview);
}

void zoomPreview(QWidget* preview, int level)
{
    printModule().zoomPreview(preview, level);
}

int previewPageCount(const QWidget* preview)
{
    return printModule().previewPageCount(preview);
}

} // namespace reports
