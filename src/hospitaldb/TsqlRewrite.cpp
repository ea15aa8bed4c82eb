/*
 * Translates T-SQL text into text the embedded SQLite connection accepts. Most passes work on the
 * token list from tokenizeTsql rather than on raw text, so string literals, bracketed names and --
 * comments are never taken for keywords. rewriteTsql runs its passes in a fixed order over one
 * list and joins the tokens back into text in its last pass. prefixLikeAsRange re-tokenises a
 * statement and rebuilds the text and its parameter list together, counting '?' tokens so each
 * value stays paired with its placeholder. withTextCollation and normaliseObjectName are separate
 * string edits, on DDL and on object names.
 */
#include "hospitaldb/TsqlRewrite.h"
#include <QList>
#include <QRegularExpression>

namespace hospitaldb {

namespace {

using Kind = TsqlToken::Kind;
using Token = TsqlToken;

} // namespace

// The tokens are contiguous and cover every character once, so joining their texts gives back the
// input unchanged. i marks the start of the current token and j one past its end.
QList<TsqlToken> tokenizeTsql(const QString& s)
{
    QList<Token> out;
    int i = 0;
    const int n = int(s.size());
    while (i < n) {
        const QChar c = s[i];
        int j = i + 1;
        Kind k;
        if (c.isSpace()) {
            while (j < n && s[j].isSpace()) ++j;
            k = Kind::Space;
        } else if (c == QLatin1Char('\'')) {
            // 'it''s' is one literal
            while (j < n) {
                // A doubled quote stays inside the literal, so 'it''s' ends at its last quote.
                // With no closing quote, the literal runs to the end of the text.
                if (s[j] == QLatin1Char('\'')) {
                    if (j + 1 < n && s[j + 1] == QLatin1Char('\'')) { j += 2; continue; }
                    ++j;
                    break;
                }
                ++j;
            }
            k = Kind::Literal;
        } else if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"');
            while (j < n && s[j] != close) ++j;
            // j steps past the closer only when one was found; an unclosed name runs to the end of
            // the text.
            if (j < n) ++j;
            k = Kind::Quoted;
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (j < n && s[j] != QLatin1Char('\n')) ++j;
            // The comment stops before the newline and is classed as Space, so every pass steps
            // over it as it does over blanks.
            k = Kind::Space;
        } else if (c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#')) {
            // After the first character, digits and '$' also continue a word, so @@rowcount, #tmp
            // and fn_Name are each one Word.
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_') || s[j] == QLatin1Char('@')
                             || s[j] == QLatin1Char('#') || s[j] == QLatin1Char('$')))
                ++j;
            k = Kind::Word;
        } else if (c.isDigit()) {
            while (j < n && (s[j].isDigit() || s[j] == QLatin1Char('.'))) ++j;
            k = Kind::Number;
        } else {
            // Each other character is its own Punct, so '..' arrives as two '.' tokens, which the
            // qualifier pass looks for.
            k = Kind::Punct;
        }
        out.append({k, s.mid(i, j - i)});
        i = j;
    }
    return out;
}

