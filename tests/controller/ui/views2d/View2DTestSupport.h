#pragma once

// Plan widgets for the tests: plain items of a given box, and the demo
// project's fixtures on a controller canvas through the small plan host.

#include "CTrovaPro2Project.h"
#include "CArea.h"
#include "CBlockRackWithFeature.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTimeLineKeyPoint.h"
#include "TrovaPro2KvlCoreBuilder.h"
#include "CDaliAddr.h"
#include "CDaliFixture.h"
#include "CDaliGroup.h"
#include "QtKvlCore.h"
#include "CRelayFixture.h"
#include "CShow.h"
#include "CTLScenario.h"
#include "KvlUndoStack.h"
#include "QKvlApplication.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "QTrovaPro2ZoneBar.h"
#include "QView2DItem.h"
#include "QView2DItemFixture.h"
#include "QView2DItemFixtureBeam.h"
#include "QFixtureView.h"
#include "QView2DPlanHost.h"
#include "QView2DWidgetTrovaPro2.h"
#include "TrovaPro2.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2PlanEditor.h"

#include <QFile>
#include "QCustomSortFilterProxyModel.h"
#include "QWidgetFixtureList.h"

#include <QItemSelectionModel>
#include <QTreeView>
#include <QTemporaryDir>

#include <QApplication>
#include <QMouseEvent>
#include <QObject>
#include <QEvent>
#include <QList>
#include <QPaintEvent>
#include <QRegion>

// The regions of the paint events a widget gets (install it as the widget's
// event filter). Every paint of a plan canvas composes the plan afresh: on a
// loaded machine a paint slower than a tick makes the canvas show its last
// picture again on the next one (paced repaint), and what is on screen would
// lag the items a test compares it with.
class View2DPaintRecorder : public QObject
{
public:
    QList<QRegion> regions;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            regions.append(static_cast<QPaintEvent *>(event)->region());
            if (auto *canvas = dynamic_cast<QView2DWidgetTrovaPro2 *>(watched))
                canvas->setLastPaintMilliseconds(0);
        }
        return false;
    }
};

