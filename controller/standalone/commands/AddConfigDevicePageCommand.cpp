/*
 * Inserts a page into a controller through the stand-alone manager and removes the same page
 * object on undo. The index is settled when the command is built, so a redo asks for the same
 * place as the first run.
 */
#include "AddConfigDevicePageCommand.h"

#include "CSAControllerDevice.h"
#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

// A negative index is replaced by the page count of this moment: with 3 pages, -1 is stored as 3.
// Without a controller the negative value is kept as given.
AddConfigDevicePageCommand::AddConfigDevicePageCommand(CSADevicePage *page, CSAControllerDevice *controller,
                                                       int index, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_index(index < 0 && controller ? controller->pageCount() : index),
      m_controller(controller), m_page(page)
{
    setText(QtKvlWord::tr(QStringLiteral("Add page")));
}

void AddConfigDevicePageCommand::redo()
{
    QTimerLocker lock(QStringLiteral("AddConfigDevicePageCommand::redo"));
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance())
        m->insertPageIntoDevice(m_controller, m_page, m_index);
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddConfigDevicePageCommand::undo()
{
    QTimerLocker lock(QStringLiteral("AddConfigDevicePageCommand::undo"));
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance())
        m->removePageFromDevice(m_controller, m_page);
    emit updateView();
    QKvlUndoCommand::undo();
}
