#include "MoveSAAreaItemCommand.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"

MoveSAAreaItemCommand::MoveSAAreaItemCommand(int deviceIndex, int from, int to, QUndoCommand *parent,
                                             QObject *view)
    : QKvlUndoCommand(view, parent)
{
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    CSAConfig *config = manager ? manager->currentConfig() : nullptr;
    auto *device = dynamic_cast<CSAControllerDevice *>(config ? config->deviceAt(deviceIndex) : nullptr);
    if (!device)
        return;
    // A follower shows (and moves) its leader's pages.
    if (auto *leader = dynamic_cast<CSAControllerDevice *>(device->leaderDevice()))
        device = leader;
    const int count = device->pageCount();
    if (from < 0 || from >= count || to < 0 || to > count)
        return;
    m_device = device;
    for (int i = 0; i < count; ++i)
        m_oldOrder << device->pageAt(i);
    m_newOrder = m_oldOrder;
    CSADevicePage *moved = m_oldOrder.at(from);
    m_newOrder.removeAll(moved);
    const int at = from < to ? to - 1 : to;
    m_newOrder.insert(std::min(std::max(at, 0), int(m_newOrder.size())), moved);
}

void MoveSAAreaItemCommand::apply(const QList<CSADevicePage *> &removed, const QList<CSADevicePage *> &added)
{
    QTimerLocker lock(QStringLiteral("MoveSAAreaItemCommand::apply"));
    if (!m_device)
        return;
    for (CSADevicePage *page : removed)
        m_device->removePage(page);
    for (CSADevicePage *page : added)
        m_device->insertPage(page, -1);
}

void MoveSAAreaItemCommand::redo()
{
    apply(m_oldOrder, m_newOrder);
    emit updateView();
    QKvlUndoCommand::redo();
}

void MoveSAAreaItemCommand::undo()
{
    apply(m_newOrder, m_oldOrder);
    emit updateView();
    QKvlUndoCommand::undo();
}
