/*
 * Calls the static registration of one rack class after another, so that CBlockRackRegistry can
 * make them by type code; a listed code that goes unregistered gets a CBlockRackPreserved from
 * create() instead.
 */
#include "CBlockRackKinds.h"

#include "CBlockRackWithDALI.h"
#include "CBlockRackWithDmxIn.h"
#include "CBlockRackWithDmxRec.h"
#include "CBlockRackWithEffect.h"
#include "CBlockRackWithFeature.h"
#include "CBlockRackWithMedia.h"
#include "CBlockRackWithPaint.h"
#include "CBlockRackWithRelay.h"

void CBlockRackKinds::registerAll()
{
    CBlockRackWithEffect::registerRackKinds();
    CBlockRackWithFeature::registerRackKind();
    CBlockRackWithPaint::registerRackKind();
    CBlockRackWithMedia::registerRackKind();
    CBlockRackWithRelay::registerRackKind();
    CBlockRackWithDALI::registerRackKind();
    CBlockRackWithDmxIn::registerRackKind();
    CBlockRackWithDmxRec::registerRackKind();
}
