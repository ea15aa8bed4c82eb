#pragma once
#include <QString>

class Program;
namespace db {
class Connection;
}

namespace charges {

// Charge-slip numbers. Every batch is posted under one number, taken inside the batch's
// transaction on the caller's connection, so that two stations never carry the same number and
// a batch that fails leaves the counters as they were.
//
// Generic scheme (isForBIR off): "G", the value of Clinical_Area..tbGenericChargeslip (advanced
// when taken: the value read is the number), then SlipSuffix; taking it empties the print table.
// Server format (isForBIR on): Clinical_Area..spGenerateChargeSlipFormat for the department and
// the slip class, reserved once per batch: the format is asked once and the class's counter of
// the department's CLINICAL_AREA..tbChargeSlipSetUp row advanced in the same transaction. The
// assessment reserves its server-format numbers the same way (ReserveServerSlip).

// "I" when the trimmed admission or registration number is numeric, else "O".
QString SlipClass(const QString& idNum);

// Asks the format procedure; a row sets BirChargeSlip (a null number gives ""), no row leaves it.
void GenerateChargeSlipFormat(Program& program, const QString& departmentCode, const QString& slipClass);

// One server-format number for the department and class, with its counter advanced, on the
// connection (inside its transaction when one is open). Refuses (DbError) when the procedure
// gives no number or the department has no set-up row.
QString ReserveServerSlip(db::Connection& connection, const QString& departmentCode, const QString& slipClass);
// The same, keeping BirChargeSlip and BirSlipClass.
QString ReserveServerSlip(Program& program, const QString& departmentCode, const QString& slipClass);

// The next generic number (with the suffix), with its counter advanced and the print table
// emptied. Refuses (DbError) when the counter row is missing.
QString TakeGenericSlip(db::Connection& connection, const QString& suffix);

// Run before each complete row of a batch: the first takes the batch's number (by the scheme
// RateSettings names, loaded afresh), the others reuse it. Leaves it in CurrentSlip.
void TakeChargeSlipNumber(Program& program, const QString& idNum);

} // namespace charges
