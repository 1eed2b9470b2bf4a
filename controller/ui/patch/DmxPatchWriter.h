#pragma once

#include "CDmxAddr.h"

#include <QList>

class CFixture;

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

} // namespace DmxPatchWriter
