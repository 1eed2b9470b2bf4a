/*
 * Moves and turns fixtures on the plan, and optionally reshapes control points, as one undoable
 * step. The constructor and addControlPointChange fill two independent groups of index-aligned
 * lists; redo and undo pass the new or the old set to the shared apply. The base class gets no
 * view, because the view is told through this class's own signal instead.
 */
#include "ChangeFixture2DPosCommand.h"

#include "CFixture.h"
#include "CShowWithScene.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

ChangeFixture2DPosCommand::ChangeFixture2DPosCommand(const QList<CFixture *> &fixtures,
                                                     const QList<QPoint> &newPositions,
                                                     const QList<float> &newAngles, QUndoCommand *parent,
                                                     QObject *view)
    : QKvlUndoCommand(nullptr, parent)
{
    // Only fixtures with a new position and angle take part, so the lists
    // stay index-aligned whatever the caller passed.
    const int n = qMin(fixtures.count(), qMin(newPositions.count(), newAngles.count()));
    for (int i = 0; i < n; ++i) {
        CFixture *fixture = fixtures.at(i);
        if (!fixture)
            continue;
        m_fixtures.append(fixture);
        m_newPositions.append(newPositions.at(i));
        m_newAngles.append(newAngles.at(i));
        m_oldPositions.append(fixture->getPosition());
        m_oldAngles.append(fixture->getAngle());
    }
    setText(QtKvlWord::tr(QStringLiteral("Change Fixture(s) position"), 0, -1, false));
    // This string-based connect is resolved at run time, so the view has to declare a slot with
    // exactly this name.
    if (view)
        connect(this, SIGNAL(updateViewFixtureMoved()), view, SLOT(OnUpdateViewFixtureMoved()));
}

void ChangeFixture2DPosCommand::addControlPointChange(CFixture *fixture, const QVector<QPointF> &newPoints)
{
    if (!fixture)
        return;
    // A fixture added twice ends up with the points given last, as apply walks the entries in
    // order.
    m_reshapedFixtures.append(fixture);
    m_oldControlPoints.append(fixture->getControlPoints());
    m_newControlPoints.append(newPoints);
}

void ChangeFixture2DPosCommand::redo()
{
    apply(m_newPositions, m_newAngles, m_newControlPoints, "ChangeFixture2DPosCommand::redo ");
    QKvlUndoCommand::redo();
}

void ChangeFixture2DPosCommand::undo()
{
    apply(m_oldPositions, m_oldAngles, m_oldControlPoints, "ChangeFixture2DPosCommand::undo ");
    QKvlUndoCommand::undo();
}

void ChangeFixture2DPosCommand::apply(const QList<QPoint> &positions, const QList<float> &angles,
                                      const QList<QVector<QPointF>> &controlPoints, const char *label)
{
    QTimerLocker locker(QString::fromLatin1(label));
    for (int i = 0; i < m_fixtures.count(); ++i) {
        CFixture *fixture = m_fixtures.at(i);
        // The angle first: it moves the beams with the drawing.
        fixture->setAngle(angles.at(i));
        fixture->setPosition(positions.at(i));
    }
    // Control points go last, so the recorded ones replace whatever the angle change did to them.
    for (int j = 0; j < m_reshapedFixtures.count(); ++j)
        m_reshapedFixtures.at(j)->setControlPoints(controlPoints.at(j));
    // The cast also yields null when there is no current show, and the mappings are then skipped.
    if (CShowWithScene *show = dynamic_cast<CShowWithScene *>(CShow::currentShow()))
        show->updateMappings();
    emit updateViewFixtureMoved();
}
