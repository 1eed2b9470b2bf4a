#pragma once

// Comparing data objects bit for bit, as the tests of the tick's shortcuts
// need: a shortcut must leave exactly what the general path leaves; and the
// small shows they play.

#include "../../common/show/ShowPatchTestSupport.h"

#include "CDmxAddr.h"
#include "CDmxFixtureData.h"
#include "CFXLChannel.h"
#include "CLedPixelAddr.h"
#include "CTrovaPro2Project.h"
#include "QtKvlCore.h"
#include "TrovaPro2KvlCoreBuilder.h"

#include <memory>

#include <QString>
#include <QtGlobal>

namespace fixturedatatest {

// Where two records differ: every channel's entry and byte, every beam's
// values and colour, bit for bit; empty when they do not.
inline QString difference(const CDmxFixtureData &a, const CDmxFixtureData &b)
{
    if (a.getNumberOfChannels() != b.getNumberOfChannels() || a.getNumberOfBeams() != b.getNumberOfBeams())
        return QStringLiteral("sizes");
    for (int c = 0; c < a.getNumberOfChannels(); ++c) {
        const CDmxFixtureData::PresetValue va = a.getPresetValue(c);
        const CDmxFixtureData::PresetValue vb = b.getPresetValue(c);
        if (bool(va.preset) != bool(vb.preset) || qFloatDistance(va.value, vb.value) != 0
            || a.getChannelDmxValue(c) != b.getChannelDmxValue(c))
            return QStringLiteral("channel %1").arg(c);
    }
    for (int j = 0; j < a.getNumberOfBeams(); ++j) {
        const CDmxFixtureData::BeamValues ba = a.getBeamValue(j);
        const CDmxFixtureData::BeamValues bb = b.getBeamValue(j);
        if (qFloatDistance(ba.dimmer, bb.dimmer) != 0 || ba.pan != bb.pan || ba.tilt != bb.tilt
            || ba.iris != bb.iris || ba.shutter != bb.shutter)
            return QStringLiteral("beam %1 levels").arg(j);
        if (ba.color.getRepresentation() != bb.color.getRepresentation())
            return QStringLiteral("beam %1 colour representation").arg(j);
        for (int k = 0; k < QKvlColor::ComponentCount; ++k) {
            if (ba.color.isComponentSet(k) != bb.color.isComponentSet(k)
                || qFloatDistance(ba.color.getComponent(k), bb.color.getComponent(k)) != 0)
                return QStringLiteral("beam %1 colour component %2").arg(j).arg(k);
        }
    }
    return QString();
}

// The program's builder (fixtures of the controller's own kinds), installed
// once.
inline TrovaPro2KvlCoreBuilder *builder()
{
    auto *installed = dynamic_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder());
    if (!installed) {
        QtKvlCore::instance()->setBuilder(new TrovaPro2KvlCoreBuilder);
        installed = dynamic_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder());
    }
    return installed;
}

// A fixture of the profile made by the program's builder as the kind
// (2: LED pixel, addressed on its bus; else DMX), at the address of the
// universe, added to the project.
inline CFixture *patch(CTrovaPro2Project &project, CFXLFixture *fxl, int kind, int address, int universe)
{
    CFixture *fixture = fixturedatatest::builder()->createFixture(fxl, kind);
    if (kind == 2) {
        const CLedPixelAddr at{quint16(address), quint8(universe)};
        fixture->setAddress(&at);
    } else {
        const CDmxAddr at{quint16(address), quint8(universe)};
        fixture->setAddress(&at);
    }
    project.AddFixture(fixture);
    return fixture;
}

// Red, green and blue; a second mode puts a dimmer in front of them. Each
// test names its own file (profiles are cached by file name).
inline std::unique_ptr<CFXLFixture> rgbProfileWithDimmerMode(const QString &fileName)
{
    using ShowTest::channel;
    using ShowTest::preset;
    auto rgb = [] {
        return QList<CFXLChannel *>{channel(25, {preset(65, 0, 255)}), channel(26, {preset(66, 0, 255)}),
                                    channel(27, {preset(67, 0, 255)})};
    };
    auto fxl = DataTest::profileModes({rgb(), QList<CFXLChannel *>{channel(7, {preset(4, 0, 255, true)})} + rgb()});
    fxl->fileName = fileName;
    return fxl;
}

} // namespace fixturedatatest
