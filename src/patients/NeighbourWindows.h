#pragma once

class Program;

// Windows of other subsystems that the patient search opens. Each is a seam: the issue that
// builds the window connects it here.
namespace patients {

// Shows the receivable entry list (frmReceivableEntry) modeless; receivable mode is already on.
void ShowReceivableEntryList(Program& program);

// Shows the nurse datasheet (frmFinal) modeless on the tab of its tabSSTab1 (0 Send Requests,
// 2 View Results, 5 Clinical Summary); the datasheet's load-once flags are already set.
void ShowNurseDatasheet(Program& program, int tab);

} // namespace patients
