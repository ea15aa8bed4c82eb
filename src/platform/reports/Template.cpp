/*
 * Turns a report's layout into a tree of Node objects once, then expands that tree into rich text
 * for each set of data. Compiler scans the layout for {{...}} tags and checks every table, column,
 * parameter, formula and subreport name against the ReportDefinition. It records in each node the
 * scope depth or table it reads from, and it throws ReportError on any mistake. Expander walks the
 * tree with a TemplateData and keeps a stack of row and group scopes that mirrors the compile-time
 * one, so a depth stored at compile time indexes the same scope at run time. formatValue, the sum
 * and count formatters and drawLineChart produce the text and pictures the nodes print.
 */
#include "platform/reports/Template.h"
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include "platform/ui/DisplayText.h"
#include "platform/text/NumberText.h"
#include "platform/reports/LayoutGeometry.h"
#include "platform/reports/ReportError.h"
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace reports {

namespace {

const QLocale& us() { return ui::usLocale(); }

// A number by a pattern; the pattern may name what is counted after the number ("0 line"):
// "1 line", "2 lines". `format` writes the number by the pattern's number part.
template <typename Format>
QString counted(const QString& pattern, bool one, const Format& format)
{
    // A pattern with no blank, or one that starts with a blank, is all number pattern. Otherwise
    // "0 line" splits into number pattern "0" and noun "line", and any value other than one adds
    // an s: 2 takes "lines", 1 takes "line".
    const int blank = int(pattern.indexOf(QLatin1Char(' ')));
    if (blank <= 0)
        return format(pattern);
    const QString noun = pattern.mid(blank + 1).trimmed();
    const QString number = format(pattern.left(blank));
    if (noun.isEmpty())
        return number;
    return number + QLatin1Char(' ') + noun + (one ? QString() : QStringLiteral("s"));
}

QString formatNumber(double v, const QString& pattern)
{
    // One is judged on the absolute value, so both 1 and -1 take the singular noun.
    return counted(pattern, std::fabs(std::fabs(v) - 1) < 1e-9, [v](const QString& p) {
        // Without a pattern a number prints as a quantity is kept (3, 0.25, 2.50); with one, by the
        // program's one rounding of money: the same figure on the screen and on paper.
        return p.isEmpty() ? text::quantityText(v) : text::formatNumber(v, p);
    });
}

// A total: the exact sum of the numbers as they are kept, printed as formatNumber prints a number.
QString formatSum(const text::ExactSum& sum, const QString& pattern)
{
    const QString exact = sum.text();
    // Singular is judged on the exact text, so only a total of exactly 1 or -1 counts as one.
    const bool one = exact == QLatin1String("1") || exact == QLatin1String("-1");
    return counted(pattern, one, [&exact](const QString& p) {
        if (p.isEmpty())
            return exact.contains(QLatin1Char('.')) ? text::formatDecimal(exact, QStringLiteral("0.00")) : exact;
        return text::formatDecimal(exact, p);
    });
}

} // namespace

// Formats by the value's stored type; the declared type only picks the default pattern of a
// date-time, so a QDateTime in a Date column prints as MM/dd/yyyy without its time. Null or
// invalid values print as empty text, booleans as True or False, and other types by toString.
QString formatValue(const QVariant& value, ValueType type, const QString& pattern)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            return QString();
        QString p = pattern;
        if (p.isEmpty())
            p = type == ValueType::Date ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("MM/dd/yyyy hh:mm AP");
        return us().toString(dt, p);
    }
    case QMetaType::QDate:
        return value.toDate().isValid()
                   ? us().toString(value.toDate(), pattern.isEmpty() ? QStringLiteral("MM/dd/yyyy") : pattern)
                   : QString();
    // Every numeric type goes through a double.
    case QMetaType::Double: case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt:
    case QMetaType::ULongLong: case QMetaType::Float:
        return formatNumber(value.toDouble(), pattern);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        break;
    }
    return value.toString();
}

