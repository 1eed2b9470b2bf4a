#pragma once

#include "AbstractTreeItem.h"

namespace Vantor {
namespace Datamodels {

// The root node of the older TreeModel.
class TreeRoot : public AbstractTreeItem
{
public:
    TreeRoot();

    int nodeType() const override;
};

} // namespace Datamodels
} // namespace Vantor
