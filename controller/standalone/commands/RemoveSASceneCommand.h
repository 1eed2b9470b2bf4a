#pragma once

#include "QKvlUndoCommand.h"
#include "CSAConfigScene.h"
#include <QList>

#include <QString>

class CSAConfigScene;
class CSADevicePage;

// Takes scene entries from their page; owns them while applied. Entries
// that jump to them stop jumping, a start entry among them is cleared;
// undo restores both.
class RemoveSASceneCommand : public QKvlUndoCommand
{
public:
    RemoveSASceneCommand(QList<CSAConfigScene *> entries, CSADevicePage *page, QUndoCommand *parent = nullptr,
                         QObject *view = nullptr);
    ~RemoveSASceneCommand() override;

    void redo() override;
    void undo() override;

private:
    CSADevicePage *m_page;
    QList<CSAConfigScene *> m_entries;
    QList<int> m_indexes;
    bool m_applied = false;
    // Entries that jump to a removed one, with their settings before.
    QList<CSAConfigScene *> m_jumpers;
    QList<CSAConfigSceneSettings> m_jumperSettings;
    CSAConfigScene *m_savedStartEntry = nullptr;
};
