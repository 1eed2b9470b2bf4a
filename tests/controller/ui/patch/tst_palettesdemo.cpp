// The palettes in the main window on the demo project, as a new user meets
// them: the RGB, library and DALI tiles clicked, fixtures added with "Open
// patch window" set, the patch dialog answered on the tab of their kind,
// one undo step taking them away again. With PATCH_SCREENSHOT=<folder> the window and the dialogs are
// saved as pictures there.

#include <QDir>
#include <QPushButton>
#include <QTabBar>
#include <QUndoStack>
#include <QtTest>

#include "PatchTestSupport.h"

#include "../views2d/View2DTestSupport.h"

#include "QDialogAddColoredLight.h"
#include "QControlSearchBox.h"
#include "QDialogPatch.h"
#include "QtKvlProfileFinderDialog.h"
#include "QtKvlProfileFinderList.h"
#include "QtKvlProfileFinderWidget.h"
#include "QKvlIntEdit.h"
#include "QKvlStyle.h"
#include "QTrovaPro2Style.h"
#include "QTrovaPro2WidgetHost.h"
#include "QWidgetEffect.h"
#include "QWidgetEffectList.h"
#include "QWidgetEffectWindow.h"
#include "EffectCatalogue.h"
#include "CBlockRackWithEffect.h"
#include "CEffect.h"
#include "CSceneArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "QFixtureView.h"
#include "TrovaPro2KvlCoreBuilder.h"
#include <QMessageBox>
#include <QTreeView>

#include <QMimeData>
#include <QScrollArea>
#include <memory>
#include "QWidgetFixtureType.h"
#include "QWidgetProtocolsWindow.h"
#include "TrovaPro2Palettes.h"
#include "NextModal.h"

namespace {
// The demo's plan editor in the main window with the palettes, shown; the
// palettes' panel (null when a step failed).
QWidget *palettesDemoShown(view2dtest::EditorPlan &plan)
{
    CShow::maxUniverse = 100;
    if (!plan.setUp())
        return nullptr;
    QWidget *panel = TrovaPro2Palettes::install(plan.window, plan.editor);
    if (!panel)
        return nullptr;
    plan.window->resize(1280, 900);
    plan.window->show();
    return QTest::qWaitForWindowExposed(plan.window) ? panel : nullptr;
}
} // namespace

