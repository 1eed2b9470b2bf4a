/*
 * Shifts the DMX addresses of a group of fixtures and can put them back. The first redo records
 * each fixture's address; every redo computes its targets from those records, orders the moves and
 * hands them one at a time to the current show, if there is one. Undo writes the records straight
 * into the fixtures, so without an earlier redo it restores nothing.
 */
#include "ChangeDmxFixtureAddressCommand.h"

#include "AddFixtureCommand.h"
#include "CFixture.h"
#include "CShow.h"
#include "QTimerLocker.h"

#include "QtKvlWord.h"

#include <QDebug>

#include <algorithm>

ChangeDmxFixtureAddressCommand::ChangeDmxFixtureAddressCommand(const QList<CFixture *> &list, int channels,
                                                               int universes, bool forced, QUndoCommand *parent,
                                                               QObject *view)
    : QKvlUndoCommand(view, parent)
    , channelOffset(channels)
    , universeOffset(universes)
    , force(forced)
    , recorded(false)
{
    setText(QtKvlWord::tr(QStringLiteral("Change Fixture(s) Address"), 0, -1, false));
    // Dropping nulls and duplicates here lets redo and undo dereference each entry unchecked and
    // keeps one recorded address per fixture.
    for (CFixture *fixture : list) {
        if (fixture && !fixtures.contains(fixture))
            fixtures.append(fixture);
    }
}

CDmxAddr ChangeDmxFixtureAddressCommand::shiftedAddress(const CFixtureAddr &from, int channels, int universes)
{
    const qint64 size = from.getChannelsPerUniverse() > 0 ? from.getChannelsPerUniverse() : 512;
    // A zero-based channel position counted across universes, so a channel shift can cross a
    // universe border. With 512 channels per universe, address 510 in universe 1 shifted by 5
    // gives position 514, hence universe 2, address 3.
    const qint64 position = qint64(channels) + size * (qint64(from.getUniverse()) - 1) + from.getAddress() - 1;
    CDmxAddr target;
    if (position < 0) {
        // Before the first channel: a universe 0 that the show refuses.
        target.setAddress(1);
        target.setUniverse(0);
        return target;
    }
    const qint64 universe = position / size + 1 + universes;
    target.setAddress(quint16(position % size + 1));
    // Clamped before narrowing, because 65537 would otherwise wrap to universe 1.
    target.setUniverse(quint16(qBound<qint64>(0, universe, 0xFFFF)));
    return target;
}

void ChangeDmxFixtureAddressCommand::redo()
{
    bool notPlaced = false;
    {
        QTimerLocker locker(QStringLiteral("ChangeDmxFixtureAddressCommand::redo "));
        CShow *show = CShow::currentShow();
        if (!recorded) {
            oldAddresses.clear();
            for (CFixture *fixture : fixtures)
                oldAddresses.append(CDmxAddr(*fixture->getAddress()));
            recorded = true;
        }
        if (show) {
            // Move the fixture that goes furthest first, so that a group
            // shifted together does not collide with its own members.
            QList<int> order;
            for (int i = 0; i < fixtures.size(); ++i) {
                // Fixtures left out here are not moved, yet their addresses stay recorded so that
                // both lists share an index.
                if (fixtures.at(i)->getKind() == 0 && oldAddresses.at(i).isPatched())
                    order.append(i);
            }
            const bool upward = channelOffset > 0 || (channelOffset == 0 && universeOffset > 0);
            // With an offset of +10, fixtures at 1 and 11 are handled as 11 to 21 first, then 1 to
            // 11.
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return upward ? oldAddresses.at(b) < oldAddresses.at(a) : oldAddresses.at(a) < oldAddresses.at(b);
            });
            for (int i : order) {
                const CDmxAddr target = shiftedAddress(oldAddresses.at(i), channelOffset, universeOffset);
                QList<CFixture *> one{fixtures.at(i)};
                CDmxAddr t(target);
                QList<CFixtureAddr *> at{&t};
                const bool valid = target.getAddress() <= 512 && target.getUniverse() >= 1
                                   && target.getUniverse() <= CShow::maxUniverse;
                // A result of 0 counts as not placed only when the target was in range; an
                // out-of-range target adds no warning.
                if (show->ChangeDmxAddresses(one, at, force) == 0 && valid)
                    notPlaced = true;
            }
        }
        emit updateView();
        QKvlUndoCommand::redo();
    }
    // Sits outside the inner block so that the locker is gone before the user is warned.
    if (notPlaced) {
        AddFixtureCommand::warnNotEnoughAddresses();
    }
}

void ChangeDmxFixtureAddressCommand::undo()
{
    QTimerLocker locker(QStringLiteral("ChangeDmxFixtureAddressCommand::undo "));
    CShow *show = CShow::currentShow();
    if (recorded) {
        // Every fixture goes back exactly where it was before the change.
        for (int i = 0; i < fixtures.size() && i < oldAddresses.size(); ++i)
            fixtures.at(i)->setAddress(&oldAddresses.at(i));
        if (show)
            show->sortPatch();
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
