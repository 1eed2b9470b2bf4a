#include "TrovaPro2TouchDesigner.h"

#include "CSADeviceInterface.h"
#include "CSATouchDevice.h"
#include "KvlUndoStack.h"
#include "QKvlUndoCommand.h"
#include "QTrovaPro2MainWindow.h"
#include "QTrovaPro2TouchPageWidget.h"
#include "QWidgetPropertiesTouchDesigner.h"
#include "QWidgetPropertiesView.h"
#include "QtKvlCustomTabWidget.h"
#include "QtKvlDeviceView.h"
#include "QtTouchDesignerView.h"

#include <QPointer>
#include <QSignalBlocker>
#include <QUndoStack>

namespace {

// The command and all its children refresh the view: whichever of them
// undoes the device's setting last, the view reads it after.
void connectStep(const QUndoCommand *command, QObject *view)
{
    if (!command || !view)
        return;
    if (auto *own = dynamic_cast<const QKvlUndoCommand *>(command))
        connectUpdateView(const_cast<QKvlUndoCommand *>(own), view);
    for (int i = 0; i < command->childCount(); ++i)
        connectStep(command->child(i), view);
}

} // namespace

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
        auto shown = devices->showSelectedDevices.function();
        devices->showSelectedDevices = [shown, designer](const QList<CSADeviceInterface *> &list) {
            if (shown)
                shown(list);
            if (designer)
                designer->showSelectedDevice(list.isEmpty() ? nullptr : list.last());
        };
        auto cleared = devices->clearTouchSelection.function();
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
            hooks.placeAutoNavigation = [designer, designs, guarded](int type, int position) {
                if (!designs())
                    return false;
                const int before = undoStack()->index();
                if (!designer->placeAutoNavigationButtons(designer, type, position, {}, nullptr))
                    return false;
                // The step refreshes the designer; its undo and redo must
                // show the panel the device's setting again too.
                if (undoStack()->index() != before)
                    connectStep(lastUndoCommand(), guarded);
                return true;
            };
            hooks.view = designer;
            panel->setDesignerHooks(hooks);
        };
    }
}
