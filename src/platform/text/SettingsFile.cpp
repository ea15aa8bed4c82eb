#include "platform/text/SettingsFile.h"
#include <QFile>

namespace text {

namespace {

QString unquoted(const QString& value)
{
    if (value.size() < 2 || !value.startsWith(QLatin1Char('"')) || !value.endsWith(QLatin1Char('"')))
        return value;
    QString out;
    for (qsizetype i = 1; i + 1 < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('\\') && i + 2 < value.size()
            && (value[i + 1] == QLatin1Char('"') || value[i + 1] == QLatin1Char('\\'))) {
            out += value[++i];
            continue;
        }
        if (c == QLatin1Char('"'))
            return value;   // not one quoted value: read as written
        out += c;
    }
    return out;
}

// The value without a comment after it: a ';' that follows a blank.
QString withoutComment(const QString& value)
{
    qsizetype from = 1;
    if (value.startsWith(QLatin1Char('"'))) {
        // A quoted value holds its own blanks and ';'.
        for (from = 1; from < value.size() && value[from] != QLatin1Char('"'); ++from)
            if (value[from] == QLatin1Char('\\'))
                ++from;
    }
    for (qsizetype i = qMax<qsizetype>(from, 1); i < value.size(); ++i)
        if (value[i] == QLatin1Char(';') && (value[i - 1] == QLatin1Char(' ') || value[i - 1] == QLatin1Char('\t')))
            return value.left(i);
    return value;
}

} // namespace

SettingsFile SettingsFile::read(const QString& path, const QStringList& wholeLineKeys)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(QString::fromUtf8(file.readAll()), wholeLineKeys);
}

SettingsFile SettingsFile::parse(const QString& text, const QStringList& wholeLineKeys)
{
    QStringList whole;
    for (const QString& k : wholeLineKeys)
        whole << k.toLower();
    SettingsFile settings;
    QString section;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype end = line.indexOf(QLatin1Char(']'));
            section = (end < 0 ? line.mid(1) : line.mid(1, end - 1)).trimmed().toLower();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = section + QLatin1Char('/') + line.left(eq).trimmed().toLower();
        QString value = line.mid(eq + 1).trimmed();
        if (!whole.contains(key))
            value = withoutComment(value).trimmed();
        settings.m_values.insert(key, unquoted(value));
    }
    return settings;
}

bool SettingsFile::contains(const QString& key) const
{
    return m_values.contains(key.toLower());
}

QString SettingsFile::value(const QString& key, const QString& fallback) const
{
    return m_values.value(key.toLower(), fallback);
}

bool SettingsFile::flag(const QString& key, bool fallback) const
{
    if (!contains(key))
        return fallback;
    const QString v = value(key).trimmed().toLower();
    return !(v.isEmpty() || v == QLatin1String("false") || v == QLatin1String("0"));
}

} // namespace text
