#include "CBlockRackKinds.h"

#include "CBlockRackWithEffect.h"
#include "CBlockRackWithPaint.h"

void CBlockRackKinds::registerAll()
{
    CBlockRackWithEffect::registerRackKinds();
    CBlockRackWithPaint::registerRackKind();
}
