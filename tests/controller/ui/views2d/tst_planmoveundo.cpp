// Moves on the plan as the user makes them: a fixture, a frame and a mapping
// dragged with the mouse, the drag undone and redone from the Edit menu.
// After each step the canvas item sits where its model object is (a click
// on that place finds it), the properties panel shows the object's position
// and the visualizer is told the fixtures' positions.

#include "View2DTestSupport.h"

#include "C2DFrameItem.h"
#include "CFixtureAddr.h"
#include "CFixtureBeam.h"
#include "CMappingItem.h"
#include "CShowWithScene.h"
#include "KvlUndoStack.h"
#include "NextModal.h"
#include "QDialogPatch.h"
#include "QTrovaPro2ProgramHost.h"
#include "QView2DItemFrame.h"
#include "QView2DItemMapping.h"
#include "QWidgetProperties.h"
#include "QWidgetPropertiesDock.h"
#include "QWidgetPropertiesView.h"
#include "TestScreenshots.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QLineEdit>
#include <QTabBar>
#include <QToolBar>
#include <QUndoStack>
#include <QtTest>

using view2dtest::drag;

namespace {

// What the program would publish to the visualizer: the fixtures' plan
// positions at each publication.
class PositionsHost : public QTrovaPro2ProgramHost
{
public:
    void publishFixturePositions() override
    {
        QHash<CFixture *, QPoint> positions;
        if (CShow *show = CShow::currentShow()) {
            for (CFixture *fixture : show->getFixtures()->toList())
                positions.insert(fixture, fixture->getPosition());
        }
        published.append(positions);
    }
    // A project opened from a file is the controller's own kind.
    CShowArchi *createProject() override { return new CTrovaPro2Project; }
    QList<QHash<CFixture *, QPoint>> published;
};

} // namespace

class tst_PlanMoveUndo : public QObject
{
    Q_OBJECT

    view2dtest::EditorPlan plan;
    PositionsHost *host = nullptr;

