#pragma once

// The fader view's faders as a user moves them: a fader's handle dragged,
// and the fader of an address of the universe shown (the board scrolled to
// it when it is out of view); a DMX step sequence made from the scene list
// and shown with them.

#include "CBlockRackWithSteps.h"
#include "CSceneArchi.h"
#include "QFader.h"
#include "QFaderBoardWidget.h"
#include "QFaderView.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QPaintStepPanel.h"
#include "QSceneView.h"
#include "QSliderCustom.h"
#include "QWidgetPropertiesView.h"

#include <QAction>
#include <QActionGroup>
#include <QScrollBar>
#include <QTabBar>
#include <QToolBar>
#include <QtTest>

namespace faderviewtest {

// The handle dragged to the value, as the mouse gives it.
inline void dragFader(QFader *fader, int value)
{
    fader->slider()->setSliderDown(true);
    fader->slider()->setSliderPosition(value / 2);
    fader->slider()->setSliderPosition(value);
    fader->slider()->setSliderDown(false);
}

inline QFader *faderOf(QFaderView *view, int address)
{
    QFaderBoardWidget *board = view->board();
    if (!board->faderAt(address - 1))
        board->scrollBar()->setValue(address - 1);
    return board->faderAt(address - 1);
}

// A DMX step sequence from the scene list's plus button with one step
// added in its Steps list (the properties dock's tab), shown in the fader
// view with every fader of universe 1; null when a step did not come.
inline CSceneArchi *addStepSequence(QSceneView *scenes, QWidgetPropertiesView *dock, QFaderView *faders)
{
    scenes->kindCombo()->setCurrentIndex(1);
    QTest::mouseClick(scenes->plusButton(), Qt::LeftButton);
    CSceneArchi *scene = scenes->currentScene();
    if (!scene || scene->kind() != 3 || !faders->isVisible())
        return nullptr;
    QTabBar *tabs = dock->tabBar();
    int steps = -1;
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == QLatin1String("Steps list"))
            steps = i;
    }
    if (steps < 0)
        return nullptr;
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(steps).center());
    QPaintStepPanel *panel = dock->stepsPanel();
    QAction *add = panel->actions()->actions().value(0);
    auto *bar = panel->findChild<QToolBar *>();
    if (!add || !bar || !bar->widgetForAction(add))
        return nullptr;
    QTest::mouseClick(bar->widgetForAction(add), Qt::LeftButton);
    auto *rack = dynamic_cast<CBlockRackWithSteps *>(scene->recordedDmxRack());
    if (!rack || rack->stepCount() != 1)
        return nullptr;
    QTest::mouseClick(faders->allFadersSwitch(), Qt::LeftButton);
    return faders->faderMode() == 0 ? scene : nullptr;
}

} // namespace faderviewtest
