#pragma once

// Plan widgets for the tests: plain items of a given box, and the demo
// project's fixtures on a controller canvas through the small plan host.

#include "CTrovaPro2Project.h"
#include "CRelayFixture.h"
#include "KvlUndoStack.h"
#include "QKvlApplication.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "QView2DItem.h"
#include "QView2DItemFixture.h"
#include "QView2DItemFixtureBeam.h"
#include "QView2DPlanHost.h"
#include "QView2DWidgetTrovaPro2.h"
#include "TrovaPro2.h"
#include "TrovaPro2DemoProject.h"

#include <QApplication>
#include <QMouseEvent>
#include <QObject>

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

} // namespace view2dtest
