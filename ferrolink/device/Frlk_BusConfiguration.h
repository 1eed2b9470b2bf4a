#pragma once

#include "Frlk_Types.h"

class Frlk_FerrolinkPrivate;

// Base of the objects through which devices are added by hand to a bus.
class Frlk_BusConfiguration
{
public:
    virtual ~Frlk_BusConfiguration();

    Frlk_BusConfiguration(const Frlk_BusConfiguration &) = delete;
    Frlk_BusConfiguration &operator=(const Frlk_BusConfiguration &) = delete;

    Frlk_BusType getBusType() const { return m_busType; }

protected:
    Frlk_BusConfiguration(Frlk_FerrolinkPrivate *context, Frlk_BusType busType);
    Frlk_FerrolinkPrivate *context() const { return m_context; }

private:
    Frlk_FerrolinkPrivate *const m_context;
    const Frlk_BusType m_busType;
};
