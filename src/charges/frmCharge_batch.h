#pragma once
// Post Charges' window side, the batch: reads the entry grid's rows and the program's state,
// hands the rules (rules/ChargePosting) their inputs and shows their refusals.
#include "charges/rules/ChargePosting.h"
#include <QString>

class Program;

namespace ui {
class FlexGrid;
}

namespace charges {

// Why a batch is not saved, in the order the checks run.
enum class BatchRefusal { None, BillClosed, NoDoctor, BlankGrid, BlankAmount, NoCompleteRow, NoQuantity, IncompleteRow, AboveStock };

// The row is complete for saving: unit price and amount above 0, quantity, item and department given.
bool CompleteRowSaving(const ui::FlexGrid& grid, int row);

// The checks of the account and the window: closed bill, requesting doctor, a grid with only its
// entry row.
BatchRefusal CheckBeforeSignIn(Program& program, const ui::FlexGrid& grid, const BatchHeader& header);
// The checks of the grid's rows: the Amount cell above the entry row, every priced row's
// quantity, at least one complete row, and no row of an item left incomplete.
BatchRefusal CheckAfterSignIn(const ui::FlexGrid& grid);
// The first row that would be complete but for its quantity (empty, or blanks, as a refused
// number leaves it), which the batch would otherwise leave out or post as 0; 0 when none.
int RowWithoutQuantity(const ui::FlexGrid& grid);
// The first row that shows an item (its department and code) but is not complete for saving (no
// amount yet: its quantity not entered, the entry row's line half typed); 0 when none. A batch
// stores every line it shows, or none: such a row is named, not left out.
int IncompleteItemRow(const ui::FlexGrid& grid);
// The first row of a stock item whose quantity is above what its location has on hand while the
// hospital's stock switch is on (another station may have taken from it since, and a quantity
// the program wrote passed no Enter), with that stock; row 0 when none. A package's lines are
// not held to the stock, as their posting takes none.
struct RowStock {
    int row = 0;
    double onHand = 0;
};
RowStock RowAboveStock(Program& program, const ui::FlexGrid& grid);
// All three, in that order: every check of a batch. They all run before a second user is asked to
// sign in, so that nobody signs in for a batch that is then refused.
BatchRefusal CheckBatch(Program& program, const ui::FlexGrid& grid, const BatchHeader& header);
// Shows the refusal's message (nothing for None), naming the grid's row it is about.
void ShowRefusal(Program& program, BatchRefusal refusal, const ui::FlexGrid& grid);

// The rows that hold an entry (a department) but are not complete for saving, so that the batch
// leaves them out: a discount row without a unit price, a row left half typed.
QList<int> UnpostedRows(const ui::FlexGrid& grid);
// Tells the user which rows a posted batch left out, naming each, with what to do about them;
// nothing when none was.
void ShowUnpostedRows(Program& program, const ui::FlexGrid& grid, const QList<int>& rows);

// A patient discount ("SM") has no item and no unit price, so no batch can post it: what the
// user is told to do instead, when such a row is typed and when a batch leaves one out.
QString PatientDiscountAdvice();
bool IsPatientDiscount(const QString& department);

// The grid's rows 1 to the last as batch lines.
QList<BatchLine> BatchLines(const ui::FlexGrid& grid);

// Posts every complete row of the grid under one charge-slip number (PostBatchLines on the user
// component's connection, the drug component writing the stock card). On a database error the
// slip state is as before and the error is raised. Answers the number of rows posted.
int PostBatch(Program& program, const ui::FlexGrid& grid, const BatchHeader& header);

// After the commit: the next batch takes a new number and the chosen package is forgotten.
void FinishBatch(Program& program, const BatchHeader& header, int posted);

// PostBatch in a transaction of its own, committed, then FinishBatch.
int SaveBatch(Program& program, const ui::FlexGrid& grid, const BatchHeader& header);

} // namespace charges
