#pragma once
#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace charges {

// Each employee's charge-slip sequence (HEMODIALYSIS..tbDorvanChargeSlip, one row per
// employee, the last number used). A number n is taken when the laboratory knows the slip
// "C" n "K".

// The number the dialog proposes: the employee's last number + 1; "" without a row.
QString ProposedChargeSlip(db::Connection& connection, const QString& employeeId);

// The box's number: its text, blanks around it aside, when that is digits only; none for
// anything else ("", ".", "121/", "121.", "12.1", or more digits than a number holds).
std::optional<qint64> ChargeSlipBoxNumber(const QString& text);

// Stores the sequence from the typed number: taken numbers are skipped (the employee's row
// follows each skip), and the number before the first free one is stored, so that the next
// opening proposes the free one. An employee without a row skips on the typed number alone and
// gets a row. Skipping and storing are one transaction that holds the employee's row, so two
// stations never interleave. Answers the free number; nothing for a box without a number.
// A database error rolls back and is raised.
std::optional<qint64> SaveChargeSlipSequence(db::Connection& connection, const QString& typed, const QString& employeeId);

// The employee's name from the password master (name columns only): first, middle and last
// name joined by blanks, a null part left out with its blank; nothing when there is no such
// employee.
std::optional<QString> EmployeeName(db::Connection& connection, const QString& employeeId);

} // namespace charges