namespace {

bool isWord(const Token& t, const char* w)
{
    // The match ignores case and requires a Word, so [select] (Quoted) or 'select' (Literal) never
    // matches a keyword.
    return t.kind == Kind::Word && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

bool isPunct(const Token& t, const char* p)
{
    return t.kind == Kind::Punct && t.text == QLatin1String(p);
}

int nextSignificant(const QList<Token>& t, int i)
{
    while (i < t.size() && t[i].kind == Kind::Space) ++i;
    // Returns t.size() when only blanks remain, so callers check that bound before indexing.
    return i;
}

} // namespace

// The qualifier pass comes first because the function and REPORTS passes expect a single dot after
// the head of a name. The top pass comes last because it also joins the tokens into text.
QString rewriteTsql(const QString& sql)
{
    QList<Token> t = tokenizeTsql(sql);

    // db..object and db.dbo.object
    for (int i = 0; i + 2 < t.size(); ++i) {
        if (t[i].kind != Kind::Word && t[i].kind != Kind::Quoted)
            continue;
        // Example: BUILD_FILE . . tbCoRoom loses its second dot, and BUILD_FILE . dbo . tbCoRoom
        // loses dbo (in any case) and one dot. The loop bound is re-read on each step because the
        // list shrinks.
        if (isPunct(t[i + 1], ".") && isPunct(t[i + 2], ".")) {
            t.removeAt(i + 2);
        } else if (i + 3 < t.size() && isPunct(t[i + 1], ".") && isWord(t[i + 2], "dbo") && isPunct(t[i + 3], ".")) {
            t.removeAt(i + 2);
            t.removeAt(i + 2);
        }
    }

    // A scalar function is called by its bare name: db.fn_Name( -> fn_Name(
    for (int i = 0; i + 2 < t.size(); ++i) {
        // The token before must not be a dot, so only the head of a chain matches. Without the
        // first pass, BUILD_FILE.dbo.fnAge( would offer dbo after a dot and never match. Any word
        // starting with fn, in any case, qualifies.
        if ((t[i].kind == Kind::Word || t[i].kind == Kind::Quoted) && isPunct(t[i + 1], ".") && t[i + 2].kind == Kind::Word
            && t[i + 2].text.startsWith(QLatin1String("fn"), Qt::CaseInsensitive) && (i == 0 || !isPunct(t[i - 1], "."))) {
            // Blanks may stand before '('. Without a following '(', as in t.fnX used as a column,
            // the qualifier stays.
            const int j = nextSignificant(t, i + 3);
            if (j < t.size() && isPunct(t[j], "(")) {
                // The second removal at i drops the dot, which has moved into the qualifier's
                // place.
                t.removeAt(i);
                t.removeAt(i);
            }
        }
    }

    // The REPORTS database is the connection's main file (SQLite attaches at most ten more),
    // so a name qualified by it is qualified by "main".
    for (int i = 0; i + 2 < t.size(); ++i) {
        // Because of the check on the token before, a.REPORTS.x is left unchanged.
        if (isWord(t[i], "REPORTS") && isPunct(t[i + 1], ".") && (t[i + 2].kind == Kind::Word || t[i + 2].kind == Kind::Quoted)
            && (i == 0 || !isPunct(t[i - 1], ".")))
            t[i].text = QStringLiteral("main");
    }

    // Table hints (WITH (UPDLOCK, HOLDLOCK) after a table): the stand-in has one writer at a
    // time, whose write lock a transaction takes at its start, so what a hint asks already holds.
    static const QStringList hints{
        QStringLiteral("nolock"), QStringLiteral("updlock"), QStringLiteral("holdlock"), QStringLiteral("rowlock"),
        QStringLiteral("paglock"), QStringLiteral("tablock"), QStringLiteral("tablockx"), QStringLiteral("xlock"),
        QStringLiteral("readpast"), QStringLiteral("readcommitted"), QStringLiteral("readcommittedlock"),
        QStringLiteral("readuncommitted"), QStringLiteral("repeatableread"), QStringLiteral("serializable"),
        QStringLiteral("nowait")};
    // Example: t WITH (UPDLOCK, HOLDLOCK) where loses every token from WITH through ')', and the
    // blanks on either side remain. A CTE's with x as ( is skipped because a word follows with,
    // not '('.
    for (int i = 0; i < t.size(); ++i) {
        if (!isWord(t[i], "with"))
            continue;
        const int open = nextSignificant(t, i + 1);
        if (open >= t.size() || !isPunct(t[open], "("))
            continue;
        int k = open + 1;
        bool onlyHints = false;
        // onlyHints ends true only when every item is a listed hint (compared in lower case) and
        // the list closes with ')'. An empty list, an item such as INDEX, or a missing ')' leaves
        // the clause as it is.
        for (;;) {
            k = nextSignificant(t, k);
            if (k >= t.size() || t[k].kind != Kind::Word || !hints.contains(t[k].text.toLower())) {
                onlyHints = false;
                break;
            }
            onlyHints = true;
            k = nextSignificant(t, k + 1);
            if (k < t.size() && isPunct(t[k], ",")) {
                ++k;
                continue;
            }
            // Here k is on the ')', so the erase below includes it.
            onlyHints = k < t.size() && isPunct(t[k], ")");
            break;
        }
        if (onlyHints)
            t.erase(t.begin() + i, t.begin() + k + 1);
    }

    // isnull( -> ifnull(
    for (int i = 0; i < t.size(); ++i) {
        // Only a call is renamed; an isnull that is not followed by '(' stays.
        if (isWord(t[i], "isnull")) {
            const int j = nextSignificant(t, i + 1);
            if (j < t.size() && isPunct(t[j], "("))
                t[i].text = QStringLiteral("ifnull");
        }
    }

    // dateadd(day, ...) and datediff(day, ...): the date part goes to the stand-in's functions
    // as text.
    for (int i = 0; i < t.size(); ++i) {
        if (!isWord(t[i], "dateadd") && !isWord(t[i], "datediff"))
            continue;
        const int open = nextSignificant(t, i + 1);
        if (open >= t.size() || !isPunct(t[open], "("))
            continue;
        const int part = nextSignificant(t, open + 1);
        // Example: dateadd(day, 1, d) becomes dateadd('day', 1, d). A first argument that is
        // already a literal or a number is left as it is.
        if (part < t.size() && t[part].kind == Kind::Word)
            t[part] = {Kind::Literal, QLatin1Char('\'') + t[part].text + QLatin1Char('\'')};
    }

    // select [distinct] top N: drop "top N" and place "limit N" where that select ends,
    // which is the closing parenthesis of its level or the end of the statement.
    QList<QString> pendingLimit;   // a limit per open parenthesis level; index 0 is the statement
    QList<QString> out;
    pendingLimit.append(QString());
    for (int i = 0; i < t.size(); ++i) {
        const Token& tok = t[i];
        if (isPunct(tok, "(")) {
            pendingLimit.append(QString());
            out << tok.text;
            continue;
        }
        if (isPunct(tok, ")")) {
            // The size check keeps an unmatched ')' from popping the statement's own level. The
            // limit is written before the ')', so (select top 1 x from t) becomes (select x from t
            // limit 1).
            if (pendingLimit.size() > 1) {
                const QString lim = pendingLimit.takeLast();
                if (!lim.isEmpty())
                    out << QStringLiteral(" limit ") + lim;
            }
            out << tok.text;
            continue;
        }
        if (isWord(tok, "select")) {
            out << tok.text;
            int j = nextSignificant(t, i + 1);
            if (j < t.size() && (isWord(t[j], "distinct") || isWord(t[j], "all"))) {
                for (int k = i + 1; k <= j; ++k) out << t[k].text;
                i = j;
                j = nextSignificant(t, i + 1);
            }
            if (j < t.size() && isWord(t[j], "top")) {
                const int k = nextSignificant(t, j + 1);
                // Only top followed by a Number moves, so top (5) stays as written. Example:
                // select top 5 name from t ends as select name from t limit 5.
                if (k < t.size() && t[k].kind == Kind::Number) {
                    pendingLimit.last() = t[k].text;
                    i = k;   // skip "top N"; the blank after N stays
                }
            }
            continue;
        }
        out << tok.text;
    }
    QString result = out.join(QString());
    if (!pendingLimit.first().isEmpty()) {
        // keep a trailing semicolon after the limit
        QString tail;
        // Trailing semicolons and blanks move into tail, so select top 1 * from t; becomes select
        // * from t limit 1;.
        while (result.endsWith(QLatin1Char(';')) || (!result.isEmpty() && result.back().isSpace())) {
            tail.prepend(result.back());
            result.chop(1);
        }
        result += QStringLiteral(" limit ") + pendingLimit.first() + tail;
    }
    return result;
}

namespace {

// The prefix of a "like" pattern that is one (escaped wildcards, one '%' at the end), or a null
// string when the pattern is anything else.
QString likePrefix(const QString& pattern)
{
    // Examples: ab% gives ab and ab\_c% gives ab_c. Both a%b% and a_% give null. ab\% also gives
    // null, because the backslash escapes the final '%'.
    if (!pattern.endsWith(QLatin1Char('%')))
        return {};
    QString prefix;
    const qsizetype end = pattern.size() - 1;   // the trailing '%'
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\\')) {
            if (++i >= end)
                return {};
            prefix += pattern[i];
        } else if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('[')) {
            return {};
        } else {
            prefix += c;
        }
    }
    // A pattern of just '%' gives an empty prefix, which is returned as null so the caller does
    // not turn a match-everything like into a range.
    return prefix.isEmpty() ? QString() : prefix;
}

} // namespace

