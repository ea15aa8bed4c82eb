#pragma once
#include "cash/frmCashPickList.h"

namespace receivables {

// "Search Patient": the patient pick list of the older receivable window. It lists the
// out-patients ("O") or in-patients ("I") whose last name starts with the text, searched at
// once when it loads, and hands back the admission or registration number of the chosen row
// (the second result column) in IdNum. The older windows' pick-list design, with its keys
// taken as typed and the kind box shown but not used.
class frmARPatients : public cash::frmCashPickList {
    Q_OBJECT
public:
    frmARPatients(Program& program, const QString& searchText, const QString& patientType);
    static cash::CashPickListDesign design();

    QString SearchText;
    QString PatientType;
    QString IdNum;
    QString PatientRecord;   // kept, shown nowhere

    void FormatList() override;
    void FillList() override;
    void cmdSelect_Click() override;
};

} // namespace receivables
