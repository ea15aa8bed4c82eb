/*
 * Reads and rewrites server SQL scripts and the text around them for the tests. Scripts are cut
 * into batches at GO lines. A small tokenizer walks T-SQL so that conditions testing OBJECT_ID of
 * a name they also read can be flagged, and codeOf blanks comments and quoted text so that
 * searches hit only code. Procedure headers, a tab-separated contract and a tab-separated
 * statement log are parsed, and the logged program statements become numbered replay steps, with
 * seeding and clearing statements bound by the contract's parameter positions. The stub scripts'
 * procedure headers can be rewritten with renamed parameters or one parameter fewer.
 */
#include "support/core/ServerScripts.h"
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

namespace testing {

QStringList sqlBatches(const QString& script)
{
    // GO is a separator only when it stands alone on its line, blanks around it allowed, in any
    // case.
    static const QRegularExpression go(QStringLiteral("^\\s*GO\\s*$"), QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    QString current;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (go.match(lines[i]).hasMatch()) {
            // Batches of only blanks are dropped, so consecutive GO lines yield nothing between
            // them.
            if (!current.trimmed().isEmpty())
                out << current;
            current.clear();
        } else if (i + 1 < lines.size() || !lines[i].isEmpty()) {
            current += lines[i] + QLatin1Char('\n');
        }
    }
    if (!current.trimmed().isEmpty())
        out << current;
    return out;
}

namespace {

// A token holds its kind and the line it starts on, counted from 1. String and Name tokens hold
// the text without quotes or brackets, and a doubled quote inside a string is kept as one.
struct Token {
    enum Kind { Word, Name, String, Punct } kind;
    QString text;
    int line;
};

// The code's words, bracketed names, strings and punctuation; comments and blanks left out.
QList<Token> tokens(const QString& sql)
{
    QList<Token> out;
    int line = 1;
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql[i];
        // The newline is counted here before it is skipped as a blank. Line comments stop short of
        // their newline so it is counted here, and block comments and strings count the newlines
        // they swallow themselves.
        if (c == QLatin1Char('\n'))
            ++line;
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && sql.mid(i, 2) == QLatin1String("--")) {
            while (i < sql.size() && sql[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? sql.size() : end + 2;
            line += int(sql.mid(i, stop - i).count(QLatin1Char('\n')));
            i = stop;
        } else if (c == QLatin1Char('\'') || ((c == QLatin1Char('N') || c == QLatin1Char('n')) && sql.mid(i + 1, 1) == QLatin1String("'"))) {
            qsizetype j = i + (c == QLatin1Char('\'') ? 1 : 2);
            QString text;
            while (j < sql.size()) {
                if (sql[j] == QLatin1Char('\'')) {
                    // Two quotes in a row stand for one quote inside the string, so 'it''s' gives
                    // it's.
                    if (sql.mid(j + 1, 1) == QLatin1String("'")) {
                        text += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                text += sql[j++];
            }
            out.append({Token::String, text, line});
            // The string's own newlines move the line count on, so later tokens keep their true
            // line.
            line += int(text.count(QLatin1Char('\n')));
            i = j;
        } else if (c == QLatin1Char('[')) {
            // A bracketed name runs to the first ']' after the '['.
            const qsizetype end = sql.indexOf(QLatin1Char(']'), i);
            const qsizetype stop = end < 0 ? sql.size() : end + 1;
            out.append({Token::Name, sql.mid(i + 1, stop - i - 2), line});
            i = stop;
        } else if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#')) {
            qsizetype j = i;
            while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_') || sql[j] == QLatin1Char('@')
                                      || sql[j] == QLatin1Char('#') || sql[j] == QLatin1Char('$')))
                ++j;
            out.append({Token::Word, sql.mid(i, j - i), line});
            i = j;
        } else {
            // Anything else becomes one punctuation token per character, dots and parentheses
            // included.
            out.append({Token::Punct, QString(c), line});
            ++i;
        }
    }
    return out;
}

bool isWord(const Token& t, const char* word)
{
    // Compares a word token with a keyword in any case; bracketed names never match.
    return t.kind == Token::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// The words that begin the statement a condition guards.
bool startsStatement(const Token& t)
{
    static const QSet<QString> words{
        QStringLiteral("begin"),  QStringLiteral("select"),  QStringLiteral("insert"),  QStringLiteral("update"),
        QStringLiteral("delete"), QStringLiteral("exec"),    QStringLiteral("execute"), QStringLiteral("set"),
        QStringLiteral("raiserror"), QStringLiteral("print"), QStringLiteral("return"), QStringLiteral("create"),
        QStringLiteral("alter"),  QStringLiteral("drop"),    QStringLiteral("declare"), QStringLiteral("if"),
        QStringLiteral("while"),  QStringLiteral("throw"),   QStringLiteral("grant"),   QStringLiteral("use"),
        QStringLiteral("truncate"), QStringLiteral("break"), QStringLiteral("continue"), QStringLiteral("else"),
        QStringLiteral("goto"),   QStringLiteral("commit"),  QStringLiteral("rollback"), QStringLiteral("save"),
        QStringLiteral("merge"),  QStringLiteral("with"),    QStringLiteral("open"),    QStringLiteral("fetch"),
        QStringLiteral("close"),  QStringLiteral("deallocate")};
    return t.kind == Token::Word && words.contains(t.text.toLower());
}

// The last part of a name written with dots ("CLINICAL_AREA.dbo.tbX" -> "tbx").
QString lastPart(const QString& name)
{
    // For example, "[db].[dbo].[Tb]" gives "tb".
    return name.section(QLatin1Char('.'), -1).remove(QLatin1Char('[')).remove(QLatin1Char(']')).trimmed().toLower();
}

} // namespace

// Flags IF and WHILE conditions that check a name with OBJECT_ID and also read that name after
// FROM or JOIN. One message is given per such name, reported at the line of the IF or WHILE.
QStringList conditionsReadingWhatTheyTest(const QString& text)
{
    QStringList out;
    const QList<Token> t = tokens(text);
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!isWord(t[i], "IF") && !isWord(t[i], "WHILE"))
            continue;
        QSet<QString> tested, read;
        int depth = 0;
        // The condition ends at the first word outside parentheses that begins a statement. In "IF
        // EXISTS (SELECT 1 FROM tbX) DROP ...", the SELECT inside the parentheses stays part of
        // the condition, and DROP ends it.
        for (qsizetype j = i + 1; j < t.size(); ++j) {
            if (t[j].kind == Token::Punct && t[j].text == QLatin1String("("))
                ++depth;
            else if (t[j].kind == Token::Punct && t[j].text == QLatin1String(")"))
                --depth;
            else if (depth == 0 && startsStatement(t[j]))
                break;
            // The tested name is the string two tokens on, past the opening parenthesis, so
            // OBJECT_ID('dbo.tbX') tests "tbx".
            if (isWord(t[j], "OBJECT_ID") && j + 2 < t.size() && t[j + 2].kind == Token::String)
                tested << lastPart(t[j + 2].text);
            if ((isWord(t[j], "FROM") || isWord(t[j], "JOIN")) && j + 1 < t.size()
                && (t[j + 1].kind == Token::Word || t[j + 1].kind == Token::Name)) {
                // The name's parts, with their dots.
                QString name;
                qsizetype k = j + 1;
                for (; k < t.size() && (t[k].kind == Token::Word || t[k].kind == Token::Name || t[k].text == QLatin1String("."));
                     ++k) {
                    // Name parts must alternate with dots, so a second name token with no dot
                    // before it ends the name. "FROM dbo.tbX t" therefore reads "dbo.tbX" and not
                    // the alias.
                    if (t[k].kind != Token::Punct && !name.isEmpty() && !name.endsWith(QLatin1Char('.')))
                        break;
                    name += t[k].text;
                }
                read << lastPart(name);
            }
        }
        // Each name both tested and read is reported once per condition, in no set order.
        for (const QString& name : std::as_const(tested))
            if (read.contains(name))
                out << QStringLiteral("line %1: the condition tests %2 and reads it").arg(t[i].line).arg(name);
    }
    return out;
}