bool prefixLikeAsRange(QString& sql, QVariantList& params)
{
    // This raw-text test returns early, before tokenising, when the word escape appears nowhere.
    if (!sql.contains(QLatin1String("escape"), Qt::CaseInsensitive))
        return false;
    const QList<Token> t = tokenizeTsql(sql);
    QStringList out;
    QVariantList bound;
    // marker is the index in params of the value for the next '?' token. bound collects the new
    // parameter list in output order.
    int marker = 0;
    bool changed = false;
    for (int i = 0; i < t.size(); ++i) {
        // column like ? escape '\'
        if (isWord(t[i], "like")) {
            const int q = nextSignificant(t, i + 1);
            // Each position is looked up only while the one before it is in range. An index equal
            // to t.size() carries through and fails the lit check.
            const int e = q < t.size() ? nextSignificant(t, q + 1) : q;
            const int lit = e < t.size() ? nextSignificant(t, e + 1) : e;
            if (lit < t.size() && isPunct(t[q], "?") && isWord(t[e], "escape") && t[lit].text == QLatin1String("'\\'")
                && marker < params.size()) {
                // params[marker] belongs to this like's '?', because every earlier '?' has already
                // advanced marker.
                const QString prefix = likePrefix(params[marker].toString());
                // The column: the words and dots just before "like".
                int c = int(out.size()) - 1;
                while (c >= 0 && out[c].trimmed().isEmpty())
                    --c;
                int start = c;
                while (start >= 2 && out[start - 1] == QLatin1String(".") && !out[start - 2].trimmed().isEmpty())
                    start -= 2;
                // Example: where p.Name like ? escape '\' with [ab%] becomes where (p.Name >= ?
                // and p.Name < ?) with [ab, ab followed by U+FFFF]. One value becomes two while
                // marker advances by one.
                if (!prefix.isNull() && c >= 0) {
                    const QString column = QStringList(out.mid(start, c - start + 1)).join(QString());
                    out.erase(out.begin() + start, out.end());
                    out << QStringLiteral("(%1 >= ? and %1 < ?)").arg(column);
                    bound << prefix << prefix + QChar(0xFFFF);
                    ++marker;
                    i = lit;
                    changed = true;
                    continue;
                }
            }
        }
        // A '?' inside a string literal is a Literal token, so it takes no value.
        if (isPunct(t[i], "?") && marker < params.size())
            bound << params[marker++];
        out << t[i].text;
    }
    // When no like was rewritten, sql and params stay exactly as given.
    if (!changed)
        return false;
    // Values past the last '?' are kept at the end.
    while (marker < params.size())
        bound << params[marker++];
    sql = out.join(QString());
    params = bound;
    return true;
}

