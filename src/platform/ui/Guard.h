#pragma once
#include <QApplication>
#include <functional>

namespace ui {

class MessageBox;

// Errors that no routine handles. A database error ends nothing: a station must not lose its open
// work because another station was slow or a file needs restoring. Nor does an error that stopped
// a piece of work before it did anything (ToldError: a report file missing or damaged): nothing
// was printed or stored, so it is told and the program goes on. Any other error is a fault of
// the program: going on could store or print what the user did not see, so its text is shown
// and the program ends.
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
    // Tells the text of a ToldError (the report file and why it could not be used); the program
    // goes on.
    static void reportStoppedWork(MessageBox& box, const QString& text);
};

// The application object: the last net under Qt's delivery of events. Every handler of the
// program catches its own errors (Handlers.h); an exception that reaches this net has already
// unwound through Qt's frames, a fault of the program: it is logged as such and counted, then
// told as above (a database error or a ToldError ends nothing; any other error ends the program).
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    void setMessageBox(MessageBox* box) { m_box = box; }
    bool notify(QObject* receiver, QEvent* event) override;
    // How many exceptions have reached the net in this run (none, where every handler keeps to
    // the boundary).
    static int caughtByTheNet();

private:
    MessageBox* m_box = nullptr;
};

} // namespace ui
