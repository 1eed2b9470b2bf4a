/*
 * Holds nothing but the virtual destructor, defaulted out of line.
 */
#include "TrovaPro2FXLBuilder.h"

TrovaPro2FXLBuilder::~TrovaPro2FXLBuilder() = default;
