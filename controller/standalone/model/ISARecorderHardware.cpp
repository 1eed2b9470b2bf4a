/*
 * Gives the interface its destructor and a restartInput() that does nothing.
 */
#include "ISARecorderHardware.h"

ISARecorderHardware::~ISARecorderHardware() = default;

void ISARecorderHardware::restartInput(const CSADevice *)
{
}
