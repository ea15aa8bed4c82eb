// The Post Charges window's tests: a signed-in nurse, the window opened by Post Charge for a
// patient, and the helpers the cases share.
#pragma once
#include "platform/program/CurrentPatient.h"
#include "charges/frmCharge_batch.h"
#include "charges/rules/BatchSample.h"
#include "charges/rules/ChargeState.h"
#include "charges/frmCharge.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/program/ProgramState.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "shell/frmMain.h"
#include "support/core/DbHelpers.h"
#include "support/Fixture.h"
#include <QLineEdit>
#include <QToolButton>
#include <QTest>

namespace chargetest {

using charges::frmCharge;
using testing::Fixture;

// Selects the patient in the main window's banner and runs Post Charge, whose window shows
// without a modal loop; answers the window (null when it did not open).
inline frmCharge* openPostCharges(Fixture& f, shell::frmMain* main, const QString& id, const QString& hosp, const QString& kind,
                                  const QString& name = QStringLiteral("PATIENT"))
{
    testing::setPatient(main, &program::CurrentPatient::HospNum, hosp);
    testing::setPatient(main, &program::CurrentPatient::IdNum, id);
    testing::setPatient(main, &program::CurrentPatient::Kind, kind);
    testing::setPatient(main, &program::CurrentPatient::Name, name);
    testing::setPatient(main, &program::CurrentPatient::BillingDate, QString());
    main->cmdPostCharge->setEnabled(true);
    f.host.onModal(QStringLiteral("frmCharge"), [](QWidget*) {});
    main->cmdPostCharge_Click();
    return program::isLoaded<frmCharge>(*f.program) ? &program::window<frmCharge>(*f.program) : nullptr;
}

struct Session {
    Fixture f{true};
    shell::frmMain* main = nullptr;
    // The cases check the messages they show and open the window without a script of their own.
    Session()
    {
        main = f.startAsNurse();
        f.host.expectUnscripted(QStringLiteral("frmCharge"));
    }
    Program& p() { return *f.program; }

    // Selects the patient in the banner and runs Post Charge; answers the window.
    frmCharge* open(const QString& id, const QString& hosp, const QString& kind, const QString& name = QStringLiteral("PATIENT"))
    {
        return openPostCharges(f, main, id, hosp, kind, name);
    }
};

inline void type(frmCharge* w, const QString& text)
{
    w->txtEntry->clear();
    QTest::keyClicks(w->txtEntry, text);
    QTest::keyClick(w->txtEntry, Qt::Key_Return);
}

// Types each entry in turn, as a row is keyed in (department, item, quantity, stat).
inline void typeAll(frmCharge* w, const QStringList& entries)
{
    for (const QString& e : entries)
        type(w, e);
}

inline QStringList rowTexts(frmCharge* w, int row)
{
    QStringList out;
    for (int c = 0; c < 12; ++c)
        out << w->mshflexEntry->TextMatrix(row, c);
    return out;
}

inline qint64 scalar(Fixture& f, const QString& sql, const QVariantList& params = {})
{
    return testing::scalar(f.db(), sql, params);
}


} // namespace chargetest

namespace chargetest {

// Posts complete rows (department, item, description, quantity, unit price, amount, stat,
// location, package, package value, dosage) as one batch for the admission, as the second
// user V001; answers the slip.
inline QString postRows(Program& p, const QList<QStringList>& rows, const QString& idNum = QStringLiteral("240101"),
                        const QString& hospNum = QStringLiteral("000123"))
{
    ui::FlexGrid grid;
    grid.setCols(12);
    grid.setRows(int(rows.size()) + 2);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid.setTextMatrix(r + 1, c + 1, rows[r][c]);
    const charges::BatchHeader h = sampleBatchHeader(idNum, hospNum);
    charges::SaveBatch(p, grid, h);
    return program::state<charges::ChargeSlipState>(p).CurrentSlip;
}

// The posted-charges list of the admission, as the window binds it.
inline void listCharges(Program& p, ui::FlexGrid& list, const QString& idNum = QStringLiteral("240101"),
                        const QString& hospNum = QStringLiteral("000123"))
{
    list.bind(program::connection(p).callProcedure(QStringLiteral("Clinical_Area..List_All_VelmorCharges"),
                                           {hospNum, idNum, QStringLiteral("ON")}));
}

// The list's row of the item under the slip (0 when none).
inline int listRow(const ui::FlexGrid& list, const QString& slip, const QString& item)
{
    for (int r = 1; r < list.Rows(); ++r)
        if (list.TextMatrix(r, 6) == slip && list.TextMatrix(r, 2) == item && !list.TextMatrix(r, 5).startsWith(QLatin1Char('-')))
            return r;
    return 0;
}

// The arguments of the nth call of a procedure whose name ends with `name`.
inline QVariantList callArgs(Fixture& f, const QString& name, int nth = 0)
{
    for (const auto& c : f.server().calls())
        if (c.name.endsWith(name, Qt::CaseInsensitive) && nth-- == 0)
            return c.args;
    return {};
}

inline int callCountOf(Fixture& f, const QString& name)
{
    int n = 0;
    for (const auto& c : f.server().calls())
        n += c.name.endsWith(name, Qt::CaseInsensitive) ? 1 : 0;
    return n;
}

} // namespace chargetest
