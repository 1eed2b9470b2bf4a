#include "TrovaPro2DaliDebug.h"

#include "QDialogDaliDebug.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlWord.h"

#include <QAction>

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
    // Wide enough for a gear's name and a command's, tall enough for half
    // of the log's lines; the window can be made larger.
    dialog->resize(760, 540);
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
