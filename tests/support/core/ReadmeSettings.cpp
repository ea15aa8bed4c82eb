/*
 * Reads README.md from the folder that VELMOR_SOURCE_DIR names and collects its indented
 * bracket-led blocks from the databases heading onward.
 */
#include "support/core/ReadmeSettings.h"
#include <QDir>
#include <QFile>

namespace testing {

QStringList readmeSettingsBlocks()
{
    QFile readme(QDir(qEnvironmentVariable("VELMOR_SOURCE_DIR")).filePath(QStringLiteral("README.md")));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype from = text.indexOf(QStringLiteral("## Where the databases live"));
    if (from < 0)
        return {};
    QStringList blocks;
    QString current;
    for (const QString& line : text.mid(from).split(QLatin1Char('\n'))) {
        // An indented line joins the current block with its four spaces removed. Any other line,
        // blank ones included, ends the block, which is kept only if it begins with '[' after
        // trimming, so code blocks of other kinds are dropped.
        if (line.startsWith(QLatin1String("    "))) {
            current += line.mid(4) + QLatin1Char('\n');
            continue;
        }
        if (current.trimmed().startsWith(QLatin1Char('[')))
            blocks << current;
        current.clear();
    }
    return blocks;
}

} // namespace testing
