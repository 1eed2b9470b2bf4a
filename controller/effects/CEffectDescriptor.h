#pragma once

#include <QString>

class CEffect;

// Catalogue entry of one effect kind: what the palette shows and how to build
// an effect of the kind. A plain value, copied freely; every effect keeps the
// copy it was made from.
struct CEffectDescriptor
{
    using Creator = CEffect *(*)(CEffectDescriptor descriptor);

    QString name;        // display name, e.g. "Perlin"
    QString description; // one line, may be empty
    QString iconPath;    // resource path of the kind's icon
    qint32 kindId = -1;  // stored in project files ("ID" of the effect element)
    qint32 category = 0; // 1 basic .. 8 mapping values ("TYPE" of the effect element)
    Creator creator = nullptr;
};
