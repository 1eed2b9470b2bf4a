/*
 * Moves a timeline from one settings record to another, setting only what differs between them.
 * Redo goes from old to new and undo from new to old through the same apply.
 */
#include "EditTimeLineCommand.h"

#include "QTimerLocker.h"
#include "QtKvlWord.h"
#include "SceneEditRefresh.h"

EditTimeLineCommand::EditTimeLineCommand(CTimeLineArchi *timeLine, const CTimeLineArchi::Params &params,
                                         QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_timeLine(timeLine)
    , m_newParams(params)
{
    // Undo rests on this snapshot, so it must be read before the first redo changes the timeline.
    if (m_timeLine)
        m_timeLine->readParams(m_oldParams);
    setText(QtKvlWord::tr(QStringLiteral("Edit timeline"), 0, -1, false));
}

EditTimeLineCommand::~EditTimeLineCommand() = default;

// Since the records are compared with each other, a field that both hold alike is left alone. If
// only muted differs and the timeline was renamed in the meantime, neither redo nor undo touches
// that name.
void EditTimeLineCommand::apply(const CTimeLineArchi::Params &from, const CTimeLineArchi::Params &to)
{
    if (!m_timeLine)
        return;
    // The records are compared with each other, not with the timeline.
    const CTimeLineParams &a = from.generic;
    const CTimeLineParams &b = to.generic;
    if (a.name != b.name)
        m_timeLine->setName(b.name);
    if (from.scene != to.scene)
        m_timeLine->setScene(to.scene);
    if (a.muted != b.muted)
        SceneEditRefresh::setTimeLineMuted(m_timeLine, b.muted);
    if (a.folded != b.folded)
        m_timeLine->setFolded(b.folded);
    if (a.locked != b.locked)
        SceneEditRefresh::setTimeLineLocked(m_timeLine, b.locked);
    if (from.blending != to.blending)
        m_timeLine->setBlending(to.blending);
    if (a.inputMode != b.inputMode)
        m_timeLine->setInputMode(b.inputMode);
    if (a.device != b.device)
        m_timeLine->setDevice(b.device);
    if (a.config != b.config)
        m_timeLine->setConfig(b.config);
    // Asks for the scene after the possible setScene above, so a moved timeline names its present
    // scene here. Runs even when no field differed.
    SceneEditRefresh::discardOutput(m_timeLine->scene());
}

void EditTimeLineCommand::redo()
{
    QTimerLocker locker(QStringLiteral("EditTimeLineCommand::redo"));
    apply(m_oldParams, m_newParams);
    emit updateView();
    QKvlUndoCommand::redo();
}

void EditTimeLineCommand::undo()
{
    QTimerLocker locker(QStringLiteral("EditTimeLineCommand::undo"));
    apply(m_newParams, m_oldParams);
    emit updateView();
    QKvlUndoCommand::undo();
}