class TestPalettesDemo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        PatchTest::builder();
        PatchTest::installProgramStyle();
    }

    void finderClosesQuietly_data();
    void finderClosesQuietly();

    void addRgbFromTheTile()
    {
        CShow::maxUniverse = 100;
        view2dtest::EditorPlan plan;
        QVERIFY(plan.setUp());
        QWidget *panel = TrovaPro2Palettes::install(plan.window, plan.editor);
        QVERIFY(panel);
        plan.window->resize(1280, 900);
        plan.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(plan.window));
        auto *effects = panel->findChild<QWidgetEffectWindow *>();
        QVERIFY(effects && !effects->lists().isEmpty());
        auto *tile = panel->findChild<QWidgetFixtureType *>(QStringLiteral("FixtureType1"));
        QVERIFY(tile && tile->isVisible());
        QCOMPARE(tile->text(), QStringLiteral("RGB"));
        PatchTest::screenshot(plan.window, QStringLiteral("palettes-window.png"));

        const int fixturesBefore = plan.project->getNumberOfFixtures();
        const int stepsBefore = undoStack()->count();
        bool addAnswered = false;
        int patchTab = -1;
        // The add dialog first, then the patch dialog it asks for.
        const auto add = testsupport::NextModal::watch<QDialogAddColoredLight>([&](QDialogAddColoredLight *dialog) {
            dialog->numberEdit()->setValue(4);
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QVERIFY(dialog->numberEdit()->isVisible());
            QVERIFY(dialog->height() >= dialog->sizeHint().height());
            PatchTest::screenshot(dialog, QStringLiteral("palettes-add.png"));
            addAnswered = true;
            dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        });
        const auto patch = testsupport::NextModal::watch<QDialogPatch>([&](QDialogPatch *dialog) {
            patchTab = dialog->tabBar()->currentIndex();
            PatchTest::screenshot(dialog, QStringLiteral("palettes-patch.png"));
            dialog->reject();
        });
        QTest::mouseClick(tile, Qt::LeftButton);
        QVERIFY(addAnswered);
        QVERIFY(patch.fired());
        QCOMPARE(patchTab, int(QDialogPatch::DmxTab));
        QCOMPARE(plan.project->getNumberOfFixtures(), fixturesBefore + 4);
        QCOMPARE(undoStack()->count(), stepsBefore + 1);
        PatchTest::screenshot(plan.window, QStringLiteral("palettes-added.png"));
        undoStack()->undo();
        QCOMPARE(plan.project->getNumberOfFixtures(), fixturesBefore);
    }

    // Every tile's name reads on its colour: the strongest contrast of the
    // text area's pixels against the tile's fill is at least 4.5:1.
    void tilesAreReadable()
    {
        view2dtest::EditorPlan plan;
        QVERIFY(plan.setUp());
        QWidget *panel = TrovaPro2Palettes::install(plan.window, plan.editor);
        QVERIFY(panel);
        plan.window->resize(1280, 900);
        plan.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(plan.window));
        QList<QWidgetFoldableListItem *> tiles;
        // The tiles in sight (folded lists hide theirs).
        for (QWidgetEffect *tile : panel->findChildren<QWidgetEffect *>())
            if (tile->isVisible())
                tiles.append(tile);
        for (QWidgetFixtureType *tile : panel->findChildren<QWidgetFixtureType *>())
            if (tile->isVisible() && tile->objectName().startsWith(QLatin1String("FixtureType")))
                tiles.append(tile);
        QVERIFY(tiles.size() > 10);
        for (QWidgetFoldableListItem *tile : qAsConst(tiles)) {
            if (tile->text().isEmpty())
                continue;
            const QImage image = tile->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // Right of the icon, inside the border.
            const int left = int(image.height() * 1.3);
            const QRect text(left, 3, image.width() - left - 4, image.height() - 6);
            QHash<QRgb, int> counts;
            for (int y = text.top(); y <= text.bottom(); ++y)
                for (int x = text.left(); x <= text.right(); ++x)
                    ++counts[image.pixel(x, y)];
            QRgb fill = 0;
            for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
                if (it.value() > counts.value(fill, 0))
                    fill = it.key();
            double best = 1.0;
            for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
                best = qMax(best, QWidgetFoldableListItem::contrastRatio(QColor(it.key()), QColor(fill)));
            QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("\"%1\": %2:1 on %3")
                                                .arg(tile->text())
                                                .arg(best, 0, 'f', 2)
                                                .arg(QColor(fill).name())));
        }
    }

    void addFromTheTile_data();
    void addFromTheTile();
    void effectGroupsByCategory_data();
    void effectGroupsByCategory();
    void doubleClickAddsForTheSelection_data();
    void doubleClickAddsForTheSelection();
    void doubleClickWarnsWithoutTarget_data();
    void doubleClickWarnsWithoutTarget();
};

void TestPalettesDemo::doubleClickAddsForTheSelection_data()
{
    QTest::addColumn<QString>("tile");
    QTest::addColumn<int>("lines"); // timelines the double click adds
    QTest::addColumn<int>("effect"); // the new block's effect, -1 for none
    QTest::addColumn<bool>("onBeams"); // the block holds the chosen beams (a paint block paints its own)
    QTest::newRow("pixel effect") << "EffectTile130" << 1 << 130 << true;
    QTest::newRow("position effect") << "EffectTile221" << 1 << 221 << true;
    QTest::newRow("paint block") << "BlockTile7" << 1 << -1 << false;
    QTest::newRow("audio block: timelines only") << "BlockTile6" << 0 << -1 << false;
}

