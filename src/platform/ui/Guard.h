#pragma once
#include <QApplication>
#include <functional>

namespace ui {

class MessageBox;

// Errors that no routine handles: their text is shown and the program ends.
class Guard {
public:
    // Shows the error's text and asks the application to end with `exitCode`.
    static void reportUnhandled(MessageBox& box, const QString& text);
    // The text shown for an exception in flight (call from a catch block).
    static QString currentExceptionText();
    // For an exception in flight (call from a catch block): a database file that cannot be read
    // ends nothing. Its text (the file and what to do) is shown the first time it arrives, and
    // never again in the run (a timer that meets the file again says nothing more); answers
    // true. Any other exception: false, nothing shown.
    static bool reportDamagedFile(MessageBox& box);
};

// The application object: every event is handled under the guard.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    void setMessageBox(MessageBox* box) { m_box = box; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    MessageBox* m_box = nullptr;
};

} // namespace ui
