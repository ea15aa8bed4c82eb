/*
 * Reads the line-based text of a report file into a ReportDefinition tree and answers name lookups
 * on it. ReportDefinition::load reads the file as UTF-8 and hands the text to parse, which runs a
 * Parser over its lines. The header line comes first, then declarations of title, page,
 * parameters, formulas, tables and subreports in any order, and a layout block that the top-level
 * report must have. Parser keeps one cursor, m_pos, shared by every parse step, so each step takes
 * up lines where the previous one stopped; subreports recurse into parseBody one level deep. Any
 * error throws ReportError naming the file and line, and no partial definition is returned.
 */
#include "platform/reports/ReportDefinition.h"
#include "platform/reports/ReportError.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace reports {

// Turns every backslash into a slash and then into the platform's separator, so "Reports\X.RPT"
// shows as "Reports/X.RPT" on a slash platform and with backslashes on Windows.
QString shownPath(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::toNativeSeparators(p);
}

// Text and any value outside the named cases fall through to the final return, giving "text".
QString valueTypeName(ValueType type)
{
    switch (type) {
    case ValueType::Number: return QStringLiteral("number");
    case ValueType::Boolean: return QStringLiteral("boolean");
    case ValueType::Date: return QStringLiteral("date");
    case ValueType::DateTime: return QStringLiteral("datetime");
    case ValueType::Text: break;
    }
    return QStringLiteral("text");
}

// Matches in any case, so "Number" is accepted; on an unknown word it answers false and leaves
// *type as it was.
bool parseValueType(const QString& word, ValueType* type)
{
    const QString w = word.toLower();
    if (w == QLatin1String("text")) *type = ValueType::Text;
    else if (w == QLatin1String("number")) *type = ValueType::Number;
    else if (w == QLatin1String("boolean")) *type = ValueType::Boolean;
    else if (w == QLatin1String("date")) *type = ValueType::Date;
    else if (w == QLatin1String("datetime")) *type = ValueType::DateTime;
    else return false;
    return true;
}

