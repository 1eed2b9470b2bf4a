// The DALI tab of the patch dialog opened from Tools > Patch of the main
// window: a gear dragged by mouse onto a free row, OK; then Edit > Undo and
// Edit > Redo from the menu bar. After each step the plan's Lights list
// shows the address the gear has, as the dialog's grid does. The window
// runs on a display of the test's own. With DALI_SCREENSHOT=<folder> the
// dialog and the window are saved there.

#include "CDaliFixture.h"
#include "CTrovaPro2Project.h"
#include "DaliEditorsTestSupport.h"
#include "DragByMouse.h"
#include "KvlUndoStack.h"
#include "MenuByMouse.h"
#include "NextModal.h"
#include "OwnDisplay.h"
#include "QDaliGearPatchTableControl.h"
#include "QDialogPatch.h"
#include "QFixtureView.h"
#include "QTimerLocker.h"
#include "QWidgetFixtureList.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTreeView>
#include <QUndoStack>
#include <QtTest>

namespace {

// The address text of the fixture's row in the Lights list, or "no row".
QString daliPatchUndoListed(QWidgetFixtureList *list, CFixture *fixture)
{
    const QAbstractItemModel *model = list->listView->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data(Qt::UserRole).value<void *>() == fixture)
            return model->index(row, 3).data().toString();
    }
    return QStringLiteral("no row");
}

QString daliPatchUndoAddress(CDaliFixture *gear)
{
    QTimerLocker lock(QStringLiteral("dali patch undo test"));
    return gear->getAddress()->toString();
}

} // namespace

class TestDaliPatchUndo : public QObject
{
    Q_OBJECT

public:
    explicit TestDaliPatchUndo(bool onOwnDisplay)
        : m_onOwnDisplay(onOwnDisplay)
    {
    }

private slots:
    void undoAndRedoReachTheLightsList();

private:
    const bool m_onOwnDisplay;
};

void TestDaliPatchUndo::undoAndRedoReachTheLightsList()
{
    if (!m_onOwnDisplay)
        QSKIP("Xvfb is not installed: the gear is dragged on a display of the test's own");
    dalitest::DaliWindow w;
    QVERIFY(w.setUp());
    auto *plan = qobject_cast<QFixtureView *>(w.window->fixtureView());
    QVERIFY(plan);
    QWidgetFixtureList *list = plan->fixtureList();
    list->setTab(QWidgetFixtureList::LightsTab);
    CDaliFixture *gear = w.project->getDaliFixtures().first();
    const QString before = daliPatchUndoAddress(gear);
    QCOMPARE(daliPatchUndoListed(list, gear), before);

    // Tools > Patch, the DALI tab, the gear of row 0 dragged onto row 4 (the
    // first free row, well inside the grid's view: near its edge the grid
    // scrolls under the pointer).
    const int to = 4;
    QAction *patch = w.window->findChild<QAction *>(QStringLiteral("PatchAction"));
    QVERIFY(patch);
    bool dragged = false;
    const auto answer = testsupport::NextModal::watch<QDialogPatch>([&](QDialogPatch *dialog) {
        // The drag goes by screen positions: the dialog is first placed and
        // made active by the window manager (late on a loaded machine), and
        // its grid shown.
        QTest::qWaitForWindowActive(dialog);
        QTabBar *tabs = dialog->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(QDialogPatch::DaliTab).center());
        QDaliGearPatchTableControl *grid = dialog->gearGrid();
        QTest::qWaitFor([grid] { return grid->isVisible(); });
        if (grid->cell(0) == gear && !grid->cell(to)) {
            const QPoint from = grid->cellRect(0, 2).center();
            QTest::mouseMove(grid, from);
            dragged = testsupport::dragByMouse(grid, from, grid, grid->cellRect(to, 2).center());
            dragged = dragged && grid->cell(to) == gear;
        }
        dalitest::shot(dialog, QStringLiteral("dali-patch-undo-moved.png"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        if (buttons && buttons->button(QDialogButtonBox::Ok))
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        else
            dialog->reject();
    });
    QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(), patch));
    QVERIFY(answer.fired());
    QVERIFY2(dragged, "the gear did not move to its new row by the drag");
    QCOMPARE(undoStack()->count(), 1);
    const QString moved = daliPatchUndoAddress(gear);
    QVERIFY(moved != before);
    QCOMPARE(daliPatchUndoListed(list, gear), moved);

    // Edit > Undo, then Edit > Redo.
    QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(), w.window->undoAction()));
    QCOMPARE(daliPatchUndoAddress(gear), before);
    QTRY_COMPARE(daliPatchUndoListed(list, gear), before);
    dalitest::shot(w.window, QStringLiteral("dali-patch-undo-undone.png"));
    QVERIFY(testsupport::chooseInMenuBar(w.window->menuBar(), w.window->redoAction()));
    QCOMPARE(daliPatchUndoAddress(gear), moved);
    QTRY_COMPARE(daliPatchUndoListed(list, gear), moved);
}

int main(int argc, char **argv)
{
    // The display comes before the application, which connects to it: the
    // drag runs through the display's pointer and drag and drop.
    testsupport::OwnDisplay display;
    const bool own = display.startForThisProcess(false);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestDaliPatchUndo test(own);
    return QTest::qExec(&test, argc, argv);
}
#include "tst_dalipatchundo.moc"
