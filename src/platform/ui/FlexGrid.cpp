#include "platform/ui/FlexGrid.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DisplayText.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Handlers.h"
#include <QAbstractButton>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <optional>

namespace ui {

namespace {

// Where a data row's own data lies: on the row's item of the fixed column, which moves and goes
// with the row.
constexpr int kRowDataRole = Qt::UserRole + 1;

// The fixed column: its width is always set by the grid, so the header need not measure its
// rows' labels (which a header does for up to two hundred rows whenever the rows change).
class FixedColumnHeader : public QHeaderView {
public:
    explicit FixedColumnHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}
    QSize sizeHint() const override { return {minimumWidth(), defaultSectionSize()}; }
};

// Cell (0,0), where the fixed row meets the fixed column, is the table's corner button: it is
// drawn as a heading with the cell's text, in the header row's font.
class CornerHeading : public QObject {
public:
    explicit CornerHeading(FlexGrid* grid) : QObject(grid), m_grid(grid) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* corner = static_cast<QWidget*>(watched);
        QPainter painter(corner);
        painter.setFont(m_grid->horizontalHeader()->font());
        QStyleOptionHeader option;
        option.initFrom(corner);
        option.fontMetrics = painter.fontMetrics();
        option.rect = corner->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.textAlignment = m_grid->horizontalHeader()->defaultAlignment();
        option.text = m_grid->TextMatrix(0, 0);
        corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
        return true;
    }

private:
    FlexGrid* m_grid;
};

} // namespace

int headingWidth(const QHeaderView& header, int section)
{
    // As the header measures a section (its margins, the section's own font), the blanks that
    // pad a heading on the right left out: they show nothing. The blanks on its left stay: the
    // header draws them, and they push the heading's letters to the right (" Location ").
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.section = section;
    option.orientation = header.orientation();
    const QVariant font = header.model() ? header.model()->headerData(section, header.orientation(), Qt::FontRole) : QVariant();
    option.fontMetrics = QFontMetrics(font.canConvert<QFont>() ? font.value<QFont>() : header.font());
    QString text = header.model() ? header.model()->headerData(section, header.orientation()).toString() : QString();
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    option.text = text;
    return header.style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header).width();
}

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent)
{
    setVerticalHeader(new FixedColumnHeader(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(px(255));
    verticalHeader()->setFixedWidth(px(200));
    // A new grid has one fixed row, one fixed column and one data cell.
    setRows(2);
    setCols(2);
    if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        m_cornerWidget = corner;
        corner->installEventFilter(new CornerHeading(this));
    }
    // Rows scrolled into view widen the columns fitted to their text where they need it.
    ui::connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fitRowsInView(); });
    ui::connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col, int oldRow, int oldCol) {
        if (!m_silent && (row != oldRow || col != oldCol))
            emit RowColChange();
    });
}

void FlexGrid::fitWholeRows()
{
    const int inside = height() - 2 * frameWidth();
    const int rows = qMax(1, inside / (fontMetrics().height() + 2));
    const int rowHeight = qMax(1, inside / rows);
    verticalHeader()->setMinimumSectionSize(rowHeight);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    for (int r = 0; r < rowCount(); ++r)
        setRowHeight(r, rowHeight);
    horizontalHeader()->setFixedHeight(rowHeight);
    resize(width(), rows * rowHeight + 2 * frameWidth());
}

void FlexGrid::ensureHeaderItems()
{
    for (int c = 0; c < columnCount(); ++c)
        if (!horizontalHeaderItem(c))
            setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    for (int r = 0; r < rowCount(); ++r)
        if (!verticalHeaderItem(r))
            setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
}

void FlexGrid::keepCurrentCell()
{
    // A grid with data rows always has a current cell.
    if (rowCount() > 0 && columnCount() > 0 && (currentRow() < 0 || currentColumn() < 0)) {
        QScopedValueRollback<bool> quiet(m_silent, true);
        setCurrentCell(0, 0);
    }
}

void FlexGrid::setRows(int rows)
{
    QScopedValueRollback<bool> quiet(m_silent, true);
    setRowCount(qMax(0, rows - 1));
    ensureHeaderItems();
    keepCurrentCell();
}

