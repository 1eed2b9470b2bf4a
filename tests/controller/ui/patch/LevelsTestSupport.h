#pragma once

// The levels windows' tests: the demo project in the main window as the
// program shows it, with the Tools entries "DMX Levels" and "Led Pixel
// Levels" installed.

#include "../views2d/View2DTestSupport.h"

#include "TrovaPro2LevelsMonitor.h"

#include <QAction>
#include <QSize>
#include <QString>
#include <QtTest>

namespace LevelsTest {

// The window shown at that size; the entry of that object name, null when
// the set-up failed.
inline QAction *showDemo(view2dtest::EditorPlan &plan, const QString &entryName, const QSize &size)
{
    CShow::maxUniverse = 100;
    if (!plan.setUp())
        return nullptr;
    TrovaPro2LevelsMonitor::install(plan.window);
    plan.window->resize(size);
    plan.window->show();
    if (!QTest::qWaitForWindowExposed(plan.window))
        return nullptr;
    return plan.window->findChild<QAction *>(entryName);
}

} // namespace LevelsTest
