#pragma once

// Base of every listener interface that the library calls back. Listeners
// belong to the caller; the library never deletes them.
class Frlk_Listener
{
public:
    virtual ~Frlk_Listener() = default;
};
