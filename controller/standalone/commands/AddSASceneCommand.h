#pragma once

#include "QKvlUndoCommand.h"
#include <QList>

#include <QString>

class CSAConfigScene;
class CSADevicePage;

// Puts scene entries on a page from an index; owns them while undone. An
// entry of another zone is refused by the page and stays out.
class AddSASceneCommand : public QKvlUndoCommand
{
public:
    // Index -1 appends.
    AddSASceneCommand(QList<CSAConfigScene *> entries, CSADevicePage *page, int index, QUndoCommand *parent = nullptr,
                      QObject *view = nullptr);
    AddSASceneCommand(CSAConfigScene *entry, CSADevicePage *page, int index, QUndoCommand *parent = nullptr,
                      QObject *view = nullptr);
    ~AddSASceneCommand() override;

    void redo() override;
    void undo() override;

private:
    CSADevicePage *m_page;
    QList<CSAConfigScene *> m_entries;
    int m_index;
    bool m_applied = false;
};
