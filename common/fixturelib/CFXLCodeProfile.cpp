#include "CFXLCodeProfile.h"

#include "CFXLBeam.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFXLMode.h"
#include "CFXLPreset.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"

#include <QPointF>

CFXLChannel *CFXLCodeProfile::channel(int type, const QList<Preset> &presets, const QVector<int> &beams)
{
    CFXLChannel *c = QtFXL::builder()->createChannel();
    c->type = type;
    c->beamIndexes = beams;
    QList<CFXLPreset *> range;
    for (const Preset &p : presets) {
        CFXLPreset *preset = QtFXL::builder()->createPreset();
        preset->type = p.type;
        preset->dmxStart = quint8(p.dmxStart);
        preset->dmxEnd = quint8(p.dmxEnd);
        preset->isDefault = p.type == 4;
        if (p.type == 4) {
            // A dimmer runs from 0 to 100 % over its range, as the profile
            // editor makes it; an empty value range reads as a dimmer held
            // at 0, and the 3D visualizer would draw the fixture dark.
            preset->paramMin = 0;
            preset->paramMax = 100;
        }
        preset->channel = c;
        range << preset;
    }
    if (CFXLChannel::isColorMixingType(type)) {
        // A colour-mixing preset spans the colours that a profile read from
        // a file gets for this channel kind (red from black to red...), so
        // that beams of code-built profiles are drawn in their colour.
        CFXLChannel reference;
        reference.type = type;
        reference.makeGeneratedPresets();
        const CFXLPreset *generated = reference.getPreset(0);
        for (CFXLPreset *preset : qAsConst(range)) {
            if (generated && preset->type == generated->type) {
                preset->color = generated->color;
                preset->color2 = generated->color2;
            }
        }
    }
    if (!range.isEmpty())
        c->appendRange(range);
    return c;
}

CFXLChannel *CFXLCodeProfile::fullRangeChannel(int type, int presetType)
{
    return channel(type, {{presetType, 0, 255}});
}

void CFXLCodeProfile::pair(CFXLChannel *coarse, int coarseIndex, CFXLChannel *fine, int fineIndex)
{
    coarse->msb = true;
    coarse->partnerIndex = fineIndex;
    fine->lsb = true;
    fine->partnerIndex = coarseIndex;
}

CFXLFixture *CFXLCodeProfile::profile(const QString &fileName, const QList<CFXLChannel *> &channels, int beamCount)
{
    CFXLFixture *profile = QtFXL::builder()->createFixture();
    profile->fileName = fileName;
    for (int i = 0; i < beamCount; ++i) {
        profile->beams.append(QtFXL::builder()->createBeam(profile));
        profile->beamPositions.append(QPointF(i, 0));
    }
    CFXLMode *mode = QtFXL::builder()->createMode();
    mode->index = 0;
    for (CFXLChannel *c : channels) {
        // Pan and tilt channels carry the names the profile reader gives
        // them, so that a saved profile reads back as it was.
        if (c->name.isEmpty() && (c->type == 1 || c->type == 2)) {
            const QChar axis = c->type == 1 ? QLatin1Char('X') : QLatin1Char('Y');
            c->name = c->lsb ? QString(QChar(0x00B5)) + axis : QString(axis);
        }
        mode->appendChannel(c);
    }
    mode->setFixture(profile);
    profile->modes.append(mode);
    profile->setMode(0);
    return profile;
}
