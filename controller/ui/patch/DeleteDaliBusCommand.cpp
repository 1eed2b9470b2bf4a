/*
 * The constructor sorts the project's patched gears into those on the bus to delete and those on
 * later buses, and pairs each list by position with copies of the addresses. redo() and undo()
 * take gears and addresses from these lists, so the command can be run back and forth. m_deleted
 * links the two: undo() changes the project only after a redo() that really took the bus away.
 */
#include "DeleteDaliBusCommand.h"

#include "CDaliFixture.h"
#include "CTrovaPro2Project.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

#include <QVector>

namespace {
CTrovaPro2Project *deleteDaliBusProject()
{
    return dynamic_cast<CTrovaPro2Project *>(CShow::currentShow());
}
} // namespace

DeleteDaliBusCommand::DeleteDaliBusCommand(int busIndex, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_busIndex(busIndex)
{
    setText(QtKvlWord::tr(QStringLiteral("Delete bus")));
    if (CTrovaPro2Project *project = deleteDaliBusProject()) {
        for (CDaliFixture *gear : project->getDaliFixtures()) {
            const CFixtureAddr *at = gear->getAddress();
            if (!at || !gear->isPatched())
                continue;
            // busIndex counts from 0 and universes from 1: for busIndex 1, gears in universe 2 are
            // removed and those in universe 3 drop to 2.
            if (at->getUniverse() == busIndex + 1) {
                m_removed.append(gear);
                m_removedAddresses.append(CDaliAddr(*at));
            } else if (at->getUniverse() > busIndex + 1) {
                m_shifted.append(gear);
                m_shiftedAddresses.append(CDaliAddr(*at));
            }
        }
    }
}

void DeleteDaliBusCommand::redo()
{
    QTimerLocker locker(QStringLiteral("DeleteDaliBusCommand::redo "));
    m_deleted = false;
    CTrovaPro2Project *project = deleteDaliBusProject();
    if (project && project->getDaliBusCount() > 1 && m_busIndex >= 0 && m_busIndex < project->getDaliBusCount()) {
        // The bus is emptied first, because the gears of the next bus are about to take over its
        // universe number.
        project->changeDaliAddresses(m_removed, QVector<CDaliAddr>(m_removed.size(), CDaliAddr()).toList());
        QList<CDaliAddr> lowered;
        for (const CDaliAddr &address : qAsConst(m_shiftedAddresses)) {
            CDaliAddr moved(address);
            moved.setUniverse(quint16(address.getUniverse() - 1));
            lowered.append(moved);
        }
        project->changeDaliAddresses(m_shifted, lowered);
        project->setDaliBusCount(project->getDaliBusCount() - 1);
        m_deleted = true;
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void DeleteDaliBusCommand::undo()
{
    QTimerLocker locker(QStringLiteral("DeleteDaliBusCommand::undo "));
    CTrovaPro2Project *project = deleteDaliBusProject();
    if (project && m_deleted) {
        // The reverse of redo(): the bus count grows first, then the later gears move back up and
        // leave the universe to the removed ones.
        project->setDaliBusCount(project->getDaliBusCount() + 1);
        project->changeDaliAddresses(m_shifted, m_shiftedAddresses);
        project->changeDaliAddresses(m_removed, m_removedAddresses);
    }
    m_deleted = false;
    emit updateView();
    QKvlUndoCommand::undo();
}
