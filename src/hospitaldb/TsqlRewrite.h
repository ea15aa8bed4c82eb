#pragma once
#include <QList>
#include <QString>
#include <QVariantList>

namespace hospitaldb {

// The few rewrites that let the program's T-SQL run on the embedded stand-in:
//   db..object and db.dbo.object  ->  db.object
//   select [distinct] top N ...    ->  select [distinct] ... limit N   (at the end of that select)
//   isnull(a, b)                   ->  ifnull(a, b)
//   REPORTS.object                 ->  main.object (REPORTS is the connection's main file, because
//                                      SQLite attaches at most ten databases to it)
//   db.dbo.fn_Name(...)            ->  fn_Name(...) (the server's scalar functions are registered
//                                      on the connection by their bare names)
//   dateadd(day, ...)              ->  dateadd('day', ...)   (and datediff: the date part as text,
//                                      for the stand-in's functions of those names)
//   t WITH (UPDLOCK, HOLDLOCK)     ->  t   (table hints: the stand-in's writer holds the whole
//                                      file's write lock from the start of its transaction)
// String literals, bracketed and quoted names are left as they are. Nothing else is translated.
QString rewriteTsql(const QString& sql);

// One piece of a statement as the rewrites read it: a word (names, keywords, @variables and
// #temporary names), a number, a string literal, a bracketed or double-quoted name, one
// character of punctuation, or blanks and comments.
struct TsqlToken {
    enum class Kind { Word, Number, Literal, Quoted, Punct, Space };
    Kind kind;
    QString text;
};
QList<TsqlToken> tokenizeTsql(const QString& sql);

// The program's prefix search (db::startsWith), which SQL Server receives as
// "column like ? escape '\\'" with the prefix's wildcards escaped and a trailing '%', as the range
// the stand-in's text collation answers from its index: "(column >= ? and column < ?)", bound
// to the prefix and to the prefix followed by the highest character. A "like" whose pattern is no
// such prefix is left as it is (SQLite runs "like ... escape" itself). Answers false when
// nothing was rewritten.
bool prefixLikeAsRange(QString& sql, QVariantList& params);

// Adds the server's text collation to every text column of a CREATE TABLE statement.
QString withTextCollation(const QString& ddl);

// Normalises an object name for look-up: lower case, "db..x" and "db.dbo.x" as "db.x".
QString normaliseObjectName(const QString& name);

} // namespace hospitaldb
