#include "CMeshAssimpModel.h"

#include "SMaterial.h"

CMeshAssimpModel::CMeshAssimpModel()
{
    model = 1;
}

CMeshAssimpModel::~CMeshAssimpModel() = default;

CMeshAssimpModel *CMeshAssimpModel::load(const QString &, bool)
{
    return nullptr;
}
