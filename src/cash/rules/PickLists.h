#pragma once
#include "cash/rules/StoredProcs.h"
#include <QList>
#include <QStringList>

namespace cash {

// The rows of an older pick list: the call run on the connection, each row the texts of
// `fields` in order. An empty field name or a field the call does not answer gives "", the
// date field is written "MM/dd/yyyy" (empty when null), any other field its plain text.
QList<QStringList> pickListRows(db::Connection& connection, const ProcCall& call, const QStringList& fields,
                                const QString& dateField);

} // namespace cash
