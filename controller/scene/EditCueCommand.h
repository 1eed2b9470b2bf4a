#pragma once

#include "KVLTime.h"
#include "QKvlUndoCommand.h"

#include <QColor>
#include <QString>

class CTimeLineCue;

// Renames, moves or recolours a cue. Redo leaves out an empty name, a
// negative time and an invalid colour; undo writes back all three values
// the cue had when the command was made.
class EditCueCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    EditCueCommand(CTimeLineCue *cue, const QString &name, const KVLTime &time, const QColor &color,
                   QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~EditCueCommand() override;

    void redo() override;
    void undo() override;

private:
    CTimeLineCue *m_cue;
    QString m_oldName;
    QString m_newName;
    KVLTime m_oldTime;
    KVLTime m_newTime;
    QColor m_oldColor;
    QColor m_newColor;
};
