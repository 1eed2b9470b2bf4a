#pragma once

#include "TreeItem_V2.h"

namespace Vantor {
namespace Datamodels {

// The invisible root node of a TreeModel_V2, named "root".
class TreeRootItem_V2 : public TreeItem_V2
{
public:
    explicit TreeRootItem_V2(QObject *parent = nullptr);
};

} // namespace Datamodels
} // namespace Vantor