// One node type serves every kind. Each kind reads only some of the fields, such as column and
// column2 for a chart, or parameter and formula for a field that is not bound to a column.
struct Template::Node {
    enum Kind { Sequence, Text, Field, Special, Rows, Group, If, Empty, Sum, Count, RowNum, Subreport, Chart };
    Kind kind = Sequence;
    QString text;            // text; special name; subreport name; format pattern for fields and sums
    QString pattern;
    int depth = -1;          // scope depth a field, sum or count refers to (-1: a parameter / the whole table)
    int column = -1;
    int column2 = -1;        // a chart's value column (column: its category column)
    int parameter = -1;
    int formula = -1;
    ValueType type = ValueType::Text;
    QString table;           // lower-case table name for whole-table nodes
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Node>> otherwise;   // the #else part of #if
};

Template::~Template() = default;

namespace {

using Node = Template::Node;

// One section that is open while compiling: the table whose columns its fields may name, and
// whether it is a group (true) or rows (false).
struct CompileScope {
    const TableDef* table;
    bool group;
};

// Keeps the layout text, a cursor into it and the stack of open sections; one instance compiles
// one definition.
class Compiler {
public:
    explicit Compiler(const ReportDefinition& def) : m_def(def) {}

    std::unique_ptr<Node> run()
    {
        m_text = m_def.layout;
        // A <tfoot> holds the rows that close its table (its totals): its cells carry the mark by
        // which the pages keep them with the rows they close.
        static const QRegularExpression tfoot(QStringLiteral("<tfoot\\b([^>]*)>"), QRegularExpression::CaseInsensitiveOption);
        // The captured attributes are kept: <tfoot class="t"> becomes <tfoot class="t"
        // title="..."> with the mark as the title.
        m_text.replace(tfoot, QStringLiteral("<tfoot\\1 title=\"%1\">").arg(layout::closingRowsMark()));
        auto root = std::make_unique<Node>();
        QString closer;
        parseInto(root->children, nullptr, &closer);
        // A closing tag that reaches the top level had no section to close.
        if (!closer.isEmpty())
            fail(QStringLiteral("\"{{%1}}\" closes nothing").arg(closer));
        return root;
    }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        throw ReportError(QStringLiteral("The layout of the report %1 is wrong: %2.").arg(m_def.name, what));
    }

    // Parses nodes until a closing tag; answers that tag's text in *closer ("" at the end).
    void parseInto(std::vector<std::unique_ptr<Node>>& out, std::vector<std::unique_ptr<Node>>* otherwise, QString* closer)
    {
        // Nodes go to out until {{#else}} and to otherwise after it; the caller passes otherwise
        // only for an #if.
        std::vector<std::unique_ptr<Node>>* target = &out;
        while (m_pos < m_text.size()) {
            const int open = int(m_text.indexOf(QStringLiteral("{{"), m_pos));
            if (open < 0) {
                addText(*target, m_text.mid(m_pos));
                m_pos = int(m_text.size());
                break;
            }
            addText(*target, m_text.mid(m_pos, open - m_pos));
            const int close = int(m_text.indexOf(QStringLiteral("}}"), open + 2));
            if (close < 0)
                fail(QStringLiteral("a \"{{\" is never closed"));
            const QString tag = m_text.mid(open + 2, close - open - 2).trimmed();
            m_pos = close + 2;
            // A closing tag ends this level whatever its name; the caller checks the lower-cased
            // name against what it opened.
            if (tag.startsWith(QLatin1Char('/'))) {
                *closer = tag.mid(1).trimmed().toLower();
                return;
            }
            if (tag.compare(QLatin1String("#else"), Qt::CaseInsensitive) == 0) {
                // A second #else in the same #if fails here, because target already points at
                // otherwise.
                if (!otherwise || target == otherwise)
                    fail(QStringLiteral("\"{{#else}}\" outside \"{{#if}}\""));
                target = otherwise;
                continue;
            }
            target->push_back(parseTag(tag));
        }
        closer->clear();
    }

    static void addText(std::vector<std::unique_ptr<Node>>& out, const QString& text)
    {
        if (text.isEmpty())
            return;
        auto n = std::make_unique<Node>();
        n->kind = Node::Text;
        n->text = text;
        out.push_back(std::move(n));
    }

