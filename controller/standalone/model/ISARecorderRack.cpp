/*
 * Defines the interface's virtual destructor outside the header.
 */
#include "ISARecorderRack.h"

ISARecorderRack::~ISARecorderRack() = default;
