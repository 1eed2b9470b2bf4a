/*
 * Sets a channel's fade and dimmer flags as one undoable step. The constructor snapshots the
 * current flags beside the new ones, and redo and undo pass one pair or the other through apply,
 * then signal the view and finish in the base class.
 */
#include "ChangeChannelParamCommand.h"

#include "CChannel.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

ChangeChannelParamCommand::ChangeChannelParamCommand(CChannel *channel, const QPair<bool, bool> &flags,
                                                     QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , channel(channel)
{
    if (channel) {
        oldFade = channel->isFade();
        oldDimmer = channel->isDimmer();
        newFade = flags.first;
        newDimmer = flags.second;
    }
    setText(QtKvlWord::tr(QStringLiteral("Change channel params")));
}

ChangeChannelParamCommand::~ChangeChannelParamCommand() = default;

// Both flags are written even when just one differs, since each pair was captured whole.
void ChangeChannelParamCommand::apply(bool fade, bool dimmer)
{
    if (!channel)
        return;
    channel->setFade(fade);
    channel->setDimmer(dimmer);
}

void ChangeChannelParamCommand::redo()
{
    QTimerLocker locker(QStringLiteral("ChangeChannelParamCommand::redo "));
    apply(newFade, newDimmer);
    emit updateView();
    QKvlUndoCommand::redo();
}

void ChangeChannelParamCommand::undo()
{
    QTimerLocker locker(QStringLiteral("ChangeChannelParamCommand::undo "));
    apply(oldFade, oldDimmer);
    emit updateView();
    QKvlUndoCommand::undo();
}
