#pragma once

// Registers the engine's built-in resources (models of the fixture parts and
// the room, the missing-texture picture) once; safe to call again.
void vscaInitResources();
