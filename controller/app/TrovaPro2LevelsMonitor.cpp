/*
 * Adds a menu action for each kind of level and opens the matching window, keeping one visible
 * window per kind. install makes the actions and their triggers call open, which looks among the
 * main window's children first and otherwise makes a dialog driven by the main window's signals.
 */
#include "TrovaPro2LevelsMonitor.h"

#include "QControlLevelsGrid.h"
#include "QDialogLevelsGrid.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlWord.h"

#include <QAction>

QDialogLevelsGrid *TrovaPro2LevelsMonitor::open(QTrovaPro2MainWindow *window, int kind)
{
    if (!window)
        return nullptr;
    for (QDialogLevelsGrid *shown : window->findChildren<QDialogLevelsGrid *>()) {
        // A closed dialog can remain a child until its deferred deletion runs, so the visibility
        // test keeps it from being picked.
        if (shown->kind() == kind && shown->isVisible()) {
            shown->raise();
            shown->activateWindow();
            return shown;
        }
    }
    auto *dialog = new QDialogLevelsGrid(window, kind);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(window, &QTrovaPro2MainWindow::periodicUpdate, dialog, &QDialogLevelsGrid::onPeriodicUpdate);
    QObject::connect(window, &QTrovaPro2MainWindow::forceCloseDialog, dialog, &QDialog::reject);
    dialog->show();
    // Fills the grid at once instead of leaving it to the next tick.
    dialog->onPeriodicUpdate();
    return dialog;
}

void TrovaPro2LevelsMonitor::install(QTrovaPro2MainWindow *window)
{
    if (!window)
        return;
    const struct
    {
        const char *text;
        const char *name;
        int kind;
    } entries[] = {{"DMX Levels", "DmxLevelsAction", QControlLevelsGrid::DmxKind},
                   {"Led Pixel Levels", "LedPixelLevelsAction", QControlLevelsGrid::LedPixelKind}};
    for (const auto &entry : entries) {
        auto *action = new QAction(QtKvlWord::tr(QString::fromLatin1(entry.text), 0, -1, false), window);
        action->setObjectName(QString::fromLatin1(entry.name));
        // Copied because the table is gone when the lambda runs.
        const int kind = entry.kind;
        QObject::connect(action, &QAction::triggered, window, [window, kind] { open(window, kind); });
        window->addToolAction(action);
    }
}
