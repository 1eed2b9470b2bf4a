#pragma once

#include "CEffectDescriptor.h"

#include <QList>

class CEffect;

// The one list of every effect kind the controller can create, in palette
// order: basic block, mapping, pixel, curve, position, chaser, mapping value
// and pixel value kinds. Built once, on first use, and never changed.
using CEffectCatalogue = QList<CEffectDescriptor>;

// The process-wide catalogue.
const CEffectCatalogue &effectCatalogue();

// Fills a list with every descriptor in palette order (what effectCatalogue
// holds). A kind whose class is not part of this build has no creator.
CEffectCatalogue buildEffectCatalogue();

// A new effect of the kind, owned by the caller, with a duration of 5000 ms
// (its first computation starts unless suspended is set); null when no
// descriptor has the kind id or the kind cannot be created.
CEffect *createEffect(const CEffectCatalogue &catalogue, int kindId, bool suspended);

// Copies of the descriptors of a category in list order; all with 0.
CEffectCatalogue effectsOfCategory(const CEffectCatalogue &catalogue, int category);

// The creator of a kind class, for the catalogue's rows.
template <class Kind>
CEffect *createEffectOfKind(CEffectDescriptor descriptor)
{
    return new Kind(descriptor);
}
