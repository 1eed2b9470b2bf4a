#include "MoveConfigDeviceCommand.h"

#include "CSAConfig.h"
#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

MoveConfigDeviceCommand::MoveConfigDeviceCommand(CSAConfig *config, QList<int> indexes, int destination,
                                                 QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_config(config)
{
    if (!config)
        return;
    const QList<CSADeviceInterface *> leaders = config->leaderDevices();
    if (leaders.isEmpty())
        return;
    const bool inside = destination >= 0 && destination < leaders.size();
    CSADeviceInterface *target = inside ? leaders.at(destination) : leaders.last();
    int position = 0;
    for (int i = 0; i < config->deviceCount(); ++i) {
        CSADeviceInterface *d = config->deviceAt(i);
        m_oldOrder.append(d);
        if (d == target)
            position = inside ? i : i + 1;
    }
    m_newOrder = m_oldOrder;
    for (int k : qAsConst(indexes)) {
        if (k < 0 || k >= leaders.size())
            continue;
        CSADeviceInterface *d = leaders.at(k);
        m_newOrder.removeAll(d);
        if (k < destination) {
            m_newOrder.insert(qBound(0, position - 1, m_newOrder.size()), d);
        } else {
            m_newOrder.insert(qBound(0, position, m_newOrder.size()), d);
            ++position;
        }
    }
}

void MoveConfigDeviceCommand::order(const QList<CSADeviceInterface *> &from, const QList<CSADeviceInterface *> &to)
{
    if (!m_config)
        return;
    for (int i = from.size() - 1; i >= 0; --i)
        m_config->removeDeviceAt(i);
    for (CSADeviceInterface *d : to)
        m_config->insertDevice(d, -1);
}

void MoveConfigDeviceCommand::redo()
{
    QTimerLocker lock(QStringLiteral("MoveConfigDeviceCommand::redo"));
    order(m_oldOrder, m_newOrder);
    emit updateView();
    QKvlUndoCommand::redo();
}

void MoveConfigDeviceCommand::undo()
{
    QTimerLocker lock(QStringLiteral("MoveConfigDeviceCommand::undo"));
    order(m_newOrder, m_oldOrder);
    emit updateView();
    QKvlUndoCommand::undo();
}
