/*
 * Keeps a map with one flag per DMX channel, all universes laid end to end, and tests each
 * fixture's range against it. takenChannels() fills the map from the show, and apply() then marks
 * every range it hands out, so on an overlap within the list the earlier fixture wins. unpatch()
 * is apply() without addresses.
 */
#include "DmxPatchWriter.h"

#include "CFixture.h"
#include "CShow.h"
#include "PatchLimits.h"

#include <QSet>
#include <QVector>

namespace DmxPatchWriter {

int apply(const QList<CFixture *> &fixtures, const QList<CDmxAddr> &addresses)
{
    CShow *show = CShow::currentShow();
    if (!show)
        return 0;
    const CDmxAddr none;
    const QSet<CFixture *> listed(fixtures.begin(), fixtures.end());
    for (CFixture *fixture : fixtures) {
        if (fixture && fixture->getKind() == 0)
            fixture->setAddress(&none);
    }
    const int limit = PatchLimits::universeLimit();
    const int size = PatchLimits::DmxChannels;
    QVector<bool> taken = takenChannels(show, listed, limit);
    int placed = 0;
    // Fixtures beyond the end of the address list have already been unpatched above and stay so.
    const int n = qMin(fixtures.size(), addresses.size());
    for (int i = 0; i < n; ++i) {
        CFixture *fixture = fixtures.at(i);
        const CDmxAddr &at = addresses.at(i);
        if (!fixture || fixture->getKind() != 0 || !at.isPatched() || !show->containsFixture(fixture))
            continue;
        const int channels = fixture->getNumberOfChannels();
        // The last channel must not pass the universe's end: at address 510, three channels end at
        // 512 and fit, four do not.
        if (channels < 1 || at.getUniverse() < 1 || at.getUniverse() > limit || at.getAddress() + channels - 1 > size)
            continue;
        // Universe 2, address 1 becomes 512. The checks above keep the whole range inside the map,
        // so the loops need no bounds test.
        const int first = (at.getUniverse() - 1) * size + at.getAddress() - 1;
        bool free = true;
        for (int c = first; free && c < first + channels; ++c)
            free = !taken.at(c);
        // A fixture that meets a taken channel is skipped whole, stays unpatched and is not
        // counted.
        if (!free)
            continue;
        for (int c = first; c < first + channels; ++c)
            taken[c] = true;
        fixture->setAddress(&at);
        ++placed;
    }
    // Sorts and publishes the patch once.
    show->ChangeAddresses({}, {}, true);
    return placed;
}

void unpatch(const QList<CFixture *> &fixtures)
{
    apply(fixtures, {});
}

QVector<bool> takenChannels(CShow *show, const QSet<CFixture *> &apart, int universes)
{
    const int size = PatchLimits::DmxChannels;
    QVector<bool> taken(qMax(0, universes) * size, false);
    if (!show)
        return taken;
    for (CFixture *fixture : *show->getFixtures()) {
        const CFixtureAddr *at = fixture->getAddress();
        if (fixture->getKind() != 0 || !fixture->isPatched() || !at || at->getKind() != CFixtureAddr::Dmx
            || apart.contains(fixture))
            continue;
        const int first = (at->getUniverse() - 1) * size + at->getAddress() - 1;
        const int n = qMax(1, fixture->getNumberOfChannels());
        // Addresses here come from the show and were not checked against the limit, so the range
        // is cut to the map at both ends.
        for (int c = qMax(0, first); c < first + n && c < taken.size(); ++c)
            taken[c] = true;
    }
    return taken;
}

} // namespace DmxPatchWriter
