/*
 * Keeps the default constructor and destructor out of the header.
 */
#include "CBeamTextureRenderer.h"

CBeamTextureRenderer::CBeamTextureRenderer() = default;

CBeamTextureRenderer::~CBeamTextureRenderer() = default;
