#include "shell/frmUserSearching.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Handlers.h"
#include "platform/program/EmployeeRights.h"
#include "shell/frmUserSetting.h"
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace shell {

frmUserSearching::frmUserSearching(Program& program, frmUserSetting& editor)
    : QDialog(&editor, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_program(program), m_editor(editor)
{
    setWindowTitle(QStringLiteral("  User Searching"));
    setModal(true);
    ui::sizeTw(this, 8100, 6990);
    setFixedSize(size());
    setStyleSheet(QStringLiteral("frmUserSearching { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                 " stop:0 #f4f7fb, stop:1 #c9d6e6); }"));

    const QFont labelFont = ui::font(QStringLiteral("Verdana"), 11.25, true);
    vkLabel1 = ui::make<QLabel>(this, "vkLabel1", {360, 240, 2535, 375}, QStringLiteral("Search Employee ID"));
    vkLabel1->setFont(labelFont);
    txtSearchID = ui::make<QLineEdit>(this, "txtSearchID", {3120, 240, 3375, 375});
    vkLabel2 = ui::make<QLabel>(this, "vkLabel2", {360, 720, 2415, 375}, QStringLiteral("Search Last Name"));
    vkLabel2->setFont(labelFont);
    txtSearchName = ui::make<QLineEdit>(this, "txtSearchName", {3120, 720, 3375, 375});

    fraList = ui::make<QFrame>(this, "fraList", {120, 1200, 7815, 4815});
    fraList->setFrameShape(QFrame::Box);
    MSHFlexList = ui::make<QTableWidget>(fraList, "MSHFlexList", {120, 120, 7575, 4575});
    MSHFlexList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHFlexList->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSHFlexList->setSelectionMode(QAbstractItemView::SingleSelection);
    MSHFlexList->verticalHeader()->setVisible(false);

    cmdSelect = ui::make<QPushButton>(this, "cmdSelect", {4800, 6240, 1455, 495}, QStringLiteral("&Select"), ui::Enter::NeverPresses);
    cmdClose = ui::make<QPushButton>(this, "cmdClose", {6360, 6240, 1455, 495}, QStringLiteral("&Close"), ui::Enter::NeverPresses);

    ui::connect(cmdSelect, &QPushButton::clicked, this, &frmUserSearching::cmdSelect_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    ui::connect(MSHFlexList, &QTableWidget::cellDoubleClicked, this, &frmUserSearching::cmdSelect_Click);
    txtSearchID->installEventFilter(this);
    txtSearchName->installEventFilter(this);

    // Load: the editor's search text, searched by ID.
    txtSearchID->setText(m_editor.txtSeach->text());
    SearchByID(txtSearchID->text());
    move(editor.geometry().center() - rect().center());
}

void frmUserSearching::layoutGrid()
{
    // Format "  |<EMPLOYEEID.# |<EMPLOYEE NAME  ": a fixed column of no width, then ID and name,
    // and one empty row under the headings.
    MSHFlexList->clear();
    MSHFlexList->setColumnCount(3);
    MSHFlexList->setRowCount(1);
    MSHFlexList->setHorizontalHeaderLabels({QStringLiteral("  "), QStringLiteral("EMPLOYEEID.# "), QStringLiteral("EMPLOYEE NAME  ")});
    MSHFlexList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MSHFlexList->setColumnWidth(0, 0);
    MSHFlexList->setColumnHidden(0, true);
    MSHFlexList->setColumnWidth(1, ui::px(1500));
    MSHFlexList->setColumnWidth(2, ui::px(6000));
}

void frmUserSearching::bind(const db::Recordset& rs)
{
    if (rs.isEmpty())
        return;
    MSHFlexList->setRowCount(rs.recordCount());
    for (int row = 0; row < rs.recordCount(); ++row) {
        db::Recordset at = rs;
        at.setPosition(row);
        MSHFlexList->setItem(row, 1, new QTableWidgetItem(at.text(QStringLiteral("EmployeeID"))));
        MSHFlexList->setItem(row, 2, new QTableWidgetItem(at.text(QStringLiteral("EmployeeName"))));
    }
    MSHFlexList->setCurrentCell(0, 1);
}

void frmUserSearching::SearchByID(const QString& text)
{
    layoutGrid();
    bind(program::SearchEmployeesById(m_program, text));
}

void frmUserSearching::SearchByLastName(const QString& text)
{
    layoutGrid();
    bind(program::SearchEmployeesByLastName(m_program, text));
}

bool frmUserSearching::eventFilter(QObject* watched, QEvent* event)
try {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (box == txtSearchID || box == txtSearchName)) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (box == txtSearchID)
                    SearchByID(box->text());
                else
                    SearchByLastName(box->text());
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            box->setText(box->text().trimmed());
        }
    }
    return QDialog::eventFilter(watched, event);
} catch (...) {
    return ui::handlerFailed();
}

void frmUserSearching::cmdSelect_Click()
{
    const int row = qMax(0, MSHFlexList->currentRow());
    auto cell = [this, row](int column) {
        const QTableWidgetItem* item = MSHFlexList->item(row, column);
        return item ? item->text() : QString();
    };
    const QString id = cell(1);
    m_editor.txtSeach->setText(id);
    m_editor.txtEmpID->setText(id);
    m_editor.txtEmpName->setText(cell(2));
    accept();
}

} // namespace shell
