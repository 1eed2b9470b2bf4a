/*
 * Defines the action base's virtual destructor out of line, with default behaviour.
 */
#include "Frlk_TsaAction.h"

Frlk_TsaAction::~Frlk_TsaAction() = default;
