// The patch dialog on the demo project, as a user meets it: a fixture
// unpatched from the grid's menu, dragged back from the list onto the grid,
// moved on the grid, the rest patched automatically, each step undone. With
// PATCH_SCREENSHOT=<folder> the dialog is saved as pictures there.

#include <QAction>
#include <QDir>
#include <QDrag>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

#include "PatchTestSupport.h"

#include "KvlUndoStack.h"
#include "QDialogPatch.h"
#include "QTrovaPro2MainWindow.h"
#include "TrovaPro2DemoProject.h"

namespace {

void demoDialogShot(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("PATCH_SCREENSHOT");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        widget->grab().save(QDir(folder).filePath(name));
    }
}

// Drags the selected row of the list onto a cell of the grid: a real drag
// where the platform runs one (the X display), else the drop the grid
// reports.
void demoDialogDrag(QDialogPatch &dialog, int cell)
{
    QControlPatch *grid = dialog.grid();
    QControlUnpatchFixtureList *list = dialog.dmxList();
    const QPoint at = grid->cellRect(cell).center();
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        emit grid->fixtureMoved(list->selectedFixtures(), cell, 0);
        return;
    }
    PatchTest::realDragOfFirstRow(list, list->mimeKey(), grid, at);
}

// Drags the grid's selection, pressed on cell `from`, to cell `to`: a real
// drag on the X display, else the move the grid reports.
void demoDialogMove(QDialogPatch &dialog, int from, int to)
{
    QControlPatch *grid = dialog.grid();
    const QPoint press = grid->cellRect(from).center();
    const QPoint at = grid->cellRect(to).center();
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, press);
        emit grid->fixtureMoved(grid->selection(), to - from, 0);
        return;
    }
    QTimer::singleShot(50, grid, [grid, at] {
        QMimeData data;
        data.setData(QStringLiteral("Fixture"), QByteArray());
        QDragEnterEvent entering(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &entering);
        QDragMoveEvent moving(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &moving);
        QDropEvent dropping(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &dropping);
        QTest::keyClick(grid, Qt::Key_Escape);
    });
    QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, press);
    const QPoint step = press + QPoint(3, 0);
    QMouseEvent move(QEvent::MouseMove, step, grid->mapToGlobal(step), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &move);
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, step);
}

} // namespace

class TestPatchDialogDemo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        PatchTest::builder();
        PatchTest::installProgramStyle();
    }

    void patchTheDemoByHand()
    {
        CShow::maxUniverse = 100;
        clearUndoStack();
        auto *window = new QTrovaPro2MainWindow;
        CTrovaPro2Project *project = TrovaPro2DemoProject::create();
        QVERIFY(project);
        while (!project->getPlayingScenes().isEmpty())
            project->stopScene(project->getPlayingScenes().first());
        QList<CFixture *> fixtures;
        for (CFixture *f : *project->getFixtures())
            fixtures << f;
        QCOMPARE(fixtures.size(), 12);
        QStringList before;
        for (CFixture *f : fixtures)
            before << PatchTest::addressOf(f);

        auto *dialog = new QDialogPatch(QDialogPatch::DmxTab, window);
        dialog->setOutputsUpdater([] {});
        dialog->setQuestionHandler([](const QString &, const QString &) { return 0; });
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        demoDialogShot(dialog, QStringLiteral("patch-1-demo.png"));

        // Unpatch the first two fixtures of universe 1 from the grid's menu.
        QControlPatch *grid = dialog->grid();
        CFixture *first = fixtures.at(0);
        CFixture *second = fixtures.at(1);
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier,
                          grid->cellRect(first->getAddress()->getAddress()).center());
        QTest::mouseClick(grid, Qt::LeftButton, Qt::ControlModifier,
                          grid->cellRect(second->getAddress()->getAddress()).center());
        QCOMPARE(grid->selection().size(), 2);
        dialog->updateContextActions();
        dialog->OnMenuControlPatch(dialog->unpatchAction());
        QVERIFY(!first->isPatched() && !second->isPatched());
        QCOMPARE(dialog->dmxList()->model()->rowCount(), 2);
        QCOMPARE(undoStack()->count(), 1);
        demoDialogShot(dialog, QStringLiteral("patch-2-unpatched.png"));

        // Drag the first row onto cell 200 of universe 1.
        QTRY_VERIFY(dialog->dmxList()->selectedFixtures().size() == 1);
        CFixture *dragged = dialog->dmxList()->selectedFixtures().first();
        demoDialogDrag(*dialog, 200);
        QTRY_COMPARE(PatchTest::addressOf(dragged), QStringLiteral("1:200"));
        QCOMPARE(undoStack()->count(), 2);
        QCOMPARE(dialog->dmxList()->model()->rowCount(), 1);
        demoDialogShot(dialog, QStringLiteral("patch-3-dropped.png"));

        // Moved by mouse on the grid: from 1:200 to 1:300.
        demoDialogMove(*dialog, 201, 301);
        QTRY_COMPARE(PatchTest::addressOf(dragged), QStringLiteral("1:300"));
        QCOMPARE(undoStack()->count(), 3);
        undoLast();
        QCOMPARE(PatchTest::addressOf(dragged), QStringLiteral("1:200"));
        redoLast();
        QCOMPARE(PatchTest::addressOf(dragged), QStringLiteral("1:300"));

        // The rest automatically, at the first free place.
        QTest::mouseClick(dialog->autoPatchButton(), Qt::LeftButton);
        QVERIFY(first->isPatched() && second->isPatched());
        QCOMPARE(undoStack()->count(), 4);
        QCOMPARE(dialog->dmxList()->model()->rowCount(), 0);
        demoDialogShot(dialog, QStringLiteral("patch-4-automatic.png"));

        // Each step undone, one at a time.
        undoLast();
        QCOMPARE(dialog->dmxList()->model()->rowCount(), 1);
        undoLast();
        QCOMPARE(PatchTest::addressOf(dragged), QStringLiteral("1:200"));
        undoLast();
        QCOMPARE(dialog->dmxList()->model()->rowCount(), 2);
        undoLast();
        QStringList after;
        for (CFixture *f : fixtures)
            after << PatchTest::addressOf(f);
        QCOMPARE(after, before);
        QCOMPARE(dialog->dmxList()->model()->rowCount(), 0);
        demoDialogShot(dialog, QStringLiteral("patch-5-undone.png"));
        dialog->reject();
        delete dialog;
        delete window; // releases the project
    }
};

QTEST_MAIN(TestPatchDialogDemo)
#include "tst_patchdialogdemo.moc"
