#pragma once

// Profiles the output benchmarks patch, built in code.

#include "CFXLChannel.h"
#include "CFXLCodeProfile.h"
#include "CFXLFixture.h"
#include "CDmxFixtureData.h"
#include "CFixture.h"
#include "QKvlColor.h"

#include <QPointF>

#include <memory>

namespace BenchProfiles {

// The two records a crossfade benchmark fades between: a dim orange at one
// position and shutter value, and a bright white-blue at another with the
// third preset of every wheel channel; blue is the first colour's blue part.
inline void fillFadeRecords(CFixture *f, CDmxFixtureData *from, CDmxFixtureData *to, float blue = 0.0f)
{
    from->setColor(QKvlColor(1.0f, 0.2f, blue, 1.0f), -1);
    from->setIntensity(0.3f, -1);
    from->setBeamPosition(QPointF(0.1, 0.9), -1);
    from->setShutter(2, -1);
    QKvlColor white(0.2f, 0.4f, 1.0f, 1.0f);
    white.setComponent(QKvlColor::White, 0.5f);
    to->setColor(white, -1);
    to->setIntensity(1.0f, -1);
    to->setBeamPosition(QPointF(0.7, 0.2), -1);
    to->setShutter(3, -1);
    for (int k = 0; k < f->getNumberOfChannels(); ++k) {
        CFXLChannel *c = f->getFXLChannel(k);
        if (c->type >= 10 && c->type <= 14 && c->getNumberOfPresets() > 2)
            to->setPresetValue(c->getPreset(2), 0.5f);
    }
}

inline std::unique_ptr<CFXLFixture> owned(const QString &name, const QList<CFXLChannel *> &channels, int beams)
{
    return std::unique_ptr<CFXLFixture>(CFXLCodeProfile::profile(name, channels, beams));
}

inline CFXLChannel *channel(int type, const QList<CFXLCodeProfile::Preset> &presets, const QVector<int> &beams = {})
{
    return CFXLCodeProfile::channel(type, presets, beams);
}

// Red, green and blue.
inline std::unique_ptr<CFXLFixture> rgbPar()
{
    return owned(QStringLiteral("Bench/Par.fxl2"),
                 {channel(25, {{65, 0, 255}}), channel(26, {{66, 0, 255}}), channel(27, {{67, 0, 255}})}, 1);
}

// 16 channels: 16-bit pan and tilt, dimmer, shutter, RGBW, colour and gobo
// wheels, rotation, iris, focus and a control channel.
inline std::unique_ptr<CFXLFixture> movingHead()
{
    CFXLChannel *pan = channel(1, {});
    CFXLChannel *panFine = channel(1, {{63, 0, 255}});
    CFXLChannel *tilt = channel(2, {});
    CFXLChannel *tiltFine = channel(2, {{64, 0, 255}});
    CFXLCodeProfile::pair(pan, 0, panFine, 1);
    CFXLCodeProfile::pair(tilt, 2, tiltFine, 3);
    return owned(QStringLiteral("Bench/Head.fxl2"),
                 {pan, panFine, tilt, tiltFine, channel(7, {{4, 0, 255}}),
                  channel(15, {{20, 0, 9}, {19, 10, 19}, {21, 20, 255}}), channel(25, {{65, 0, 255}}),
                  channel(26, {{66, 0, 255}}), channel(27, {{67, 0, 255}}), channel(31, {{78, 0, 255}}),
                  channel(10, {{1, 0, 9}, {1, 10, 19}, {3, 20, 255}}),
                  channel(11, {{7, 0, 9}, {7, 10, 19}, {8, 20, 255}}), channel(12, {{9, 0, 255}}),
                  channel(13, {{12, 0, 255}}), channel(14, {{24, 0, 255}}), channel(40, {{0, 0, 255}})},
                 1);
}

// A 170-pixel RGB bar filling one universe.
inline std::unique_ptr<CFXLFixture> pixelBar()
{
    QList<CFXLChannel *> channels;
    for (int i = 0; i < 170; ++i) {
        channels << channel(25, {{65, 0, 255}}, {i}) << channel(26, {{66, 0, 255}}, {i})
                 << channel(27, {{67, 0, 255}}, {i});
    }
    return owned(QStringLiteral("Bench/Bar.fxl2"), channels, 170);
}

} // namespace BenchProfiles
