#pragma once
#include <QListWidget>

namespace datasheet {

// A sorted list with a check box per item, as the checklists, the other-departments list and
// the pickers' lists are. Ticking or unticking an item (by the user, or a test setting its
// check state) makes it the current item and reports it through `clicked`; what the program
// itself does to the list reports nothing.
class ExamCheckList : public QListWidget {
    Q_OBJECT
public:
    explicit ExamCheckList(QWidget* parent = nullptr);

    // Empties the list and fills it with the texts, each unticked, in sorted order.
    void fill(const QStringList& texts);
    void clearItems();
    // Adds one text unticked; it takes its place in the sorted list. Answers its index.
    int addText(const QString& text);
    bool isTicked(int index) const;
    // Sets the tick of an item without reporting it.
    void setTicked(int index, bool ticked);
    // Unticks an item the way the program does: removes it and adds `text` again (the sorted
    // list puts it back in its place with its box clear). Nothing when index is out of range.
    void untick(int index, const QString& text);
    QStringList texts() const;

signals:
    // An item's box was ticked or unticked; `index` is its position in the list.
    void clicked(int index, bool ticked);

private:
    bool m_quiet = false;
};

} // namespace datasheet
