/*
 * Gives the abstract backend its out-of-line virtual destructor, needed for deletion through the
 * base.
 */
#include "Frlk_StandAloneBackend.h"

Frlk_StandAloneBackend::~Frlk_StandAloneBackend() = default;
