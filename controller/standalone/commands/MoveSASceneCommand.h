#pragma once

#include "QKvlUndoCommand.h"

#include <QString>

class CSAConfigScene;
class CSADevicePage;

// Moves a scene entry from one page slot to another.
class MoveSASceneCommand : public QKvlUndoCommand
{
public:
    MoveSASceneCommand(CSAConfigScene *entry, CSADevicePage *fromPage, int fromIndex, CSADevicePage *toPage,
                       int toIndex, QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    CSADevicePage *m_fromPage;
    CSADevicePage *m_toPage;
    int m_fromIndex;
    int m_toIndex;
    CSAConfigScene *m_entry;
};
