#pragma once

#include "QKvlUndoCommand.h"

#include <QVector>

class CDaliAction;

// Replaces the preset parameters of a DALI action, which makes its
// commands again from them. Holds value copies only.
class EditDaliPresetCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    EditDaliPresetCommand(CDaliAction *action, const QVector<qint32> &newParameters,
                          QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    CDaliAction *m_action;
    QVector<qint32> m_oldParameters;
    QVector<qint32> m_newParameters;
};
