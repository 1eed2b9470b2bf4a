#include "TrovaPro2TouchDesigner.h"

#include "CSADeviceInterface.h"
#include "CSATouchDevice.h"
#include "QTrovaPro2MainWindow.h"
#include "QTrovaPro2TouchPageWidget.h"
#include "QWidgetPropertiesTouchDesigner.h"
#include "QWidgetPropertiesView.h"
#include "QtKvlCustomTabWidget.h"
#include "QtKvlDeviceView.h"
#include "QtTouchDesignerView.h"

#include <QPointer>
#include <QSignalBlocker>

void TrovaPro2TouchDesigner::install(QTrovaPro2MainWindow *window)
{
    if (!window)
        return;
    QPointer<QtTouchDesignerView> designer(qobject_cast<QtTouchDesignerView *>(window->touchDesignerView()));
    if (!designer)
        return;

    if (auto *devices = qobject_cast<QtKvlDeviceView *>(window->deviceView())) {
        // What the device view already tells the other views stays; the
        // designer shows the last selected device as the properties do.
        auto shown = devices->showSelectedDevices;
        devices->showSelectedDevices = [shown, designer](const QList<CSADeviceInterface *> &list) {
            if (shown)
                shown(list);
            if (designer)
                designer->showSelectedDevice(list.isEmpty() ? nullptr : list.last());
        };
        auto cleared = devices->clearTouchSelection;
        devices->clearTouchSelection = [cleared, designer] {
            if (cleared)
                cleared();
            if (!designer)
                return;
            QTrovaPro2TouchPageWidget *canvas = designer->pageWidget();
            const QSignalBlocker blocker(canvas);
            canvas->clearSelection();
            canvas->updateSelection();
        };
    }

    if (auto *properties = qobject_cast<QWidgetPropertiesView *>(window->propertiesView())) {
        properties->touchDesignerSetup = [designer](QWidgetPropertiesTouchDesigner *panel) {
            QPointer<QWidgetPropertiesTouchDesigner> guarded(panel);
            // The designer answers only for the device it designs.
            auto designs = [designer, guarded] {
                return designer && guarded && designer->touchDevice()
                       && designer->touchDevice() == guarded->touchDevice();
            };
            QWidgetPropertiesTouchDesigner::DesignerHooks hooks;
            hooks.isLivePreview = [designer] { return designer && designer->isLivePreview(); };
            hooks.currentPageIndex = [designer, designs] {
                return designs() ? designer->pageTabWidget()->currentIndex() : -1;
            };
            hooks.placeAutoNavigation = [designer, designs](int type, int position) {
                if (!designs())
                    return false;
                return designer->placeAutoNavigationButtons(designer, type, position, {}, nullptr);
            };
            hooks.view = designer;
            panel->setDesignerHooks(hooks);
        };
    }
}
