#pragma once

// Registers the back-end types of the module Gearwick_Module 1.0 (none
// creatable from QML) and the singleton Frlk. Runs once per process.
class GW_QmlRegistration
{
public:
    static void registerTypes();
};
