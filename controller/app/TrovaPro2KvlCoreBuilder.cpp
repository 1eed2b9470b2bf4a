/*
 * Defaults the constructor and destructor; the base class does the building.
 */
#include "TrovaPro2KvlCoreBuilder.h"

TrovaPro2KvlCoreBuilder::TrovaPro2KvlCoreBuilder() = default;
TrovaPro2KvlCoreBuilder::~TrovaPro2KvlCoreBuilder() = default;
