#include "datasheet/chart/MedicationSummary.h"
#include "datasheet/chart/ChartState.h"
#include "platform/components/Components.h"
#include "platform/components/HemoMainComponent.h"
#include "datasheet/rules/SummaryOfMedicines.h"
#include "platform/db/Recordset.h"
#include "reporting/ReportRoutines.h"
#include "platform/program/ProgramAccess.h"

namespace datasheet::chart {

MedicationLines LoadMedicationSummary(Program& program, const QString& txtId)
{
    components::clshemomain& hemo = *program::components(program).hemoMain;
    hemo.CheckSummary(txtId);
    MedicationLines m;
    m.saved = hemo.blnCheckSummary;
    m.count = hemo.CountSummary;
    m.lines = ReadMedicationLines(program::sharedConnection(program), m.saved, txtId);
    return m;
}

void SaveMedicationSummary(Program& program, const QString& txtId, const QList<SummaryRow>& rows)
{
    components::clshemomain& hemo = *program::components(program).hemoMain;
    SaveMedicationSummary(program::sharedConnection(program), txtId, rows, [&hemo](db::Connection& on, const QStringList& v) {
        hemo.SaveSummaryMeds(on, v.value(0), v.value(1), v.value(2), v.value(3), v.value(4), v.value(5), v.value(6));
    });
}

QVariantList MedicationSummaryReportValues(const QString& txtId, const QString& txtPatient, const QString& txtAge,
                                           const QString& txtRoom, const QString& txtDoctor1)
{
    return {txtId, txtPatient, txtAge, txtRoom, txtDoctor1};
}

void PrintMedicationSummary(Program& program, const QVariantList& values)
{
    reporting::OpenReportHemo(program, reporting::reportPath(program, QStringLiteral("SummaryMeds.RPT")), values);
    reporting::ShowReportViewer(program, false, QStringLiteral("Print ChargeSlip"), false);
}

} // namespace datasheet::chart