// Returns the text with comments, quoted strings and bracketed names blanked out, tabs and line
// breaks turned into spaces, runs of spaces cut to one, and one space added at each end. Callers
// can then search for " word " without hitting text inside comments or strings.
QString codeOf(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        const QStringView rest = QStringView(text).mid(i);
        qsizetype skip = 0;
        if (rest.startsWith(QLatin1String("--"))) {
            const qsizetype end = text.indexOf(QLatin1Char('\n'), i);
            skip = (end < 0 ? text.size() : end) - i;
        } else if (rest.startsWith(QLatin1String("/*"))) {
            // Block comments nest.
            int depth = 0;
            qsizetype j = i;
            do {
                const qsizetype open = text.indexOf(QLatin1String("/*"), j);
                const qsizetype close = text.indexOf(QLatin1String("*/"), j);
                if (close < 0) {
                    j = text.size();
                    break;
                }
                if (open >= 0 && open < close) {
                    ++depth;
                    j = open + 2;
                } else {
                    --depth;
                    j = close + 2;
                }
            } while (depth > 0);
            skip = j - i;
        } else if (rest.startsWith(QLatin1Char('\'')) || rest.startsWith(QLatin1Char('"')) || rest.startsWith(QLatin1Char('['))) {
            // Single-quoted strings, double-quoted strings and bracketed names close on the same
            // mark, or on ']' for '['. A doubled closing mark stands for itself inside and does
            // not close.
            const QChar mark = rest.startsWith(QLatin1Char('[')) ? QLatin1Char(']') : rest.front();
            qsizetype j = i + 1;
            while (j < text.size()) {
                const qsizetype close = text.indexOf(mark, j);
                if (close < 0) {
                    j = text.size();
                    break;
                }
                if (close + 1 < text.size() && text[close + 1] == mark) {
                    j = close + 2;
                    continue;
                }
                j = close + 1;
                break;
            }
            skip = j - i;
        }
        if (skip > 0) {
            // Skipped text becomes spaces of the same length, which the collapsing step below
            // reduces to one.
            out += QString(skip, QLatin1Char(' '));
            i += skip;
        } else {
            out += text[i] == QLatin1Char('\t') || text[i] == QLatin1Char('\n') || text[i] == QLatin1Char('\r') ? QLatin1Char(' ') : text[i];
            ++i;
        }
    }
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    QString code = QLatin1Char(' ') + out + QLatin1Char(' ');
    return code.replace(blanks, QStringLiteral(" "));
}

