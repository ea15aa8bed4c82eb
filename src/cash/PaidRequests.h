#pragma once
#include <QString>

class Program;
namespace db {
class Connection;
}

namespace cash {

// One paid examination request as the request store gives it back (empty when not found).
struct PaidRequest {
    bool Found = false;
    QString PatientType, IdNum, HospNum, RefNum, RevenueID, ItemID, Exam;
    double Amount = 0;   // a null amount is 0
};
PaidRequest LoadPaidRequest(db::Connection& connection, const QString& requestNum);

// The patient kind a cancellation works by: "C" (cash) whenever the slip is a cashier's receipt
// (its first two characters are "OR", in capitals), otherwise the request's own kind.
QString CancellationKind(const QString& patientType, const QString& refNum);


// What Cancel Request sends, as the window holds it when the button is pressed.
struct Cancellation {
    QString RequestNum;
    QString PatientKind;       // after CancellationKind
    QString AdmNo, HospNo, RefNum, RevenueID, ItemID, AmountBox, RoomNo;
};
// Marks the request cancelled and, in the same transaction, posts the reversing charge (quantity
// "0") or, for a cash patient, clears the examination's posted mark. A database error rolls both
// back and reaches the caller.
void CancelPaidRequest(Program& program, const Cancellation& request);

} // namespace cash
