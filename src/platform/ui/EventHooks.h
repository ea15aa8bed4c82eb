#pragma once
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <functional>

class QFocusEvent;
class QLineEdit;
class QWidget;

namespace ui {

class FlexGrid;

// Small event hooks that let a window handle a control's keys, focus and mouse the way the
// control's own event handlers would, without subclassing the control. Each handler runs as a
// handler of the program (Handlers.h): its error stops there.

// Runs before the control handles a key press; a handler answering true consumes the key.
void onKeyPress(QWidget* control, std::function<bool(QKeyEvent*)> handler);
// Enter (either key) on the control runs `handler` and goes no further.
void onEnter(QWidget* control, std::function<void()> handler);
// The pick-list choice on a list or grid: Enter or a double-click runs `handler` while `gate`
// (the window's Select or Edit button) is enabled; Enter goes no further either way.
void onChoose(QWidget* list, const QWidget* gate, std::function<void()> handler);
// The control has taken the focus.
void onFocusIn(QWidget* control, std::function<void()> handler);
// The focus has moved from the control to another control of the program. A message box or
// another window taking the focus, or a pop-up (a menu, a calendar), is not the control losing it:
// the focus comes back there when they close.
void onFocusOut(QWidget* control, std::function<void()> handler);
// Whether the focus left a control by the user's own doing: Tab, Shift+Tab, a click on another
// control, or a shortcut to it. The program moving the focus, a message box, another window or a
// pop-up taking it is none of these.
bool leftByUser(const QFocusEvent* event);
// Whether the focus left a control for a click on one of `controls` (a window's Close or Exit
// button), as the control losing it hears of it.
bool clickedOnto(const QFocusEvent* event, const QList<QPointer<QWidget>>& controls);
// Whether the focus goes to a button the user clicked or pressed by its shortcut: the box left
// for a command.
bool leftForCommand(const QFocusEvent* event);
// The user clicked another control and the box that lost the focus refused its entry (told, the
// focus back in the box): the press that moved the focus goes no further, nor the release that
// follows it, so that the control clicked does not act on what was refused (a button is not
// clicked, a cell not made current). Called while that press is given out; the next press
// passes.
void dropClickUnderWay();
// Every message box and every window shown modally (a pick list, a picker, a question) counts
// itself here as it shows: a box that loses the focus to a click tells by the count whether
// entering what was typed there answered with a dialog, after which the click that took the
// focus is no longer the user's next step.
void noteDialogShown();
quint64 dialogsShown();
// A double-click on the control (for a list or grid: anywhere on its rows area).
void onDoubleClick(QWidget* control, std::function<void()> handler);
// A click (mouse button released) on the control (for a list or grid: on its rows area).
void onClick(QWidget* control, std::function<void()> handler);
// The pointer entered (true) or left (false) the control.
void onHover(QWidget* control, std::function<void(bool entered)> handler);

// A search box above a list, as the pick lists have them: typing in upper case, Enter in the box
// runs `fill`, Down moves to the list's first row; in the list, Enter or a double-click runs
// `choose` while `gate` (the Select button) is enabled.
void searchListKeys(QLineEdit* search, ui::FlexGrid* list, const QWidget* gate, std::function<void()> fill,
                    std::function<void()> choose);

// A window that holds entries not yet saved closes only through its Exit command, which asks its
// question first: a close from the window system (the title bar's close box, Alt+F4) runs `exit`
// instead of closing the window, and Esc reaching the window does nothing. The program's own
// closing and unloading of the window are not affected.
void closeOnlyThrough(QWidget* window, std::function<void()> exit);

// Every typed character is replaced by its upper-case form.
void upperCaseTyping(QLineEdit* box);

// True for Enter on either the main keyboard or the keypad.
inline bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

} // namespace ui
