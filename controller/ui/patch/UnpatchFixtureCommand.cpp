/*
 * Unpatches a group of fixtures in an undoable step. The constructor records the fixtures and
 * their addresses; redo and undo both work from that record under a QTimerLocker and then ask the
 * view to update.
 */
#include "UnpatchFixtureCommand.h"

#include "CFixture.h"
#include "DmxPatchWriter.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

#include <QSet>

UnpatchFixtureCommand::UnpatchFixtureCommand(const QList<CFixture *> &fixtures, QUndoCommand *parent,
                                             QObject *view)
    : QKvlUndoCommand(view, parent)
{
    setText(QtKvlWord::tr(QStringLiteral("Unpatch Fixture(s)")));
    QSet<CFixture *> seen;
    for (CFixture *fixture : fixtures) {
        // Repeats are dropped so that each fixture has one entry, at the same index in both lists,
        // as apply() is given them in pairs.
        if (fixture && fixture->getKind() == 0 && !seen.contains(fixture)) {
            seen.insert(fixture);
            m_fixtures.append(fixture);
            m_savedAddresses.append(CDmxAddr(*fixture->getAddress()));
        }
    }
}

void UnpatchFixtureCommand::redo()
{
    QTimerLocker locker(QStringLiteral("UnpatchFixtureCommand::redo "));
    DmxPatchWriter::unpatch(m_fixtures);
    emit updateView();
    QKvlUndoCommand::redo();
}

void UnpatchFixtureCommand::undo()
{
    QTimerLocker locker(QStringLiteral("UnpatchFixtureCommand::undo "));
    DmxPatchWriter::apply(m_fixtures, m_savedAddresses);
    emit updateView();
    QKvlUndoCommand::undo();
}
