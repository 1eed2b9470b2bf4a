// The demo as --demo opens it (on a display of the test's own, with its
// window manager), its scene stopped with Space: a block of each kind (the
// demo's effects, its level block and its DALI commands, and a paint, DMX
// recorder and basic block dragged from the palette onto an empty track)
// dragged by mouse along its timeline or onto the timeline below it, then
// Edit > Undo chosen by mouse: the project saved after it is the file saved
// before it, byte for byte.

#include "NewProjectTestSupport.h"

#include "CBlockRackWithFeature.h"
#include "DragByMouse.h"
#include "MenuByMouse.h"
#include "OwnDisplay.h"
#include "SavedFiles.h"
#include "QWidgetEffect.h"
#include "QtTimeLine.h"
#include "QtTimeLineBlock.h"
#include "QtTimeLineList.h"

#include <QMenuBar>

using namespace newprojecttest;

class TestBlockEditUndo : public QObject, private NewProjectWindow
{
    Q_OBJECT

public:
    bool onOwnDisplay = false;

private:
    CTimeLineBlockArchi *blockNamed(CSceneArchi *scene, const QString &name) const
    {
        for (CTimeLineBlockArchi *block : blocksOf(scene)) {
            if (block->name() == name)
                return block;
        }
        return nullptr;
    }

