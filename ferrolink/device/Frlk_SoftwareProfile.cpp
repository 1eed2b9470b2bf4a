/*
 * Holds the out-of-line virtual destructor, which lets the library delete a program's profile
 * through a base class pointer.
 */
#include "Frlk_SoftwareProfile.h"

Frlk_SoftwareProfile::~Frlk_SoftwareProfile() = default;
