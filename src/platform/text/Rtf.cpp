#include "platform/text/Rtf.h"
#include <QList>
#include <QStringDecoder>
#include <vector>

namespace text {
namespace {

struct Style {
    bool bold = false, italic = false, underline = false;
    bool skip = false;     // inside a destination that prints nothing
    int unicodeSkip = 1;   // \ucN: characters of fallback after \uN
    bool operator==(const Style& o) const { return bold == o.bold && italic == o.italic && underline == o.underline; }
};

// One run of text with its style; a paragraph is a list of runs.
struct Run {
    Style style;
    QString text;
};

class Reader {
public:
    explicit Reader(const QString& rtf) : m_in(rtf) {}

    bool run()
    {
        std::vector<Style> stack;
        Style style;
        int pendingSkip = 0;   // fallback characters still to drop after \uN
        const qsizetype n = m_in.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = m_in[i];
            if (c == QLatin1Char('{')) {
                stack.push_back(style);
                ++i;
                // "{\*\dest ...}": an ignorable destination.
                if (m_in.mid(i, 2) == QLatin1String("\\*"))
                    style.skip = true;
                continue;
            }
            if (c == QLatin1Char('}')) {
                if (stack.empty())
                    return false;
                style = stack.back();
                stack.pop_back();
                ++i;
                if (stack.empty())
                    m_closed = true;
                continue;
            }
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                ++i;
                continue;
            }
            if (c != QLatin1Char('\\')) {
                if (pendingSkip > 0)
                    --pendingSkip;
                else
                    put(style, QString(c));
                ++i;
                continue;
            }
            // A control symbol or word.
            ++i;
            if (i >= n)
                return false;
            const QChar s = m_in[i];
            if (s == QLatin1Char('\\') || s == QLatin1Char('{') || s == QLatin1Char('}')) {
                if (pendingSkip > 0)
                    --pendingSkip;
                else
                    put(style, QString(s));
                ++i;
                continue;
            }
            if (s == QLatin1Char('\'')) {
                bool ok = false;
                const int code = m_in.mid(i + 1, 2).toInt(&ok, 16);
                i += 3;
                if (!ok)
                    continue;
                if (pendingSkip > 0) {
                    --pendingSkip;
                    continue;
                }
                const char byte = char(code);
                put(style, m_decoder.decode(QByteArrayView(&byte, 1)));
                continue;
            }
            if (s == QLatin1Char('~')) {
                put(style, QString(QChar(0xA0)));
                ++i;
                continue;
            }
            if (s == QLatin1Char('\r') || s == QLatin1Char('\n')) {   // "\" at a line end is a paragraph
                paragraph(style);
                ++i;
                continue;
            }
            if (!s.isLetter()) {   // \- \_ \| \: and the like print nothing
                ++i;
                continue;
            }
            qsizetype j = i;
            while (j < n && m_in[j].isLetter())
                ++j;
            const QString word = m_in.mid(i, j - i);
            bool hasArg = false;
            int arg = 0;
            qsizetype k = j;
            if (k < n && (m_in[k] == QLatin1Char('-') || m_in[k].isDigit())) {
                ++k;
                while (k < n && m_in[k].isDigit())
                    ++k;
                arg = m_in.mid(j, k - j).toInt(&hasArg);
            }
            if (k < n && m_in[k] == QLatin1Char(' '))
                ++k;
            i = k;
            pendingSkip = 0;
            control(word, hasArg, arg, style, pendingSkip);
        }
        return stack.empty() && m_closed;
    }

    // A closing \par leaves an empty last paragraph, which shows nothing.
    void dropTrailingEmpty()
    {
        while (!m_paragraphs.isEmpty() && m_paragraphs.last().isEmpty())
            m_paragraphs.removeLast();
    }

