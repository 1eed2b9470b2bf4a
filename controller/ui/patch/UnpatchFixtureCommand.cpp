#include "UnpatchFixtureCommand.h"

#include "CFixture.h"
#include "CShow.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

UnpatchFixtureCommand::UnpatchFixtureCommand(const QList<CFixture *> &fixtures, QUndoCommand *parent,
                                             QObject *view)
    : QKvlUndoCommand(view, parent)
{
    setText(QtKvlWord::tr(QStringLiteral("Unpatch Fixture(s)")));
    for (CFixture *fixture : fixtures) {
        if (fixture && fixture->getKind() == 0 && !m_fixtures.contains(fixture)) {
            m_fixtures.append(fixture);
            m_savedAddresses.append(CDmxAddr(*fixture->getAddress()));
        }
    }
}

void UnpatchFixtureCommand::redo()
{
    QTimerLocker locker(QStringLiteral("UnpatchFixtureCommand::redo "));
    if (CShow *show = CShow::currentShow()) {
        CDmxAddr none;
        QList<CFixtureAddr *> nulls;
        for (int i = 0; i < m_fixtures.size(); ++i)
            nulls.append(&none);
        show->ChangeAddresses(m_fixtures, nulls, true);
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void UnpatchFixtureCommand::undo()
{
    QTimerLocker locker(QStringLiteral("UnpatchFixtureCommand::undo "));
    if (CShow *show = CShow::currentShow()) {
        QList<CDmxAddr> copies = m_savedAddresses;
        QList<CFixtureAddr *> saved;
        for (CDmxAddr &address : copies)
            saved.append(&address);
        show->ChangeAddresses(m_fixtures, saved, true);
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
