// The demo as --demo opens it (on a display of the test's own, with its
// window manager), its scene stopped with Space: a block of each kind (the
// demo's effects, its level block and its DALI commands, and a paint, DMX
// recorder and basic block dragged from the palette onto an empty track)
// dragged by mouse along its timeline or onto the timeline below it, then
// Edit > Undo chosen by mouse: the project saved after it is the file saved
// before it, byte for byte. A field of the block's properties typed into
// changes that field alone in the saved file.

#include "NewProjectTestSupport.h"

#include "CBlockRackWithFeature.h"
#include "DragByMouse.h"
#include "MenuByMouse.h"
#include "OwnDisplay.h"
#include "QImageButton.h"
#include "QKvlTimeEdit.h"
#include "QWidgetPropertiesBlock.h"
#include "SavedFiles.h"
#include "QWidgetEffect.h"
#include "QtTimeLine.h"
#include "QtTimeLineBlock.h"
#include "QtTimeLineList.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QRegularExpression>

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

    // The text without the attribute (its name and quoted value).
    static QByteArray withoutAttribute(QByteArray text, const QString &attribute)
    {
        return QString::fromUtf8(text)
            .remove(QRegularExpression(QStringLiteral(" %1=\"[^\"]*\"").arg(attribute)))
            .toUtf8();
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

    void typedFieldChangesOnlyItsAttribute_data()
    {
        QTest::addColumn<QString>("field"); // "name", "static", or a time field of the panel
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("attribute"); // what the saved block holds of it
        QTest::newRow("fade in") << "fade in" << "01" << "KVLTLFADEIN";
        QTest::newRow("fade out") << "fade out" << "01" << "KVLTLFADEOUT";
        QTest::newRow("name") << "name" << "Renamed wash" << "KVLTLNAME";
        QTest::newRow("static block") << "static" << QString() << "KVLTLSTATIC";
    }

    // The demo's first block clicked, one field of its properties typed
    // into (or its Static button clicked), then Edit > Undo and Edit > Redo: the project saved after it
    // differs from the one saved before it in that block's attribute alone.
    void typedFieldChangesOnlyItsAttribute()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, attribute);
        CSceneArchi *scene = startDemo();
        QVERIFY(scene);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Space);
        QVERIFY(!isPlaying(scene));
        CTimeLineBlockArchi *block = blocksOf(scene).value(0);
        QVERIFY(block);
        QVERIFY(block->duration().totalMsecs() > 2000);
        timeline->updateView(true);

        QTemporaryDir dir;
        const QString beforePath = dir.filePath(QStringLiteral("before.arc2"));
        QVERIFY(window->saveFile(beforePath));
        const QByteArray before = testsupport::fileBytes(beforePath);
        QVERIFY(!before.isEmpty());

        QVERIFY(showByClick(scene, block));
        auto *panel = qobject_cast<QWidgetPropertiesBlock *>(dock->currentPanel());
        QVERIFY(panel);
        const int steps = undoStack()->count();
        if (field == QLatin1String("name")) {
            QLineEdit *name = panel->nameEdit();
            QVERIFY(name && name->isVisible());
            QTest::mouseClick(name, Qt::LeftButton);
            name->selectAll();
            QTest::keyClicks(name, typed);
            QTest::keyClick(name, Qt::Key_Return);
        } else if (field == QLatin1String("static")) {
            QImageButton *button = panel->staticButton();
            QVERIFY(button && button->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            QKvlTimeEdit *edit = field == QLatin1String("fade in") ? panel->fadeInEdit() : panel->fadeOutEdit();
            QVERIFY(edit && edit->isVisible());
            QLineEdit *seconds = edit->field(2);
            QTest::mouseDClick(seconds, Qt::LeftButton);
            QTRY_VERIFY(!seconds->isReadOnly());
            seconds->selectAll();
            QTest::keyClicks(seconds, typed);
            QTest::keyClick(seconds, Qt::Key_Return);
        }
        QTRY_COMPARE(undoStack()->count(), steps + 1);
        shot(QStringLiteral("block-field-typed-%1.png").arg(QString(QTest::currentDataTag()).replace(' ', '-')));

        // Undone and done again from the Edit menu, out of the field (whose
        // own undo the menu's entries serve while it has the focus).
        QTest::mouseClick(timeline->view(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(timeline->view()->width() / 2, timeline->view()->height() - 20));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(timeline->view()));
        QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), window->undoAction()));
        QCOMPARE(undoStack()->index(), steps);
        QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), window->redoAction()));
        QCOMPARE(undoStack()->index(), steps + 1);

        const QString afterPath = dir.filePath(QStringLiteral("after.arc2"));
        QVERIFY(window->saveFile(afterPath));
        const QByteArray after = testsupport::fileBytes(afterPath);
        QVERIFY(after != before);
        // One line holds the edit; without the edited attribute it is as
        // it was, and so is every other line.
        const QList<QByteArray> left = before.split('\n');
        const QList<QByteArray> right = after.split('\n');
        QCOMPARE(right.size(), left.size());
        int changed = 0;
        for (int i = 0; i < left.size(); ++i) {
            if (left.at(i) == right.at(i))
                continue;
            ++changed;
            const QByteArray was = withoutAttribute(left.at(i), attribute);
            const QByteArray is = withoutAttribute(right.at(i), attribute);
            QVERIFY2(was == is, qPrintable(testsupport::firstDifferentLine(was, is)));
        }
        QCOMPARE(changed, 1);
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