// Matches text against a SQL LIKE pattern by building a regular expression anchored at both ends,
// case-insensitive, in which '.' also matches newlines. '%' becomes '.*', '_' one character,
// '[...]' and '[^...]' a character set, and anything else a literal. For example, "tb%" matches
// "TBINVENT" and "a_c" matches "abc".
bool sqlLike(const QString& text, const QString& pattern)
{
    QString re;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('%')) {
            re += QStringLiteral(".*");
        } else if (c == QLatin1Char('_')) {
            re += QLatin1Char('.');
        } else if (c == QLatin1Char('[')) {
            // The search for ']' starts one past the first set character, so a ']' right after '['
            // belongs to the set. With no closing ']' the result is false.
            const qsizetype close = pattern.indexOf(QLatin1Char(']'), i + 2);
            if (close < 0)
                return false;
            QString set = pattern.mid(i + 1, close - i - 1);
            const bool negated = set.startsWith(QLatin1Char('^'));
            if (negated)
                set.remove(0, 1);
            QString escaped;
            for (const QChar s : std::as_const(set))
                escaped += s == QLatin1Char('-') || s.isLetterOrNumber() ? QString(s) : QStringLiteral("\\") + s;
            re += QLatin1Char('[') + (negated ? QStringLiteral("^") : QString()) + escaped + QLatin1Char(']');
            i = close;
        } else {
            re += QRegularExpression::escape(QString(c));
        }
    }
    const QRegularExpression like(QRegularExpression::anchoredPattern(re),
                                  QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return like.match(text).hasMatch();
}

