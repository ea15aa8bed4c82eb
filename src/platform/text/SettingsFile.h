#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

namespace text {

// A settings file (INI) read as its administrator writes it by hand:
//   [Section]                     starts a section
//   Key=Value                     the value runs to the end of the line, blanks around it dropped;
//                                 ';', '=', '#' and blanks inside it are part of it
//   Key=Value    ; a comment      a ';' after a blank starts a comment, except on the keys the
//                                 reader is given as whole-line keys, whose values run to the
//                                 end of the line (a connection string, a password)
//   ; a comment, # a comment      a line whose first character is ';' or '#'
// A value wholly inside double quotes (as Qt's INI writer writes one) is the text between them,
// with \" and \\ read as " and \. Section and key names compare without regard to case.
class SettingsFile {
public:
    // Reads `path`; a file that is missing or cannot be read holds nothing.
    // `wholeLineKeys` are "Section/Key" names.
    static SettingsFile read(const QString& path, const QStringList& wholeLineKeys = {});
    // The same from text.
    static SettingsFile parse(const QString& text, const QStringList& wholeLineKeys = {});

    bool contains(const QString& key) const;   // "Section/Key"
    QString value(const QString& key, const QString& fallback = QString()) const;
    // "false", "0" and an empty value are false (case aside); any other value is true.
    bool flag(const QString& key, bool fallback) const;

private:
    QHash<QString, QString> m_values;   // "section/key" in lower case -> value
};

} // namespace text
