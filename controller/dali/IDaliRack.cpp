/*
 * Defines the interface's virtual destructor in a single translation unit.
 */
#include "IDaliRack.h"

IDaliRack::~IDaliRack() = default;
