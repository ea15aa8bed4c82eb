#include "shell/frmTrails.h"
#include "platform/ui/Twips.h"
#include "shell/AuditTrail.h"
#include "shell/Program.h"
#include "shell/frmMain.h"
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
    : QWidget(program.mainWindow(), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_program(program)
{
    setWindowTitle(QStringLiteral("User Audit Trails"));
    setAttribute(Qt::WA_DeleteOnClose);
    ui::sizeTw(this, 12360, 6315);
    setFixedSize(size());

    const QFont arial = ui::font(QStringLiteral("Arial"), 11.25);
    vkFrame2 = new QFrame(this);
    vkFrame2->setObjectName(QStringLiteral("vkFrame2"));
    vkFrame2->setFrameShape(QFrame::StyledPanel);
    ui::placeTw(vkFrame2, 0, 60, 12255, 855);
    vkLabel2 = new QLabel(QStringLiteral("User ID :"), vkFrame2);
    vkLabel2->setObjectName(QStringLiteral("vkLabel2"));
    vkLabel2->setFont(arial);
    vkLabel2->setStyleSheet(QStringLiteral("color: blue;"));
    ui::placeTw(vkLabel2, 360, 240, 975, 495);
    txtUserID = new QLineEdit(vkFrame2);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtUserID->setFont(arial);
    ui::placeTw(txtUserID, 1320, 210, 2775, 405);
    vkLabel1 = new QLabel(QStringLiteral("From") + QString(32, QLatin1Char(' ')) + QStringLiteral("To"), vkFrame2);
    vkLabel1->setObjectName(QStringLiteral("vkLabel1"));
    vkLabel1->setFont(arial);
    vkLabel1->setStyleSheet(QStringLiteral("color: blue;"));
    ui::placeTw(vkLabel1, 4680, 240, 2895, 495);
    auto picker = [this](const char* name, int left) {
        auto* d = new QDateEdit(vkFrame2);
        d->setObjectName(QLatin1String(name));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        // The computer's date, not the server's.
        d->setDate(QDate::currentDate());
        ui::placeTw(d, left, 240, 1575, 375);
        return d;
    };
    dptStart = picker("dptStart", 5280);
    dptEnd = picker("dptEnd", 7560);
    cmdPrint = new QPushButton(QStringLiteral("&Search Logs"), vkFrame2);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setFont(ui::font(QStringLiteral("Verdana"), 8.25, true));
    ui::placeTw(cmdPrint, 9600, 200, 2055, 495);

    vkFrame1 = new QGroupBox(QStringLiteral("   User Log Details"), this);
    vkFrame1->setObjectName(QStringLiteral("vkFrame1"));
    vkFrame1->setFont(ui::font(QStringLiteral("Arial"), 12, true));
    ui::placeTw(vkFrame1, 0, 960, 12255, 5295);
    ListView1 = new QTreeWidget(vkFrame1);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setFont(ui::font(QStringLiteral("Arial"), 8.25));
    ListView1->setRootIsDecorated(false);
    ListView1->setSortingEnabled(false);
    ListView1->setColumnCount(0);
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setStretchLastSection(false);
    ui::placeTw(ListView1, 120, 360, 11955, 4755);

    connect(cmdPrint, &QPushButton::clicked, this, &frmTrails::cmdPrint_Click);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, &frmTrails::ListView1_ColumnClick);

    if (QWidget* owner = program.mainWindow())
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
    const QList<AuditLogLine> lines = LoadUserLogs(m_program, dptStart->date(), dptEnd->date(), txtUserID->text());
    for (const AuditLogLine& line : lines)
        new QTreeWidgetItem(ListView1, {line.TransDate, line.remarks});
}

void frmTrails::ListView1_ColumnClick(int column)
{
    m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    ListView1->sortItems(column, m_sortOrder);
}

} // namespace shell
