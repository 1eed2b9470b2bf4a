/*
 * Copies the look of a material field by field and leaves out video, an owned pointer that two
 * materials would otherwise both delete.
 */
#include "SMaterial.h"

#include "CVideoSource.h"

// A field added to the struct must be listed here and in operator=, or copies get its default and
// assignments keep the old value.
SMaterial::SMaterial(const SMaterial &other)
    : name(other.name)
    , color(other.color)
    , emissive(other.emissive)
    , specular(other.specular)
    , transparency(other.transparency)
    , textureFile(other.textureFile)
    , textureOffsetU(other.textureOffsetU)
    , textureOffsetV(other.textureOffsetV)
    , textureScaleU(other.textureScaleU)
    , textureScaleV(other.textureScaleV)
{
}

SMaterial &SMaterial::operator=(const SMaterial &other)
{
    if (this == &other)
        return *this;
    name = other.name;
    color = other.color;
    emissive = other.emissive;
    specular = other.specular;
    transparency = other.transparency;
    textureFile = other.textureFile;
    textureOffsetU = other.textureOffsetU;
    textureOffsetV = other.textureOffsetV;
    textureScaleU = other.textureScaleU;
    textureScaleV = other.textureScaleV;
    return *this;
}

SMaterial::~SMaterial()
{
    if (video)
        video->deleteLater();
}