    void expectClose(std::unique_ptr<Node>& node, const char* name, bool withElse = false)
    {
        QString closer;
        parseInto(node->children, withElse ? &node->otherwise : nullptr, &closer);
        // For example {{#rows Orders}}...{{/group}} fails with closer "group", while running out
        // of text leaves closer empty.
        if (closer != QLatin1String(name))
            fail(closer.isEmpty() ? QStringLiteral("\"{{#%1}}\" is never closed").arg(QLatin1String(name))
                                  : QStringLiteral("\"{{/%1}}\" closes \"{{#%2}}\"").arg(closer, QLatin1String(name)));
    }

    const TableDef* tableNamed(const QString& name) const
    {
        const TableDef* t = m_def.table(name);
        if (!t)
            fail(QStringLiteral("no table named %1").arg(name));
        return t;
    }

    int innermostGroup() const
    {
        // Searches outward from the innermost open section; -1 when no group encloses the tag.
        for (int d = int(m_scopes.size()) - 1; d >= 0; --d)
            if (m_scopes[d].group)
                return d;
        return -1;
    }

    // The table of a section: the named one (all its rows), or with no name the group around
    // it (that group's rows).
    const TableDef* sectionTable(Node& n, const QString& tableName, const char* outsideGroup)
    {
        // A named table makes a whole-table node: depth stays -1, and the lower-case table name is
        // stored for the run-time lookup.
        if (!tableName.isEmpty()) {
            const TableDef* t = tableNamed(tableName);
            n.table = t->name.toLower();
            return t;
        }
        // Without a name, the node works on the enclosing group's rows, reached by depth at run
        // time.
        n.depth = innermostGroup();
        if (n.depth < 0)
            fail(QString::fromLatin1(outsideGroup));
        return m_scopes[n.depth].table;
    }

    static void splitPattern(const QString& body, QString* name, QString* pattern)
    {
        // Splits at the first colon: "Amount: #,##0.00" gives the name Amount and the pattern
        // "#,##0.00"; without a colon the pattern is empty.
        const int colon = int(body.indexOf(QLatin1Char(':')));
        *name = (colon < 0 ? body : body.left(colon)).trimmed();
        *pattern = colon < 0 ? QString() : body.mid(colon + 1).trimmed();
    }

    void bindField(Node& n, const QString& name)
    {
        // Inner sections are searched first, so an inner table's column hides a column of the same
        // name in an outer one. Parameters come next and formulas last, so a parameter wins over a
        // formula of the same name.
        for (int d = int(m_scopes.size()) - 1; d >= 0; --d) {
            const int c = m_scopes[d].table->columnIndex(name);
            if (c >= 0) {
                n.depth = d;
                n.column = c;
                n.type = m_scopes[d].table->columns[c].type;
                return;
            }
        }
        const int p = m_def.parameterIndex(name);
        if (p < 0) {
            const int f = m_def.formulaIndex(name);
            if (f < 0)
                fail(QStringLiteral("no parameter or column named %1 here").arg(name));
            n.formula = f;
            // Formula fields are always Text, whatever their text looks like.
            n.type = ValueType::Text;
            return;
        }
        n.parameter = p;
        n.type = m_def.parameters[p].type;
    }

