#pragma once

// The demo project in the main window with the plan and timeline editors
// installed as the program installs them, the window shown, the engine
// ticked by hand.

#include "CTLScenario.h"
#include "CTrovaPro2Project.h"
#include "KvlUndoStack.h"
#include "QKvlApplication.h"
#include "QTimerLocker.h"
#include "QSceneView.h"
#include "QSceneViews.h"
#include "QTrovaPro2MainWindow.h"
#include "QTrovaPro2ZoneBar.h"
#include "QtTimeLine.h"
#include "QtTimeLineArchiWidget.h"
#include "QtTimeLineBlock.h"
#include "QtTimeLineList.h"
#include "QtTimeLineManagerArchi.h"
#include "QtTimeLineViewArchi.h"
#include "TrovaPro2.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2KvlCoreBuilder.h"
#include "QtKvlCore.h"
#include "TrovaPro2PlanEditor.h"
#include "TrovaPro2TimelineEditor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

#include <cmath>

struct TimelineWindow
{
    QTrovaPro2MainWindow *window = nullptr;
    CTrovaPro2Project *project = nullptr;
    CTLScenario *scene = nullptr;
    QtTimeLineArchiWidget *editor = nullptr;
    QSceneView *sceneView = nullptr;

    bool setUp()
    {
        // The program's builders, as main() registers them (the scene list
        // makes its scenes through them).
        if (!dynamic_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder()))
            QtKvlCore::instance()->setBuilder(new TrovaPro2KvlCoreBuilder);
        window = new QTrovaPro2MainWindow;
        window->createDocksAndViews();
        project = TrovaPro2DemoProject::create();
        if (!project)
            return false;
        scene = TrovaPro2DemoProject::demoScene(project);
        QKvlApplication::setMainWindow(window);
        TrovaPro2::setEngineWindow(window);
        TrovaPro2::setEngineProject(project);
        window->setQuestionHandler([](const QString &, const QString &) { return 0; });
        window->zoneBar()->setProject(project);
        if (!TrovaPro2PlanEditor::install(window))
            return false;
        editor = TrovaPro2TimelineEditor::install(window);
        if (!editor)
            return false;
        sceneView = QSceneViews::install(window);
        if (!sceneView)
            return false;
        window->resize(1400, 1000);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return false;
        // The program's demo run loops; the window then shows the project.
        window->setLoopEnabled(true);
        window->OnUpdateView();
        clearUndoStack();
        window->setWindowModified(false);
        return true;
    }

    void tearDown()
    {
        TrovaPro2::setEngineWindow(nullptr);
        TrovaPro2::setEngineProject(nullptr);
        QKvlApplication::setMainWindow(nullptr);
        clearUndoStack();
        delete window; // releases the project
        window = nullptr;
        project = nullptr;
        editor = nullptr;
        sceneView = nullptr;
    }

    void tick(int count = 1)
    {
        QTimerLocker lock(QStringLiteral("timeline window test tick"));
        for (int i = 0; i < count; ++i)
            TrovaPro2::processTask();
    }

    bool isPlaying() const
    {
        QTimerLocker lock(QStringLiteral("timeline window test"));
        return project->getPlayingScenes().contains(scene);
    }

    void stopAll()
    {
        QTimerLocker lock(QStringLiteral("timeline window test"));
        project->StopAllScenes();
    }

    // View point of a time on a timeline, dy below the row's top.
    QPoint at(int line, int msecs, double dy) const
    {
        QtTimeLine *row = editor->view()->list()->rowOf(scene->timeLine(line));
        return QPoint(int(std::lround(editor->manager()->metric(1)
                                      + editor->manager()->timeToPosition(KVLTime(0, 0, msecs), true))),
                      int(row->rect().top() + dy));
    }

    // A left-button drag on the editor's view, the keys held throughout;
    // the moves carry the button.
    void drag(const QPoint &from, const QPoint &to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *view = editor->view();
        auto move = [view, modifiers](const QPoint &p, Qt::MouseButtons buttons) {
            QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(view->mapToGlobal(p)), Qt::NoButton, buttons,
                          modifiers);
            QApplication::sendEvent(view, &e);
        };
        move(from, Qt::NoButton);
        QTest::mousePress(view, Qt::LeftButton, modifiers, from);
        for (int i = 1; i <= 4; ++i)
            move(from + (to - from) * i / 4, Qt::LeftButton);
        QTest::mouseRelease(view, Qt::LeftButton, modifiers, to);
    }
};
