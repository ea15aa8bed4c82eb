#include "shell/frmTrails.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Handlers.h"
#include "platform/program/AuditTrail.h"
#include "platform/program/ProgramWindows.h"
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

namespace shell {

frmTrails::frmTrails(Program& program)
    : QWidget(program::mainWidget(program), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_program(program)
{
    setWindowTitle(QStringLiteral("User Audit Trails"));
    setAttribute(Qt::WA_DeleteOnClose);
    ui::sizeTw(this, 12360, 6315);
    setFixedSize(size());

    const QFont arial = ui::font(QStringLiteral("Arial"), 11.25);
    vkFrame2 = ui::make<QFrame>(this, "vkFrame2", {0, 60, 12255, 855});
    vkFrame2->setFrameShape(QFrame::StyledPanel);
    vkLabel2 = ui::make<QLabel>(vkFrame2, "vkLabel2", {360, 240, 975, 495}, QStringLiteral("User ID :"));
    vkLabel2->setFont(arial);
    vkLabel2->setStyleSheet(QStringLiteral("color: blue;"));
    txtUserID = ui::make<QLineEdit>(vkFrame2, "txtUserID", {1320, 210, 2775, 405});
    txtUserID->setFont(arial);
    vkLabel1 = ui::make<QLabel>(vkFrame2, "vkLabel1", {4680, 240, 2895, 495}, QStringLiteral("From") + QString(32, QLatin1Char(' ')) + QStringLiteral("To"));
    vkLabel1->setFont(arial);
    vkLabel1->setStyleSheet(QStringLiteral("color: blue;"));
    auto picker = [this](const char* name, int left) {
        auto* d = ui::make<QDateEdit>(vkFrame2, name, {left, 240, 1575, 375});
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        // The computer's date, not the server's.
        d->setDate(QDate::currentDate());
        return d;
    };
    dptStart = picker("dptStart", 5280);
    dptEnd = picker("dptEnd", 7560);
    cmdPrint = ui::make<QPushButton>(vkFrame2, "cmdPrint", {9600, 200, 2055, 495}, QStringLiteral("&Search Logs"));
    cmdPrint->setFont(ui::font(QStringLiteral("Verdana"), 8.25, true));

    vkFrame1 = ui::make<QGroupBox>(this, "vkFrame1", {0, 960, 12255, 5295}, QStringLiteral("   User Log Details"));
    vkFrame1->setFont(ui::font(QStringLiteral("Arial"), 12, true));
    ListView1 = ui::make<QTreeWidget>(vkFrame1, "ListView1", {120, 360, 11955, 4755});
    ListView1->setFont(ui::font(QStringLiteral("Arial"), 8.25));
    ListView1->setRootIsDecorated(false);
    ListView1->setSortingEnabled(false);
    ListView1->setColumnCount(0);
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setStretchLastSection(false);

    ui::connect(cmdPrint, &QPushButton::clicked, this, &frmTrails::cmdPrint_Click);
    ui::connect(ListView1->header(), &QHeaderView::sectionClicked, this, &frmTrails::ListView1_ColumnClick);

    if (QWidget* owner = program::mainWidget(program))
        move(owner->geometry().center() - rect().center());
    else if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmTrails::cmdPrint_Click()
{
    ListView1->clear();
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({QStringLiteral("Trans. Date #"), QStringLiteral("Remarks #")});
    ListView1->setColumnWidth(0, ui::px(3000));
    ListView1->setColumnWidth(1, ui::px(10000));
    const QList<program::AuditLogLine> lines = program::LoadUserLogs(m_program, dptStart->date(), dptEnd->date(), txtUserID->text());
    for (const program::AuditLogLine& line : lines)
        new QTreeWidgetItem(ListView1, {line.TransDate, line.remarks});
}

void frmTrails::ListView1_ColumnClick(int column)
{
    m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    ListView1->sortItems(column, m_sortOrder);
}

} // namespace shell
