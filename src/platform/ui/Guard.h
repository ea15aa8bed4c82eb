#pragma once
#include <QApplication>
#include <functional>

namespace ui {

class MessageBox;

// Errors that no routine handles. A database error ends nothing: a station must not lose its open
// work because another station was slow or a file needs restoring. Any other error is a fault
// of the program: its text is shown and the program ends.
class Guard {
public:
    // Shows the error's text and asks the application to end with `exitCode`.
    static void reportUnhandled(MessageBox& box, const QString& text);
    // The text shown for an exception in flight (call from a catch block).
    static QString currentExceptionText();
    // For an exception in flight (call from a catch block): a database error is told in words a
    // nurse can act on (db::DbError::userText; the whole error goes to the log) and the program
    // goes on; answers true. While that message is open a further one is only logged. A database
    // file that cannot be read is named the first time it arrives, and never again in the run (a
    // timer that meets the file again says nothing more).
    // Any other exception: false, nothing shown.
    static bool reportDatabaseError(MessageBox& box);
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
