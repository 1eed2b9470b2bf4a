#include "TreeRoot.h"

namespace Vantor {
namespace Datamodels {

TreeRoot::TreeRoot()
    : AbstractTreeItem(nullptr)
{
}

int TreeRoot::nodeType() const
{
    return 0;
}

} // namespace Datamodels
} // namespace Vantor
