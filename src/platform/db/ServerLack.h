#pragma once
#include <QString>

namespace db {

class DbError;

// A server that lacks what the program needs of it, told in words its IT can act on: which
// right on which object (error 229 and 230), which procedure, table, view or column is missing
// (2812, 208, 207), which database the login may not open (916, 4060), which table holds no
// row (3021 with the table named), followed by the server's own text. Empty for any other
// error: that one is no lack of the server's setup.
QString serverLackText(const DbError& error);

// The error for a table that holds none of the rows the program needs (the hospital's row).
DbError noRowIn(const QString& table, const QString& what);

} // namespace db