    std::unique_ptr<Node> parseTag(const QString& tag)
    {
        auto n = std::make_unique<Node>();
        // Tags are written in lower case; {{Count}} is a field named Count, {{count}} the tag.
        QString word = tag.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        QString rest = tag.section(QLatin1Char(' '), 1, -1, QString::SectionSkipEmpty).trimmed();
        // {{count:0 line}} has no space after count: mid(5) leaves ":0 line", which splitPattern
        // later reads as an empty name with the pattern "0 line", so it counts the enclosing
        // group.
        if (word.startsWith(QLatin1String("count:"))) {   // {{count:0 line}}
            rest = tag.mid(5).trimmed();
            word = QStringLiteral("count");
        }

        if (word == QLatin1String("#rows")) {
            n->kind = Node::Rows;
            const TableDef* t = sectionTable(*n, rest, "\"{{#rows}}\" without a table outside a group");
            // The rows scope is open only while its children compile, so fields inside it bind to
            // its columns and fields after it do not.
            m_scopes.push_back({t, false});
            expectClose(n, "rows");
            m_scopes.pop_back();
        } else if (word == QLatin1String("#group")) {
            n->kind = Node::Group;
            // by must be a whole word, in any case: "Orders by Region" gives the table Orders and
            // the column Region, while "by Region" groups the enclosing group's rows.
            const int by = int(rest.indexOf(QRegularExpression(QStringLiteral("\\bby\\b"), QRegularExpression::CaseInsensitiveOption)));
            if (by < 0)
                fail(QStringLiteral("a group reads \"{{#group Table by Column}}\""));
            const QString column = rest.mid(by + 2).trimmed();
            const TableDef* t = sectionTable(*n, rest.left(by).trimmed(), "\"{{#group by ...}}\" outside a group");
            n->column = t->columnIndex(column);
            if (n->column < 0)
                fail(QStringLiteral("the table %1 has no column %2").arg(t->name, column));
            n->type = t->columns[n->column].type;
            // A group pushes a group scope, which sum, count, rownum's search and an unnamed #rows
            // or #group inside it may use.
            m_scopes.push_back({t, true});
            expectClose(n, "group");
            m_scopes.pop_back();
        } else if (word == QLatin1String("#if")) {
            n->kind = Node::If;
            // The condition binds like a field, so it may name a column of an open section, a
            // parameter or a formula.
            bindField(*n, rest);
            expectClose(n, "if", true);
        } else if (word == QLatin1String("#empty")) {
            n->kind = Node::Empty;
            // #empty needs a table name; tableNamed throws when the name is empty or unknown.
            n->table = tableNamed(rest)->name.toLower();
            expectClose(n, "empty");
        } else if (word == QLatin1String("sum")) {
            n->kind = Node::Sum;
            QString name;
            splitPattern(rest, &name, &n->pattern);
            // Table.Column totals the whole table. A bare column totals the innermost group whose
            // table has that column, passing over rows sections and groups of other tables.
            const int dot = int(name.indexOf(QLatin1Char('.')));
            if (dot >= 0) {
                const TableDef* t = tableNamed(name.left(dot));
                n->table = t->name.toLower();
                n->column = t->columnIndex(name.mid(dot + 1));
                if (n->column < 0)
                    fail(QStringLiteral("the table %1 has no column %2").arg(t->name, name.mid(dot + 1)));
            } else {
                for (int d = int(m_scopes.size()) - 1; d >= 0 && n->depth < 0; --d)
                    if (m_scopes[d].group && m_scopes[d].table->columnIndex(name) >= 0) {
                        n->depth = d;
                        n->column = m_scopes[d].table->columnIndex(name);
                    }
                if (n->depth < 0)
                    fail(QStringLiteral("\"{{sum %1}}\" outside a group of a table with that column; write Table.Column").arg(name));
            }
            // The type is fixed as Number, because a sum is printed by formatSum and not by the
            // column's type.
            n->type = ValueType::Number;
        } else if (word == QLatin1String("count")) {
            n->kind = Node::Count;
            QString counted;
            splitPattern(rest, &counted, &n->pattern);
            rest = counted;
            // An empty name counts the innermost group's rows; a named table counts all of its
            // rows.
            if (rest.isEmpty()) {
                n->depth = innermostGroup();
                if (n->depth < 0)
                    fail(QStringLiteral("\"{{count}}\" outside a group; write {{count Table}}"));
            } else {
                n->table = tableNamed(rest)->name.toLower();
            }
        } else if (word == QLatin1String("rownum")) {
            n->kind = Node::RowNum;
            n->depth = -1;
            // Binds to the innermost rows section and passes over groups, since only rows sections
            // number their rows.
            for (int d = int(m_scopes.size()) - 1; d >= 0 && n->depth < 0; --d)
                if (!m_scopes[d].group)
                    n->depth = d;
            if (n->depth < 0)
                fail(QStringLiteral("\"{{rownum}}\" outside rows"));
        } else if (word == QLatin1String("subreport")) {
            n->kind = Node::Subreport;
            // Only the name is kept; the subreport's text comes from the data's callback at
            // expansion.
            if (!m_def.subreport(rest))
                fail(QStringLiteral("no subreport named %1").arg(rest));
            n->text = rest;
        } else if (word == QLatin1String("chart")) {
            // {{chart line Table by Column value Column}}
            n->kind = Node::Chart;
            // The words line, by and value must be written in lower case, and each name is one
            // token without spaces.
            static const QRegularExpression form(QStringLiteral("^line\\s+(\\S+)\\s+by\\s+(\\S+)\\s+value\\s+(\\S+)$"));
            const QRegularExpressionMatch m = form.match(rest);
            if (!m.hasMatch())
                fail(QStringLiteral("a chart reads \"{{chart line Table by Column value Column}}\""));
            const TableDef* t = tableNamed(m.captured(1));
            n->table = t->name.toLower();
            n->column = t->columnIndex(m.captured(2));
            n->column2 = t->columnIndex(m.captured(3));
            if (n->column < 0 || n->column2 < 0)
                fail(QStringLiteral("the table %1 has no column %2").arg(t->name, n->column < 0 ? m.captured(2) : m.captured(3)));
            // The category column's type decides how chart() formats the labels.
            n->type = t->columns[n->column].type;
        } else if (word.startsWith(QLatin1Char('#'))) {
            fail(QStringLiteral("unknown section \"{{%1}}\"").arg(tag));
        } else if (tag.startsWith(QLatin1Char('@'))) {
            n->kind = Node::Special;
            QString name;
            // An @ value's name is checked in any case and stored lower-cased, which is the key
            // looked up in the data's specials.
            splitPattern(tag.mid(1), &name, &n->pattern);
            static const QStringList known{QStringLiteral("headertext"), QStringLiteral("subheadertext"),
                                           QStringLiteral("title"), QStringLiteral("printdate")};
            if (!known.contains(name.toLower()))
                fail(QStringLiteral("unknown value @%1").arg(name));
            n->text = name.toLower();
        } else {
            n->kind = Node::Field;
            QString name;
            splitPattern(tag, &name, &n->pattern);
            bindField(*n, name);
        }
        return n;
    }

