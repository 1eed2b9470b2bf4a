#pragma once

#include <QString>
#include <qnamespace.h>

#include <utility>

class QDialog;
class QWidget;

// Registers the kit's resource tree (fonts, title-bar pictures, cursors,
// arrows, switch pictures, the classic colour wheel, the kit's icons).
bool initWidgetKitResources();
bool cleanupWidgetKitResources();

// Translation of the frameless windows: the entry "tr" of the library
// "QtKvlWord" resolved by name at each call; the text unchanged when the
// library or the entry cannot be found.
QString kvlLibraryTr(const QString &text);

// Translation of the other widgets of the kit (QtKvlWord::tr with 0, -1, false).
QString kvlTr(const char *text);

// Paints the style's widget background (style-sheet background and border)
// of a plain QWidget subclass; called from its paint handler.
void paintStyledBackground(QWidget *widget);

// Centres the dialog over the reference (default: the main window's view when
// it shows, else the main window when visible, else the screen of the main
// window), then keeps it inside the desktop.
void centerDialog(QDialog *dialog, QWidget *reference = nullptr);

// A window made on the heap that deletes itself when it closes: the create()
// of each window class that deletes itself. Their constructors leave the
// attribute off, so that one made on the stack (or owned by its caller) is
// never freed by its own close a second time (QDialog::exec deletes a dialog
// that has the attribute).
template <class Window, class... Args>
Window *kvlNewDeletedOnClose(Args &&...args)
{
    auto *window = new Window(std::forward<Args>(args)...);
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}
