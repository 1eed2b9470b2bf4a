#pragma once

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QVector>

#include "QKvlUndoCommand.h"

class CFixture;

// Records a move or rotation of fixtures on the 2D plan, and the reshaping of
// their control points. Built before anything moves: it takes the new values
// and captures the old ones. Angles are kept as they are (fractions
// included), so undo returns a fixture exactly to its old angle.
class ChangeFixture2DPosCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    // One new position and angle per fixture, in list order.
    ChangeFixture2DPosCommand(const QList<CFixture *> &fixtures, const QList<QPoint> &newPositions,
                              const QList<float> &newAngles, QUndoCommand *parent = nullptr,
                              QObject *view = nullptr);

    // Also gives the fixture these control points; its current ones are what
    // undo restores. Called after construction and before the push.
    void addControlPointChange(CFixture *fixture, const QVector<QPointF> &newPoints);

    void redo() override;
    void undo() override;

signals:
    void updateViewFixtureMoved();

private:
    void apply(const QList<QPoint> &positions, const QList<float> &angles,
               const QList<QVector<QPointF>> &controlPoints, const char *label);

    QList<CFixture *> m_fixtures;
    QList<QPoint> m_oldPositions;
    QList<QPoint> m_newPositions;
    QList<float> m_oldAngles;
    QList<float> m_newAngles;
    QList<CFixture *> m_reshapedFixtures;
    QList<QVector<QPointF>> m_oldControlPoints;
    QList<QVector<QPointF>> m_newControlPoints;
};
