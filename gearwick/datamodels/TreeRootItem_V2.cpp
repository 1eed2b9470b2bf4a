#include "TreeRootItem_V2.h"

namespace Vantor {
namespace Datamodels {

TreeRootItem_V2::TreeRootItem_V2(QObject *parent)
    : TreeItem_V2(QStringLiteral("root"), QSharedPointer<QObject>(), 0, nullptr)
{
    setParent(parent);
}

} // namespace Datamodels
} // namespace Vantor
