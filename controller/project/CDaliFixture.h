#pragma once

#include "CDaliAddr.h"
#include "CFixture.h"

// A DALI gear of the patch: a profile placed at a short address of a DALI
// bus. DALI fixtures write nothing into universe buffers; their output goes
// through the DALI blocks of the playing scenes.
class CDaliFixture : public CFixture
{
public:
    explicit CDaliFixture(CFXLFixture *profile);
    ~CDaliFixture() override;

    void setAddress(const CFixtureAddr *address) override;
    bool containsAddress(const CFixtureAddr *address) const override;
    bool isPatched() const override;
    int getKind() const override { return 1; }
    bool read(QXmlStreamReader *reader) override;
    bool write(QXmlStreamWriter *writer) override;
    void updateDisplayName() override;

    const CDaliAddr &getDaliAddress() const { return daliAddress; }

private:
    CDaliAddr daliAddress;
};
