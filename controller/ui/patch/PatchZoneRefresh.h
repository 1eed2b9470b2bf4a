#pragma once

#include <QList>

class CArea;
class CFixture;

// What the patch commands share: the zones of a fixture list and the
// refresh of those zones' DMX step sequences after their patch changed.
namespace PatchZoneRefresh {

// The distinct zones of the fixtures, first seen first.
QList<CArea *> zonesOf(const QList<CFixture *> &fixtures);
// Every DMX step sequence (scene kind 3) of the zones takes the zone's
// patched fixtures again. Call under the process lock.
void refreshStepSequences(const QList<CArea *> &zones);

} // namespace PatchZoneRefresh
