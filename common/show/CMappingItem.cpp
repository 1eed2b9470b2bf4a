#include "CMappingItem.h"

CMappingItem::CMappingItem()
    : angle(0.0f)
{
}

CMappingItem::~CMappingItem() = default;
