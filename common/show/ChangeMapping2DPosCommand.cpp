/*
 * Applies one of two stored sets of position, size and angle to a group of mapping items. The
 * constructor fills parallel lists, and redo() and undo() each hand one set to apply(), which
 * writes it into the items, has the show update them and then signals the view. The items are
 * plain pointers used unchecked, so they must outlive the command.
 */
#include "ChangeMapping2DPosCommand.h"

#include "CMappingItem.h"
#include "CShowWithScene.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

ChangeMapping2DPosCommand::ChangeMapping2DPosCommand(const QList<CMappingItem *> &items,
                                                     const QList<QPoint> &positionsBefore,
                                                     const QList<QSize> &sizesBefore,
                                                     const QList<float> &anglesBefore, QUndoCommand *parent,
                                                     QObject *view)
    : QKvlUndoCommand(nullptr, parent)
{
    // Only items for which every "before" value was given take part.
    const int n = qMin(qMin(items.count(), positionsBefore.count()), qMin(sizesBefore.count(), anglesBefore.count()));
    // The shortest list sets the limit: 3 items with 3 positions, 2 sizes and 3 angles give n = 2,
    // and the third item is left out.
    for (int i = 0; i < n; ++i) {
        CMappingItem *item = items.at(i);
        if (!item)
            continue;
        // The seven lists grow together, so one index means the same item in all of them.
        m_items.append(item);
        m_positionsBefore.append(positionsBefore.at(i));
        m_sizesBefore.append(sizesBefore.at(i));
        m_anglesBefore.append(anglesBefore.at(i));
        m_positionsAfter.append(item->position);
        m_sizesAfter.append(item->size);
        m_anglesAfter.append(item->angle);
    }
    setText(QtKvlWord::tr(QStringLiteral("Change Mapping(s) position"), 0, -1, false));
    // The base class was given no view; this connection, which looks the slot up by name at run
    // time, is what tells the view.
    if (view)
        connect(this, SIGNAL(updateViewMappingMoved()), view, SLOT(OnUpdateViewMappingMoved()));
}

void ChangeMapping2DPosCommand::redo()
{
    apply(m_positionsAfter, m_sizesAfter, m_anglesAfter, "ChangeMapping2DPosCommand::redo ");
    QKvlUndoCommand::redo();
}

void ChangeMapping2DPosCommand::undo()
{
    apply(m_positionsBefore, m_sizesBefore, m_anglesBefore, "ChangeMapping2DPosCommand::undo ");
    QKvlUndoCommand::undo();
}

void ChangeMapping2DPosCommand::apply(const QList<QPoint> &positions, const QList<QSize> &sizes,
                                      const QList<float> &angles, const char *label)
{
    QTimerLocker locker(QString::fromLatin1(label));
    CShowWithScene *show = dynamic_cast<CShowWithScene *>(CShow::currentShow());
    for (int i = 0; i < m_items.count(); ++i) {
        CMappingItem *item = m_items.at(i);
        // Set directly: mapping items have no minimum size.
        item->position = positions.at(i);
        item->size = sizes.at(i);
        item->angle = angles.at(i);
        if (show)
            show->updateMapping(item);
    }
    // Sent once after the loop, when every item has its new values.
    emit updateViewMappingMoved();
}
