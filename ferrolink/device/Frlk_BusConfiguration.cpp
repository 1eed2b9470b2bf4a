/*
 * Stores the context pointer, which it does not own, and the bus type.
 */
#include "Frlk_BusConfiguration.h"

Frlk_BusConfiguration::Frlk_BusConfiguration(Frlk_FerrolinkPrivate *context, Frlk_BusType busType)
    : m_context(context), m_busType(busType)
{
}

Frlk_BusConfiguration::~Frlk_BusConfiguration() = default;
