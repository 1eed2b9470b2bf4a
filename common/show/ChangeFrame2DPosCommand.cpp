/*
 * Records a transform of plan frames that has already happened, and replays or reverts it. The
 * constructor takes the earlier values from the caller and reads the later ones from the frames,
 * so the frames must already be in their final state. Redo and undo call apply with the values to
 * set and a second set to compare against, which decides the signals the view receives.
 */
#include "ChangeFrame2DPosCommand.h"

#include <QtGlobal>

#include "C2DFrameItem.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

ChangeFrame2DPosCommand::ChangeFrame2DPosCommand(const QList<C2DFrameItem *> &frames,
                                                 const QList<QPointF> &positionsBefore,
                                                 const QList<QSize> &sizesBefore, const QList<float> &anglesBefore,
                                                 QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(nullptr, parent)
{
    // Only frames for which every "before" value was given take part, so the
    // lists stay index-aligned whatever the caller passed.
    const int n = qMin(qMin(frames.count(), positionsBefore.count()), qMin(sizesBefore.count(), anglesBefore.count()));
    for (int i = 0; i < n; ++i) {
        C2DFrameItem *frame = frames.at(i);
        if (!frame)
            continue;
        m_frames.append(frame);
        m_positionsBefore.append(positionsBefore.at(i));
        m_sizesBefore.append(sizesBefore.at(i));
        m_anglesBefore.append(anglesBefore.at(i));
        // Read from the live frame, so building the command before the change would make both
        // states equal and leave redo with nothing to signal.
        m_positionsAfter.append(frame->position());
        m_sizesAfter.append(frame->size());
        m_anglesAfter.append(frame->angle());
    }
    setText(QtKvlWord::tr(QStringLiteral("Change Frame(s) transform"), 0, -1, false));
    // The base class was given no view, so these three connections are what links this command to
    // it.
    if (view) {
        connect(this, SIGNAL(updateViewFrameMoved()), view, SLOT(OnUpdateViewFrameMoved()));
        connect(this, SIGNAL(updateViewFrameScaled()), view, SLOT(OnUpdateViewFrameScaled()));
        connect(this, SIGNAL(updateViewFrameRotated()), view, SLOT(OnUpdateViewFrameRotated()));
    }
}

void ChangeFrame2DPosCommand::redo()
{
    // The flags compare the stored values with each other.
    apply(m_positionsAfter, m_sizesAfter, m_anglesAfter, m_positionsBefore, m_sizesBefore, m_anglesBefore,
          "ChangeFrame2DPosCommand::redo ");
    QKvlUndoCommand::redo();
}

void ChangeFrame2DPosCommand::undo()
{
    // The flags compare the frames' present values with the ones restored.
    QList<QPointF> positionsNow;
    QList<QSize> sizesNow;
    QList<float> anglesNow;
    // Taken before apply overwrites the frames. It also covers a frame changed by other means
    // since the redo, which is then signalled too.
    for (C2DFrameItem *frame : qAsConst(m_frames)) {
        positionsNow.append(frame->position());
        sizesNow.append(frame->size());
        anglesNow.append(frame->angle());
    }
    apply(m_positionsBefore, m_sizesBefore, m_anglesBefore, positionsNow, sizesNow, anglesNow,
          "ChangeFrame2DPosCommand::undo ");
    QKvlUndoCommand::undo();
}

void ChangeFrame2DPosCommand::apply(const QList<QPointF> &positions, const QList<QSize> &sizes,
                                    const QList<float> &angles, const QList<QPointF> &comparePositions,
                                    const QList<QSize> &compareSizes, const QList<float> &compareAngles,
                                    const char *label)
{
    QTimerLocker locker(QString::fromLatin1(label));
    // Each flag gathers over all frames, so a signal goes out at most once per call however many
    // frames changed. Turning two frames from 0 to 30 without moving or resizing them emits only
    // updateViewFrameRotated.
    bool moved = false;
    bool scaled = false;
    bool rotated = false;
    for (int i = 0; i < m_frames.count(); ++i) {
        C2DFrameItem *frame = m_frames.at(i);
        if (positions.at(i) != comparePositions.at(i))
            moved = true;
        // The setters run whether or not a difference was found; the comparison only steers the
        // signals.
        frame->setPosition(positions.at(i));
        if (sizes.at(i) != compareSizes.at(i))
            scaled = true;
        frame->setSize(sizes.at(i));
        if (angles.at(i) != compareAngles.at(i))
            rotated = true;
        frame->setAngle(angles.at(i));
    }
    // Signals wait until the loop is done, so a directly connected slot sees every frame in its
    // final state.
    if (moved)
        emit updateViewFrameMoved();
    if (scaled)
        emit updateViewFrameScaled();
    if (rotated)
        emit updateViewFrameRotated();
}