void FlexGrid::setCols(int cols)
{
    QScopedValueRollback<bool> quiet(m_silent, true);
    m_fitted.clear();
    setColumnCount(qMax(0, cols - 1));
    ensureHeaderItems();
    keepCurrentCell();
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    if (row == 0 && col == 0)
        return m_corner;
    if (row == 0) {
        const QTableWidgetItem* h = horizontalHeaderItem(col - 1);
        return h ? h->text() : QString();
    }
    if (col == 0) {
        const QTableWidgetItem* h = verticalHeaderItem(row - 1);
        return h ? h->text() : QString();
    }
    const QTableWidgetItem* it = item(row - 1, col - 1);
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols())
        return;
    if (row == 0 && col == 0) {
        if (m_corner != text) {
            m_corner = text;
            if (m_cornerWidget)
                m_cornerWidget->update();
        }
        return;
    }
    if (row == 0) {
        horizontalHeaderItem(col - 1)->setText(text);
        return;
    }
    if (col == 0) {
        verticalHeaderItem(row - 1)->setText(text);
        return;
    }
    dataItem(row, col)->setText(text);
}

QTableWidgetItem* FlexGrid::dataItem(int row, int col)
{
    QTableWidgetItem* it = item(row - 1, col - 1);
    if (!it) {
        it = new QTableWidgetItem();
        it->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        setItem(row - 1, col - 1, it);
    }
    return it;
}

int FlexGrid::Row() const
{
    return rowCount() == 0 || currentRow() < 0 ? 0 : currentRow() + 1;
}

void FlexGrid::setRow(int row)
{
    if (row >= 1 && row <= rowCount())
        setCurrentCell(row - 1, qMax(0, currentColumn()));
}

int FlexGrid::Col() const
{
    return columnCount() == 0 || currentColumn() < 0 ? 0 : currentColumn() + 1;
}

void FlexGrid::setCol(int col)
{
    if (col >= 1 && col <= columnCount() && rowCount() > 0)
        setCurrentCell(qMax(0, currentRow()), col - 1);
}

int FlexGrid::TopRow() const
{
    const int top = rowAt(0);
    return top < 0 ? 1 : top + 1;
}

void FlexGrid::setTopRow(int row)
{
    if (row >= 1 && row <= rowCount() && columnCount() > 0)
        scrollTo(model()->index(row - 1, 0), QAbstractItemView::PositionAtTop);
}

void FlexGrid::setColWidthTw(int col, int twips)
{
    if (col == 0) {
        // Lists set their widths at every reload: an unchanged header is left alone.
        if (verticalHeader()->isHidden() == (twips > 0))
            verticalHeader()->setVisible(twips > 0);
        const int width = px(twips);
        if (verticalHeader()->minimumWidth() != width || verticalHeader()->maximumWidth() != width)
            verticalHeader()->setFixedWidth(width);
        return;
    }
    if (col - 1 < columnCount())
        setColumnWidth(col - 1, px(twips));
}

std::pair<int, int> FlexGrid::rowsInView() const
{
    if (rowCount() == 0)
        return {1, 0};
    // The header's sections answer where rows lie whether or not the grid is on screen yet (its
    // viewport takes its size only when it is shown): the grid's own height bounds what it shows.
    const int top = qMax(0, rowAt(0));
    const int below = rowAt(qMax(0, height() - 1));
    return {top + 1, below < 0 ? rowCount() : below + 1};
}

int FlexGrid::textWidth(int col) const
{
    if (col < 1 || col > columnCount())
        return 0;
    // As the header and the cells' delegate measure them, margins included; a cell draws in its
    // column's width less the grid line at its right edge.
    int need = 0;
    if (const QTableWidgetItem* h = horizontalHeaderItem(col - 1); h && !h->text().trimmed().isEmpty())
        need = headingWidth(*horizontalHeader(), col - 1);
    const int gridLine = showGrid() ? 1 : 0;
    const auto [first, last] = rowsInView();
    for (int r = first - 1; r < last; ++r)
        if (const QTableWidgetItem* it = item(r, col - 1); it && !isRowHidden(r) && !it->text().isEmpty())
            need = qMax(need, sizeHintForIndex(model()->index(r, col - 1)).width() + gridLine);
    return need;
}

void FlexGrid::fitColumnToText(int col)
{
    if (col < 1 || col > columnCount() || columnWidth(col - 1) <= 3)
        return;
    if (m_fitted.size() < size_t(columnCount()))
        m_fitted.resize(size_t(columnCount()), false);
    m_fitted[size_t(col - 1)] = true;
    if (const int need = textWidth(col); need > columnWidth(col - 1))
        setColumnWidth(col - 1, need);
}