// COLLATE SQLTEXT goes right after each matched type name and its size, and the text between
// matches is copied unchanged. Example: Name varchar(50), becomes Name varchar(50) COLLATE
// SQLTEXT,.
QString withTextCollation(const QString& ddl)
{
    static const QRegularExpression textType(
        QStringLiteral("\\b(n?varchar|n?char|n?text|text)\\b(\\s*\\(\\s*(\\d+|max)\\s*\\))?(?!\\s+collate)"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    int last = 0;
    auto it = textType.globalMatch(ddl);
    while (it.hasNext()) {
        const auto m = it.next();
        out += ddl.mid(last, m.capturedEnd() - last);
        out += QStringLiteral(" COLLATE SQLTEXT");
        last = int(m.capturedEnd());
    }
    out += ddl.mid(last);
    return out;
}

QString normaliseObjectName(const QString& name)
{
    // Lower-casing and removing brackets come first, so the replacements match any spelling.
    // Example: [BUILD_FILE].[DBO].[tbCoRoom] becomes build_file.tbcoroom, and dbo.X becomes x.
    QString n = name.trimmed().toLower();
    n.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    n.replace(QStringLiteral(".dbo."), QStringLiteral("."));
    n.replace(QStringLiteral(".."), QStringLiteral("."));
    if (n.startsWith(QStringLiteral("dbo.")))
        n = n.mid(4);
    return n;
}

} // namespace hospitaldb
