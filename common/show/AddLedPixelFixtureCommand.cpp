#include "AddLedPixelFixtureCommand.h"

#include "CLedPixelAddr.h"

#include "QtKvlWord.h"

AddLedPixelFixtureCommand::AddLedPixelFixtureCommand(CFXLFixture *profile, const CFixtureAddr &, quint32 firstIndex,
                                                     int count, QUndoCommand *parent, QObject *view)
    : AddFixtureCommand(parent, view)
{
    // LED-pixel fixtures are created unpatched and placed on their bus later.
    createFromProfile(profile, CLedPixelAddr::noAddress(), firstIndex, count, 2);
}

AddLedPixelFixtureCommand::AddLedPixelFixtureCommand(const QList<CFixture *> &sources, const CFixtureAddr &,
                                                     quint32 firstIndex, int count, QUndoCommand *parent,
                                                     QObject *view)
    : AddFixtureCommand(parent, view)
{
    setText(QtKvlWord::tr(QStringLiteral("Add Fixture(s)"), 0, -1, false));
    createDuplicates(sources, CLedPixelAddr::noAddress(), firstIndex, count, 2);
}
