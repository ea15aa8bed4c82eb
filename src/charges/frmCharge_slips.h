#pragma once
// Post Charges' window side, slip numbers: the numbering rules on the program's connection,
// kept in the program's slip state.
#include <QString>

class Program;

namespace charges {

// Charge-slip numbers. Every batch is posted under one number, taken inside the batch's
// transaction on the caller's connection (platform/numbering), so that two stations never carry
// the same number and a batch that fails leaves the counters as they were.
//
// Generic scheme (isForBIR off): numbering::takeChargeSlip with SlipSuffix; taking it empties the
// print table. Server format (isForBIR on): numbering::reserveServerSlip for the department and
// the slip class, reserved once per batch. The assessment reserves its server-format numbers the
// same way.

// Asks the format procedure; a row sets BirChargeSlip (a null number gives ""), no row leaves it.
void GenerateChargeSlipFormat(Program& program, const QString& departmentCode, const QString& slipClass);

// One server-format number for the department and class (numbering::reserveServerSlip on the
// program's connection), keeping BirChargeSlip and BirSlipClass.
QString ReserveServerSlip(Program& program, const QString& departmentCode, const QString& slipClass);

// Run before each complete row of a batch: the first takes the batch's number (by the scheme
// RateSettings names, loaded afresh), the others reuse it. Leaves it in CurrentSlip.
void TakeChargeSlipNumber(Program& program, const QString& idNum);

} // namespace charges