    const ReportDefinition& m_def;
    QString m_text;
    int m_pos = 0;
    std::vector<CompileScope> m_scopes;
};

// One section that is open while expanding: the table, its member rows (only groups fill this
// list; a rows section leaves it empty), the current row index and that row's 1-based position.
struct RunScope {
    const DataTable* table;
    QList<int> rows;
    int current;     // index into table rows
    int ordinal;     // 1-based position within rows
};

class Expander {
public:
    Expander(const TemplateData& data, QStringList* groups) : m_data(data), m_groups(groups) {}

    void run(const std::vector<std::unique_ptr<Node>>& nodes, QString& out)
    {
        for (const auto& n : nodes)
            node(*n, out);
    }

private:
    static QString escape(const QString& s)
    {
        // Values are escaped because the output is rich text: a < in a field prints as a
        // character, and a line break prints as <br/>.
        QString e = s.toHtmlEscaped();
        e.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
        return e;
    }

    const DataTable& table(const QString& lowerName) const
    {
        // A table missing from the data reads as a table without rows, so its sections print
        // nothing and an #empty over it prints its content.
        static const DataTable none;
        const DataTable* t = m_data.tables.value(lowerName);
        return t ? *t : none;
    }

    QVariant fieldValue(const Node& n) const
    {
        if (n.parameter >= 0)
            return m_data.parameterValues.value(n.parameter);
        if (n.formula >= 0)
            return m_data.formulaTexts.value(n.formula);
        const RunScope& s = m_scopes[n.depth];
        // A scope whose current is -1 or past the table's end gives a null value, which prints as
        // empty text.
        if (s.current < 0 || s.current >= s.table->rows.size())
            return QVariant();
        return s.table->rows[s.current].value(n.column);
    }

    static bool truthy(const QVariant& v)
    {
        // Numbers are true when not zero, dates when valid and other values when their text is not
        // blank, so the text "0" counts as true.
        if (!v.isValid() || v.isNull())
            return false;
        switch (v.typeId()) {
        case QMetaType::Double: case QMetaType::Int: case QMetaType::LongLong: return v.toDouble() != 0;
        case QMetaType::Bool: return v.toBool();
        case QMetaType::QDateTime: return v.toDateTime().isValid();
        case QMetaType::QDate: return v.toDate().isValid();
        default: return !v.toString().trimmed().isEmpty();
        }
    }

