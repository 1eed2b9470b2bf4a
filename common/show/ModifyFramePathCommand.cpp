/*
 * Switches a frame between two pairs of outline and settings, both handed in by the caller and
 * kept as copies. Because the old pair is not read from the frame, the frame may already show the
 * new state when the command is built. The frame is not owned and has to outlive every later redo
 * and undo.
 */
#include "ModifyFramePathCommand.h"

#include "C2DFrameItem.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

ModifyFramePathCommand::ModifyFramePathCommand(C2DFrameItem *frame, const QPainterPath &oldOutline,
                                               const C2DFrameItemSettings &oldSettings,
                                               const QPainterPath &newOutline,
                                               const C2DFrameItemSettings &newSettings, QUndoCommand *parent,
                                               QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_frame(frame)
    , m_oldOutline(oldOutline)
    , m_oldSettings(oldSettings)
    , m_newOutline(newOutline)
    , m_newSettings(newSettings)
{
    setText(QtKvlWord::tr(QStringLiteral("Change Frame path"), 0, -1, false));
}

void ModifyFramePathCommand::redo()
{
    QTimerLocker locker(QStringLiteral("ModifyFramePathCommand::redo "));
    // Outline and settings are set as a pair in both directions, so that undo leaves neither half
    // behind. Without a frame only the signal and the base call remain.
    if (m_frame) {
        m_frame->setOutline(m_newOutline);
        m_frame->setSettings(m_newSettings);
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void ModifyFramePathCommand::undo()
{
    QTimerLocker locker(QStringLiteral("ModifyFramePathCommand::undo "));
    if (m_frame) {
        m_frame->setOutline(m_oldOutline);
        m_frame->setSettings(m_oldSettings);
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