// Two fixtures chosen in the Builder list by mouse, a tile double-clicked:
// the edited scene gets a timeline with the tile's block on those fixtures'
// beams, one undo step, and undo takes it away again.
void TestPalettesDemo::doubleClickAddsForTheSelection()
{
    QFETCH(QString, tile);
    QFETCH(int, lines);
    QFETCH(int, effect);
    QFETCH(bool, onBeams);
    view2dtest::EditorPlan plan;
    QWidget *panel = palettesDemoShown(plan);
    QVERIFY(panel);
    QTreeView *rows = plan.editor->fixtureList()->listView;
    const auto clickRow = [&](int row, Qt::KeyboardModifiers modifiers) {
        const QModelIndex index = view2dtest::listIndex(plan.editor, row, 1);
        rows->scrollTo(index);
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, modifiers, rows->visualRect(index).center());
    };
    clickRow(0, Qt::NoModifier);
    clickRow(1, Qt::ControlModifier);
    QCOMPARE(plan.project->getSelectedBeams().isEmpty(), false);
    const int beams = plan.project->getSelectedBeams().count();
    CSceneArchi *scene = plan.editor->targetScene();
    QVERIFY(scene);
    const int linesBefore = scene->timeLineCount();
    const int stepsBefore = undoStack()->count();
    auto *shown = panel->findChild<QWidgetEffect *>(tile);
    QVERIFY(shown);
    if (auto *area = panel->findChild<QWidgetEffectWindow *>()->findChild<QScrollArea *>())
        area->ensureWidgetVisible(shown);
    QTRY_VERIFY(shown->isVisible() && !shown->visibleRegion().isEmpty());
    QTest::mouseDClick(shown, Qt::LeftButton);
    QCOMPARE(scene->timeLineCount(), linesBefore + lines);
    QCOMPARE(undoStack()->count(), stepsBefore + (lines ? 1 : 0));
    if (!lines)
        return;
    QCOMPARE(scene->timeLine(0)->getNumberOfBlocks(), 1);
    auto *block = dynamic_cast<CTimeLineBlockArchi *>(scene->timeLine(0)->getBlock(0));
    QVERIFY(block && block->rack());
    if (onBeams)
        QCOMPARE(block->rack()->selection().count(), beams);
    auto *withEffect = dynamic_cast<CBlockRackWithEffect *>(block->rack());
    QCOMPARE(withEffect && withEffect->effect() ? withEffect->effect()->kindId() : -1, effect);
    undoStack()->undo();
    QCOMPARE(scene->timeLineCount(), linesBefore);
}

void TestPalettesDemo::doubleClickWarnsWithoutTarget_data()
{
    QTest::addColumn<QString>("tile");
    QTest::addColumn<bool>("chooseBeams"); // two fixtures chosen in the Builder list first
    QTest::addColumn<bool>("daliScene"); // a DALI scene open in the editor
    QTest::addColumn<int>("lines"); // timelines the double click adds
    QTest::addColumn<QString>("told"); // in the warning shown
    QTest::newRow("pixel effect, nothing chosen") << "EffectTile130" << false << false << 1 << "without selected beams";
    QTest::newRow("position effect, nothing chosen")
        << "EffectTile221" << false << false << 1 << "without selected beams";
    QTest::newRow("basic block, nothing chosen") << "EffectTile0" << false << false << 1 << "without selected beams";
    QTest::newRow("paint block, nothing chosen") << "BlockTile7" << false << false << 1 << "without selected beams";
    QTest::newRow("mapping effect on beams, no mapping")
        << "EffectTile36" << true << false << 1 << "without selected mapping";
    QTest::newRow("pixel effect in a DALI scene: refused")
        << "EffectTile130" << true << true << 0 << "Dali actions only";
}