    QPoint onScreen(const QPointF &planPoint) const
    {
        return plan.editor->canvas()->viewTransform().map(planPoint).toPoint();
    }
    void clickTab(int tab)
    {
        QTest::mouseClick(plan.editor->tabBar(), Qt::LeftButton, Qt::NoModifier,
                          plan.editor->tabBar()->tabRect(tab).center());
    }
    QAction *tool(int bar, const QString &text) const
    {
        for (QAction *action : plan.editor->toolBar(bar)->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }
    // A rectangle drawn by mouse with the rectangle tool of a tab's tool
    // bar, right of the fixtures.
    bool drawRectangle(int tab, int bar, const QString &toolText)
    {
        clickTab(tab);
        QAction *rectangle = tool(bar, toolText);
        if (!rectangle)
            return false;
        rectangle->trigger();
        QView2DWidget *canvas = plan.editor->canvas();
        const QRect all = canvas->itemsBoundingRect({1, 2}, false);
        const QPoint from = onScreen(QPointF(all.right() + 30, all.top()));
        drag(canvas, from, from + QPoint(140, 90));
        return true;
    }
    // The position field of the properties panel ("Position X" / "X").
    QString shownX() const
    {
        QWidgetPropertiesView *view = qobject_cast<QWidgetPropertiesView *>(plan.window->propertiesView());
        if (!view || !view->currentPanel())
            return QString();
        for (QLineEdit *edit : view->currentPanel()->findChildren<QLineEdit *>())
            if (edit->objectName() == QLatin1String("PositionX"))
                return edit->text();
        return QStringLiteral("<no field>");
    }

    // A mapping drawn by mouse (a rectangle, or the shape of another tool of
    // the Mappings bar), saved, its ANGLE in the file replaced by the given
    // text, and the file opened again: its item on the plan's Mappings tab.
    void openTurnedMapping(const QString &angle, const QString &turned, QView2DItemMapping *&item,
                           const QString &toolText = QStringLiteral("Add Rectangle mapping"))
    {
        QView2DWidget *canvas = plan.editor->canvas();
        QVERIFY(drawRectangle(QFixtureView::MappingsTab, 3, toolText));
        QTRY_COMPARE(canvas->mappingItems().size(), 1);
        const QString saved = plan.folder.filePath(QStringLiteral("mapping.arc2"));
        QVERIFY(plan.project->saveProjectFile(saved));

        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray text = file.readAll();
        file.close();
        const QRegularExpression mappingAngle(QStringLiteral("(<MAPPING [^>]* ANGLE=\")0(\")"));
        QVERIFY(mappingAngle.match(QString::fromUtf8(text)).hasMatch());
        text = QString::fromUtf8(text).replace(mappingAngle, QStringLiteral("\\1") + angle + QStringLiteral("\\2")).toUtf8();
        QFile out(turned);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(text), qint64(text.size()));
        out.close();

        QVERIFY(plan.window->openFile(turned, false));
        plan.project = dynamic_cast<CTrovaPro2Project *>(plan.window->project());
        QVERIFY(plan.project);
        clickTab(QFixtureView::BuilderTab);
        clickTab(QFixtureView::MappingsTab);
        QTRY_COMPARE(canvas->mappingItems().size(), 1);
        item = canvas->mappingItems().first();
    }
    // The four corners of a mapping's item as the plan shows them.
    static QPolygonF shownCorners(QView2DItemMapping *item)
    {
        QPolygonF c = item->shape().toFillPolygon();
        c.resize(4);
        return c;
    }

private slots:
    void init()
    {
        QVERIFY(plan.setUp(6));
        host = new PositionsHost;
        plan.window->setProgramHost(host);
        QWidgetPropertiesDock::install(plan.window);
        plan.window->resize(1280, 900);
        plan.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(plan.window));
        plan.editor->canvas()->fitToView();
    }
    void cleanup() { plan.tearDown(); }

    // Frames drawn one after the other get names of their own; a name
    // freed by an undo is given again.
    void newFramesGetUniqueNames()
    {
        QView2DWidget *canvas = plan.editor->canvas();
        clickTab(QFixtureView::CanvasTab);
        QAction *rectangle = tool(1, QStringLiteral("Add Rectangle frame"));
        QVERIFY(rectangle);
        const QRect all = canvas->itemsBoundingRect({1, 2}, false);
        auto draw = [&](int row) {
            rectangle->trigger();
            const QPoint from = onScreen(QPointF(all.right() + 30, all.top() + 120 * row));
            drag(canvas, from, from + QPoint(100, 60));
        };
        auto names = [this] {
            QStringList list;
            for (C2DFrameItem *frame : plan.project->getFrames())
                list << frame->name() + QLatin1Char('/') + frame->displayedName();
            return list;
        };
        draw(0);
        draw(1);
        QCOMPARE(names(), (QStringList{QStringLiteral("Rectangle#1/Rectangle#1"), QStringLiteral("Rectangle#2/Rectangle#2")}));
        plan.window->undoAction()->trigger();
        draw(2);
        QCOMPARE(names(), (QStringList{QStringLiteral("Rectangle#1/Rectangle#1"), QStringLiteral("Rectangle#2/Rectangle#2")}));
        draw(3);
        QCOMPARE(names().last(), QStringLiteral("Rectangle#3/Rectangle#3"));
    }

    // Duplicates lit up ("Light up selected fixtures") and undone: no beam
    // of theirs stays in the lit list, and the panel shows them no more.
    void undoneDuplicatesLeaveNothingLit()
    {
        QAction *light = tool(0, QStringLiteral("Light up selected fixtures"));
        QVERIFY(light);
        if (light->isChecked())
            light->trigger();
        const QList<CFixture *> originals = plan.project->getFixtures()->toList();
        plan.pick(originals.mid(0, 2));
        light->trigger();
        QVERIFY(light->isChecked());
        QAction *duplicate = plan.editor->listAction(QFixtureView::BuilderTab, 0);
        QVERIFY(duplicate);
        duplicate->trigger();
        QCOMPARE(plan.project->getNumberOfFixtures(), originals.size() + 2);
        QList<CFixture *> copies = plan.project->getFixtures()->toList();
        for (CFixture *original : originals)
            copies.removeAll(original);
        plan.pick(copies);
        QSet<CFixtureBeam *> copyBeams;
        for (CFixture *copy : copies)
            for (CFixtureBeam *beam : copy->getBeams())
                copyBeams.insert(beam);
        auto litCopies = [&] {
            int n = 0;
            for (CFixtureBeam *beam : plan.project->getFixturesForcedOn())
                n += copyBeams.contains(beam) ? 1 : 0;
            return n;
        };
        QVERIFY(litCopies() > 0);
        plan.window->undoAction()->trigger();
        QCOMPARE(plan.project->getNumberOfFixtures(), originals.size());
        QCOMPARE(litCopies(), 0);
        auto *view = qobject_cast<QWidgetPropertiesView *>(plan.window->propertiesView());
        QVERIFY(view);
        QVERIFY(!view->currentPanel() || !view->currentPanel()->findChild<QLineEdit *>(QStringLiteral("PositionX")));
        light->trigger();
    }

    // A locked mapping stays where it is and keeps its size under the
    // mouse, also in the project opened again; with the lock undone it
    // moves, and undo brings it back.
    void lockedMappingStaysPut()
    {
        QView2DWidget *canvas = plan.editor->canvas();
        QVERIFY(drawRectangle(QFixtureView::MappingsTab, 3, QStringLiteral("Add Rectangle mapping")));
        QTRY_COMPARE(canvas->mappingItems().size(), 1);
        CMappingItem *mapping = canvas->mappingItems().first()->mapping();
        const QPoint grip = onScreen(canvas->mappingItems().first()->shape().boundingRect().center());
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, grip);
        QVERIFY(canvas->mappingItems().first()->isSelected());
        QAction *lock = plan.editor->listAction(QFixtureView::MappingsTab, 1);
        QVERIFY(lock);
        QCOMPARE(lock->text(), QStringLiteral("Lock/unlock"));
        lock->trigger();
        QVERIFY(mapping->isLocked());

        // Dragged by its middle, then by its lower right corner: nothing
        // moves, no step is recorded.
        auto triesToMoveAndResize = [&](CMappingItem *target, bool expectMoved) {
            QView2DItemMapping *item = canvas->mappingItems().first();
            QCOMPARE(item->mapping(), target);
            const QPoint position = target->getPosition();
            const QSize size = item->boundingRect().size().toSize();
            const int steps = undoStack()->count();
            const QPoint middle = onScreen(item->shape().boundingRect().center());
            QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, middle);
            QVERIFY(item->isSelected());
            drag(canvas, middle, middle + QPoint(120, 80));
            QCOMPARE(target->getPosition() != position, expectMoved);
            QCOMPARE(item->position(), target->getPosition());
            QCOMPARE(undoStack()->count(), steps + (expectMoved ? 1 : 0));
            if (expectMoved)
                return;
            const QPoint corner = onScreen(item->shape().boundingRect().bottomRight());
            drag(canvas, corner, corner + QPoint(60, 40));
            QCOMPARE(item->boundingRect().size().toSize(), size);
            QCOMPARE(target->getPosition(), position);
            QCOMPARE(undoStack()->count(), steps);
        };
        triesToMoveAndResize(mapping, false);

        // The project opened again: still locked, still put.
        const QString path = plan.folder.filePath(QStringLiteral("locked-mapping.arc2"));
        QVERIFY(plan.project->saveProjectFile(path));
        QVERIFY(plan.window->openFile(path, false));
        plan.project = dynamic_cast<CTrovaPro2Project *>(plan.window->project());
        QVERIFY(plan.project);
        clickTab(QFixtureView::BuilderTab);
        clickTab(QFixtureView::MappingsTab);
        QTRY_COMPARE(canvas->mappingItems().size(), 1);
        CMappingItem *reopened = canvas->mappingItems().first()->mapping();
        QVERIFY(reopened->isLocked());
        triesToMoveAndResize(reopened, false);

        // Unlocked from the same action: it moves; undo puts it back.
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier,
                          onScreen(canvas->mappingItems().first()->shape().boundingRect().center()));
        plan.editor->listAction(QFixtureView::MappingsTab, 1)->trigger();
        QVERIFY(!reopened->isLocked());
        const QPoint before = reopened->getPosition();
        triesToMoveAndResize(reopened, true);
        plan.window->undoAction()->trigger();
        QCOMPARE(reopened->getPosition(), before);
        QCOMPARE(canvas->mappingItems().first()->position(), before);
    }

    // A frame or a mapping resized by a corner handle: the new size is one
    // undo step, kept when the canvas is built again, and undo and redo
    // give back each size, whether the corner held is the top-left one (the
    // position stays) or not.
    void cornerResizeUndoRedo_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("corner"); // 0 top-left, 2 bottom-right: the one dragged
        QTest::newRow("frame, bottom-right") << QStringLiteral("frame") << 2;
        QTest::newRow("frame, top-left") << QStringLiteral("frame") << 0;
        QTest::newRow("mapping, bottom-right") << QStringLiteral("mapping") << 2;
        QTest::newRow("mapping, top-left") << QStringLiteral("mapping") << 0;
    }

    void cornerResizeUndoRedo()
    {
        QFETCH(QString, kind);
        QFETCH(int, corner);
        QView2DWidget *canvas = plan.editor->canvas();
        const bool frame = kind == QLatin1String("frame");
        const int tab = frame ? QFixtureView::CanvasTab : QFixtureView::MappingsTab;
        if (frame) {
            QVERIFY(drawRectangle(tab, 1, QStringLiteral("Add Rectangle frame")));
            QTRY_COMPARE(canvas->frameItems().size(), 1);
            tool(1, QStringLiteral("Selection"))->trigger();
        } else {
            QVERIFY(drawRectangle(tab, 3, QStringLiteral("Add Rectangle mapping")));
            QTRY_COMPARE(canvas->mappingItems().size(), 1);
        }
        // The model's size and position, and the item's, as the canvas has
        // them now.
        auto modelSize = [&]() -> QSize {
            return frame ? plan.project->getFrames().first()->size()
                         : canvas->mappingItems().first()->mapping()->getSize();
        };
        auto modelPosition = [&]() -> QPoint {
            return frame ? plan.project->getFrames().first()->position().toPoint()
                         : canvas->mappingItems().first()->mapping()->getPosition();
        };
        auto itemSize = [&]() -> QSize {
            return frame ? canvas->frameItems().first()->boxSize() : canvas->mappingItems().first()->boxSize();
        };
        auto itemCorner = [&](int k) -> QPoint {
            if (frame) {
                QView2DItemFrame *item = canvas->frameItems().first();
                const QRectF box = item->outlinePath(true).boundingRect();
                return onScreen(item->frameTransform().map(k == 0 ? box.topLeft() : box.bottomRight()));
            }
            QView2DItemMapping *item = canvas->mappingItems().first();
            const QRectF box(item->position(), item->boxSize());
            return onScreen(k == 0 ? box.topLeft() : box.bottomRight());
        };
        const QSize before = modelSize();
        const QPoint beforeAt = modelPosition();
        QCOMPARE(itemSize(), before);
        QView2DItem *item = frame ? static_cast<QView2DItem *>(canvas->frameItems().first())
                                  : static_cast<QView2DItem *>(canvas->mappingItems().first());
        const QPoint middle = onScreen(item->shape().boundingRect().center());
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, middle);
        QVERIFY(item->isSelected());
        const int steps = undoStack()->count();

        const QPoint grip = itemCorner(corner);
        const QPoint pull = corner == 0 ? QPoint(-60, -40) : QPoint(60, 40);
        drag(canvas, grip, grip + pull);
        const QSize after = itemSize();
        QVERIFY2(after.width() > before.width() && after.height() > before.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(after.width()).arg(after.height())));
        QCOMPARE(undoStack()->count(), steps + 1);
        QCOMPARE(modelSize(), after);
        const QPoint afterAt = modelPosition();
        QCOMPARE(afterAt == beforeAt, corner != 0);

        // Built again from the show: the size stays.
        clickTab(QFixtureView::BuilderTab);
        clickTab(tab);
        QCOMPARE(itemSize(), after);

        plan.window->undoAction()->trigger();
        QCOMPARE(modelSize(), before);
        QCOMPARE(modelPosition(), beforeAt);
        QCOMPARE(itemSize(), before);
        plan.window->redoAction()->trigger();
        QCOMPARE(modelSize(), after);
        QCOMPARE(modelPosition(), afterAt);
        QCOMPARE(itemSize(), after);
    }

    // A custom outline drawn point by point, then one of its points dragged
    // outward: undo gives back the outline and its size as drawn, redo the
    // dragged ones.
    void outlinePointDragUndoRedo()
    {
        QView2DWidget *canvas = plan.editor->canvas();
        clickTab(QFixtureView::CanvasTab);
        tool(1, QStringLiteral("Add Polygon frame"))->trigger();
        const QRect all = canvas->itemsBoundingRect({1, 2}, false);
        const QPoint first = onScreen(QPointF(all.right() + 30, all.top()));
        for (const QPoint &at : {first, first + QPoint(160, 0), first + QPoint(80, 80), first + QPoint(2, 2)})
            QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
        QTRY_COMPARE(canvas->frameItems().size(), 1);
        tool(1, QStringLiteral("Selection"))->trigger();
        C2DFrameItem *frame = plan.project->getFrames().first();
        auto shown = [&]() { return canvas->frameItems().first()->outlinePath(true).boundingRect().toRect(); };
        const QSize before = frame->size();
        const QRect beforeShown = shown();
        QCOMPARE(beforeShown.size(), before);
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, first + QPoint(80, 20));
        QVERIFY(canvas->frameItems().first()->isSelected());
        const int steps = undoStack()->count();

        drag(canvas, first + QPoint(80, 80), first + QPoint(80, 140));
        QCOMPARE(undoStack()->count(), steps + 1);
        const QSize after = frame->size();
        QVERIFY2(after.height() > before.height(), qPrintable(QString::number(after.height())));
        QCOMPARE(shown().size(), after);

        plan.window->undoAction()->trigger();
        QCOMPARE(frame->size(), before);
        QCOMPARE(shown(), beforeShown);
        plan.window->redoAction()->trigger();
        QCOMPARE(frame->size(), after);
        QCOMPARE(shown().size(), after);
    }

    void patchDialogKeepsTheLightUp_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("OK") << int(QDialogButtonBox::Ok);
        QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel);
    }

    // "Light up selected fixtures" on two fixtures, then the patch dialog
    // opened from the Tools entry and closed by its button: the two are lit
    // again on the output as before, without a new click on them.
    void patchDialogKeepsTheLightUp()
    {
        QFETCH(int, button);
        QAction *light = tool(0, QStringLiteral("Light up selected fixtures"));
        QVERIFY(light);
        if (!light->isChecked())
            light->trigger();
        QVERIFY(light->isChecked());
        const QList<CFixture *> picked = plan.project->getFixtures()->toList().mid(0, 2);
        QCOMPARE(picked.size(), 2);
        plan.pick(picked);
        auto litOutput = [this, &picked] {
            QTimerLocker lock(QStringLiteral("plan light-up test tick"));
            TrovaPro2::processTask();
            TrovaPro2::processTask();
            int lit = 0;
            for (CFixture *fixture : picked) {
                const CFixtureAddr *address = fixture->getAddress();
                const quint8 *buffer = plan.project->getUniverseBuffer(address->getUniverse() - 1);
                bool any = false;
                for (int c = 0; buffer && c < fixture->getNumberOfChannels(); ++c)
                    any = any || buffer[address->getAddress() - 1 + c] != 0;
                lit += any ? 1 : 0;
            }
            return lit;
        };
        auto forcedOn = [this, &picked] {
            int n = 0;
            for (CFixture *fixture : picked)
                for (CFixtureBeam *beam : fixture->getBeams())
                    n += plan.project->getFixturesForcedOn().contains(beam) ? 1 : 0;
            return n;
        };
        const int beams = picked.at(0)->getBeams().size() + picked.at(1)->getBeams().size();
        QCOMPARE(forcedOn(), beams);
        QCOMPARE(litOutput(), 2);

        bool closed = false;
        testsupport::NextModal::answer<QDialogPatch>([&](QDialogPatch *dialog) {
            QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::StandardButton(button)), Qt::LeftButton);
            closed = true;
        });
        auto *patch = plan.window->findChild<QAction *>(QStringLiteral("PatchAction"));
        QVERIFY(patch);
        patch->trigger();
        QVERIFY(closed);
        QCOMPARE(forcedOn(), beams);
        QCOMPARE(litOutput(), 2);
        light->trigger();
        QCOMPARE(forcedOn(), 0);
    }

    void dragUndoRedo_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fixture") << QStringLiteral("fixture");
        QTest::newRow("frame") << QStringLiteral("frame");
        QTest::newRow("mapping") << QStringLiteral("mapping");
    }

    void dragUndoRedo()
    {
        QFETCH(QString, kind);
        QView2DWidget *canvas = plan.editor->canvas();
        QView2DItem *item = nullptr;
        std::function<QPoint()> modelPosition;
        if (kind == QLatin1String("fixture")) {
            auto *fixtureItem = canvas->fixtureItems().first();
            CFixture *fixture = fixtureItem->fixture();
            item = fixtureItem;
            modelPosition = [fixture] { return fixture->getPosition(); };
        } else if (kind == QLatin1String("frame")) {
            QVERIFY(drawRectangle(QFixtureView::CanvasTab, 1, QStringLiteral("Add Rectangle frame")));
            QTRY_COMPARE(canvas->frameItems().size(), 1);
            QAction *selection = tool(1, QStringLiteral("Selection"));
            QVERIFY(selection);
            selection->trigger();
            QView2DItemFrame *frameItem = canvas->frameItems().first();
            C2DFrameItem *frame = frameItem->frame();
            item = frameItem;
            modelPosition = [frame] { return frame->position().toPoint(); };
        } else {
            QVERIFY(drawRectangle(QFixtureView::MappingsTab, 3, QStringLiteral("Add Rectangle mapping")));
            QTRY_COMPARE(canvas->mappingItems().size(), 1);
            QView2DItemMapping *mappingItem = canvas->mappingItems().first();
            CMappingItem *mapping = mappingItem->mapping();
            item = mappingItem;
            modelPosition = [mapping] { return mapping->getPosition(); };
        }
        QVERIFY(item);
        const int steps = undoStack()->count();
        const QPoint before = modelPosition();
        QCOMPARE(item->position(), before);

        // Clicked (selected, shown in the panel), then dragged.
        const QPoint grip = onScreen(item->shape().boundingRect().center());
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, grip);
        QVERIFY(item->isSelected());
        drag(canvas, grip, grip + QPoint(120, 80));
        QCOMPARE(undoStack()->count(), steps + 1);
        const QPoint after = modelPosition();
        QVERIFY(after != before);
        QCOMPARE(item->position(), after);
        QCOMPARE(shownX(), QString::number(after.x()));
        if (kind == QLatin1String("fixture")) {
            auto *fixture = static_cast<QView2DItemFixture *>(item)->fixture();
            QVERIFY(!host->published.isEmpty());
            QCOMPARE(host->published.last().value(fixture), after);
        }

        // Undone: the item is back where its object is, and a click there
        // finds it.
        const int publications = host->published.size();
        plan.window->undoAction()->trigger();
        QCOMPARE(modelPosition(), before);
        QCOMPARE(item->position(), before);
        QCOMPARE(shownX(), QString::number(before.x()));
        if (kind == QLatin1String("fixture")) {
            auto *fixture = static_cast<QView2DItemFixture *>(item)->fixture();
            QCOMPARE(host->published.size(), publications + 1);
            QCOMPARE(host->published.last().value(fixture), before);
        }
        // Clicked on its place: it is the one selected.
        canvas->clearSelection();
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, grip);
        QVERIFY(item->isSelected());

        // Redone.
        plan.window->redoAction()->trigger();
        QCOMPARE(modelPosition(), after);
        QCOMPARE(item->position(), after);
        QCOMPARE(shownX(), QString::number(after.x()));
        if (kind == QLatin1String("fixture")) {
            auto *fixture = static_cast<QView2DItemFixture *>(item)->fixture();
            QCOMPARE(host->published.last().value(fixture), after);
        }
        canvas->clearSelection();
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, grip + QPoint(120, 80));
        QVERIFY(item->isSelected());

        // The drag was its own step: one undo takes only it back, the
        // object stays.
        plan.window->undoAction()->trigger();
        QCOMPARE(undoStack()->count(), steps + 1);
        QCOMPARE(undoStack()->index(), steps);
        if (kind == QLatin1String("mapping"))
            QCOMPARE(canvas->mappingItems().size(), 1);
        if (kind == QLatin1String("frame"))
            QCOMPARE(canvas->frameItems().size(), 1);
    }

    // A mapping turned in its project file (as older projects and other
    // tools store it): the plan draws it turned, where its light goes, and
    // a drag undone leaves the file as it was opened, angle included.
    void turnedMappingFromFile_data()
    {
        QTest::addColumn<QString>("angle");
        QTest::addColumn<double>("opened");
        QTest::newRow("not turned") << QStringLiteral("0") << 0.0;
        QTest::newRow("quarter turn") << QStringLiteral("90") << 90.0;
        QTest::newRow("fraction of a degree") << QStringLiteral("90.5") << 90.5;
        QTest::newRow("backwards") << QStringLiteral("-90") << -90.0;
        QTest::newRow("two whole turns") << QStringLiteral("720") << 720.0;
        QTest::newRow("too large") << QStringLiteral("1e308") << 0.0;
        QTest::newRow("too small") << QStringLiteral("-1e308") << 0.0;
        QTest::newRow("not a number") << QStringLiteral("nan") << 0.0;
        QTest::newRow("infinite") << QStringLiteral("inf") << 0.0;
    }

    void turnedMappingFromFile()
    {
        QFETCH(QString, angle);
        QFETCH(double, opened);
        QView2DWidget *canvas = plan.editor->canvas();
        const QString turned = plan.folder.filePath(QStringLiteral("turned.arc2"));
        QView2DItemMapping *item = nullptr;
        openTurnedMapping(angle, turned, item);
        if (QTest::currentTestFailed())
            return;
        CMappingItem *mapping = item->mapping();
        QCOMPARE(double(mapping->getAngle()), opened);
        canvas->fitToView();

        // Where the light goes: the mapping's outline as the project maps
        // it onto beams. Two places, each inside the mapping either turned
        // or not: the plan fills the one the light covers.
        const QPainterPath light = mapping->getTransformedPath();
        const QPointF centre = light.boundingRect().center();
        const double reach = 0.4 * mapping->getSize().width();
        QVERIFY(reach > 0.5 * mapping->getSize().height() + 4);
        const QPointF alongHeight = centre + QPointF(0, reach);
        const QPointF alongWidth = centre + QPointF(reach, 0);
        QVERIFY(light.contains(alongHeight) != light.contains(alongWidth));
        canvas->update();
        const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb fill = shown.pixel(onScreen(centre));
        // Most of the pixels round a place have the mapping's colour (the
        // grid's dots show through it).
        auto filled = [&](const QPointF &planPoint) {
            const QPoint at = onScreen(planPoint);
            int like = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const QRgb p = shown.pixel(at + QPoint(dx, dy));
                    like += qAbs(qRed(p) - qRed(fill)) + qAbs(qGreen(p) - qGreen(fill))
                                    + qAbs(qBlue(p) - qBlue(fill))
                                < 24;
                }
            return like > 12;
        };
        QCOMPARE(filled(alongHeight), light.contains(alongHeight));
        QCOMPARE(filled(alongWidth), light.contains(alongWidth));
        // A click where the light goes finds it.
        const QPointF inside = light.contains(alongHeight) ? alongHeight : alongWidth;
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, onScreen(inside));
        QVERIFY(item->isSelected());
        // The selection's frame follows the mapping: what selecting changed
        // on the plan lies round the turned outline, within the frame's
        // margin and its corner dots.
        canvas->update();
        const QImage chosen = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(chosen.size(), shown.size());
        QVERIFY(testsupport::TestScreenshots::keep(
            chosen, QStringLiteral("turned-mapping-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')))));
        const QRect near = canvas->viewTransform().mapRect(light.boundingRect()).toAlignedRect().adjusted(-8, -8, 8, 8);
        int changedNear = 0;
        int changedBeyond = 0;
        for (int y = 0; y < chosen.height(); ++y)
            for (int x = 0; x < chosen.width(); ++x)
                if (chosen.pixel(x, y) != shown.pixel(x, y))
                    ++(near.contains(x, y) ? changedNear : changedBeyond);
        QVERIFY(changedNear > 0);
        QCOMPARE(changedBeyond, 0);

        // Dragged, the drag undone, saved: the file holds what was opened.
        const QPoint grip = onScreen(centre);
        drag(canvas, grip, grip + QPoint(90, 60));
        QVERIFY(mapping->getPosition() != QPoint());
        plan.window->undoAction()->trigger();

        // Its far corner dot pulled outward (away from the opposite corner)
        // makes it larger and leaves the opposite corner where it was.
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, onScreen(inside));
        QVERIFY(item->isSelected());
        const QPolygonF before = shownCorners(item);
        int far = 0;
        for (int k = 1; k < 4; ++k)
            if (before.at(k).x() + before.at(k).y() > before.at(far).x() + before.at(far).y())
                far = k;
        const QPointF anchor = before.at((far + 2) % 4);
        const QPointF outward = (before.at(far) - anchor) / QLineF(anchor, before.at(far)).length();
        const QPoint dot = onScreen(before.at(far));
        drag(canvas, dot, dot + (outward * 40).toPoint());
        const QPolygonF after = shownCorners(item);
        QVERIFY2(QLineF(after.at((far + 2) % 4), anchor).length() < 3,
                 qPrintable(QStringLiteral("the opposite corner moved from (%1, %2) to (%3, %4)")
                                .arg(anchor.x()).arg(anchor.y())
                                .arg(after.at((far + 2) % 4).x()).arg(after.at((far + 2) % 4).y())));
        QVERIFY(QLineF(anchor, after.at(far)).length() > QLineF(anchor, before.at(far)).length() + 10);
        plan.window->undoAction()->trigger();
        QCOMPARE(shownCorners(item), before);

        const QString again = plan.folder.filePath(QStringLiteral("again.arc2"));
        QVERIFY(plan.project->saveProjectFile(again));
        auto mappingElement = [](const QString &path) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                return QString();
            const QRegularExpression element(QStringLiteral("<MAPPING [^>]*>"));
            return element.match(QString::fromUtf8(f.readAll())).captured(0);
        };
        QVERIFY(!mappingElement(turned).isEmpty());
        // An angle the project cannot hold opens, and is saved, unturned.
        const QString asOpened = mappingElement(turned).replace(QStringLiteral("ANGLE=\"") + angle,
                                                                QStringLiteral("ANGLE=\"") + QString::number(opened));
        QCOMPARE(mappingElement(again), asOpened);
    }


    // A circle turned in its project file: the plan draws its disc where
    // its light goes (the bounds of the disc on the screen are those of the
    // outline the project lights), not where the turned box's corners
    // would put it; so it stays after a corner dot is dragged, and after
    // the undo of that drag.
    void turnedCircleDrawnWhereItsLightGoes_data()
    {
        QTest::addColumn<QString>("angle");
        for (const char *angle : {"0", "30", "45", "-60", "90", "180", "359.9", "-720"})
            QTest::newRow(angle) << QString::fromLatin1(angle);
    }
    void turnedCircleDrawnWhereItsLightGoes()
    {
        QFETCH(QString, angle);
        QView2DWidget *canvas = plan.editor->canvas();
        QView2DItemMapping *item = nullptr;
        openTurnedMapping(angle, plan.folder.filePath(QStringLiteral("turned.arc2")), item,
                          QStringLiteral("Add Circle mapping"));
        if (QTest::currentTestFailed())
            return;
        CMappingItem *mapping = item->mapping();
        QCOMPARE(mapping->getKind(), 1);
        canvas->fitToView();
        // The disc's colour in the middle of the drawn item, and every
        // pixel of that colour: the disc as the plan shows it, beside the
        // bounds of the outline the project lights.
        auto drawnWhereLit = [&](const char *step) {
            canvas->fitToView();
            canvas->update();
            const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRgb fill = shown.pixel(onScreen(item->shape().boundingRect().center()));
            QRect disc;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    const QRgb p = shown.pixel(x, y);
                    if (qAbs(qRed(p) - qRed(fill)) + qAbs(qGreen(p) - qGreen(fill)) + qAbs(qBlue(p) - qBlue(fill)) < 24)
                        disc |= QRect(x, y, 1, 1);
                }
            const QRect light =
                canvas->viewTransform().mapRect(mapping->getTransformedPath().boundingRect()).toAlignedRect();
            const bool large = light.width() > 40 && light.height() > 40;
            const bool near = qAbs(disc.left() - light.left()) <= 3 && qAbs(disc.top() - light.top()) <= 3
                              && qAbs(disc.right() - light.right()) <= 3 && qAbs(disc.bottom() - light.bottom()) <= 3;
            if (!large || !near)
                qWarning("%s: drawn at %d, %d to %d, %d; lit at %d, %d to %d, %d", step, disc.left(), disc.top(),
                         disc.right(), disc.bottom(), light.left(), light.top(), light.right(), light.bottom());
            return large && near;
        };
        QVERIFY(drawnWhereLit("opened"));

        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier,
                          onScreen(item->shape().boundingRect().center()));
        QVERIFY(item->isSelected());
        const QPolygonF before = shownCorners(item);
        int far = 0;
        for (int k = 1; k < 4; ++k)
            if (before.at(k).x() + before.at(k).y() > before.at(far).x() + before.at(far).y())
                far = k;
        const QPointF anchor = before.at((far + 2) % 4);
        const QPointF outward = (before.at(far) - anchor) / QLineF(anchor, before.at(far)).length();
        const QPoint dot = onScreen(before.at(far));
        const QSize size = mapping->getSize();
        drag(canvas, dot, dot + (outward * 40).toPoint());
        QVERIFY(mapping->getSize() != size);
        QVERIFY(drawnWhereLit("corner dragged"));
        plan.window->undoAction()->trigger();
        QCOMPARE(mapping->getSize(), size);
        QVERIFY(drawnWhereLit("drag undone"));
    }

    // A corner dot dragged slowly, one small mouse step after the other as
    // a hand moves, outward or past the opposite corner: the opposite corner
    // stays where it was on the plan and the light follows the item.
    void turnedCornerSlowDrag_data()
    {
        QTest::addColumn<QString>("angle");
        QTest::addColumn<int>("corner");
        QTest::addColumn<double>("reach");
        for (const char *angle : {"0", "30", "90.5", "-90", "180", "720"})
            for (int corner = 0; corner < 4; ++corner) {
                QTest::addRow("%s, corner %d, outward", angle, corner) << QString::fromLatin1(angle) << corner << 60.0;
                QTest::addRow("%s, corner %d, past the opposite one", angle, corner)
                    << QString::fromLatin1(angle) << corner << -1.4;
            }
    }
    void turnedCornerSlowDrag()
    {
        QFETCH(QString, angle);
        QFETCH(int, corner);
        QFETCH(double, reach);
        QView2DWidget *canvas = plan.editor->canvas();
        QView2DItemMapping *item = nullptr;
        openTurnedMapping(angle, plan.folder.filePath(QStringLiteral("turned.arc2")), item);
        if (QTest::currentTestFailed())
            return;
        CMappingItem *mapping = item->mapping();
        canvas->fitToView();
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier,
                          onScreen(mapping->getTransformedPath().boundingRect().center()));
        QVERIFY(item->isSelected());

        const QPolygonF before = shownCorners(item);
        const QPointF anchor = before.at((corner + 2) % 4);
        const QLineF diagonal(anchor, before.at(corner));
        // Outward by a length, or past the opposite corner by a share of
        // the diagonal.
        const QPointF unit = (before.at(corner) - anchor) / diagonal.length();
        const QPointF by = reach > 0 ? unit * reach : unit * (reach * diagonal.length());
        const QPoint dot = onScreen(before.at(corner));
        const QPoint to = onScreen(before.at(corner) + by);
        drag(canvas, dot, to, Qt::NoModifier, qMax(qAbs(to.x() - dot.x()), qAbs(to.y() - dot.y())));

        const QPolygonF after = shownCorners(item);
        const QPointF stayed = after.at((corner + 2) % 4);
        QVERIFY2(QLineF(stayed, anchor).length() < 2,
                 qPrintable(QStringLiteral("the opposite corner moved from (%1, %2) to (%3, %4)")
                                .arg(anchor.x()).arg(anchor.y()).arg(stayed.x()).arg(stayed.y())));
        const double grown = QLineF(anchor, after.at(corner)).length();
        if (reach > 0)
            QVERIFY(grown > diagonal.length() + 0.5 * reach);
        else
            QCOMPARE(mapping->getSize(), QSize(50, 50));
        // The light goes where the plan shows the mapping.
        QPolygonF light = mapping->getTransformedPath().toFillPolygon();
        light.resize(4);
        for (int k = 0; k < 4; ++k)
            QVERIFY2(QLineF(light.at(k), after.at(k)).length() < 1.5, qPrintable(QString::number(k)));

        plan.window->undoAction()->trigger();
        QCOMPARE(shownCorners(item), before);
        plan.window->redoAction()->trigger();
        QCOMPARE(shownCorners(item), after);
    }
};

QTEST_MAIN(tst_PlanMoveUndo)
#include "tst_planmoveundo.moc"
