#include "QWidgetPropertiesDock.h"

#include "CArea.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "QDockWidgetCustom.h"
#include "QFixtureView.h"
#include "QKvlStyle.h"
#include "QSceneView.h"
#include "QTabWidgetStandAlone.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlDeviceView.h"
#include "QtKvlStandAlonePageView.h"
#include "QView2DItem.h"
#include "QView2DWidgetTrovaPro2.h"
#include "QWidgetPropertiesView.h"
#include "PropertiesShowLookup.h"
#include "sPropertiesSelection.h"
#include "QtTimeLineArchiWidget.h"
#include "CRackForSceneWithTimeline.h"
#include "QtTimeLineManagerArchi.h"
#include "QtTimeLineTimeControl.h"
#include "QtTimeLineViewArchi.h"

#include <QPointer>

QWidgetPropertiesView *QWidgetPropertiesDock::install(QTrovaPro2MainWindow *window)
{
    if (!window || !window->hasDocksAndViews())
        return nullptr;
    // Made in its place, which it would otherwise be moved to.
    QWidget *place = window->placeOf(QTrovaPro2MainWindow::PropertiesView);
    auto *view = new QWidgetPropertiesView(window, place ? place : window);
    window->setView(QTrovaPro2MainWindow::PropertiesView, view);
    window->setPropertiesHost(view);
    // Wide enough for the editors of the tabs and every control of the
    // block tool bar (a saved layout may differ).
    if (QDockWidget *dock = window->dock(QTrovaPro2MainWindow::PropertiesDock))
        window->resizeDocks({dock}, {int(QKvlStyle::scaledValue(500))}, Qt::Horizontal);
    QObject::connect(view, &QWidgetPropertiesView::shownChanged, window,
                     &QTrovaPro2MainWindow::propertiesShownChanged);
    // The window's tick refresh raises the dock's own periodic update.
    QObject::connect(window, &QTrovaPro2MainWindow::periodicUpdate, view, &QWidgetPropertiesView::periodicUpdate);
    QObject::connect(window, &QTrovaPro2MainWindow::updateView, view, &QWidgetPropertiesView::OnUpdateView);
    QObject::connect(window, &QTrovaPro2MainWindow::projectReplaced, view, [window] { window->clearSelection(); });

    // The plan shows and clears its own selections through the window; it
    // previews the mapping effects of the block the dock shows.
    if (auto *plan = qobject_cast<QFixtureView *>(window->fixtureView())) {
        QPointer<QWidgetPropertiesView> shown(view);
        plan->setPreviewBlocks([shown]() -> QList<CTimeLineBlockArchi *> {
            if (!shown || shown->selectionKind() != sPropertiesSelection::Block)
                return {};
            CTimeLineBlockArchi *block = shown->selection().block;
            if (!PropertiesShowLookup::containsBlock(block))
                return {};
            return {block};
        });
        // The plan's brush and rectangle paint the shown paint block.
        QObject::connect(plan->canvas(), &QView2DWidget::presetChangedWithPenTools, view,
                         &QWidgetPropertiesView::onPresetChangedWithPenTools);
        QObject::connect(plan->canvas(), &QView2DWidget::selectionChanged, view,
                         &QWidgetPropertiesView::onPresetChangedWithRectTools);
        QObject::connect(plan->canvas(), &QView2DWidget::selectionRefocus, view,
                         &QWidgetPropertiesView::onPresetChangedWithRectTools);
    }

    // The scene list.
    if (auto *scenes = qobject_cast<QSceneView *>(window->sceneView())) {
        QObject::connect(scenes, &QSceneView::selectionChanged, view, [window, scenes] {
            if (!scenes->selectedScenes().isEmpty())
                window->showScenes(scenes->selectedScenes());
            // The list of a zone without scenes tells an empty selection at
            // each refresh: it empties the dock only when the dock shows
            // scenes, not the zone, fixture or block being edited.
            else if (window->selectionType() == sPropertiesSelection::Scenes)
                window->clearSelection();
        });
    }

    // The timeline editor: the last selected block, else the selected
    // timeline.
    if (auto *editor = qobject_cast<QtTimeLineArchiWidget *>(window->timeLineWidget())) {
        QPointer<QTrovaPro2MainWindow> host(window);
        QtTimeLineManager *manager = editor->manager();
        manager->setSelectionHandler([host, manager] {
            if (!host)
                return;
            const QList<CTimeLineBlock *> &blocks = manager->selectedBlocks();
            if (!blocks.isEmpty()) {
                host->showBlock(dynamic_cast<CTimeLineBlockArchi *>(blocks.last()));
                return;
            }
            const QList<CTimeLine *> &timeLines = manager->selectedTimeLines();
            if (!timeLines.isEmpty())
                host->showTimeLine(dynamic_cast<CTimeLineArchi *>(timeLines.last()));
            else if (host->selectionType() == 5 || host->selectionType() == 6)
                host->clearSelection();
        });
        QObject::connect(editor, &QObject::destroyed, [manager] { manager->setSelectionHandler({}); });
        // A cue flag pressed on the time bar: the cue, in the scene's order.
        QtTimeLineViewArchi *timeView = editor->view();
        QObject::connect(timeView, &QtTimeLineGenericView::cueSelected, view, [window, timeView, manager] {
            const CRackForSceneWithTimeline *rack = manager->targetRack();
            const int index = timeView->timeControl() ? timeView->timeControl()->currentCue() : -1;
            if (rack && index >= 0 && index < rack->cues().size())
                window->showCue(rack->cues().at(index));
        });
    }

    // The zone row: the zone chosen.
    QObject::connect(window, &QTrovaPro2MainWindow::currentAreaChanged, view, [window](CArea *area) {
        if (area)
            window->showArea(area);
    });
    return view;
}

void QWidgetPropertiesDock::connectStandAloneViews(QTrovaPro2MainWindow *window)
{
    if (!window)
        return;
    QPointer<QWidgetPropertiesView> shown(qobject_cast<QWidgetPropertiesView *>(window->propertiesView()));
    if (!shown)
        return;
    if (auto *devices = qobject_cast<QtKvlDeviceView *>(window->deviceView())) {
        devices->showDeviceProperties = [shown](CSADeviceInterface *device) {
            if (shown)
                shown->showDevice(device);
        };
    }
    if (auto *pages = qobject_cast<QtKvlStandAlonePageView *>(window->standAlonePageView())) {
        QTabWidgetStandAlone *tabs = pages->pageTabs();
        tabs->showPageProperties = [shown](CSADevicePage *page) {
            if (shown)
                shown->showConfigPage(page);
        };
        tabs->showSceneEntryProperties = [shown](CSAConfigScene *entry) {
            if (shown)
                shown->showConfigScene(entry);
        };
    }
}
