#include "TrovaPro2DaliDebug.h"

#include "QDialogDaliDebug.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlWord.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

namespace {
// Room left on the screen for the window manager's title bar and frame.
constexpr int TitleAllowance = 40;
} // namespace

QDialogDaliDebug *TrovaPro2DaliDebug::open(QTrovaPro2MainWindow *window)
{
    if (!window)
        return nullptr;
    for (QDialogDaliDebug *shown : window->findChildren<QDialogDaliDebug *>()) {
        if (shown->isVisible()) {
            shown->raise();
            shown->activateWindow();
            return shown;
        }
    }
    auto *dialog = new QDialogDaliDebug(window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Wide enough for a gear's name and a command's, tall enough for all
    // of the log's lines where the screen has room (what does not fit
    // scrolls, the newest lines in view).
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().height() - TitleAllowance : QDialogDaliDebug::fullHeight();
    dialog->resize(760, qMax(dialog->minimumHeight(), qMin(QDialogDaliDebug::fullHeight(), room)));
    QObject::connect(window, &QTrovaPro2MainWindow::forceCloseDialog, dialog, &QDialog::reject);
    return dialog;
}

void TrovaPro2DaliDebug::install(QTrovaPro2MainWindow *window)
{
    if (!window)
        return;
    auto *action = new QAction(QtKvlWord::tr(QStringLiteral("DALI Debug"), 0, -1, false), window);
    action->setObjectName(QStringLiteral("DaliDebugAction"));
    QObject::connect(action, &QAction::triggered, window, [window] { open(window); });
    window->addToolAction(action);
}
