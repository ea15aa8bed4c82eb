#pragma once
#include <QString>

class QMessageBox;
class QWidget;

namespace ui {

enum class Icon { None, Information, Exclamation, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// The program's message boxes. A box shown without a title of its own bears the
// program's title, "VELMOR".
class MessageBox {
public:
    static QString programTitle() { return QStringLiteral("VELMOR"); }
    virtual ~MessageBox() = default;
    virtual Answer show(const QString& text, Icon icon = Icon::None, Buttons buttons = Buttons::Ok,
                        const QString& title = QString()) = 0;
    // The title a box will bear.
    static QString titleOf(const QString& title) { return title.isEmpty() ? programTitle() : title; }
};

// Message boxes on screen (QMessageBox), owned by the active window.
class ScreenMessageBox : public MessageBox {
public:
    Answer show(const QString& text, Icon icon, Buttons buttons, const QString& title) override;
    // Fills a box. Its text is always plain text: messages carry typed and stored values (an
    // employee ID, an error from the server) that must never be read as markup.
    static void prepare(QMessageBox& box, const QString& text, Icon icon, Buttons buttons, const QString& title);
};

} // namespace ui
