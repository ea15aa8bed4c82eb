#pragma once
// The cases of a doctor's code box typed over the doctor shown and not looked up (no Enter),
// which every button that saves takes before it reads the box: a code no doctor has is refused
// naming the box; another doctor's code, typed in small letters, is looked up and saved as the
// doctor file holds it, with its name as the window writes a doctor's; "0", a doctor typed by
// name, is not looked up.
#include <QStringList>
#include <QTest>

namespace testing {

// The columns: button (an index into `buttons`), typed, refusal, code (shown, and saved) and
// name. `box` names the code box; `found` is D0120's name as the window writes it.
inline void addTypedDoctorRows(const QStringList& buttons, const QString& box, const QString& found)
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    for (int b = 0; b < buttons.size(); ++b) {
        const QByteArray button = buttons[b].toUtf8();
        QTest::addRow("%s, X'9", button.constData())
            << b << QStringLiteral("X'9")
            << box + QStringLiteral(": no doctor has the code \"X'9\". Press Enter in the box to choose the doctor from the list.")
            << QStringLiteral("X'9") << QString();
        QTest::addRow("%s, another doctor's code", button.constData())
            << b << QStringLiteral("d0120") << QString() << QStringLiteral("D0120") << found;
    }
    QTest::addRow("%s, 0", buttons.value(0).toUtf8().constData()) << 0 << QStringLiteral("0") << QString() << QStringLiteral("0") << QString();
}

} // namespace testing