namespace view2dtest {

// A plain item of a box w x h at a position.
inline QView2DItem *boxItem(QView2DWidget *widget, const QPoint &at, int w, int h)
{
    auto *item = new QView2DItem(widget);
    item->setSize(w, h);
    item->setPosition(at);
    return item;
}

// A widget with no items; the items made with boxItem are owned by the test.
inline void selectAll(QView2DWidget *widget, const QList<QView2DItem *> &items)
{
    for (QView2DItem *item : items)
        widget->selectionTool().add(item);
}

// Sends a mouse event straight to the widget (QTest's moves go through the
// cursor, which does not move offscreen).
inline void mouse(QWidget *widget, QEvent::Type type, const QPoint &at, Qt::MouseButton button,
                  Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

// A left-button drag from one widget point to another in a few steps.
inline void drag(QWidget *widget, const QPoint &from, const QPoint &to,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier, int steps = 4)
{
    mouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
    for (int i = 1; i <= steps; ++i)
        mouse(widget, QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, Qt::LeftButton, modifiers);
    mouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
}

// The plan editor's shown list (the fixture list's upper view): its rows
// in the list's own order, their objects and their selection. Selecting a
// row goes through the view's selection model, as a click does.
inline QAbstractItemModel *listRows(QFixtureView *editor)
{
    return editor->fixtureList()->listProxy->sourceModel();
}

inline int listRowCount(QFixtureView *editor)
{
    QAbstractItemModel *rows = listRows(editor);
    return rows ? rows->rowCount() : 0;
}

inline QModelIndex listIndex(QFixtureView *editor, int row, int column = 0)
{
    return editor->fixtureList()->listProxy->mapFromSource(listRows(editor)->index(row, column));
}

inline void *listObject(QFixtureView *editor, int row)
{
    return listRows(editor)->index(row, 0).data(Qt::UserRole).value<void *>();
}

inline QString listText(QFixtureView *editor, int row, int column = 1)
{
    return listRows(editor)->index(row, column).data(Qt::DisplayRole).toString();
}

inline bool isListRowSelected(QFixtureView *editor, int row)
{
    return editor->fixtureList()->listView->selectionModel()->isRowSelected(listIndex(editor, row).row(), QModelIndex());
}

inline void selectListRow(QFixtureView *editor, int row)
{
    editor->fixtureList()->listView->selectionModel()->select(
        listIndex(editor, row), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

inline void clearListSelection(QFixtureView *editor)
{
    editor->fixtureList()->listView->selectionModel()->clearSelection();
}

// The demo project on a controller canvas, its engine ticked by hand (the
// tick emits the main window's periodic update, queued to the canvas).
struct DemoPlan
{
    QTrovaPro2MainWindow *window = nullptr;
    CTrovaPro2Project *project = nullptr;
    QView2DWidgetTrovaPro2 *widget = nullptr;
    QView2DPlanHost *host = nullptr;

    bool setUp(int fixtures = 12, bool play = true)
    {
        window = new QTrovaPro2MainWindow;
        TrovaPro2DemoProject::Layout layout;
        layout.fixtures = fixtures;
        project = TrovaPro2DemoProject::create(layout);
        if (!project)
            return false;
        while (!play && !project->getPlayingScenes().isEmpty())
            project->stopScene(project->getPlayingScenes().first());
        window->setLoopEnabled(true);
        QKvlApplication::setMainWindow(window);
        TrovaPro2::setEngineWindow(window);
        TrovaPro2::setEngineProject(project);
        widget = new QView2DWidgetTrovaPro2;
        widget->resize(900, 600);
        host = new QView2DPlanHost(widget, widget);
        host->setRelayTest([](CFixture *fixture) {
            auto *dmx = dynamic_cast<CTrovaPro2DmxFixture *>(fixture);
            return dmx && dmx->isRelay();
        });
        QObject::connect(window, &QTrovaPro2MainWindow::periodicUpdate, host, [this]() { host->periodicUpdate(); },
                         Qt::QueuedConnection);
        host->rebuild(project);
        window->setWindowModified(false);
        return true;
    }

    void tick(int count = 1)
    {
        QTimerLocker lock(QStringLiteral("view2d test tick"));
        for (int i = 0; i < count; ++i)
            TrovaPro2::processTask();
    }

    void tearDown()
    {
        TrovaPro2::setEngineWindow(nullptr);
        TrovaPro2::setEngineProject(nullptr);
        delete widget;
        widget = nullptr;
        host = nullptr;
        QKvlApplication::setMainWindow(nullptr);
        delete window; // releases the project
        window = nullptr;
        project = nullptr;
    }
};

// The demo project in the main window with its plan editor, as the program
// builds it: the editor in the 2D plan place, its list in "Fixture list",
// the demo scene edited.
struct EditorPlan
{
    QTrovaPro2MainWindow *window = nullptr;
    CTrovaPro2Project *project = nullptr;
    QFixtureView *editor = nullptr;
    QTemporaryDir folder;

    // rgbPars: the demo's RGB pars, as many universes as they fill.
    bool setUp(int fixtures = 12, bool rgbPars = false)
    {
        window = new QTrovaPro2MainWindow;
        window->createDocksAndViews();
        TrovaPro2DemoProject::Layout layout;
        layout.fixtures = fixtures;
        layout.rgbPars = rgbPars;
        if (rgbPars)
            layout.universes = qMax(layout.universes, (fixtures + TrovaPro2DemoProject::MaxParsPerUniverse - 1)
                                                          / TrovaPro2DemoProject::MaxParsPerUniverse);
        project = TrovaPro2DemoProject::create(layout);
        if (!project)
            return false;
        while (!project->getPlayingScenes().isEmpty())
            project->stopScene(project->getPlayingScenes().first());
        QKvlApplication::setMainWindow(window);
        TrovaPro2::setEngineWindow(window);
        TrovaPro2::setEngineProject(project);
        window->setQuestionHandler([](const QString &, const QString &) { return 0; });
        window->zoneBar()->setProject(project);
        editor = TrovaPro2PlanEditor::install(window);
        if (!editor)
            return false;
        {
            QTimerLocker lock(QStringLiteral("fixture view test"));
            window->setEditedScene(TrovaPro2DemoProject::demoScene(project));
        }
        window->OnUpdateView();
        clearUndoStack();
        window->setWindowModified(false);
        return true;
    }

    // The project as its file holds it.
    QByteArray saved(const QString &name = QStringLiteral("snapshot.arc2"))
    {
        const QString path = folder.filePath(name);
        if (!project->saveProjectFile(path))
            return QByteArray();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        return file.readAll();
    }

    // A fresh project read from the file writes this.
    QByteArray reloaded(const QString &path)
    {
        auto *copy = new CTrovaPro2Project;
        QByteArray bytes;
        const QString again = folder.filePath(QStringLiteral("reloaded.arc2"));
        if (copy->loadProjectFile(path) && copy->saveProjectFile(again)) {
            QFile file(again);
            if (file.open(QIODevice::ReadOnly))
                bytes = file.readAll();
        }
        delete copy;
        return bytes;
    }

    // A scene of the zone with one block holding the zone's beams at full
    // level, for its own (named: null) or following a new named selection of
    // the zone's beams; listed in the zone and playing.
    CTimeLineBlockArchi *addLevelScene(CArea *zone, bool named)
    {
        QTimerLocker lock(QStringLiteral("fixture view test scene"));
        TrovaPro2KvlCoreBuilder builder;
        auto *scene = static_cast<CTLScenario *>(builder.createSceneArchi(project, zone, 0, true));
        scene->setName(QStringLiteral("Zone levels"));
        project->addSceneToArea(zone, scene, -1);
        scene->insertTimeLine(builder.createTimeLine(scene, QStringLiteral("Levels")), -1);
        CTimeLineArchi *line = scene->timeLine(0);
        auto *block = new CTimeLineBlockArchi(line, 1);
        block->setName(QStringLiteral("Levels"));
        block->setStartTime(KVLTime(0));
        block->setDuration(KVLTime(TrovaPro2DemoProject::LengthTicks));
        block->setContentDuration(KVLTime(TrovaPro2DemoProject::LengthTicks));
        auto *rack = dynamic_cast<CBlockRackWithFeature *>(block->rack());
        if (!rack)
            return nullptr;
        if (named) {
            auto *selection = new CFixtureBeamSelectionsShowArchi(QStringLiteral("Zone beams"));
            selection->setArea(zone);
            selection->append(CFixtureBeamSelections(zone->getBeams()));
            project->insertBeamSelection(selection, -1);
            rack->setSource(selection);
        } else {
            rack->setSelection(CFixtureBeamSelections(zone->getBeams()));
        }
        rack->update();
        if (CTimeLineAutomationArchi *dimmer = rack->genericGroup()->line(2))
            dimmer->insertKeyPoint(CTimeLineKeyPoint(TrovaPro2DemoProject::Level, 0.0f, 0));
        scene->addBlock(line, block);
        scene->setDuration(KVLTime(TrovaPro2DemoProject::LengthTicks));
        project->startScene(scene);
        return block;
    }

    // n DALI gears on bus 1 (addresses 0 to n - 1), placed under the plan,
    // and, when asked, a group "Pair" of the first two.
    QList<CDaliFixture *> addGears(int n, bool group = false)
    {
        auto *builder = dynamic_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder());
        if (!builder) {
            QtKvlCore::instance()->setBuilder(new TrovaPro2KvlCoreBuilder);
            builder = dynamic_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder());
        }
        QList<CDaliFixture *> gears;
        {
            QTimerLocker lock(QStringLiteral("fixture view test gears"));
            CFXLFixture *profile = project->getFixtures()->at(1)->getFXLFixture();
            for (int i = 0; i < n; ++i) {
                CDaliFixture *gear = builder->createDaliFixture(profile);
                const CDaliAddr at{quint16(i), quint8(1)};
                gear->setAddress(&at);
                gear->setIndex(quint32(i + 1));
                gear->setName(QStringLiteral("G%1").arg(i + 1));
                gear->setPosition(QPoint(60 * i + 20, 400));
                project->addDaliFixture(gear);
                gears.append(gear);
            }
            if (group && n >= 2) {
                auto *pair = new CDaliGroup(QStringLiteral("Pair"));
                pair->addMember(gears.at(0));
                pair->addMember(gears.at(1));
                project->addDaliGroup(pair);
            }
        }
        editor->updateView();
        return gears;
    }

    // The canvas items of the fixtures selected, in that order, as clicks
    // would select them.
    void pick(const QList<CFixture *> &fixtures)
    {
        editor->canvas()->clearSelection();
        for (CFixture *fixture : fixtures) {
            for (QView2DItemFixture *item : editor->canvas()->fixtureItems()) {
                if (item->fixture() != fixture)
                    continue;
                for (QView2DItemFixtureBeam *beam : item->beamItems())
                    beam->setSelected(true);
            }
        }
        emit editor->canvas()->selectionChanged();
    }

    // Whether any DMX byte of the fixture is lit after a few engine ticks.
    bool lit(CFixture *fixture)
    {
        {
            QTimerLocker lock(QStringLiteral("fixture view test tick"));
            for (int i = 0; i < 3; ++i)
                TrovaPro2::processTask();
        }
        const int first = int(fixture->getAddress()->getAbsoluteChannel());
        for (int c = 0; c < fixture->getNumberOfChannels(); ++c) {
            const int channel = first + c;
            if (project->getUniverseBuffer(channel / 512)[channel % 512] != 0)
                return true;
        }
        return false;
    }

    // Selects the first n fixtures in the editor's list (Builder tab).
    void selectRows(int n)
    {
        clearListSelection(editor);
        for (int r = 0; r < n && r < listRowCount(editor); ++r)
            selectListRow(editor, r);
    }

    void tearDown()
    {
        clearUndoStack();
        TrovaPro2::setEngineWindow(nullptr);
        TrovaPro2::setEngineProject(nullptr);
        QKvlApplication::setMainWindow(nullptr);
        const bool current = CShow::currentShow() == project;
        delete window; // releases the current project and the editor
        if (!current)
            delete project;
        window = nullptr;
        editor = nullptr;
        project = nullptr;
    }
};

} // namespace view2dtest
