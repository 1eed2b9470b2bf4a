/*
 * Defines the virtual destructor, so entries can be deleted through the base class.
 */
#include "Frlk_TsaPatchIoEntry.h"

Frlk_TsaPatchIoEntry::~Frlk_TsaPatchIoEntry() = default;
