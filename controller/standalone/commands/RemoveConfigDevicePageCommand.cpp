/*
 * Takes a page out of its controller through the stand-alone manager and returns the same page
 * object on undo. The controller and the page's index are captured on construction, before redo
 * changes the page list. Entries still playing are stopped first, while the page is attached.
 */
#include "RemoveConfigDevicePageCommand.h"

#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

RemoveConfigDevicePageCommand::RemoveConfigDevicePageCommand(CSADevicePage *page, QUndoCommand *parent,
                                                             QObject *view)
    : QKvlUndoCommand(view, parent), m_index(-1), m_controller(page ? page->device() : nullptr), m_page(page)
{
    setText(QtKvlWord::tr(QStringLiteral("Remove page")));
    // A null page or one without a controller leaves the index at -1.
    if (m_controller)
        m_index = m_controller->indexOfPage(page);
}

void RemoveConfigDevicePageCommand::redo()
{
    QTimerLocker lock(QStringLiteral("RemoveConfigDevicePageCommand::redo"));
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance()) {
        // Its entries playing in the simulation stop at the next tick, no
        // entry following.
        for (int i = 0; m_page && i < m_page->sceneCount(); ++i) {
            // Entries that are not playing are passed over, so the manager is asked to stop just
            // those that need it.
            if (m_page->sceneAt(i)->isPlaying())
                m->removePlayingScene(m_page->sceneAt(i), true);
        }
        m->removePageFromDevice(m_controller, m_page);
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void RemoveConfigDevicePageCommand::undo()
{
    QTimerLocker lock(QStringLiteral("RemoveConfigDevicePageCommand::undo"));
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance())
        m->insertPageIntoDevice(m_controller, m_page, m_index);
    emit updateView();
    QKvlUndoCommand::undo();
}