void FlexGrid::fitColumnsToText()
{
    for (int c = 1; c <= columnCount(); ++c)
        fitColumnToText(c);
}

void FlexGrid::fitRowsInView()
{
    for (int c = 1; c <= int(m_fitted.size()) && c <= columnCount(); ++c)
        if (m_fitted[size_t(c - 1)])
            fitColumnToText(c);
}

void FlexGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    fitRowsInView();
}

void FlexGrid::showEvent(QShowEvent* event)
{
    QTableWidget::showEvent(event);
    fitRowsInView();
}

int FlexGrid::colWidthTw(int col) const
{
    if (col == 0)
        return verticalHeader()->isVisible() ? verticalHeader()->width() * twipsPerPixel : 0;
    return columnWidth(col - 1) * twipsPerPixel;
}

namespace {

// A cell item given again to a reloaded list: its text, and nothing of what its earlier row
// was given (colours, font, alignment, a tick).
void reuseItem(QTableWidgetItem* it, const QString& text)
{
    for (int role : {int(Qt::BackgroundRole), int(Qt::ForegroundRole), int(Qt::FontRole), int(Qt::TextAlignmentRole),
                     int(Qt::CheckStateRole)})
        if (it->data(role).isValid())
            it->setData(role, QVariant());
    if (it->flags() != (Qt::ItemIsSelectable | Qt::ItemIsEnabled))
        it->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    it->setText(text);
}

} // namespace

void FlexGrid::bind(const db::Recordset& rs)
{
    QScopedValueRollback<bool> quiet(m_silent, true);
    // A list is reloaded after every posting and cancellation, mostly with the rows it had and
    // one more: the cells it has are given their new texts, and the view hears of the change
    // once, after all of them are in.
    setColumnCount(int(rs.fieldCount()));
    setHorizontalHeaderLabels(rs.fieldNames());
    setRowCount(rs.recordCount());
    {
        const QSignalBlocker quietModel(model());
        ensureHeaderItems();
        int r = 0;
        for (const QVariantList& row : rs.rows()) {
            if (QTableWidgetItem* h = verticalHeaderItem(r); !h->text().isEmpty() || h->data(kRowDataRole).isValid()) {
                h->setText(QString());
                h->setData(kRowDataRole, QVariant());
            }
            for (int c = 0; c < rs.fieldCount(); ++c) {
                const QString text = displayText(row.value(c));
                if (QTableWidgetItem* it = item(r, c)) {
                    reuseItem(it, text);
                    continue;
                }
                auto* it = new QTableWidgetItem(text);
                it->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
                setItem(r, c, it);
            }
            ++r;
        }
    }
    if (rowCount() > 0 && columnCount() > 0) {
        emit model()->headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
        emit model()->dataChanged(model()->index(0, 0), model()->index(rowCount() - 1, columnCount() - 1));
        // As a freshly filled grid: the first cell current, its row the only one selected.
        setCurrentCell(0, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        selectionModel()->clear();
    }
}

void FlexGrid::clearCells()
{
    setTextMatrix(0, 0, QString());
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(r, c))
                it->setText(QString());
    for (int c = 0; c < columnCount(); ++c)
        horizontalHeaderItem(c)->setText(QString());
    for (int r = 0; r < rowCount(); ++r) {
        verticalHeaderItem(r)->setText(QString());
        verticalHeaderItem(r)->setData(kRowDataRole, QVariant());
    }
}

void FlexGrid::setRowData(int row, const QVariant& data)
{
    if (row >= 1 && row <= rowCount())
        verticalHeaderItem(row - 1)->setData(kRowDataRole, data);
}

QVariant FlexGrid::RowData(int row) const
{
    const QTableWidgetItem* h = row >= 1 && row <= rowCount() ? verticalHeaderItem(row - 1) : nullptr;
    return h ? h->data(kRowDataRole) : QVariant();
}

void FlexGrid::clearAll()
{
    QScopedValueRollback<bool> quiet(m_silent, true);
    clearContents();
    clearCells();
}

void FlexGrid::setBackColor(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    setPalette(p);
}

QColor FlexGrid::BackColor() const
{
    return palette().color(QPalette::Base);
}

