#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class Program;
class QLineEdit;

namespace program {

// A window's doctor boxes: the box the user types the doctor's code into and the box that shows
// the doctor's name (the requesting or attending doctor). The window shows a doctor it found
// (show); a code typed over it is no longer that doctor's, and the name goes with it. Before a
// save reads the boxes it calls take: a code typed since is looked up in the doctor file, and
// the boxes show the doctor found, by its code and its name as the window writes a doctor's
// name; a code no doctor has is refused in words naming the box, the focus in it. A code the
// window keeps for a doctor typed by name ("0") is not looked up, and neither is an emptied box:
// a box of blanks is emptied (no doctor), and blanks around a code kept are dropped, so that the
// save stores "" or the code, never blanks. A name typed into the name box (a doctor typed by
// name, after "0") is taken the same way: without the blanks around it, and a name of blanks is
// no name; whether the window then has a doctor is its own rule (program::NoRequestingDoctor).
//
// A window that only shows a doctor's name, chosen by a search of the names (byName), keeps the
// chosen doctor's code itself: a name typed there since is refused at the save, naming the box,
// until the search has chosen the doctor.
class DoctorBox : public QObject {
    Q_OBJECT
public:
    // The name of a doctor found, as the window writes it (first, middle and last names given).
    using NameOf = std::function<QString(const QString& first, const QString& middle, const QString& last)>;

    DoctorBox(Program& program, QLineEdit* code, QLineEdit* name, QString boxName, QString title, NameOf nameOf,
              QStringList notLookedUp = {});
    static DoctorBox* byName(Program& program, QLineEdit* name, QString boxName, QString title);

    // Shows a doctor as the program found it (or empties both boxes): nothing is typed.
    void show(const QString& code, const QString& name);
    // A code (or name) typed since: looked up (or refused, told). True when the save may go on.
    bool take();

private:
    bool takeCode();
    DoctorBox(Program& program, QLineEdit* typedBox, QLineEdit* name, QString boxName, QString title);

    Program& m_program;
    QLineEdit* m_code;   // the box the user types into (the name box itself for byName)
    QLineEdit* m_name;
    QString m_boxName;
    QString m_title;
    NameOf m_nameOf;
    QStringList m_notLookedUp;
    bool m_byName = false;
    bool m_typed = false;
    bool m_nameTyped = false;
    bool m_showing = false;
};

} // namespace program
