#pragma once

#include <cstdint>

// A moment inside a scene, in milliseconds from the scene start.
using Frlk_Time = int64_t;
