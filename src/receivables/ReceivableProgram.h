#pragma once
#include <QString>

class Program;

// The receivable rules run with the program's connections and values.
namespace receivables {

struct ReceivableBatch;
struct RevokePatient;
struct RevokeRow;

// The save on the shared connection, with the signed-in employee, the department's own code,
// the slip suffix, the server time and the drug component's stock card.
QString SaveReceivableCharges(Program& program, const ReceivableBatch& batch);

// Refills the slip print table with the rows and shows Chargeslip.RPT for the slip.
void PrintReceivableSlip(Program& program, const ReceivableBatch& batch, const QString& slip);

// The revoke of a charge the list shows, on the shared connection (the stock look-up on the
// user's): RevokeListedCharge, ChargeNotRevoked unless it revoked exactly
// the charge selected.
void RevokeCharge(Program& program, const RevokePatient& patient, const RevokeRow& row);

} // namespace receivables
