#pragma once

#include "QKvlUndoCommand.h"

#include <QPair>

class CChannel;

// Changes the fade and dimmer flags of one patched channel.
class ChangeChannelParamCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    // flags: the new fade flag, then the new dimmer flag. A null channel
    // changes nothing (the command still signals and marks the project).
    ChangeChannelParamCommand(CChannel *channel, const QPair<bool, bool> &flags, QUndoCommand *parent = nullptr,
                              QObject *view = nullptr);
    ~ChangeChannelParamCommand() override;

    void redo() override;
    void undo() override;

private:
    void apply(bool fade, bool dimmer);

    CChannel *channel;
    bool oldFade = false;
    bool oldDimmer = false;
    bool newFade = false;
    bool newDimmer = false;
};