// A double click with nothing for its block to light adds the block as one
// undo step, as a drop on a timeline does, and a warning says it needs a
// target; a DALI scene, whose list shows DALI actions only, takes none.
void TestPalettesDemo::doubleClickWarnsWithoutTarget()
{
    QFETCH(QString, tile);
    QFETCH(bool, chooseBeams);
    QFETCH(bool, daliScene);
    QFETCH(int, lines);
    QFETCH(QString, told);
    view2dtest::EditorPlan plan;
    QWidget *panel = palettesDemoShown(plan);
    QVERIFY(panel);
    if (daliScene) {
        TrovaPro2KvlCoreBuilder builder;
        CArea *area = plan.project->getArea(0);
        CSceneArchi *dali = builder.createSceneArchi(plan.project, area, 2, false);
        QVERIFY(dali);
        plan.project->addSceneToArea(area, dali, -1);
        plan.window->setEditedScene(dali);
        QTRY_COMPARE(plan.editor->targetScene(), dali);
    }
    if (chooseBeams) {
        QTreeView *rows = plan.editor->fixtureList()->listView;
        for (int row = 0; row < 2; ++row) {
            const QModelIndex index = view2dtest::listIndex(plan.editor, row, 1);
            rows->scrollTo(index);
            QTest::mouseClick(rows->viewport(), Qt::LeftButton, row ? Qt::ControlModifier : Qt::NoModifier,
                              rows->visualRect(index).center());
        }
        QVERIFY(!plan.project->getSelectedBeams().isEmpty());
    } else {
        QVERIFY(plan.project->getSelectedBeams().isEmpty());
    }
    CSceneArchi *scene = plan.editor->targetScene();
    QVERIFY(scene);
    const int linesBefore = scene->timeLineCount();
    // Every block of the scene, on any timeline (a DALI scene's list too).
    const auto blocks = [scene] {
        int count = 0;
        for (int line = 0; line < scene->timeLineCount(); ++line)
            count += scene->timeLine(line)->getNumberOfBlocks();
        return count;
    };
    const int blocksBefore = blocks();
    const int stepsBefore = undoStack()->count();
    auto *shown = panel->findChild<QWidgetEffect *>(tile);
    QVERIFY(shown);
    if (auto *area = panel->findChild<QWidgetEffectWindow *>()->findChild<QScrollArea *>())
        area->ensureWidgetVisible(shown);
    QTRY_VERIFY(shown->isVisible() && !shown->visibleRegion().isEmpty());
    QTest::mouseDClick(shown, Qt::LeftButton);
    QMessageBox *warning = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(top); box && box->isVisible())
                    warning = box;
            return warning != nullptr;
        }(),
        5000);
    QVERIFY2(warning->text().contains(told), qPrintable(warning->text()));
    warning->close();
    QCOMPARE(scene->timeLineCount(), linesBefore + lines);
    QCOMPARE(blocks(), blocksBefore + lines);
    QCOMPARE(undoStack()->count(), stepsBefore + (lines ? 1 : 0));
    if (lines) {
        QCOMPARE(scene->timeLine(0)->getNumberOfBlocks(), 1);
        undoStack()->undo();
        QCOMPARE(scene->timeLineCount(), linesBefore);
    }
}

void TestPalettesDemo::effectGroupsByCategory_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QList<int>>("categories");
    QTest::addColumn<QStringList>("blockTiles"); // the block kinds' tiles: EffectID
    QTest::newRow("basic") << 0 << "Basic" << QList<int>{1} << QStringList{"0", "-8", "-11", "-9", "-7"};
    QTest::newRow("pixel") << 1 << "Pixel" << QList<int>{2} << QStringList();
    QTest::newRow("mapping") << 2 << "Mapping" << QList<int>{3} << QStringList();
    QTest::newRow("position") << 3 << "Position" << QList<int>{4} << QStringList();
}

