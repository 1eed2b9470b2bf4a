#include "CBlockRackKinds.h"

#include "CBlockRackWithDmxIn.h"
#include "CBlockRackWithEffect.h"
#include "CBlockRackWithPaint.h"

void CBlockRackKinds::registerAll()
{
    CBlockRackWithEffect::registerRackKinds();
    CBlockRackWithPaint::registerRackKind();
    CBlockRackWithDmxIn::registerRackKind();
}
