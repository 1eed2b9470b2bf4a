#include "ISARecorderHardware.h"

ISARecorderHardware::~ISARecorderHardware() = default;