    // The palette's tile dragged onto the scene's last (empty) timeline.
    CTimeLineBlockArchi *dropTile(CSceneArchi *scene, const QString &tileName)
    {
        auto *tile = palettes->findChild<QWidgetEffect *>(tileName);
        if (!tile || !tile->isVisible())
            return nullptr;
        const int line = scene->timeLineCount() - 1;
        const QList<CTimeLineBlockArchi *> before = blocksOf(scene);
        testsupport::ModalAnswerer answers;
        if (!testsupport::dragByMouse(tile, tile->rect().center(), timeline->view(), onTimeline(scene, line, 1000)))
            return nullptr;
        if (!QTest::qWaitFor([&] { return blocksOf(scene).size() == before.size() + 1; }))
            return nullptr;
        for (CTimeLineBlockArchi *block : blocksOf(scene)) {
            if (!before.contains(block))
                return block;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        if (!onOwnDisplay)
            QSKIP("Xvfb is not installed: the blocks are dragged on a display of the test's own");
        setUpNodes();
    }

    void cleanup()
    {
        if (window)
            drop();
    }

    void cleanupTestCase() { tearDownNodes(); }

    void undoneMoveGivesTheFileBack_data()
    {
        QTest::addColumn<bool>("dali"); // a block of the demo's DALI scene
        QTest::addColumn<QString>("name"); // a block of the demo, by its name
        QTest::addColumn<QString>("tile"); // else one dragged from this palette tile
        QTest::addColumn<bool>("down"); // onto the timeline below, else along its own
        const struct
        {
            const char *row;
            bool dali;
            const char *name;
            const char *tile;
        } blocks[] = {
            {"colour effect", false, nullptr, nullptr},
            {"position effect", false, "", nullptr},
            {"level block", false, "Levels", nullptr},
            {"DALI On", true, "On", nullptr},
            {"DALI Dimmer", true, "Dimmer", nullptr},
            {"DALI Color", true, "Color", nullptr},
            {"paint block", false, nullptr, "BlockTile7"},
            {"DMX recorder block", false, nullptr, "BlockTile10"},
            {"basic block", false, nullptr, "EffectTile0"},
        };
        for (const auto &b : blocks) {
            for (bool down : {false, true}) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(b.row),
                                                                       down ? QStringLiteral("down a timeline")
                                                                            : QStringLiteral("along its timeline"))))
                    << b.dali << (b.name ? QString::fromLatin1(b.name) : QString())
                    << (b.tile ? QString::fromLatin1(b.tile) : QString()) << down;
            }
        }
    }

    void undoneMoveGivesTheFileBack()
    {
        QFETCH(bool, dali);
        QFETCH(QString, name);
        QFETCH(QString, tile);
        QFETCH(bool, down);
        CSceneArchi *scene = startDemo();
        QVERIFY(scene);
        // Stopped with Space: a playing scene is not edited.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Space);
        QVERIFY(!isPlaying(scene));
        if (dali) {
            auto *daliScene = dynamic_cast<CSceneArchi *>(
                project()->GetScene(project()->findScene(TrovaPro2DemoProject::daliSceneName(), false)));
            QVERIFY(daliScene);
            scene = editScene(daliScene);
            QVERIFY(scene);
        }
        CTimeLineBlockArchi *block = nullptr;
        if (!tile.isEmpty()) {
            // The basic block over the demo's washes.
            if (tile == QLatin1String("EffectTile0"))
                selectOnPlan({project()->getFixtures()->at(1), project()->getFixtures()->at(3)});
            block = dropTile(scene, tile);
        } else if (name.isNull()) {
            block = blocksOf(scene).value(0);
        } else if (name.isEmpty()) {
            block = static_cast<CTimeLineBlockArchi *>(scene->timeLine(scene->timeLineCount() - 3)->getBlock(0));
        } else {
            block = blockNamed(scene, name);
        }
        QVERIFY(block);
        timeline->updateView(true);

        QTemporaryDir dir;
        const QString beforePath = dir.filePath(QStringLiteral("before.arc2"));
        QVERIFY(window->saveFile(beforePath));
        const QByteArray before = testsupport::fileBytes(beforePath);
        QVERIFY(!before.isEmpty());

        // The block taken a little after its start and dragged one second
        // later, or down one timeline.
        const int line = scene->timeLineRack()->timeLines().indexOf(block->timeLine());
        QVERIFY(line >= 0);
        QVERIFY(line + 1 < scene->timeLineCount());
        const int start = block->startTime().totalMsecs();
        const int into = qMin(block->duration().totalMsecs() / 2, 1000);
        QPoint from = onTimeline(scene, line, start + into);
        // A DALI command is drawn as wide as its name: taken by the middle
        // of what is drawn.
        if (block->rackType() == 9) {
            QtTimeLine *row = timeline->view()->list()->rowOf(block->timeLine());
            QVERIFY(row && row->widgetOf(block));
            from.setX(int(row->widgetOf(block)->zoneRect(QtTimeLineBlock::ZoneFull).center().x()));
        }
        const QPoint oneSecond = onTimeline(scene, line, start + into + 1000) - onTimeline(scene, line, start + into);
        const QPoint to = down ? QPoint(from.x(), onTimeline(scene, line + 1, start + into).y()) : from + oneSecond;
        const int steps = undoStack()->count();
        CTimeLine *owner = block->timeLine();
        testsupport::pressMoveRelease(timeline->view(), from, to);
        QTRY_COMPARE(undoStack()->count(), steps + 1);
        if (down)
            QVERIFY(block->timeLine() != owner);
        else
            QVERIFY(block->startTime().totalMsecs() > start);
        shot(QStringLiteral("block-undo-moved-%1-%2.png").arg(QString(QTest::currentDataTag()).replace(' ', '-')).arg(int(down)));

        QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), window->undoAction()));
        QCOMPARE(undoStack()->index(), steps);
        QCOMPARE(block->startTime().totalMsecs(), start);
        QCOMPARE(block->timeLine(), owner);
        const QString afterPath = dir.filePath(QStringLiteral("after.arc2"));
        QVERIFY(window->saveFile(afterPath));
        const QByteArray after = testsupport::fileBytes(afterPath);
        QVERIFY2(after == before, qPrintable(testsupport::firstDifferentLine(before, after)));
    }
};

int main(int argc, char **argv)
{
    // The display comes before the application, which connects to it.
    testsupport::OwnDisplay display;
    const bool own = display.startForThisProcess(true, QSize(1700, 1100));
    return runNewProjectTest<TestBlockEditUndo>(argc, argv, [own](TestBlockEditUndo &test) { test.onOwnDisplay = own; });
}

#include "tst_blockeditundo.moc"