// Case-insensitive linear search: the first matching column wins, and -1 means none.
int TableDef::columnIndex(const QString& column) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int ReportDefinition::formulaIndex(const QString& n) const
{
    for (int i = 0; i < formulas.size(); ++i)
        if (formulas[i].name.compare(n, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int ReportDefinition::parameterIndex(const QString& n) const
{
    for (int i = 0; i < parameters.size(); ++i)
        if (parameters[i].name.compare(n, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The pointer points into tables, so it is valid only while that list is not changed.
const TableDef* ReportDefinition::table(const QString& n) const
{
    for (const TableDef& t : tables)
        if (t.name.compare(n, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// Returns the stored shared pointer, so the caller shares the subreport with this definition; null
// when no name matches.
std::shared_ptr<ReportDefinition> ReportDefinition::subreport(const QString& n) const
{
    for (const auto& s : subreports)
        if (s->name.compare(n, Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}

namespace {

// A name starts with a letter or underscore and goes on with letters, digits or underscores; a
// name with a space or a dot fails.
bool isName(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

// Accepts names joined by one or two dots, such as "Sales.dbo.Orders" or "Sales..Orders"; a
// leading, trailing or tripled dot fails.
bool isLocation(const QString& s)
{
    // Letters, digits, underscores and dots: a location is never built from a value.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.{1,2}[A-Za-z_][A-Za-z0-9_]*)*$"));
    return re.match(s).hasMatch();
}

class Parser {
public:
    Parser(const QString& text, QString origin) : m_origin(std::move(origin))
    {
        // Splitting on LF and chopping one trailing CR lets CRLF and LF files parse alike.
        m_lines = text.split(QLatin1Char('\n'));
        for (QString& l : m_lines)
            if (l.endsWith(QLatin1Char('\r')))
                l.chop(1);
    }

    std::shared_ptr<ReportDefinition> parseFile()
    {
        QString first;
        // The body runs at most once, because it either returns or throws; the loop only skips
        // leading blanks and comments, and it falls through when the file holds nothing else.
        while (next(&first)) {
            if (first.compare(QLatin1String("velmor-report 1"), Qt::CaseInsensitive) != 0)
                fail(QStringLiteral("the file does not start with \"velmor-report 1\""));
            auto def = std::make_shared<ReportDefinition>();
            // completeBaseName drops only the last suffix, so "Reports/Charge.slip.RPT" names the
            // report "Charge.slip".
            def->name = QFileInfo(m_origin).completeBaseName();
            parseBody(*def, false);
            // A file cut short between its declarations reads well up to there: without its
            // layout it would print an empty page.
            if (!m_layoutRead)
                fail(QStringLiteral("the file has no layout (it may be cut short)"));
            return def;
        }
        fail(QStringLiteral("the file is empty"));
        return nullptr;
    }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        // The cursor is given as the line number, so the message points at the line just read.
        throw ReportError(QStringLiteral("The report file %1 cannot be read: %2 (line %3).").arg(shownPath(m_origin), what).arg(m_pos));
    }

    // The next significant line, trimmed (comments and blank lines skipped).
    bool next(QString* line)
    {
        while (m_pos < m_lines.size()) {
            const QString l = m_lines[m_pos++].trimmed();
            // Comments are whole lines whose trimmed text starts with #; a # later in a line stays
            // part of that line.
            if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
                continue;
            *line = l;
            return true;
        }
        return false;
    }

    static QStringList words(const QString& line)
    {
        // Splits on runs of whitespace and drops empty pieces, so a non-blank trimmed line always
        // yields a first word.
        return line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    }

    ValueRef valueRef(const QString& token) const
    {
        ValueRef v;
        const QString t = token.trimmed();
        // A token in double quotes is a literal with the quotes removed and nothing inside
        // unescaped; any other token must be a bare name, taken as a parameter reference. A lone
        // quote character fails both tests.
        if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"'))) {
            v.literal = true;
            v.text = t.mid(1, t.size() - 2);
        } else if (isName(t)) {
            v.text = t;
        } else {
            fail(QStringLiteral("\"%1\" is neither a parameter name nor a quoted text").arg(t));
        }
        return v;
    }

    void checkParameter(const ReportDefinition& def, const ValueRef& v) const
    {
        // Only parameters already added to def are found, so a parameter must be declared above
        // the line that uses it.
        if (!v.literal && def.parameterIndex(v.text) < 0)
            fail(QStringLiteral("no parameter named %1").arg(v.text));
    }

    // Reads declarations until the file ends or, for a subreport, until "end subreport". The
    // subreport flag also forbids nesting and keeps a subreport's layout from counting as the
    // report's.
    void parseBody(ReportDefinition& def, bool subreport)
    {
        QString line;
        while (next(&line)) {
            const QStringList w = words(line);
            const QString key = w.first().toLower();
            if (key == QLatin1String("end")) {
                // Only a subreport can be closed; a bare "end", or an "end" of anything else, is
                // an error at either level.
                if (subreport && w.size() == 2 && w[1].compare(QLatin1String("subreport"), Qt::CaseInsensitive) == 0)
                    return;
                fail(QStringLiteral("unexpected \"%1\"").arg(line));
            } else if (key == QLatin1String("title")) {
                // The first word matched "title" in any case, so the first five characters of the
                // trimmed line are that word; a later title line replaces an earlier one.
                def.title = line.mid(5).trimmed();
            } else if (key == QLatin1String("page")) {
                parsePage(def.page, w);
            } else if (key == QLatin1String("parameter")) {
                ParameterDef p;
                if (w.size() != 3 || !isName(w[1]) || !parseValueType(w[2], &p.type))
                    fail(QStringLiteral("a parameter line reads \"parameter Name type\""));
                p.name = w[1];
                // Duplicates are found without regard to case, so "Date" and "date" clash.
                if (def.parameterIndex(p.name) >= 0)
                    fail(QStringLiteral("the parameter %1 is declared twice").arg(p.name));
                def.parameters.append(p);
            } else if (key == QLatin1String("formula")) {
                if (w.size() < 2 || !isName(w[1]))
                    fail(QStringLiteral("a formula line reads \"formula Name\" or \"formula Name \"text\"\""));
                FormulaDef f;
                f.name = w[1];
                // Takes whatever follows the name on the line: for formula Total "0.00" the text
                // is "0.00", and with nothing after the name it stays empty.
                QString text = line.mid(line.indexOf(w[1], 7) + w[1].size()).trimmed();
                if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
                    text = text.mid(1, text.size() - 2);
                else if (!text.isEmpty())
                    fail(QStringLiteral("the text of the formula %1 is not in double quotes").arg(f.name));
                f.text = text;
                // A formula may not reuse a parameter's name, because a layout field looks up
                // parameters before formulas.
                if (def.formulaIndex(f.name) >= 0 || def.parameterIndex(f.name) >= 0)
                    fail(QStringLiteral("the name %1 is declared twice").arg(f.name));
                def.formulas.append(f);
            } else if (key == QLatin1String("table")) {
                if (w.size() != 2 || !isName(w[1]))
                    fail(QStringLiteral("a table line reads \"table Name\""));
                if (def.table(w[1]))
                    fail(QStringLiteral("the table %1 is declared twice").arg(w[1]));
                // parseTable takes the table's lines up to its own "end" before this append.
                def.tables.append(parseTable(def, w[1]));
            } else if (key == QLatin1String("subreport")) {
                if (subreport)
                    fail(QStringLiteral("a subreport cannot hold another"));
                if (w.size() != 2 || !isName(w[1]))
                    fail(QStringLiteral("a subreport line reads \"subreport Name\""));
                if (def.subreport(w[1]))
                    fail(QStringLiteral("the subreport %1 is declared twice").arg(w[1]));
                auto sub = std::make_shared<ReportDefinition>();
                sub->name = w[1];
                // A subreport starts with the page setup its parent has at this point; page lines
                // that come after it in the parent do not reach it.
                sub->page = def.page;
                // The recursion shares m_pos, so on return the cursor sits after "end subreport".
                parseBody(*sub, true);
                def.subreports.append(sub);
            } else if (key == QLatin1String("layout") && w.size() == 1) {
                // A second layout block replaces the first.
                def.layout = parseLayout();
                if (!subreport)
                    m_layoutRead = true;
            } else {
                fail(QStringLiteral("unknown line \"%1\"").arg(line));
            }
        }
        // Reaching the end of the file inside a subreport means its "end subreport" line is
        // missing.
        if (subreport)
            fail(QStringLiteral("the subreport %1 has no \"end subreport\"").arg(def.name));
    }

    void parsePage(PageSetup& page, const QStringList& w) const
    {
        // Each word sets one setting and later words win: "page a4 landscape" sets both, and "page
        // a4 letter" ends on Letter. The margins keep their defaults.
        for (int i = 1; i < w.size(); ++i) {
            const QString v = w[i].toLower();
            if (v == QLatin1String("letter")) page.size = QPageSize::Letter;
            else if (v == QLatin1String("legal")) page.size = QPageSize::Legal;
            else if (v == QLatin1String("a4")) page.size = QPageSize::A4;
            else if (v == QLatin1String("portrait")) page.orientation = QPageLayout::Portrait;
            else if (v == QLatin1String("landscape")) page.orientation = QPageLayout::Landscape;
            else fail(QStringLiteral("unknown page setting \"%1\"").arg(w[i]));
        }
    }

    TableDef parseTable(const ReportDefinition& def, const QString& name)
    {
        TableDef t;
        t.name = name;
        QString line;
        while (next(&line)) {
            const QStringList w = words(line);
            const QString key = w.first().toLower();
            // Only a bare "end" closes a table, and by then the table must have a location and at
            // least one column.
            if (key == QLatin1String("end") && w.size() == 1) {
                if (t.location.isEmpty())
                    fail(QStringLiteral("the table %1 has no location").arg(name));
                if (t.columns.isEmpty())
                    fail(QStringLiteral("the table %1 has no columns").arg(name));
                return t;
            }
            // Both keywords fill the same location; the last of them decides whether the table is
            // a procedure.
            if (key == QLatin1String("location") || key == QLatin1String("procedure")) {
                if (w.size() != 2 || !isLocation(w[1]))
                    fail(QStringLiteral("a location is DATABASE.dbo.object"));
                t.location = w[1];
                t.procedure = key == QLatin1String("procedure");
            } else if (key == QLatin1String("arguments")) {
                // mid(9) removes the word "arguments" (nine characters); the rest splits at
                // commas, in order, and each piece must be a name or a quoted text.
                for (const QString& a : line.mid(9).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                    const ValueRef v = valueRef(a);
                    checkParameter(def, v);
                    t.arguments.append(v);
                }
            } else if (key == QLatin1String("where")) {
                // Captures column, operator and value: "where Status = Wanted" gives Status, "="
                // and the parameter Wanted. The keyword and the operator match in any case, and
                // the operator is kept in lower case.
                static const QRegularExpression re(
                    QStringLiteral("^where\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*(=|<>|<=|>=|<|>|like)\\s*(.+)$"),
                    QRegularExpression::CaseInsensitiveOption);
                const auto m = re.match(line);
                if (!m.hasMatch())
                    fail(QStringLiteral("a condition reads \"where Column = Parameter\""));
                Condition c{m.captured(1), m.captured(2).toLower(), valueRef(m.captured(3))};
                checkParameter(def, c.value);
                t.where.append(c);
            } else if (key == QLatin1String("order")) {
                // mid(5) drops the word "order"; each comma-separated piece must be a bare column
                // name, and the names are kept in file order.
                for (const QString& c : line.mid(5).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                    if (!isName(c.trimmed()))
                        fail(QStringLiteral("\"%1\" is not a column name").arg(c.trimmed()));
                    t.order << c.trimmed();
                }
            } else if (key == QLatin1String("column")) {
                ColumnDef c;
                // A richtext column keeps the default Text type, because its third word is not
                // parsed as a type.
                c.richText = w.size() == 3 && w[2].compare(QLatin1String("richtext"), Qt::CaseInsensitive) == 0;
                if (w.size() != 3 || !isName(w[1]) || (!c.richText && !parseValueType(w[2], &c.type)))
                    fail(QStringLiteral("a column line reads \"column Name type\""));
                c.name = w[1];
                t.columns.append(c);
            } else {
                fail(QStringLiteral("unknown table line \"%1\"").arg(line));
            }
        }
        fail(QStringLiteral("the table %1 has no \"end\"").arg(name));
    }

    // Copies lines verbatim, untrimmed and with blanks and # lines kept, up to a line whose
    // trimmed text is "end layout" in any case. It bypasses next, so layout text is never read as
    // declarations.
    QString parseLayout()
    {
        QStringList out;
        while (m_pos < m_lines.size()) {
            const QString l = m_lines[m_pos++];
            if (l.trimmed().compare(QLatin1String("end layout"), Qt::CaseInsensitive) == 0)
                return out.join(QLatin1Char('\n'));
            out << l;
        }
        fail(QStringLiteral("the layout has no \"end layout\""));
    }

    QStringList m_lines;
    // The index of the next unread line; after a read it is also the 1-based number of the line
    // just read.
    int m_pos = 0;
    // Set only by the top-level layout block, which parseFile requires.
    bool m_layoutRead = false;
    QString m_origin;
};

} // namespace

std::shared_ptr<ReportDefinition> ReportDefinition::parse(const QString& text, const QString& origin)
{
    Parser parser(text, origin);
    return parser.parseFile();
}

std::shared_ptr<ReportDefinition> ReportDefinition::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("The report file %1 cannot be opened: %2.").arg(shownPath(path), file.errorString()));
    // The whole file is decoded as UTF-8, and the path, not the text, names the report in errors.
    return parse(QString::fromUtf8(file.readAll()), path);
}

} // namespace reports
