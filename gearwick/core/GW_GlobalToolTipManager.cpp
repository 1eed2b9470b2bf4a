/*
 * Keeps the entered elements in order of entry and shows the last one's text, so leaving it brings
 * back the one before.
 */
#include "GW_GlobalToolTipManager.h"

GW_GlobalToolTipManager::GW_GlobalToolTipManager(GW_ApplicationManager *manager, QObject *parent)
    : QObject(parent), m_manager(manager)
{
}

QString GW_GlobalToolTipManager::toolTip() const
{
    QReadLocker locker(&m_lock);
    return m_entered.isEmpty() ? QString() : m_texts.value(m_entered.constLast());
}

void GW_GlobalToolTipManager::addToolTip(const QString &aElementUID, const QString &aToolTip)
{
    {
        QWriteLocker locker(&m_lock);
        m_entered.removeAll(aElementUID);
        m_texts.insert(aElementUID, aToolTip);
        m_entered.append(aElementUID);
    }
    // Emitted after the lock is released, as a directly connected slot calling toolTip() would
    // otherwise block on it.
    emit toolTipChanged();
}

void GW_GlobalToolTipManager::removeToolTip(const QString &aElementUID)
{
    {
        QWriteLocker locker(&m_lock);
        m_entered.removeAll(aElementUID);
    }
    emit toolTipChanged();
}
