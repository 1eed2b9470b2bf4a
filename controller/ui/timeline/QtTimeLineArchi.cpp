/*
 * Keeps a timeline row's title and tint in line with its model and turns its lock and mute
 * switches into undoable edits. A refresh runs the base row's update first, then adds name and
 * type colour. Each toggle changes a copy of the timeline's parameters, pushes it as a command and
 * refreshes the row.
 */
#include "QtTimeLineArchi.h"

#include "CTimeLineArchi.h"
#include "EditTimeLineCommand.h"
#include "KvlUndoStack.h"
#include "QtTimeLineBlockArchi.h"
#include "QtTimeLineManager.h"

QtTimeLineArchi::QtTimeLineArchi(QtTimeLineManager *manager, CTimeLineArchi *timeLine, QtTimeLineList *owner)
    : QtTimeLine(manager, timeLine, owner)
{
    QtTimeLineArchi::updateFromModel();
}

bool QtTimeLineArchi::updateFromModel()
{
    const bool dirty = QtTimeLine::updateFromModel();
    if (!m_timeLine)
        return dirty;
    m_title = m_timeLine->getName();
    QColor bg = QtTimeLineBlockArchi::typeColor(m_timeLine->getType());
    bg.setAlphaF(0.2);
    // Compared after the alpha is set, since the stored colour carries it too.
    if (bg != m_background)
        m_dirty = true;
    m_background = bg;
    return m_dirty;
}

void QtTimeLineArchi::toggleLock()
{
    if (!m_timeLine)
        return;
    CTimeLineArchi::Params params;
    m_timeLine->readParams(params);
    params.generic.locked = !params.generic.locked;
    pushUndoCommand(new EditTimeLineCommand(m_timeLine, params, nullptr, m_manager->targetWidget()));
    updateFromModel();
}

void QtTimeLineArchi::toggleMute()
{
    if (!m_timeLine)
        return;
    CTimeLineArchi::Params params;
    m_timeLine->readParams(params);
    params.generic.muted = !params.generic.muted;
    pushUndoCommand(new EditTimeLineCommand(m_timeLine, params, nullptr, m_manager->targetWidget()));
    updateFromModel();
}
