#pragma once
#include <QDateEdit>

namespace ui {

// A date picker that can also hold no date (shown blank).
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);
    bool hasDate() const { return date() != minimumDate(); }
    // The date, or a null date when it holds none.
    QDate value() const { return hasDate() ? date() : QDate(); }
    void setValue(const QDate& d);
    void setNoDate() { setDate(minimumDate()); }
};

} // namespace ui
