#pragma once

#include <QDialogButtonBox>
#include <QString>
#include <memory>

class QSettings;
class QWidget;
class QDialogColorEditBase;

// What the widget kit asks of the program that uses it: the global settings
// file, the main window (parent of message-like dialogs), the view that
// dialogs centre over and the colour editing dialog of the swatch buttons.
// A program installs its own host at start-up; without one the defaults
// below apply.
class QKvlWidgetHost
{
public:
    virtual ~QKvlWidgetHost();

    // The global settings (default: the program's `QGlobalIni`, "_global.ini" in
    // the user's configuration folder).
    virtual std::unique_ptr<QSettings> settings() const;
    // The program's main window, or null (default: the application's main window).
    virtual QWidget *mainWindow() const;
    // The view of the main window that dialogs are centred over (default: the
    // main window's central widget when it is a QMainWindow).
    virtual QWidget *mainView() const;
    // The colour editing dialog opened by a colour swatch; null when the
    // program has none (the default).
    virtual QDialogColorEditBase *createColorDialog(QWidget *parent, QDialogButtonBox::StandardButtons buttons,
                                                    int mode, bool palette) const;

    // The installed host (a default host when none was installed).
    static QKvlWidgetHost *instance();
    // Installs a host (not owned); null restores the default.
    static void setInstance(QKvlWidgetHost *host);
};
