#pragma once

#include "CDmxFixture.h"

// A DMX fixture of a controller project. The project keeps the relay
// fixtures in a list of their own, which isRelay tells apart.
class CTrovaPro2DmxFixture : public CDmxFixture
{
public:
    explicit CTrovaPro2DmxFixture(CFXLFixture *profile);
    ~CTrovaPro2DmxFixture() override;

    virtual bool isRelay() const;
};
