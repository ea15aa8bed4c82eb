#pragma once
// The cases of a doctor's code box typed over the doctor shown and not looked up (no Enter),
// which every button that saves takes before it reads the box: a code no doctor has is refused
// naming the box; another doctor's code, typed in small letters, is looked up and saved as the
// doctor file holds it, with its name as the window writes a doctor's; "0", a doctor typed by
// name, is not looked up (and is kept without blanks around it); blanks are no doctor. A doctor
// typed by name is the name typed after "0", without the blanks around it.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

namespace testing {

// The columns: button (an index into `buttons`), typed, pasted (the text is pasted over the code
// rather than typed), refusal, code (shown, and saved) and name. `box` names the code box;
// `found` is D0120's name as the window writes it; `noDoctor` is the window's refusal of a save
// with no doctor (empty where it saves one without): a box of blanks, typed or pasted, holds no
// doctor and stores no blanks. `zeroNeedsName`: the window takes "0" for a doctor only with the
// doctor's name typed after it (the name goes with the code typed, so "0" alone is refused as no
// doctor); otherwise "0" is saved with no name.
inline void addTypedDoctorRows(const QStringList& buttons, const QString& box, const QString& found, const QString& noDoctor,
                               bool zeroNeedsName = false)
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    for (int b = 0; b < buttons.size(); ++b) {
        const QByteArray button = buttons[b].toUtf8();
        QTest::addRow("%s, X'9", button.constData())
            << b << QStringLiteral("X'9") << false
            << box + QStringLiteral(": no doctor has the code \"X'9\". Press Enter in the box to choose the doctor from the list.")
            << QStringLiteral("X'9") << QString();
        QTest::addRow("%s, another doctor's code", button.constData())
            << b << QStringLiteral("d0120") << false << QString() << QStringLiteral("D0120") << found;
        for (bool pasted : {false, true})
            QTest::addRow("%s, three blanks %s", button.constData(), pasted ? "pasted" : "typed")
                << b << QStringLiteral("   ") << pasted << noDoctor << QString() << QString();
    }
    const QString zero = zeroNeedsName ? noDoctor : QString();
    QTest::addRow("%s, 0", buttons.value(0).toUtf8().constData())
        << 0 << QStringLiteral("0") << false << zero << QStringLiteral("0") << QString();
    QTest::addRow("%s, 0 pasted with blanks", buttons.value(0).toUtf8().constData())
        << 0 << QStringLiteral(" 0 ") << true << zero << QStringLiteral("0") << QString();
}

// The cases of a doctor typed by name: "0" and Enter in the code box, then the name box's text
// replaced by `typed` (typed or pasted). A name is the text without the blanks around it, and a
// name of blanks is none: with "0" that is no doctor, refused with `noDoctor` where the window
// refuses a save without one, else saved as "0" and an empty name. The columns: button (an
// index into `buttons`), typed, pasted, refusal and name (shown, and saved).
inline void addTypedNameRows(const QStringList& buttons, const QString& noDoctor)
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("name");
    for (int b = 0; b < buttons.size(); ++b) {
        const QByteArray button = buttons[b].toUtf8();
        for (bool pasted : {false, true})
            QTest::addRow("%s, three blanks %s", button.constData(), pasted ? "pasted" : "typed")
                << b << QStringLiteral("   ") << pasted << noDoctor << QString();
        QTest::addRow("%s, a name between blanks", button.constData())
            << b << QStringLiteral("  DR. JUAN CRUZ ") << true << QString() << QStringLiteral("DR. JUAN CRUZ");
    }
    QTest::addRow("%s, no name", buttons.value(0).toUtf8().constData())
        << 0 << QString() << false << noDoctor << QString();
}

// The code box's text replaced by `text`, typed or pasted, as the rows above give it.
inline void typeOrPasteDoctor(QLineEdit* code, const QString& text, bool pasted)
{
    code->setFocus();
    code->selectAll();
    if (pasted) {
        QApplication::clipboard()->setText(text);
        code->paste();
        QCoreApplication::processEvents();   // a refusal is told once the edit is over
    } else if (text.isEmpty()) {
        QTest::keyClick(code, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(code, text);
    }
}

} // namespace testing