// The effect groups of the palette (the DALI actions apart): four, titled
// by the category of their tiles; the basic group also holds the tiles of
// the program's own block kinds, each carrying -(rack kind + 1).
void TestPalettesDemo::effectGroupsByCategory()
{
    QFETCH(int, group);
    QFETCH(QString, title);
    QFETCH(QList<int>, categories);
    QFETCH(QStringList, blockTiles);
    view2dtest::EditorPlan plan;
    QVERIFY(plan.setUp());
    QWidget *panel = TrovaPro2Palettes::install(plan.window, plan.editor);
    QVERIFY(panel);
    auto *effects = panel->findChild<QWidgetEffectWindow *>();
    QVERIFY(effects);
    QList<QWidgetEffectList *> groups;
    for (QWidgetEffectList *list : effects->lists())
        if (list->kind() == 0)
            groups.append(list);
    QCOMPARE(groups.size(), 4);
    QWidgetEffectList *list = groups.at(group);
    QCOMPARE(list->title(), title);
    // The palette's whole content, as it scrolls.
    if (auto *area = effects->findChild<QScrollArea *>()) {
        area->widget()->resize(260, area->widget()->sizeHint().height());
        PatchTest::screenshot(area->widget(), QStringLiteral("palettes-effect-groups.png"));
    }
    QSet<int> seen;
    QStringList ids;
    for (QWidgetFoldableListItem *item : list->items()) {
        auto *tile = qobject_cast<QWidgetEffect *>(item);
        QVERIFY(tile);
        std::unique_ptr<QMimeData> data(tile->createMimeData());
        seen.insert(data->data(QStringLiteral("EffectType")).toInt());
        if (data->data(QStringLiteral("EffectID")).toInt() <= 0)
            ids.append(QString::fromLatin1(data->data(QStringLiteral("EffectID"))));
    }
    QCOMPARE(seen, QSet<int>(categories.cbegin(), categories.cend()));
    QCOMPARE(ids, blockTiles);
    // Every effect of the category has its tile.
    if (group > 0)
        QCOMPARE(list->items().size(), effectsOfCategory(effectCatalogue(), categories.first()).size());
}

void TestPalettesDemo::addFromTheTile_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("fixtures");
    QTest::addColumn<int>("gear");
    QTest::newRow("library profile") << 8 << int(QDialogPatch::DmxTab) << 2 << 0;
    QTest::newRow("DALI gear") << 5 << int(QDialogPatch::DaliTab) << 0 << 3;
}

void TestPalettesDemo::addFromTheTile()
{
    // The library tile: the finder, a search, a profile chosen; then the
    // add dialog and the patch dialog. The DALI tile: its dialog and the
    // patch dialog's DALI tab.
    QFETCH(int, type);
    QFETCH(int, tab);
    QFETCH(int, fixtures);
    QFETCH(int, gear);
    ShowTest::TempLibrary library;
    QVERIFY(ShowTest::writeProfileFile(QStringLiteral("Maker/Spot 300.fxl2"), 6));
    view2dtest::EditorPlan plan;
    QWidget *panel = palettesDemoShown(plan);
    QVERIFY(panel);
    auto *tile = panel->findChild<QWidgetFixtureType *>(QStringLiteral("FixtureType%1").arg(type));
    QVERIFY(tile && tile->isVisible());
    const int fixturesBefore = plan.project->getNumberOfFixtures();
    const int gearBefore = plan.project->getDaliFixtures().size();
    const int stepsBefore = undoStack()->count();
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    int patchTab = -1;
    // The profile finder (for the tiles that ask for a profile) once its
    // list has loaded, the add dialog, then the patch dialog.
    using Finder = QtKvlProfileFinderDialog;
    const auto loaded = [](Finder *dialog) { return !dialog->widget()->list()->isLoading(); };
    const auto finder = testsupport::NextModal::watch<Finder>([&](Finder *dialog) {
        QtKvlProfileFinderList *list = dialog->widget()->list();
        QTest::keyClicks(dialog->widget()->searchBox(), QStringLiteral("spot"));
        const QModelIndex brand = list->model()->index(0, 0);
        list->setCurrentIndex(list->model()->index(0, 0, brand));
        PatchTest::screenshot(dialog, QStringLiteral("tile-%1-finder.png").arg(name));
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
    }, loaded);
    const auto add = testsupport::NextModal::watch<QDialogAddLight>([&](QDialogAddLight *dialog) {
        dialog->numberEdit()->setValue(qMax(fixtures, gear));
        PatchTest::screenshot(dialog, QStringLiteral("tile-%1-add.png").arg(name));
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
    });
    const auto patch = testsupport::NextModal::watch<QDialogPatch>([&](QDialogPatch *dialog) {
        patchTab = dialog->tabBar()->currentIndex();
        PatchTest::screenshot(dialog, QStringLiteral("tile-%1-patch.png").arg(name));
        dialog->reject();
    });
    QTest::mouseClick(tile, Qt::LeftButton);
    QVERIFY(add.fired());
    QVERIFY(patch.fired());
    QCOMPARE(patchTab, tab);
    QCOMPARE(plan.project->getNumberOfFixtures(), fixturesBefore + fixtures);
    QCOMPARE(plan.project->getDaliFixtures().size(), gearBefore + gear);
    QCOMPARE(undoStack()->count(), stepsBefore + 1);
    int ofProfile = 0;
    for (CFixture *fixture : *plan.project->getFixtures())
        ofProfile += fixture->getFXLFixture()->getFileKey() == QLatin1String("spot 300") ? 1 : 0;
    QCOMPARE(ofProfile, fixtures);
    undoStack()->undo();
    QCOMPARE(plan.project->getNumberOfFixtures(), fixturesBefore);
    QCOMPARE(plan.project->getDaliFixtures().size(), gearBefore);
}

