/*
 * Defines the constructor and destructor here, where Mesh is a complete type.
 */
#include "CBeamRenderer.h"

#include "Mesh.h"

CBeamRenderer::CBeamRenderer() = default;

CBeamRenderer::~CBeamRenderer() = default;