// Maps each procedure a script creates with CREATE OR ALTER PROCEDURE dbo.name to its lowercased
// parameter names. The key is the upper-case database, two dots and the lower-case name, e.g.
// "INVENTORY..spinv_appendstockcard".
QHash<QString, QStringList> createdProcedures(const QString& script)
{
    QHash<QString, QStringList> out;
    static const QRegularExpression use(QStringLiteral("^USE\\s+\\[?(\\w+)\\]?"), QRegularExpression::MultilineOption);
    static const QRegularExpression create(
        QStringLiteral("^CREATE OR ALTER PROCEDURE dbo\\.(\\w+)((?:\\s+@\\w+[^\\n]*)*)\\s+AS\\b"), QRegularExpression::MultilineOption);
    static const QRegularExpression param(QStringLiteral("^\\s*(@\\w+)"));
    for (auto m = create.globalMatch(script); m.hasNext();) {
        const QRegularExpressionMatch c = m.next();
        QString database;
        for (auto u = use.globalMatch(script.left(c.capturedStart())); u.hasNext();)
            database = u.next().captured(1);
        QStringList params;
        for (const QString& line : c.captured(2).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (const QRegularExpressionMatch p = param.match(line); p.hasMatch())
                params << p.captured(1).toLower();
        out.insert(database.toUpper() + QStringLiteral("..") + c.captured(1).toLower(), params);
    }
    return out;
}

// Reads a tab-separated contract and skips lines starting with '#'. Table and view rows (fields 1,
// 2 and 5) and procedure rows start entries. Column rows add field 3, and parameter rows add
// fields 3 and 4 and whether field 5 says optional. Function rows become "field1..field2".
Contract readContract(const QString& text)
{
    Contract out;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        const QString kind = f.value(0);
        if (kind == QLatin1String("table") || kind == QLatin1String("view")) {
            out.tables.append({f.value(1), f.value(2), f.value(5), {}});
        } else if (kind == QLatin1String("column") && !out.tables.isEmpty() && out.tables.last().name == f.value(2)) {
            out.tables.last().columns << f.value(3);
        } else if (kind == QLatin1String("procedure")) {
            out.procedures.append({f.value(1), f.value(2), f.value(5), {}});
        } else if (kind == QLatin1String("parameter") && !out.procedures.isEmpty() && out.procedures.last().name == f.value(2)) {
            out.procedures.last().parameters.append({f.value(3), f.value(4), f.value(5) == QLatin1String("optional")});
        } else if (kind == QLatin1String("function")) {
            out.functions << f.value(1) + QStringLiteral("..") + f.value(2);
        }
    }
    return out;
}

QStringList installOrder(bool testServer)
{
    QStringList out;
    // The three test-server scripts come before the rest when testServer is set.
    if (testServer)
        out << QStringLiteral("test-server/hospital-tables.sql") << QStringLiteral("test-server/hospital-stubs.sql")
            << QStringLiteral("test-server/mapping.sql");
    for (const char* s : {"check", "schema", "billing", "clinical_area", "hemodialysis", "inventory", "patient_data", "radiology",
                          "reports", "station", "rights"})
        out << QLatin1String(s) + QStringLiteral(".sql");
    return out;
}