void FlexGrid::setCellBackColor(int row, int col, const QColor& colour)
{
    if (row < 1 || col < 1 || row >= Rows() || col >= Cols())
        return;
    dataItem(row, col)->setBackground(colour.isValid() ? QBrush(colour) : QBrush());
}

QColor FlexGrid::CellBackColor(int row, int col) const
{
    if (row < 1 || col < 1 || row >= Rows() || col >= Cols())
        return {};
    const QTableWidgetItem* it = item(row - 1, col - 1);
    if (!it || it->background().style() == Qt::NoBrush)
        return {};
    return it->background().color();
}

void FlexGrid::setRowColours(int row, const QColor& back, const QColor& fore)
{
    if (row < 1 || row >= Rows())
        return;
    {
        const QSignalBlocker quietModel(model());
        const QBrush backBrush(back);
        const QBrush foreBrush(fore);
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(row - 1, c)) {
                it->setBackground(backBrush);
                it->setForeground(foreBrush);
            }
    }
    if (columnCount() > 0)
        emit model()->dataChanged(model()->index(row - 1, 0), model()->index(row - 1, columnCount() - 1));
}

void FlexGrid::setHeaderBold(bool bold)
{
    QFont f = horizontalHeader()->font();
    f.setBold(bold);
    horizontalHeader()->setFont(f);
    for (int c = 0; c < columnCount(); ++c)
        horizontalHeaderItem(c)->setFont(f);
}

void FlexGrid::setFormatString(const QString& format)
{
    const QStringList parts = format.split(QLatin1Char('|'));
    setCols(int(parts.size()));
    // Lists set their format at every reload: the headers' widths are measured once per font.
    static QHash<QString, int> measured;
    const QFont font = horizontalHeader()->font();
    const QString fontKey = font.key() + QLatin1Char('|');
    std::optional<QFontMetrics> metrics;
    for (int c = 0; c < parts.size(); ++c) {
        QString header = parts[c];
        if (!header.isEmpty() && QStringLiteral("<>^").contains(header[0]))
            header.remove(0, 1);
        setTextMatrix(0, c, header);
        // The header's width plus a little margin, as the grid measures it.
        auto width = measured.constFind(fontKey + header);
        if (width == measured.cend()) {
            if (!metrics)
                metrics.emplace(font);
            width = measured.insert(fontKey + header, metrics->horizontalAdvance(header));
        }
        setColWidthTw(c, (*width + 6) * twipsPerPixel);
    }
}

void FlexGrid::RemoveItem(int row)
{
    if (row >= 1 && row <= rowCount()) {
        QScopedValueRollback<bool> quiet(m_silent, true);
        removeRow(row - 1);
        keepCurrentCell();
    }
}

void FlexGrid::AddItem()
{
    setRows(Rows() + 1);
}

QRect FlexGrid::cellRect(int row, int col, const QWidget* ref) const
{
    if (row < 1 || col < 1 || row > rowCount() || col > columnCount())
        return {};
    const QRect r = visualRect(model()->index(row - 1, col - 1));
    const QPoint topLeft = viewport()->mapTo(const_cast<QWidget*>(ref), r.topLeft());
    return QRect(topLeft, r.size());
}

QRect FlexGrid::shownPart(const QRect& box, const QWidget* ref) const
{
    const QRect area(viewport()->mapTo(const_cast<QWidget*>(ref), QPoint(0, 0)), viewport()->size());
    const QRect part = box.intersected(area);
    if (!part.isEmpty())
        return part;
    return QRect(area.topLeft() - QPoint(2, 2), QSize(0, 0));
}

bool FlexGrid::cellShown(int row, int col) const
{
    if (row < 1 || col < 1 || row > rowCount() || col > columnCount())
        return false;
    return viewport()->rect().contains(visualRect(model()->index(row - 1, col - 1)));
}

void FlexGrid::showCell(int row, int col)
{
    if (row >= 1 && col >= 1 && row <= rowCount() && col <= columnCount() && !cellShown(row, col))
        scrollTo(model()->index(row - 1, col - 1));
}

std::pair<int, int> FlexGrid::cellAt(const QPoint& onViewport) const
{
    const QModelIndex at = indexAt(onViewport);
    if (!at.isValid())
        return {0, 0};
    return {at.row() + 1, at.column() + 1};
}

} // namespace ui
