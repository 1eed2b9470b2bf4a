#include "CFXLPresetArray.h"

#include "CFXLPreset.h"

CFXLPresetArray::~CFXLPresetArray()
{
    deleteAll();
}

void CFXLPresetArray::deleteAll()
{
    for (QList<CFXLPreset *> &range : *this)
        qDeleteAll(range);
    clear();
}
