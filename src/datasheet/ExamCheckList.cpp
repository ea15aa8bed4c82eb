#include "datasheet/ExamCheckList.h"
#include "platform/ui/Handlers.h"

namespace datasheet {

ExamCheckList::ExamCheckList(QWidget* parent) : QListWidget(parent)
{
    setSortingEnabled(true);
    ui::connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (m_quiet)
            return;
        const int index = row(item);
        setCurrentRow(index);
        emit clicked(index, item->checkState() == Qt::Checked);
    });
}

void ExamCheckList::clearItems()
{
    m_quiet = true;
    clear();
    m_quiet = false;
}

int ExamCheckList::addText(const QString& text)
{
    m_quiet = true;
    auto* item = new QListWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    addItem(item);
    m_quiet = false;
    return row(item);
}

void ExamCheckList::fill(const QStringList& texts)
{
    m_quiet = true;
    setUpdatesEnabled(false);
    clear();
    setSortingEnabled(false);
    for (const QString& text : texts) {
        auto* item = new QListWidgetItem(text);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        addItem(item);
    }
    setSortingEnabled(true);
    setUpdatesEnabled(true);
    m_quiet = false;
}

bool ExamCheckList::isTicked(int index) const
{
    const QListWidgetItem* it = item(index);
    return it && it->checkState() == Qt::Checked;
}

void ExamCheckList::setTicked(int index, bool ticked)
{
    if (QListWidgetItem* it = item(index)) {
        m_quiet = true;
        it->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        m_quiet = false;
    }
}

void ExamCheckList::untick(int index, const QString& text)
{
    if (index < 0 || index >= count())
        return;
    m_quiet = true;
    delete takeItem(index);
    m_quiet = false;
    addText(text);
}

QStringList ExamCheckList::texts() const
{
    QStringList all;
    for (int i = 0; i < count(); ++i)
        all << item(i)->text();
    return all;
}

} // namespace datasheet
