#pragma once

#include <QList>
#include <QPoint>
#include <QSize>

#include "QKvlUndoCommand.h"

class CMappingItem;

// Records a move, resize or rotation of mapping items on the 2D plan. Built
// after the plan has changed the items: it takes the values from before the
// change and captures the items' current ones as the values after it. The
// show refits each item's beams after every change.
class ChangeMapping2DPosCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    ChangeMapping2DPosCommand(const QList<CMappingItem *> &items, const QList<QPoint> &positionsBefore,
                              const QList<QSize> &sizesBefore, const QList<float> &anglesBefore,
                              QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

signals:
    void updateViewMappingMoved();

private:
    void apply(const QList<QPoint> &positions, const QList<QSize> &sizes, const QList<float> &angles,
               const char *label);

    QList<CMappingItem *> m_items;
    QList<QPoint> m_positionsBefore;
    QList<QSize> m_sizesBefore;
    QList<float> m_anglesBefore;
    QList<QPoint> m_positionsAfter;
    QList<QSize> m_sizesAfter;
    QList<float> m_anglesAfter;
};
