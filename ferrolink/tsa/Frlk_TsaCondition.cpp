#include "Frlk_TsaCondition.h"

Frlk_TsaCondition::~Frlk_TsaCondition() = default;
