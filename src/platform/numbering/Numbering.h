#pragma once
#include "platform/db/Forward.h"
#include <QString>

// The program's counters: slip numbers, server-format slips and hemodialysis request numbers.
// Every number is taken inside a db::Transaction on the caller's connection (joining the caller's
// when one is open), so that the value read and the counter's advance are one step for every
// other station, and a save that rolls back gives its number back.
namespace numbering {

// Slip numbers "G" n "C" come from three counters, each holding the next n: Post Charges'
// CLINICAL_AREA..tbGenericChargeslip, the cash windows' STATION..tbDorvanSlip and the
// receivables' first row of HEMODIALYSIS..tbDorvanChargeSlip (its ChargeSlip). Every taker draws
// its n here, so that no two of them ever hand out the same number: every counter row is held,
// n is the largest value any of them holds, and each is left at n + 1. Refuses (DbError) when the
// generic counter has no row; a counter without a row takes no part.
qint64 takeGenericSlipNumber(db::Connection& connection);

// "G", n and the slip suffix.
QString genericSlip(qint64 number, const QString& suffix);

// The next generic slip ("G", n, the suffix), drawn as takeGenericSlipNumber draws.
QString takeGenericSlip(db::Connection& connection, const QString& suffix);

// Post Charges' generic slip: the next generic slip, with the charge print table
// (Clinical_Area..tbVelmorChargePrint) emptied in the same transaction.
QString takeChargeSlip(db::Connection& connection, const QString& suffix);

// The cash windows' slip counter: n from STATION..tbDorvanSlip, drawn with the other "G"
// counters. An empty STATION..tbDorvanSlip is an error (DbError) and nothing moves.
qint64 takeCashSlipNumber(db::Connection& connection);

// "I" when the trimmed admission or registration number is numeric, else "O".
QString slipClass(const QString& idNum);

// One server-format slip (Clinical_Area..spGenerateChargeSlipFormat) for the department and
// class, with the class's counter of the department's CLINICAL_AREA..tbChargeSlipSetUp row
// advanced. Refuses (DbError) when the procedure gives no number or the department has no
// set-up row.
QString reserveServerSlip(db::Connection& connection, const QString& departmentCode, const QString& slipClass);

// HEMODIALYSIS..tbDorvanChargeSlip holds one counter row per employee. Every reader takes "the
// first row" as the row with the lowest Employeeid.
db::Recordset firstChargeSlipRow(db::Connection& connection);

// The next assessment number of BILLING..tbAssessmentNum (the value it held; it is left one
// higher). The cash assessment and the older assessment of the cash windows both number from it.
// An empty counter table is an error (DbError); nothing moves.
qint64 takeAssessmentNumber(db::Connection& connection);

// The next hemodialysis request number ("KS" and the first row's Labnum); every row of the
// table is left one higher. An empty table, a null or a value that is not a whole number is
// an error (DbError).
QString takeRequestNumber(db::Connection& connection);

} // namespace numbering
