#include "AddFixtureCommand.h"

#include "CDmxAddr.h"
#include "CChannel.h"
#include "CFixture.h"
#include "CShow.h"
#include "QKvlApplication.h"
#include "QTimerLocker.h"
#include "ShowCoreBuilder.h"

#include "CFXLFixture.h"
#include "QtKvlWord.h"

#include <QDebug>

namespace {
QString kvlTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}

// The n channels from (address, universe) are free in the current show.
bool isFree(quint16 address, quint16 universe, int n)
{
    CShow *show = CShow::currentShow();
    const CFixtureAddr at(address, universe, CDmxAddr::ChannelsPerUniverse, CFixtureAddr::Dmx);
    if (!show)
        return address >= 1 && address + n - 1 <= CDmxAddr::ChannelsPerUniverse;
    return show->IsAddressFree(&at, n);
}
} // namespace

AddFixtureCommand::AddFixtureCommand(QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , ownsTheFixtures(true)
    , requested(0)
    , warned(false)
{
}

AddFixtureCommand::~AddFixtureCommand()
{
    if (ownsTheFixtures)
        qDeleteAll(fixtures);
    fixtures.clear();
}

void AddFixtureCommand::warnNotEnoughAddresses()
{
    // Never ask with the process lock held: the engine tick would wait
    // for the user.
    QKvlApplication *app = QKvlApplication::instance();
    if (!app || QTimerLocker::isHeldByCurrentThread()) {
        qWarning().noquote() << "Not enough free addresses to insert all fixtures";
        return;
    }
    app->showInformation(nullptr, kvlTr("Error"), kvlTr("Not enough free addresses to insert all fixtures"));
}

void AddFixtureCommand::redo()
{
    bool failed = false;
    {
        QTimerLocker locker(QStringLiteral("AddFixtureCommand::redo "));
        CShow *show = CShow::currentShow();
        if (show) {
            ownsTheFixtures = false;
            if (!show->AddFixtures(fixtures)) {
                failed = true;
                // Keep only what the patch really took, so that undo and
                // redo work on those.
                for (int i = fixtures.size() - 1; i >= 0; --i) {
                    CFixture *fixture = fixtures.at(i);
                    if (!show->containsFixture(fixture)) {
                        fixtures.removeAt(i);
                        delete fixture;
                    }
                }
            }
        }
        emit updateView();
        QKvlUndoCommand::redo();
    }
    if ((failed || fixtures.size() < requested) && !warned) {
        warned = true;
        warnNotEnoughAddresses();
    }
}

void AddFixtureCommand::undo()
{
    QTimerLocker locker(QStringLiteral("AddFixtureCommand::undo "));
    CShow *show = CShow::currentShow();
    ownsTheFixtures = true;
    if (show)
        show->DeleteFixtures(fixtures);
    emit updateView();
    QKvlUndoCommand::undo();
}

CFixture *AddFixtureCommand::duplicate(CFixture *source, int kind, quint32 index)
{
    if (!source || !source->getFXLFixture())
        return nullptr;
    CFixture *copy = showCoreBuilder()->createFixture(source->getFXLFixture(), kind);
    if (!copy)
        return nullptr;
    copy->setIndex(index);
    copy->setColorIndex(quint8(index % 8));
    const int n = qMin(copy->getChannels().size(), source->getChannels().size());
    for (int i = 0; i < n; ++i) {
        copy->getChannel(i)->setDimmer(source->getChannel(i)->isDimmer());
        copy->getChannel(i)->setFade(source->getChannel(i)->isFade());
    }
    copy->setArea(source->getArea());
    copy->setParams(source->getParams());
    copy->setControlPoints(source->getControlPoints());
    copy->setPosition(source->getPosition() + QPoint(20, 20));
    return copy;
}

void AddFixtureCommand::createFromProfile(CFXLFixture *profile, const CFixtureAddr &start, quint32 firstIndex,
                                          int count, int kind)
{
    if (!profile)
        return;
    count = qBound(0, count, MaxCount);
    requested = count;
    const int n = qMax(0, profile->getNumberOfChannels());
    const QString key = profile->getFileKey();
    const bool placed = kind == 0 && start.getKind() == CFixtureAddr::Dmx && start.getAddress() != 0;
    int address = start.getAddress();
    int universe = start.getUniverse();
    quint32 index = firstIndex;
    for (int pass = 0; pass < count; ++pass) {
        if (placed) {
            // The next free range from the running address, across universes.
            bool found = false;
            while (!found) {
                if (address < 1)
                    address = 1;
                if (address + n - 1 > CDmxAddr::ChannelsPerUniverse) {
                    address = 1;
                    ++universe;
                }
                if (universe < 1 || universe > CShow::maxUniverse || n > CDmxAddr::ChannelsPerUniverse)
                    break;
                if (isFree(quint16(address), quint16(universe), n))
                    found = true;
                else
                    ++address;
            }
            if (!found)
                break;
        }
        CFixture *fixture = showCoreBuilder()->createFixture(profile, kind);
        if (!fixture)
            break;
        fixture->setName(key);
        if (placed) {
            const CFixtureAddr at(quint16(address), quint16(universe), CDmxAddr::ChannelsPerUniverse,
                                  CFixtureAddr::Dmx);
            fixture->setAddress(&at);
            const int position = (universe - 1) * CDmxAddr::ChannelsPerUniverse + address - 1 + n;
            address = position % CDmxAddr::ChannelsPerUniverse + 1;
            universe = position / CDmxAddr::ChannelsPerUniverse + 1;
        }
        fixture->setColorIndex(quint8(index % 8));
        fixture->setIndex(index);
        fixtures.append(fixture);
        ++index;
    }
}

void AddFixtureCommand::createDuplicates(const QList<CFixture *> &sources, const CFixtureAddr &start,
                                         quint32 firstIndex, int count, int kind)
{
    count = qBound(0, count, MaxCount);
    requested = count * sources.size();
    quint32 index = firstIndex;
    const bool placed = kind == 0 && start.getKind() == CFixtureAddr::Dmx && start.getAddress() != 0;
    if (!placed) {
        for (CFixture *source : sources) {
            for (int i = 0; i < count && fixtures.size() < MaxCount; ++i) {
                if (CFixture *copy = duplicate(source, kind, index))
                    fixtures.append(copy);
                ++index;
            }
        }
        return;
    }
    int address = start.getAddress();
    int universe = start.getUniverse();
    for (int pass = 0; pass < count; ++pass) {
        for (CFixture *source : sources) {
            if (universe > CShow::maxUniverse || fixtures.size() >= MaxCount)
                return;
            const int n = source ? source->getNumberOfChannels() : 0;
            for (int s = address; s <= 513 - n; ++s) {
                if (!isFree(quint16(s), quint16(universe), n))
                    continue;
                if (CFixture *copy = duplicate(source, kind, index)) {
                    const CFixtureAddr at(quint16(s), quint16(universe), CDmxAddr::ChannelsPerUniverse,
                                          CFixtureAddr::Dmx);
                    copy->setAddress(&at);
                    fixtures.append(copy);
                }
                address = s + n;
                if (n + address > CDmxAddr::ChannelsPerUniverse) {
                    address = 1;
                    ++universe;
                }
                ++index;
                break;
            }
        }
    }
}
