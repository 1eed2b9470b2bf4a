/*
 * Defines the virtual destructor through which derived scenes are destroyed.
 */
#include "Frlk_Scene.h"

Frlk_Scene::~Frlk_Scene() = default;
