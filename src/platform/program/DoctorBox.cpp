#include "platform/program/DoctorBox.h"
#include "platform/components/PatientSearch.h"
#include "platform/program/ProgramAccess.h"
#include "platform/text/Quoted.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/MessageBox.h"
#include <QLineEdit>

namespace program {

DoctorBox::DoctorBox(Program& program, QLineEdit* typedBox, QLineEdit* name, QString boxName, QString title)
    : QObject(typedBox), m_program(program), m_code(typedBox), m_name(name), m_boxName(std::move(boxName)),
      m_title(std::move(title))
{
    // What the user types or pastes (not what the program shows) is no longer the doctor shown.
    ui::connect(m_code, &QLineEdit::textEdited, this, [this] {
        if (m_showing)
            return;
        m_typed = true;
        if (m_name && m_name != m_code)
            m_name->clear();
    });
    // A doctor typed by name: the name box is the user's too.
    if (m_name && m_name != m_code)
        ui::connect(m_name, &QLineEdit::textEdited, this, [this] {
            if (!m_showing)
                m_nameTyped = true;
        });
}

DoctorBox::DoctorBox(Program& program, QLineEdit* code, QLineEdit* name, QString boxName, QString title, NameOf nameOf,
                     QStringList notLookedUp)
    : DoctorBox(program, code, name, std::move(boxName), std::move(title))
{
    m_nameOf = std::move(nameOf);
    m_notLookedUp = std::move(notLookedUp);
}

DoctorBox* DoctorBox::byName(Program& program, QLineEdit* name, QString boxName, QString title)
{
    auto* box = new DoctorBox(program, name, name, std::move(boxName), std::move(title));
    box->m_byName = true;
    return box;
}

void DoctorBox::show(const QString& code, const QString& name)
{
    m_showing = true;
    if (!m_byName)
        m_code->setText(code);
    if (m_name)
        m_name->setText(name);
    m_showing = false;
    m_typed = false;
    m_nameTyped = false;
}

bool DoctorBox::take()
{
    if (m_typed && !takeCode())
        return false;
    // A name typed by the user is read as the code is: the blanks around it dropped, and a name
    // of blanks is none. The window's save reads the box as it then shows.
    if (m_nameTyped) {
        const QString name = m_name->text().trimmed();
        if (name != m_name->text()) {
            m_showing = true;
            m_name->setText(name);
            m_showing = false;
        }
        m_nameTyped = false;
    }
    return true;
}

bool DoctorBox::takeCode()
{
    const QString code = m_code->text().trimmed();
    const auto refuse = [this](const QString& text) {
        program::box(m_program).show(text, ui::Icon::Exclamation, ui::Buttons::Ok, m_title);
        m_code->setFocus();
        return false;
    };
    // A name box keeps the doctor the search chose: emptied or typed over, it shows none.
    if (m_byName)
        return refuse(m_boxName
                      + (code.isEmpty() ? QStringLiteral(": no doctor is chosen.")
                                        : QStringLiteral(": \"") + text::quotedGiven(code) + QStringLiteral("\" is not a doctor chosen from the list."))
                      + QStringLiteral(" Press Enter in the box to choose the doctor from the list."));
    // A box of blanks holds no doctor, and a code not looked up is kept without the blanks
    // around it: the save reads the box as it then shows.
    if (code.isEmpty()) {
        show(QString(), QString());
        return true;
    }
    if (m_notLookedUp.contains(code)) {
        // The name stays the one typed (its doctor), read below.
        const bool nameTyped = m_nameTyped;
        show(code, m_name ? m_name->text() : QString());
        m_nameTyped = nameTyped;
        return true;
    }
    const components::clsPatientSearch::DoctorRecord doctor = components::clsPatientSearch::doctor(&program::connection(m_program), code);
    if (doctor.FirstName.isEmpty() && doctor.LastName.isEmpty())
        return refuse(m_boxName + QStringLiteral(": no doctor has the code \"") + text::quotedGiven(code)
                      + QStringLiteral("\". Press Enter in the box to choose the doctor from the list."));
    show(doctor.Code, m_nameOf ? m_nameOf(doctor.FirstName, doctor.MiddleName, doctor.LastName) : doctor.completename);
    return true;
}

} // namespace program
