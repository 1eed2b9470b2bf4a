#pragma once

#include "CTouchControl.h"
#include "QKvlUndoCommand.h"

#include <QList>

class CTouchPage;

// Moves controls to new places, possibly onto another page; undo brings
// each back to its page, index and record.
class MoveTouchControlCommand : public QKvlUndoCommand
{
    Q_OBJECT

public:
    MoveTouchControlCommand(const QList<CTouchControl *> &controls, CTouchPage *targetPage,
                            const QList<CTouchControl::params> &records, QObject *view, QUndoCommand *parent = nullptr);
    MoveTouchControlCommand(CTouchControl *control, CTouchPage *targetPage, const CTouchControl::params &record,
                            QObject *view, QUndoCommand *parent = nullptr);
    ~MoveTouchControlCommand() override;

    void undo() override;
    void redo() override;

private:
    CTouchPage *m_targetPage;
    QList<CTouchPage *> m_sourcePages;
    QList<CTouchControl::params> m_newRecords;
    QList<CTouchControl::params> m_oldRecords;
    QList<CTouchControl *> m_controls;
    QList<int> m_oldIndexes;
};