// Finds the README's shell loops of the form "for f in ...; do". Returns, each with ".sql" added,
// the names in the first loop that mentions test-server/ when testServer is set, or in the first
// loop that does not otherwise. Returns empty when no loop fits.
QStringList readmeInstallOrder(const QString& readme, bool testServer)
{
    static const QRegularExpression loop(QStringLiteral("^\\s*for f in ([^;]+); do"), QRegularExpression::MultilineOption);
    for (auto m = loop.globalMatch(readme); m.hasNext();) {
        const QStringList names = m.next().captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (names.join(QLatin1Char(' ')).contains(QLatin1String("test-server/")) != testServer)
            continue;
        QStringList out;
        for (const QString& n : names)
            out << n + QStringLiteral(".sql");
        return out;
    }
    return {};
}

namespace {

// Turns backslash-n, -r and -t back into newline, carriage return and tab, and any other backslash
// pair into the character after the backslash. A lone backslash at the end stays.
QString unescaped(const QString& field)
{
    QString out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == QLatin1Char('\\') && i + 1 < field.size()) {
            const QChar n = field[++i];
            out += n == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : n == QLatin1Char('r') ? QChar(QLatin1Char('\r'))
                   : n == QLatin1Char('t') ? QChar(QLatin1Char('\t')) : n;
        } else {
            out += field[i];
        }
    }
    return out;
}

} // namespace

// Reads the statement log, one tab-separated record per line. Only lines whose field 1 is
// "program" are kept, and kind "batch" in field 2 is skipped. Field 0 is the sending program,
// field 3 the comma-separated value types, and the fields after that the text. Repeats with the
// same kind, types and text become one statement listing each program that sent it, in first-seen
// order.
QList<LoggedStatement> programStatements(const QString& log)
{
    QList<LoggedStatement> out;
    QHash<QString, qsizetype> seen;
    for (const QString& line : log.split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() < 5 || f[1] != QLatin1String("program") || f[2] == QLatin1String("batch"))
            continue;
        // The text may itself hold tabs, so every field from 4 on is joined back together.
        QString text = unescaped(f.mid(4).join(QLatin1Char('\t')));
        // An exec record not written as EXEC holds the procedure name and an argument count
        // separated by a tab, and is rebuilt as a call with that many markers. For example, "spX",
        // tab, "2" becomes "EXEC spX ?, ?", and a count of 0 gives "EXEC spX".
        if (f[2] == QLatin1String("exec") && !text.startsWith(QLatin1String("EXEC"), Qt::CaseInsensitive)) {
            const int count = text.section(QLatin1Char('\t'), 1).toInt();
            QStringList markers;
            for (int i = 0; i < count; ++i)
                markers << QStringLiteral("?");
            text = QStringLiteral("EXEC ") + text.section(QLatin1Char('\t'), 0, 0)
                + (markers.isEmpty() ? QString() : QLatin1Char(' ') + markers.join(QStringLiteral(", ")));
        }
        const QString key = f[2] + QLatin1Char('\t') + f[3] + QLatin1Char('\t') + text;
        if (seen.contains(key)) {
            LoggedStatement& s = out[seen.value(key)];
            if (!s.programs.contains(f[0]))
                s.programs << f[0];
            continue;
        }
        seen.insert(key, out.size());
        out.append({f[2], text, unescaped(f[3]).split(QLatin1Char(','), Qt::SkipEmptyParts), {f[0]}});
    }
    return out;
}

// Gives a fixed example value for a logged type name: no value for "null", and the text "1" for
// any type not listed.
QVariant sampleValue(const QString& type)
{
    if (type == QLatin1String("null"))
        return {};
    if (type == QLatin1String("int"))
        return 1;
    if (type == QLatin1String("bigint"))
        return qlonglong(1);
    if (type == QLatin1String("float"))
        return 1.0;
    if (type == QLatin1String("datetime"))
        return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
    if (type == QLatin1String("time"))
        return QTime(3, 4, 5);
    if (type == QLatin1String("varbinary"))
        return QByteArray("\x01", 1);
    // Text that every kind of column takes: a plain number.
    return QStringLiteral("1");
}

