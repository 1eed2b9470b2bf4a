#include "Frlk_DaliAction.h"

Frlk_DaliAction::~Frlk_DaliAction() = default;
