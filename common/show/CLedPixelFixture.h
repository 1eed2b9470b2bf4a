#pragma once

#include "CFixture.h"
#include "CLedPixelAddr.h"

// A patched fixture on an LED-pixel (SPI) bus: one patched channel per
// profile channel (every channel fades and dims), one beam per profile beam.
class CLedPixelFixture : public CFixture
{
public:
    explicit CLedPixelFixture(CFXLFixture *profile);
    CLedPixelFixture();
    ~CLedPixelFixture() override;

    void setAddress(const CFixtureAddr *address) override;
    bool containsAddress(const CFixtureAddr *address) const override;
    bool isPatched() const override;
    int getKind() const override { return 2; }
    bool read(QXmlStreamReader *reader) override;
    bool write(QXmlStreamWriter *writer) override;
    void updateDisplayName() override;

    virtual void loadExtra(QXmlStreamReader *reader);
    virtual void saveExtra(QXmlStreamWriter *writer);

    const CLedPixelAddr &getLedPixelAddress() const { return ledAddress; }

protected:
    void build();

    CLedPixelAddr ledAddress;
};
