/*
 * Works from a snapshot made in the constructor: the patched fixtures on the bus to delete and
 * those on later buses, each list paired by position with copies of their addresses. redo()
 * derives the lowered addresses from the copies, while undo() writes the copies back as they are.
 * Both go through deleteLedPixelBusPlace(), which turns address lists into the pointers the
 * project expects.
 */
#include "DeleteLedPixelBusCommand.h"

#include "CFixture.h"
#include "CTrovaPro2Project.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

namespace {
CTrovaPro2Project *deleteLedPixelBusProject()
{
    return dynamic_cast<CTrovaPro2Project *>(CShow::currentShow());
}

// The addresses come in by value, so the pointers lead to this function's own copies and not into
// the lists the command keeps. They are valid only until the function returns.
void deleteLedPixelBusPlace(CTrovaPro2Project *project, const QList<CFixture *> &fixtures,
                            QList<CLedPixelAddr> addresses)
{
    QList<CFixtureAddr *> pointers;
    for (CLedPixelAddr &address : addresses)
        pointers.append(&address);
    project->changeLedPixelAddresses(fixtures, pointers, true);
}
} // namespace

DeleteLedPixelBusCommand::DeleteLedPixelBusCommand(int busIndex, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_busIndex(busIndex)
{
    setText(QtKvlWord::tr(QStringLiteral("Delete bus")));
    if (CTrovaPro2Project *project = deleteLedPixelBusProject()) {
        for (CFixture *fixture : *project->getFixtures()) {
            const CFixtureAddr *at = fixture->getAddress();
            if (fixture->getKind() != 2 || !at || !fixture->isPatched())
                continue;
            // Universes count from 1 and busIndex from 0: for busIndex 0, fixtures in universe 1
            // are removed and those in universe 2 are noted for the move to 1.
            if (at->getUniverse() == busIndex + 1) {
                m_removed.append(fixture);
                m_removedAddresses.append(CLedPixelAddr(*at));
            } else if (at->getUniverse() > busIndex + 1) {
                m_shifted.append(fixture);
                m_shiftedAddresses.append(CLedPixelAddr(*at));
            }
        }
    }
}

void DeleteLedPixelBusCommand::redo()
{
    QTimerLocker locker(QStringLiteral("DeleteLedPixelBusCommand::redo "));
    // Stays false when the checks below refuse, for example with one bus left, so that a later
    // undo() does not add a bus that was never taken away.
    m_deleted = false;
    CTrovaPro2Project *project = deleteLedPixelBusProject();
    if (project && project->ledPixelBusCount() > 1 && m_busIndex >= 0 && m_busIndex < project->ledPixelBusCount()) {
        QList<CLedPixelAddr> nulls;
        for (int i = 0; i < m_removed.size(); ++i)
            nulls.append(CLedPixelAddr());
        deleteLedPixelBusPlace(project, m_removed, nulls);
        QList<CLedPixelAddr> lowered;
        for (const CLedPixelAddr &address : qAsConst(m_shiftedAddresses)) {
            CLedPixelAddr moved(address);
            moved.setUniverse(quint16(address.getUniverse() - 1));
            lowered.append(moved);
        }
        deleteLedPixelBusPlace(project, m_shifted, lowered);
        project->setLedPixelBusCount(project->ledPixelBusCount() - 1);
        m_deleted = true;
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void DeleteLedPixelBusCommand::undo()
{
    QTimerLocker locker(QStringLiteral("DeleteLedPixelBusCommand::undo "));
    CTrovaPro2Project *project = deleteLedPixelBusProject();
    if (project && m_deleted) {
        // The count is raised before the addresses return, since the highest universe exists again
        // only then; the shifted fixtures leave the universe before the removed ones come back.
        project->setLedPixelBusCount(project->ledPixelBusCount() + 1);
        deleteLedPixelBusPlace(project, m_shifted, m_shiftedAddresses);
        deleteLedPixelBusPlace(project, m_removed, m_removedAddresses);
    }
    m_deleted = false;
    emit updateView();
    QKvlUndoCommand::undo();
}
