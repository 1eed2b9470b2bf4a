#pragma once

#include <QString>

class CFXLBeam;
class CFXLChannel;
class CFXLFixture;
class CFXLMode;
class CFXLPreset;

// Factory of every profile object. Programs install their own subclass with
// QtFXL::setBuilder so that the shared code creates their subclasses. Every
// object returned is new and owned by the caller.
class QtFXLBuilder
{
public:
    QtFXLBuilder() = default;
    virtual ~QtFXLBuilder();

    virtual CFXLFixture *createFixture(const QString &fileName, bool quickLoad);
    virtual CFXLFixture *createFixture();
    virtual CFXLMode *createMode(const CFXLMode *source);
    virtual CFXLMode *createMode();
    virtual CFXLChannel *createChannel(const CFXLChannel *source);
    virtual CFXLChannel *createChannel();
    virtual CFXLBeam *createBeam(CFXLFixture *fixture);
    virtual CFXLPreset *createPreset(const CFXLPreset *source);
    virtual CFXLPreset *createPreset();

private:
    QtFXLBuilder(const QtFXLBuilder &) = delete;
    QtFXLBuilder &operator=(const QtFXLBuilder &) = delete;
};
