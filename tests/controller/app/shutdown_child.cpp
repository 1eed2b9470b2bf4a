// Helper program of the shut-down test: starts the controller's objects the
// way main() does, leaves an unsaved edit whose undo command owns a model
// object (a deleted scene), and closes down the way main() does. The test
// reads its exit code.
#include <QCoreApplication>

#include <cstring>

#include "CScene.h"
#include "CShowWithScene.h"
#include "DeleteSceneCommand.h"
#include "KvlUndoStack.h"
#include "QKvlTimer.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlCore.h"
#include "TrovaPro2.h"
#include "TrovaPro2KvlCoreBuilder.h"

int main(int argc, char **argv)
{
    TrovaPro2::setCoreLimits();
    TrovaPro2 app(argc, argv);
    auto *mainWindow = new QTrovaPro2MainWindow;
    app.setMainWindow(mainWindow);
    QtKvlCore::instance()->setBuilder(new TrovaPro2KvlCoreBuilder);
    QKvlTimer timer(&TrovaPro2::processTask, 0);

    auto *show = new CShowWithScene;
    auto *kept = new CScene;
    auto *deleted = new CScene;
    show->InsertScene(kept, -1);
    show->InsertScene(deleted, -1);
    pushUndoCommand(new DeleteSceneCommand(deleted, 1));
    if (argc > 1 && std::strcmp(argv[1], "undone") == 0)
        undoLast(); // the scene is back in the show; the command owns nothing

    TrovaPro2::shutDown(timer, mainWindow);
    return CShow::currentShow() == nullptr ? 0 : 3;
}
