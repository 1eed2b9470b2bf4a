#include "CBlockRackKinds.h"

#include "CBlockRackWithDmxIn.h"
#include "CBlockRackWithEffect.h"
#include "CBlockRackWithFeature.h"
#include "CBlockRackWithPaint.h"

void CBlockRackKinds::registerAll()
{
    CBlockRackWithEffect::registerRackKinds();
    CBlockRackWithFeature::registerRackKind();
    CBlockRackWithPaint::registerRackKind();
    CBlockRackWithDmxIn::registerRackKind();
}