    QString html() const
    {
        QString out;
        for (const QList<Run>& p : m_paragraphs) {
            out += QStringLiteral("<p style=\"margin:0\">");
            for (const Run& r : p) {
                QString t = r.text.toHtmlEscaped();
                t.replace(QLatin1Char('\t'), QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;"));
                t.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
                // Runs of blanks keep their width.
                t.replace(QStringLiteral("  "), QStringLiteral("&nbsp; "));
                if (r.style.underline)
                    t = QStringLiteral("<u>%1</u>").arg(t);
                if (r.style.italic)
                    t = QStringLiteral("<i>%1</i>").arg(t);
                if (r.style.bold)
                    t = QStringLiteral("<b>%1</b>").arg(t);
                out += t;
            }
            out += QStringLiteral("</p>");
        }
        return out;
    }

    QString plain() const
    {
        QStringList lines;
        for (const QList<Run>& p : m_paragraphs) {
            QString line;
            for (const Run& r : p)
                line += r.text;
            lines << line;
        }
        return lines.join(QLatin1Char('\n'));
    }

private:
    void put(const Style& style, const QString& text)
    {
        if (style.skip)
            return;
        if (m_paragraphs.isEmpty())
            m_paragraphs.append(QList<Run>());
        QList<Run>& p = m_paragraphs.last();
        if (!p.isEmpty() && p.last().style == style)
            p.last().text += text;
        else
            p.append(Run{style, text});
    }

    void paragraph(const Style& style)
    {
        if (style.skip)
            return;
        if (m_paragraphs.isEmpty())
            m_paragraphs.append(QList<Run>());
        m_paragraphs.append(QList<Run>());
    }

    void control(const QString& word, bool hasArg, int arg, Style& style, int& pendingSkip)
    {
        static const QStringList destinations{
            QStringLiteral("fonttbl"), QStringLiteral("colortbl"), QStringLiteral("stylesheet"), QStringLiteral("info"),
            QStringLiteral("pict"), QStringLiteral("header"), QStringLiteral("footer"), QStringLiteral("headerl"),
            QStringLiteral("headerr"), QStringLiteral("footerl"), QStringLiteral("footerr"), QStringLiteral("object"),
            QStringLiteral("listtable"), QStringLiteral("listoverridetable"), QStringLiteral("rsidtbl"),
            QStringLiteral("generator"), QStringLiteral("xmlnstbl"), QStringLiteral("themedata"),
            QStringLiteral("datastore"), QStringLiteral("latentstyles"), QStringLiteral("filetbl")};
        const bool on = !hasArg || arg != 0;
        if (word == QLatin1String("par")) {
            paragraph(style);
        } else if (word == QLatin1String("line")) {
            put(style, QStringLiteral("\n"));
        } else if (word == QLatin1String("tab")) {
            put(style, QStringLiteral("\t"));
        } else if (word == QLatin1String("b")) {
            style.bold = on;
        } else if (word == QLatin1String("i")) {
            style.italic = on;
        } else if (word == QLatin1String("ul")) {
            style.underline = on;
        } else if (word == QLatin1String("ulnone")) {
            style.underline = false;
        } else if (word == QLatin1String("plain")) {
            style.bold = style.italic = style.underline = false;
        } else if (word == QLatin1String("uc") && hasArg) {
            style.unicodeSkip = qMax(0, arg);
        } else if (word == QLatin1String("u") && hasArg) {
            put(style, QString(QChar(char16_t(arg < 0 ? arg + 65536 : arg))));
            pendingSkip = style.unicodeSkip;
        } else if (word == QLatin1String("emdash")) {
            put(style, QString(QChar(0x2014)));
        } else if (word == QLatin1String("endash")) {
            put(style, QString(QChar(0x2013)));
        } else if (word == QLatin1String("bullet")) {
            put(style, QString(QChar(0x2022)));
        } else if (word == QLatin1String("lquote")) {
            put(style, QString(QChar(0x2018)));
        } else if (word == QLatin1String("rquote")) {
            put(style, QString(QChar(0x2019)));
        } else if (word == QLatin1String("ldblquote")) {
            put(style, QString(QChar(0x201C)));
        } else if (word == QLatin1String("rdblquote")) {
            put(style, QString(QChar(0x201D)));
        } else if (destinations.contains(word)) {
            style.skip = true;
        }
        // Any other control word (fonts, sizes, colours, margins...) changes nothing printed.
    }

    const QString m_in;
    QList<QList<Run>> m_paragraphs;
    QStringDecoder m_decoder{"windows-1252"};
    bool m_closed = false;
};

} // namespace

bool isRtf(const QString& text)
{
    return text.trimmed().startsWith(QLatin1String("{\\rtf"));
}

bool rtfToHtml(const QString& rtf, QString* html)
{
    if (!isRtf(rtf))
        return false;
    Reader reader(rtf.trimmed());
    if (!reader.run())
        return false;
    reader.dropTrailingEmpty();
    *html = reader.html();
    return true;
}

QString rtfToPlainText(const QString& rtf)
{
    if (!isRtf(rtf))
        return rtf;
    Reader reader(rtf.trimmed());
    if (!reader.run())
        return rtf;
    reader.dropTrailingEmpty();
    return reader.plain();
}

} // namespace text
