#pragma once

#include "C2DFrameItemSettings.h"
#include "QKvlUndoCommand.h"

#include <QList>

class C2DFrameItem;

// Gives 2D frames new settings records; undo gives them the old ones. A
// displayed name another frame already shows becomes "name (2)", "name (3)"
// and so on, the first one no frame has; the name field keeps the text typed.
class EditFrameItemCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    EditFrameItemCommand(C2DFrameItem *frame, const C2DFrameItemSettings &oldRecord,
                         const C2DFrameItemSettings &newRecord, QUndoCommand *parent = nullptr,
                         QObject *view = nullptr);
    EditFrameItemCommand(const QList<C2DFrameItem *> &frames, const QList<C2DFrameItemSettings> &oldRecords,
                         const QList<C2DFrameItemSettings> &newRecords, QUndoCommand *parent = nullptr,
                         QObject *view = nullptr);

    void redo() override;
    void undo() override;

    const QList<C2DFrameItemSettings> &newRecords() const { return m_newRecords; }

private:
    void apply(const QList<C2DFrameItemSettings> &records);

    QList<C2DFrameItem *> m_frames;
    QList<C2DFrameItemSettings> m_oldRecords;
    QList<C2DFrameItemSettings> m_newRecords;
};
