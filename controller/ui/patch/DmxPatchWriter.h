#pragma once

#include "CDmxAddr.h"

#include <QList>
#include <QSet>
#include <QVector>

class CFixture;
class CShow;

// Writes DMX addresses for the patch commands in one pass, whatever the
// number of fixtures: the listed fixtures are unpatched first (so that they
// may take each other's channels), then each takes its address when its
// channels lie in one universe up to the universe limit and are free; a
// null address leaves it unpatched. The show sorts and publishes its patch
// once at the end. Call under the process lock.
namespace DmxPatchWriter {

// The number of fixtures given a patched address.
int apply(const QList<CFixture *> &fixtures, const QList<CDmxAddr> &addresses);
// Every listed fixture unpatched.
void unpatch(const QList<CFixture *> &fixtures);
// The DMX channels of universes 1 to `universes` (512 a universe, 0-based
// linear) that the show's patched DMX fixtures take, those in `apart`
// apart; a fixture takes at least one channel.
QVector<bool> takenChannels(CShow *show, const QSet<CFixture *> &apart, int universes);

} // namespace DmxPatchWriter
