/*
 * Gives the interface's virtual destructor its one out-of-line definition.
 */
#include "IDaliGroup.h"

IDaliGroup::~IDaliGroup() = default;
