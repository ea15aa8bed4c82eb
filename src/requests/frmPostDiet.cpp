/*
 * Shows the datasheet's current diet, lets the user look up a new one through the shared code
 * search, and posts it. eventFilter watches the new-diet box: Enter, or leaving the box, runs
 * LookUpDiet, which fills the hidden txtDietCode and the remarks from the search's DietRecord, or
 * clears the code. Save (Command1 index 0) refuses an empty code and builds a DietOrder from the
 * datasheet patient and the session. It runs AppendDiet through runSave and only then writes the
 * new diet back to the datasheet and accepts. Cancel rejects and writes nothing.
 */
#include "requests/frmPostDiet.h"
#include "platform/components/CodeSearch.h"
#include "platform/components/Components.h"
#include "platform/components/KeyPress.h"
#include "platform/components/UserComponent.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Save.h"
#include "platform/ui/Handlers.h"
#include "requests/DatasheetLink.h"
#include "requests/rules/DietAndForms.h"
#include "platform/program/ProgramWindows.h"
#include "platform/program/ProgramAccess.h"
#include "platform/program/ProgramValues.h"
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace requests {

// With no owner given, the program's main widget becomes the dialog's parent.
frmPostDiet::frmPostDiet(Program& program, QWidget* owner) : QDialog(owner ? owner : program::mainWidget(program)), m_program(program)
{
    setWindowTitle(QStringLiteral("Post New Diet"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui::sizeTw(this, 5070, 2535);
    setFixedSize(size());
    ui::make<QLabel>(this, "Label1", {240, 240, 1300, 300}, QStringLiteral("Old Diet"), ui::font(QStringLiteral("Arial"), 12));
    auto* fraOld = ui::make<QGroupBox>(this, "", {1560, 0, 2895, 615});
    txtOldDiet = ui::make<QLineEdit>(fraOld, "txtOldDiet", {60, 180, 2775, 375}, QString(), ui::font(QStringLiteral("Arial"), 11.25));
    ui::showFromStart(txtOldDiet);
    ui::make<QLabel>(this, "Label2", {240, 780, 1300, 300}, QStringLiteral("New Diet"), ui::font(QStringLiteral("Arial"), 12));
    auto* fraNew = ui::make<QGroupBox>(this, "", {1560, 600, 2895, 615});
    txtNewDiet = ui::make<QLineEdit>(fraNew, "txtNewDiet", {60, 180, 2775, 375}, QString(), ui::font(QStringLiteral("Arial"), 11.25));
    // What is pasted or dropped is upper-cased as typed keys are.
    ui::keepKeyRule(txtNewDiet, ui::keys::upper, nullptr, {});
    ui::make<QLabel>(this, "Label3", {240, 1500, 1300, 300}, QStringLiteral("Remarks"), ui::font(QStringLiteral("Arial"), 12));
    auto* fraRemarks = ui::make<QGroupBox>(this, "", {1560, 1200, 2895, 795});
    txtRemarks = ui::make<QPlainTextEdit>(fraRemarks, "txtRemarks", {60, 120, 2775, 615});
    txtRemarks->setFont(ui::font(QStringLiteral("Arial"), 9));
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Hidden, read-only holder of the found diet's result code. Save posts this code, not the
    // typed name, so only a diet that a look-up found can be saved.
    txtDietCode = ui::make<QLineEdit>(this, "txtDietCode", {0, 0, 600, 285});
    txtDietCode->setReadOnly(true);
    txtDietCode->setVisible(false);
    chkExtraMeal = ui::make<QCheckBox>(this, "chkExtraMeal", {180, 2100, 1900, 300}, QStringLiteral("Extra Meal"),
                                       ui::font(QStringLiteral("Arial"), 12));
    Command1[0] = ui::make<QPushButton>(this, "Command1(0)", {2280, 2100, 1335, 375}, QStringLiteral("Save New diet"),
                                        ui::font(QStringLiteral("Arial"), 9));
    Command1[1] = ui::make<QPushButton>(this, "Command1(1)", {3720, 2100, 1215, 375}, QStringLiteral("Cancel"));
    // Neither button is auto-default, so Enter in a text box never presses Save or Cancel. Enter
    // in the new-diet box is taken by eventFilter instead.
    for (int i = 0; i < 2; ++i) {
        Command1[i]->setAutoDefault(false);
        ui::connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    // The filter sees txtNewDiet's events before the line edit does, which lets Enter and the
    // upper-casing be intercepted there.
    txtNewDiet->installEventFilter(this);
    // The load.
    txtOldDiet->setText(datasheetDiet(program));
}

// Any exception thrown inside the filter is caught here, and the result comes from
// ui::handlerFailed, so nothing propagates into Qt's event dispatch.
bool frmPostDiet::eventFilter(QObject* watched, QEvent* e)
try {
    if (watched == txtNewDiet && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Return or Enter runs the look-up and is consumed (true), so the key goes no further.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            LookUpDiet();
            return true;
        }
        const QString text = k->text();
        // A single character with code 32 or above goes through the key-press component's
        // AllUppers. If AllUppers returns, say, 65 for 97, then 'A' is inserted in place of 'a'
        // and the original key is dropped. Characters it leaves unchanged, control keys and a
        // missing component all fall through to normal handling.
        if (text.size() == 1 && text[0].unicode() >= 32 && program::components(m_program).keyPress) {
            const int upper = program::components(m_program).keyPress->AllUppers(text[0].unicode());
            if (upper != text[0].unicode()) {
                txtNewDiet->insert(QString(QChar(upper)));
                return true;
            }
        }
    }
    // Leaving the box validates it, unless the focus goes to Cancel.
    if (watched == txtNewDiet && e->type() == QEvent::FocusOut && QApplication::focusWidget() != Command1[1]
        && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason && !Command1[1]->underMouse())
        LookUpDiet();
    // The focus-out test above also skips a focus loss caused by switching windows, and a press on
    // Cancel while the mouse is still over it. Every event not consumed reaches the base filter.
    return QDialog::eventFilter(watched, e);
} catch (...) {
    return ui::handlerFailed();
}

// Searches listing 6 of the code search with the typed text. On a hit, the DietRecord's name,
// result code and remarks replace the boxes' contents, overwriting any remarks already typed.
void frmPostDiet::LookUpDiet()
{
    components::clsCodeSearch* search = program::components(m_program).codeSearch.get();
    // A missing code-search component counts the same as a search that finds nothing.
    if (search && search->SearchListing(txtNewDiet->text(), 6)) {
        txtNewDiet->setText(search->DietRecord.Diet);
        txtDietCode->setText(search->DietRecord.ResultCode);
        txtRemarks->setPlainText(search->DietRecord.remarks);
        return;
    }
    // A failed look-up leaves no code of an earlier diet behind for Save to post.
    txtDietCode->clear();
}

void frmPostDiet::Command1_Click(int index)
{
    // Index 1 is Cancel: it rejects with nothing saved.
    if (index == 1) {
        reject();
        return;
    }
    // Any state other than unchecked gives "Y"; unchecked gives an empty string.
    const QString extraMeal = chkExtraMeal->checkState() != Qt::Unchecked ? QStringLiteral("Y") : QString();
    // Validity is judged by the code, not the visible name: a name that was typed but never found
    // leaves the code empty.
    if (txtDietCode->text().isEmpty()) {
        program::box(m_program).show(QStringLiteral("Invalid Diet Name!"));
        return;
    }
    // The order takes the datasheet patient's ID and hospital numbers, the session's server time
    // and the current user's name. With no current user the name is empty.
    const DatasheetPatient patient = datasheetPatient(m_program);
    const DietOrder order{patient.idNum,
                          patient.hospNum,
                          txtDietCode->text(),
                          program::session(m_program).ServerDateTime,
                          txtRemarks->toPlainText(),
                          program::session(m_program).CurrentUser ? program::session(m_program).CurrentUser->EmployeeName() : QString(),
                          extraMeal};
    db::Connection& connection = program::connection(m_program);
    // When runSave returns false, the dialog stays open and the datasheet keeps its old diet.
    if (!ui::runSave(program::box(m_program), connection, [&] { AppendDiet(connection, order); },
                     {QStringLiteral("Error While Saving New Diet  ")}))
        return;
    // Only after a successful save is the datasheet's diet updated, and it gets the name shown in
    // the box, not the code.
    setDatasheetDiet(m_program, txtNewDiet->text());
    accept();
}

} // namespace requests
