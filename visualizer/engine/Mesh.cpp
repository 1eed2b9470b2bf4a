#include "Mesh.h"

Mesh::Mesh() = default;

Mesh::~Mesh() = default;