const QList<ReplayNeed>& replayNeeds()
{
    // The stock-card write refuses a location that keeps no on-hand row of the item (sql/inventory.sql).
    static const ReplayStatement noStock{QStringLiteral("DELETE FROM INVENTORY..tbinvent WHERE ItemID = ? AND LocationID = ?"),
                                         {QStringLiteral("@ItemID"), QStringLiteral("@LocationID")}};
    // Each need names a procedure, the statements that seed what its call needs, the statements
    // that clear it, and the refusal text expected without it. Here seeding first removes any
    // on-hand row and then inserts one with zero.
    static const QList<ReplayNeed> needs{
        {QStringLiteral("INVENTORY..spInv_AppendStockCard"),
         {noStock,
          {QStringLiteral("INSERT INTO INVENTORY..tbinvent (ItemID, LocationID, OnHand) VALUES (?, ?, 0)"),
           {QStringLiteral("@ItemID"), QStringLiteral("@LocationID")}}},
         {noStock},
         QStringLiteral("keeps no on-hand record of item")},
    };
    return needs;
}

// Turns logged statements into numbered steps, with sample values for their types. A call to a
// procedure listed in replayNeeds gives two steps: one run after its seeding statements, and one
// run after its clearing statements that expects the need's refusal. Any other statement gives one
// plain step.
QList<ReplayStep> replaySteps(const QList<LoggedStatement>& statements, const Contract& contract)
{
    static const QRegularExpression exec(QStringLiteral("^EXEC\\s+(\\S+)"), QRegularExpression::CaseInsensitiveOption);
    QList<ReplayStep> out;
    const auto named = [&](const QString& what) {
        // A step name is the next step number padded to three digits, then the text with its
        // blanks simplified and cut to 100 characters, e.g. "007 EXEC ...".
        return QStringLiteral("%1 %2").arg(out.size() + 1, 3, 10, QLatin1Char('0')).arg(what.simplified().left(100));
    };
    for (const LoggedStatement& st : statements) {
        QVariantList values;
        for (const QString& t : st.types)
            values << sampleValue(t);
        // The called name is the first word after EXEC. Text that is not a call gives an empty
        // name, which matches no need.
        const QString called = exec.match(st.text).captured(1);
        const ReplayNeed* need = nullptr;
        for (const ReplayNeed& n : replayNeeds())
            if (!called.isEmpty() && n.procedure.compare(called, Qt::CaseInsensitive) == 0)
                need = &n;
        if (!need) {
            out.append({named(st.text), {}, st.text, values, {}, st.programs, {}});
            continue;
        }
        // The call's values of the parameters a statement names, by their positions in the contract.
        const ContractProcedure* procedure = nullptr;
        for (const ContractProcedure& p : contract.procedures)
            if (QStringLiteral("%1..%2").arg(p.database, p.name).compare(need->procedure, Qt::CaseInsensitive) == 0)
                procedure = &p;
        QString problem;
        const auto bound = [&](const QList<ReplayStatement>& list) {
            QList<QPair<QString, QVariantList>> run;
            for (const ReplayStatement& s : list) {
                QVariantList v;
                for (const QString& parameter : s.parameters) {
                    qsizetype at = -1;
                    for (qsizetype i = 0; procedure && i < procedure->parameters.size(); ++i)
                        if (procedure->parameters[i].name.compare(parameter, Qt::CaseInsensitive) == 0)
                            at = i;
                    // A parameter the contract lacks, or a position beyond the call's values, sets
                    // the problem text carried on both steps. Its bound value is then an empty
                    // QVariant.
                    if (at < 0 || at >= values.size())
                        problem = QStringLiteral("%1: the contract gives no parameter %2 that the call passes").arg(need->procedure, parameter);
                    v << values.value(at);
                }
                run.append({s.text, v});
            }
            return run;
        };
        const auto seed = bound(need->seed);
        const auto clear = bound(need->clear);
        out.append({named(QStringLiteral("as a station calls it: ") + st.text), seed, st.text, values, {}, st.programs, problem});
        out.append({named(QStringLiteral("refused without what it needs: ") + st.text), clear, st.text, values, need->refusal, st.programs,
                    problem});
    }
    return out;
}

