#include "datasheet/chart/MedicationSummary.h"
#include "datasheet/chart/ChartState.h"
#include "platform/components/Components.h"
#include "platform/components/HemoMainComponent.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "reporting/ReportRoutines.h"
#include "platform/program/Program.h"

namespace datasheet::chart {

MedicationLines LoadMedicationSummary(Program& program, const QString& txtId)
{
    components::clshemomain& hemo = *program.components().hemoMain;
    hemo.CheckSummary(txtId);
    MedicationLines m;
    m.saved = hemo.blnCheckSummary;
    m.count = hemo.CountSummary;
    m.lines = program.sharedConnection().callProcedure(
        m.saved ? QStringLiteral("Clinical_Area..spVelmor_LoadupdatedSummary") : QStringLiteral("Clinical_Area..spVelmor_ListOfDrugs"),
        {txtId});
    return m;
}

void SaveMedicationSummary(Program& program, const QString& txtId, const QList<SummaryRow>& rows)
{
    db::Connection& c = program.sharedConnection();
    components::clshemomain& hemo = *program.components().hemoMain;
    db::Transaction t(c);
    c.execute(QStringLiteral("delete from hemodialysis..tbhemosummarymeds where idnum = ?"), {txtId});
    for (const SummaryRow& row : rows)
        hemo.SaveSummaryMeds(c, txtId, row.value(2), row.value(3), row.value(4), row.value(5), row.value(6), row.value(0));
    t.commit();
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
