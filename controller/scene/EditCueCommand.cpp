/*
 * Changes a cue's name, time and colour in place, from values copied when the command is made. The
 * cue is not owned and must outlive the command's use. With a null cue, redo and undo only notify
 * the view and call the base class.
 */
#include "EditCueCommand.h"

#include "CTimeLineCue.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

EditCueCommand::EditCueCommand(CTimeLineCue *cue, const QString &name, const KVLTime &time, const QColor &color,
                               QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_cue(cue)
    , m_newName(name)
    , m_newTime(time)
    , m_newColor(color)
{
    if (m_cue) {
        m_oldName = m_cue->getName();
        m_oldTime = m_cue->getTime();
        m_oldColor = m_cue->getColor();
    }
    setText(QtKvlWord::tr(QStringLiteral("Edit cue"), 0, -1, false));
}

EditCueCommand::~EditCueCommand() = default;

void EditCueCommand::redo()
{
    QTimerLocker locker(QStringLiteral("EditCueCommand::redo"));
    if (m_cue) {
        // Each value is tested by itself, so an empty name with a valid time moves the cue and
        // keeps its name.
        if (!m_newName.isEmpty())
            m_cue->setName(m_newName);
        if (m_newTime.isValid())
            m_cue->setTime(m_newTime);
        if (m_newColor.isValid())
            m_cue->setColor(m_newColor);
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void EditCueCommand::undo()
{
    QTimerLocker locker(QStringLiteral("EditCueCommand::undo"));
    // No tests are needed here, because the old values came from the cue itself.
    if (m_cue) {
        m_cue->setName(m_oldName);
        m_cue->setTime(m_oldTime);
        m_cue->setColor(m_oldColor);
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
