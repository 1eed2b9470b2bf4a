/*
 * Defines the virtual destructor shared by the show writers.
 */
#include "Frlk_ShowWriter.h"

Frlk_ShowWriter::~Frlk_ShowWriter() = default;
