#pragma once
#include <QString>
#include <stdexcept>

namespace ui {

// An error a user can meet that stops one piece of work before it did anything: a report file
// missing or damaged, a report that cannot be printed. Nothing was printed or stored, so the
// handler's boundary (Handlers.h) tells it in its own words and the program and its windows go
// on. Work that has already stored something (a save followed by its print) catches it itself,
// says what was stored, and finishes as after a print (reporting::printAfterSave).
class ToldError : public std::runtime_error {
public:
    explicit ToldError(const QString& text) : std::runtime_error(text.toLocal8Bit().toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

} // namespace ui