    // The rows a section, a total or a count works on: the group's at its depth, or the
    // whole table's.
    std::pair<const DataTable*, QList<int>> rowsOf(const Node& n) const
    {
        // A group depth gives that group's member rows; otherwise every row of the named table, in
        // table order.
        if (n.depth >= 0)
            return {m_scopes[n.depth].table, m_scopes[n.depth].rows};
        const DataTable* t = &table(n.table);
        QList<int> rows;
        rows.reserve(t->rows.size());
        for (int i = 0; i < t->rows.size(); ++i)
            rows << i;
        return {t, rows};
    }

    void node(const Node& n, QString& out)
    {
        switch (n.kind) {
        case Node::Sequence:
            run(n.children, out);
            break;
        case Node::Text:
            out += n.text;
            break;
        case Node::Field:
            out += escape(formatValue(fieldValue(n), n.type, n.pattern));
            break;
        case Node::Special:
            if (n.text == QLatin1String("printdate"))
                out += escape(us().toString(m_data.printTime, n.pattern.isEmpty() ? QStringLiteral("MM/dd/yyyy hh:mm AP") : n.pattern));
            else
                out += escape(m_data.specials.value(n.text));
            break;
        case Node::Rows: {
            const auto [t, rows] = rowsOf(n);
            // Each pass sets current and ordinal before it expands the children, so {{rownum}}
            // reads 1, 2, 3 through the rows.
            m_scopes.push_back({t, {}, -1, 0});
            for (int i = 0; i < rows.size(); ++i) {
                m_scopes.back().current = rows[i];
                m_scopes.back().ordinal = i + 1;
                run(n.children, out);
            }
            m_scopes.pop_back();
            break;
        }
        case Node::Group: {
            const auto [t, rows] = rowsOf(n);
            // Groups in the order their first row comes.
            QStringList keys;
            QHash<QString, QList<int>> members;
            for (int r : rows) {
                // Rows are grouped by their value as it prints, so in a Date column two date-times
                // on the same day share one group.
                const QString key = formatValue(t->rows[r].value(n.column), n.type, QString());
                if (!members.contains(key))
                    keys << key;
                members[key] << r;
            }
            for (const QString& key : keys) {
                const QList<int>& m = members[key];
                // Only groups over a named table feed the group list; nested groups, which have a
                // depth, do not.
                if (m_groups && n.depth < 0)
                    m_groups->append(key);
                // The group's current row is its first member, so a field in the group's header
                // reads that row.
                m_scopes.push_back({t, m, m.first(), 1});
                run(n.children, out);
                m_scopes.pop_back();
            }
            break;
        }
        case Node::If:
            run(truthy(fieldValue(n)) ? n.children : n.otherwise, out);
            break;
        case Node::Empty:
            if (table(n.table).rows.isEmpty())
                run(n.children, out);
            break;
        case Node::Sum: {
            // Added as the decimals they are, never as doubles: a total prints to the cent whatever
            // the number of its lines and their size.
            text::ExactSum total;
            const auto [t, rows] = rowsOf(n);
            for (int r : rows)
                total.add(t->rows[r].value(n.column).toDouble());
            out += escape(formatSum(total, n.pattern));
            break;
        }
        case Node::Count:
            // A count is printed by formatNumber, so {{count:0 line}} ends in "lines" over three
            // rows and in "line" over one.
            out += escape(formatNumber(double(n.depth >= 0 ? m_scopes[n.depth].rows.size() : table(n.table).rows.size()), n.pattern));
            break;
        case Node::RowNum:
            out += QString::number(m_scopes[n.depth].ordinal);
            break;
        case Node::Subreport:
            // Without a subreport callback the tag prints nothing.
            if (m_data.subreport)
                out += m_data.subreport(n.text);
            break;
        case Node::Chart:
            out += chart(n);
            break;
        }
    }