namespace {

// Each CREATE OR ALTER PROCEDURE header of the text: where its parameter lines start and end.
struct Header {
    // paramsStart is just past the CREATE line's newline. When no AS line follows, paramsEnd
    // equals paramsStart, so there are no parameter lines.
    qsizetype start, paramsStart, paramsEnd;   // paramsEnd: the start of the "AS" line
    QString name;
};

QList<Header> headers(const QString& text)
{
    QList<Header> out;
    // The name must end its line, so only headers whose parameters are on the following lines are
    // found.
    static const QRegularExpression create(QStringLiteral("^CREATE OR ALTER PROCEDURE dbo\\.(\\w+)\\n"), QRegularExpression::MultilineOption);
    for (auto m = create.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch c = m.next();
        // The search for AS starts at the CREATE line's own newline, so an AS directly after the
        // header, with no parameters, is found too.
        const qsizetype as = text.indexOf(QLatin1String("\nAS\n"), c.capturedEnd() - 1);
        out.append({c.capturedStart(), c.capturedEnd(), as < 0 ? c.capturedEnd() : as + 1, c.captured(1)});
    }
    return out;
}

} // namespace

// Renames the parameters in every header to @Arg followed by a number, keeping their leading
// blanks, types, defaults and commas.
QString withOtherParameterNames(const QString& stubs)
{
    QString out = stubs;
    const QList<Header> found = headers(stubs);
    // From the last, so that the earlier positions hold.
    for (qsizetype h = found.size() - 1; h >= 0; --h) {
        QStringList lines = stubs.mid(found[h].paramsStart, found[h].paramsEnd - found[h].paramsStart).split(QLatin1Char('\n'));
        int n = 0;
        static const QRegularExpression param(QStringLiteral("^(\\s*)@\\w+"));
        for (QString& line : lines)
            line.replace(param, QStringLiteral("\\1@Arg%1").arg(++n));
        out.replace(found[h].paramsStart, found[h].paramsEnd - found[h].paramsStart, lines.join(QLatin1Char('\n')));
    }
    return out;
}

// Returns the named procedure's text from CREATE up to its GO line, with the last parameter line
// removed and the trailing comma of the new last line cut. Blank parameter lines are dropped.
// Returns empty when no header has that name, compared in any case.
QString withOneArgumentShort(const QString& stubs, const QString& procedure)
{
    for (const Header& h : headers(stubs)) {
        if (h.name.compare(procedure, Qt::CaseInsensitive) != 0)
            continue;
        QStringList params = stubs.mid(h.paramsStart, h.paramsEnd - h.paramsStart).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (!params.isEmpty())
            params.removeLast();
        // For example, lines "@A int," and "@B int" become "@A int".
        if (!params.isEmpty() && params.last().endsWith(QLatin1Char(',')))
            params.last().chop(1);
        static const QRegularExpression go(QStringLiteral("^GO\\s*$"), QRegularExpression::MultilineOption);
        // The GO search starts at the AS line, so the text ends before the GO that closes this
        // procedure; with no GO it runs to the end.
        const qsizetype end = stubs.indexOf(go, h.paramsEnd);
        const QString rest = stubs.mid(h.paramsEnd, (end < 0 ? stubs.size() : end) - h.paramsEnd);
        return stubs.mid(h.start, h.paramsStart - h.start) + (params.isEmpty() ? QString() : params.join(QLatin1Char('\n')) + QLatin1Char('\n'))
            + rest;
    }
    return {};
}

} // namespace testing
