#include "AddRDMFixtureCommand.h"

#include "CArea.h"
#include "CDmxAddr.h"
#include "CFXLFixture.h"
#include "CFixture.h"
#include "CShow.h"
#include "PatchLimits.h"
#include "QDialogAddLight.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"
#include "ShowCoreBuilder.h"

#include <QApplication>

AddRDMFixtureCommand::AddRDMFixtureCommand(QUndoCommand *parent, QObject *view)
    : AddFixtureCommand(parent, view)
{
    setText(QtKvlWord::tr(QStringLiteral("Add RDM fixture")));
}

bool AddRDMFixtureCommand::addFixture(CFXLFixture *profile, const CDmxAddr &address, CArea *zone)
{
    CShow *show = currentShow();
    if (!profile || !show)
        return false;
    CDmxAddr at = address;
    int count;
    {
        QTimerLocker guard(QStringLiteral("AddRDMFixtureCommand::addFixture"));
        count = show->getFixtures()->count() + fixtures.size();
        if (at.getAddress() != 0) {
            const int channels = qMax(1, profile->getNumberOfChannels());
            if (at.getAddress() + channels - 1 > PatchLimits::DmxChannels) {
                const int next = at.getUniverse() + 1;
                if (next > PatchLimits::universeLimit())
                    return false;
                at = CDmxAddr(1, quint8(next));
            }
            if (!show->IsAddressFree(&at, channels))
                return false;
            // Nor may two fixtures of this command share channels.
            for (CFixture *added : qAsConst(fixtures))
                for (int c = 0; c < channels; ++c) {
                    const CDmxAddr channel(quint16(at.getAddress() + c), quint8(at.getUniverse()));
                    if (added->containsAddress(&channel))
                        return false;
                }
        }
    }
    CFixture *fixture = showCoreBuilder()->createFixture(profile, 0);
    if (!fixture)
        return false;
    fixture->setName(profile->getFileKey());
    fixture->setAddress(&at);
    fixture->setColorIndex(quint8(count % 8));
    // Numbered after the highest number of the patch, as the add dialogs do,
    // so that no two fixtures show the same number.
    fixture->setIndex(quint32(QDialogAddLight::nextFixtureIndex(0) + fixtures.size()));
    fixture->setArea(zone);
    fixtures.append(fixture);
    ++requested;
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}
