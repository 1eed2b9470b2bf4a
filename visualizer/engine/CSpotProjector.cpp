/*
 * Defaulted here, where Mesh is a complete type, as unique_ptr needs that to delete the pyramid.
 */
#include "CSpotProjector.h"

#include "Mesh.h"

CSpotProjector::CSpotProjector() = default;

CSpotProjector::~CSpotProjector() = default;
