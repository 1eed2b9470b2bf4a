#include "AddDmxFixtureCommand.h"

#include "CFixtureAddr.h"

#include "CFXLFixture.h"
#include "QtKvlWord.h"

AddDmxFixtureCommand::AddDmxFixtureCommand(CFXLFixture *profile, const CFixtureAddr &start, quint32 firstIndex,
                                           int count, QUndoCommand *parent, QObject *view)
    : AddFixtureCommand(parent, view)
{
    setText(QtKvlWord::tr(QStringLiteral("Add "), 0, -1, false) + (profile ? profile->getFileKey() : QString()));
    createFromProfile(profile, start, firstIndex, count, 0);
}

AddDmxFixtureCommand::AddDmxFixtureCommand(const QList<CFixture *> &sources, const CFixtureAddr &start,
                                           quint32 firstIndex, int count, QUndoCommand *parent, QObject *view)
    : AddFixtureCommand(parent, view)
{
    setText(QtKvlWord::tr(QStringLiteral("Add Fixture(s)"), 0, -1, false));
    createDuplicates(sources, start, firstIndex, count, 0);
}