    // A line chart of the table's value column over its category column, rows in order: a
    // picture handed to the document by name, and the <img> tag that shows it.
    QString chart(const Node& n)
    {
        const DataTable& t = table(n.table);
        QStringList labels;
        QList<double> values;
        for (const QVariantList& row : t.rows) {
            bool ok = false;
            // Values are read from their text, so a numeric text counts as well; a row whose value
            // does not parse is skipped with its label, which keeps labels and values paired.
            const double v = row.value(n.column2).toString().trimmed().toDouble(&ok);
            if (!ok)
                continue;   // a result that is not a number is not drawn
            // Date categories are labelled with the short MM/dd/yy pattern.
            labels << formatValue(row.value(n.column), n.type, n.type == ValueType::Date || n.type == ValueType::DateTime
                                                                  ? QStringLiteral("MM/dd/yy") : QString());
            values << v;
        }
        // Pictures are numbered by how many the map already holds, so with two there this one's
        // name ends in 3.
        const QString name = QStringLiteral("velmor-chart-%1").arg(m_data.images ? m_data.images->size() + 1 : 1);
        if (m_data.images)
            m_data.images->insert(name, drawLineChart(labels, values));
        // The tag asks for half the picture's pixel size of 1280 by 640.
        return QStringLiteral("<img src=\"%1\" width=\"640\" height=\"320\">").arg(name);
    }

    const TemplateData& m_data;
    QStringList* m_groups;
    std::vector<RunScope> m_scopes;
};

} // namespace

// Draws on a fixed 1280 by 640 picture with a 1130 by 500 plot area, and scales the values to fill
// the plot's height.
QImage drawLineChart(const QStringList& labels, const QList<double>& values)
{
    QImage image(1280, 640, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(20);
    p.setFont(f);
    const QRectF plot(110, 30, 1130, 500);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    if (values.isEmpty()) {
        p.drawText(plot, Qt::AlignCenter, QStringLiteral("No results to draw"));
        return image;
    }
    double low = *std::min_element(values.begin(), values.end());
    double high = *std::max_element(values.begin(), values.end());
    // A flat series gets a range of two: values that are all 5 become 4 to 6, and the 10% pad then
    // widens that to 3.8 to 6.2.
    if (high - low < 1e-9) {
        low -= 1;
        high += 1;
    }
    const double pad = (high - low) * 0.1;
    low -= pad;
    high += pad;
    auto yOf = [&](double v) { return plot.bottom() - (v - low) / (high - low) * plot.height(); };
    // A single point sits in the middle; more points spread evenly, with 30 pixels kept clear at
    // each end.
    auto xOf = [&](int i) { return values.size() == 1 ? plot.center().x() : plot.left() + 30 + i * (plot.width() - 60) / (values.size() - 1); };
    // Five value lines with their values.
    for (int k = 0; k <= 4; ++k) {
        // The five lines fall at 0, 25, 50, 75 and 100% of the padded range, each labelled with
        // four significant digits.
        const double v = low + (high - low) * k / 4;
        const double y = yOf(v);
        p.setPen(QPen(QColor(210, 210, 210), 1));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, y - 12, 100, 24), Qt::AlignRight | Qt::AlignVCenter, QString::number(v, 'g', 4));
    }
    // The line and its points, each point labelled below the axis (every n-th when crowded).
    QPolygonF line;
    for (int i = 0; i < values.size(); ++i)
        line << QPointF(xOf(i), yOf(values[i]));
    p.setPen(QPen(QColor(30, 80, 160), 3));
    p.drawPolyline(line);
    p.setBrush(QColor(30, 80, 160));
    // Labels thin out as the points grow: 11 points label each one, 12 every second and 30 every
    // third.
    const int every = qMax(1, int(values.size() / 12) + 1);
    for (int i = 0; i < values.size(); ++i) {
        p.setPen(Qt::NoPen);
        p.drawEllipse(line[i], 6, 6);
        if (i % every == 0) {
            p.setPen(Qt::black);
            p.drawText(QRectF(line[i].x() - 60, plot.bottom() + 8, 120, 24), Qt::AlignCenter, labels.value(i));
        }
    }
    return image;
}

std::shared_ptr<Template> Template::compile(const ReportDefinition& definition)
{
    std::shared_ptr<Template> t(new Template);
    // The compiler throws ReportError on any error in the layout, and then no Template is
    // returned.
    Compiler compiler(definition);
    t->m_root = compiler.run();
    return t;
}

QString Template::expand(const TemplateData& data, QStringList* groups) const
{
    QString out;
    // Reserves 64 characters per top-level node as a first guess; the string grows past that as
    // needed.
    out.reserve(m_root->children.size() * 64);
    // A new Expander per call starts with an empty scope stack, so one compiled Template can be
    // expanded again with other data.
    Expander expander(data, groups);
    expander.run(m_root->children, out);
    return out;
}

} // namespace reports
