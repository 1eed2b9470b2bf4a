#pragma once

#include <QList>
#include <QPointF>
#include <QSize>

#include "QKvlUndoCommand.h"

class C2DFrameItem;

// Records a move, resize or rotation of frames on the 2D plan. Built after
// the plan has changed the frames: it takes the values from before the change
// and captures the frames' current ones as the values after it. Tells the view
// through its own three signals only what actually changed.
class ChangeFrame2DPosCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    ChangeFrame2DPosCommand(const QList<C2DFrameItem *> &frames, const QList<QPointF> &positionsBefore,
                            const QList<QSize> &sizesBefore, const QList<float> &anglesBefore,
                            QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

signals:
    void updateViewFrameMoved();
    void updateViewFrameScaled();
    void updateViewFrameRotated();

private:
    void apply(const QList<QPointF> &positions, const QList<QSize> &sizes, const QList<float> &angles,
               const QList<QPointF> &comparePositions, const QList<QSize> &compareSizes,
               const QList<float> &compareAngles, const char *label);

    QList<C2DFrameItem *> m_frames;
    QList<QPointF> m_positionsBefore;
    QList<QSize> m_sizesBefore;
    QList<float> m_anglesBefore;
    QList<QPointF> m_positionsAfter;
    QList<QSize> m_sizesAfter;
    QList<float> m_anglesAfter;
};