void TestPalettesDemo::finderClosesQuietly_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("profile chosen") << true;
    QTest::newRow("cancelled after a pick") << false;
}

void TestPalettesDemo::finderClosesQuietly()
{
    // The library tile's finder: a profile picked, the finder closed. Its
    // list, widget and dialog go together and tell none of each other that
    // the selection went with them (the receivers are half destroyed by
    // then).
    QFETCH(bool, accepted);
    ShowTest::TempLibrary library;
    QVERIFY(ShowTest::writeProfileFile(QStringLiteral("Maker/Spot 300.fxl2"), 6));
    view2dtest::EditorPlan plan;
    QWidget *panel = palettesDemoShown(plan);
    QVERIFY(panel);
    auto *tile = panel->findChild<QWidgetFixtureType *>(QStringLiteral("FixtureType8"));
    QVERIFY(tile && tile->isVisible());
    std::unique_ptr<QSignalSpy> listSaid, finderSaid;
    QString picked;
    using Finder = QtKvlProfileFinderDialog;
    const auto loaded = [](Finder *dialog) { return !dialog->widget()->list()->isLoading(); };
    const auto finder = testsupport::NextModal::watch<Finder>([&](Finder *dialog) {
        QtKvlProfileFinderList *list = dialog->widget()->list();
        list->setAnimated(false);
        QTest::keyClicks(dialog->widget()->searchBox(), QStringLiteral("spot"));
        const QModelIndex brand = list->model()->index(0, 0);
        list->expand(brand);
        const QModelIndex profile = list->model()->index(0, 0, brand);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(profile).center());
        picked = dialog->selectedProfile ? dialog->selectedProfile->getFileKey() : QString();
        listSaid = std::make_unique<QSignalSpy>(list, &QtKvlProfileFinderList::patchListSelectionChanged);
        finderSaid = std::make_unique<QSignalSpy>(dialog->widget(), &QtKvlProfileFinderWidget::profileSelectionChanged);
        dialog->buttonBox()->button(accepted ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    }, loaded);
    const auto add = testsupport::NextModal::watch<QDialogAddLight>([](QDialogAddLight *dialog) { dialog->reject(); });
    QTest::mouseClick(tile, Qt::LeftButton);
    QVERIFY(finder.fired());
    QCOMPARE(picked, QStringLiteral("spot 300"));
    QCOMPARE(add.fired(), accepted);
    QVERIFY(listSaid && finderSaid);
    QCOMPARE(listSaid->count(), 0);
    QCOMPARE(finderSaid->count(), 0);
}

QTEST_MAIN(TestPalettesDemo)
#include "tst_palettesdemo.moc"
