/*
 * Both are defaulted: destruction frees neither the GL names nor the objects and meshes the lists
 * point to.
 */
#include "CShadowRenderer.h"

CShadowRenderer::CShadowRenderer() = default;

CShadowRenderer::~CShadowRenderer() = default;
