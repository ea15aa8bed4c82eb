#pragma once
#include <QString>

namespace text {

// A small reader of rich text in RTF, as the departments store their readings: paragraphs
// (\par), line breaks (\line), tabs, bold, italic and underline (on and off), \plain, characters
// by code (\'hh in the Windows Latin-1 code page, \uN with its fallback skipped by \ucN), the
// escaped \\ \{ \}, and groups. Font, colour and style tables, document information, pictures
// and any other ignorable destination (\*) are skipped.

// True when the text is RTF (it starts with "{\rtf").
bool isRtf(const QString& text);

// The RTF as rich text (HTML that QTextDocument reads). Answers false, and leaves *html alone,
// when the text is not RTF or does not parse (unbalanced braces).
bool rtfToHtml(const QString& rtf, QString* html);

// The RTF's text without formatting: paragraphs as line feeds. Text that is not RTF, or does not
// parse, comes back as it is.
QString rtfToPlainText(const QString& rtf);

} // namespace text
