#pragma once

// Profiles and patched fixtures for the channel-data, output and fixture
// setting tests, built in memory (no profile file).

#include "CDmxAddr.h"
#include "CDmxFixture.h"
#include "CDmxFixtureData.h"
#include "CFXLBeam.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFXLMode.h"
#include "CFXLPreset.h"
#include "CLedPixelAddr.h"
#include "CLedPixelFixture.h"
#include "CShow.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>
#include <vector>

namespace DataTest {

inline CFXLPreset *preset(int type, int start, int end, bool isDefault = false, int dmxDefault = 0)
{
    auto *p = new CFXLPreset();
    p->type = type;
    p->dmxStart = quint8(start);
    p->dmxEnd = quint8(end);
    p->dmxDefault = quint8(dmxDefault);
    p->isDefault = isDefault;
    return p;
}

inline CFXLPreset *reversed(CFXLPreset *p)
{
    p->paramMin = 100;
    p->paramMax = 0;
    return p;
}

inline CFXLPreset *colored(CFXLPreset *p, const QColor &color)
{
    p->color = color;
    return p;
}

// Gives a new channel its type, its beams and one DMX range holding the
// presets.
inline CFXLChannel *fillChannel(CFXLChannel *c, int type, const QList<CFXLPreset *> &presets,
                                const QVector<int> &beams)
{
    c->type = type;
    c->beamIndexes = beams;
    for (CFXLPreset *p : presets)
        p->channel = c;
    if (!presets.isEmpty())
        c->appendRange(presets);
    return c;
}

// A channel of one DMX range holding the presets.
inline CFXLChannel *channel(int type, const QList<CFXLPreset *> &presets = {}, const QVector<int> &beams = {})
{
    return fillChannel(new CFXLChannel(), type, presets, beams);
}

// Marks a pair as coarse (msb) and fine (lsb) bytes of each other.
inline void pair(CFXLChannel *coarse, int coarseIndex, CFXLChannel *fine, int fineIndex)
{
    coarse->msb = true;
    coarse->partnerIndex = fineIndex;
    fine->lsb = true;
    fine->partnerIndex = coarseIndex;
}

// A coarse and a fine channel of the type, paired in that order, each with
// one preset of the type over the whole byte.
inline QList<CFXLChannel *> sixteenBitPair(int channelType, int presetType)
{
    CFXLChannel *coarse = channel(channelType, {preset(presetType, 0, 255)});
    CFXLChannel *fine = channel(channelType, {preset(presetType, 0, 255)});
    pair(coarse, 0, fine, 1);
    return {coarse, fine};
}

// A profile with the given modes (each a list of channels) and beams; the
// first mode is selected.
inline std::unique_ptr<CFXLFixture> profileModes(const QList<QList<CFXLChannel *>> &modes, int beamCount = 1)
{
    auto fixture = std::make_unique<CFXLFixture>();
    fixture->fileName = QStringLiteral("Test/Data.fxl2");
    for (int i = 0; i < beamCount; ++i) {
        CFXLBeam *beam = QtFXL::builder()->createBeam(fixture.get());
        fixture->beams.append(beam);
        fixture->beamPositions.append(QPointF(i, 0));
    }
    for (int m = 0; m < modes.size(); ++m) {
        auto *mode = new CFXLMode();
        mode->index = qint8(m);
        for (CFXLChannel *c : modes.at(m))
            mode->appendChannel(c);
        mode->setFixture(fixture.get());
        fixture->modes.append(mode);
    }
    fixture->setMode(0);
    return fixture;
}

inline std::unique_ptr<CFXLFixture> profile(const QList<CFXLChannel *> &channels, int beamCount = 1)
{
    return profileModes(QList<QList<CFXLChannel *>>{channels}, beamCount);
}

// A profile and one fixture of it patched at (address, universe); the
// fixture goes before its profile.
struct Rig
{
    std::unique_ptr<CFXLFixture> fxl;
    std::unique_ptr<CFixture> fixture;

    CDmxFixture *dmx() const { return static_cast<CDmxFixture *>(fixture.get()); }
    CFXLChannel *ch(int index) const { return fxl->getChannel(index); }
    CFXLPreset *preset(int channelIndex, int position = 0) const { return ch(channelIndex)->getPreset(position); }
};

inline Rig rig(std::unique_ptr<CFXLFixture> fxl, int address = 1, int universe = 1)
{
    Rig r;
    r.fxl = std::move(fxl);
    auto *f = new CDmxFixture(r.fxl.get());
    if (address > 0) {
        const CDmxAddr a{quint16(address), quint8(universe)};
        f->setAddress(&a);
    }
    r.fixture.reset(f);
    return r;
}

inline Rig ledRig(std::unique_ptr<CFXLFixture> fxl, int address = 1, int bus = 1)
{
    Rig r;
    r.fxl = std::move(fxl);
    auto *f = new CLedPixelFixture(r.fxl.get());
    if (address > 0) {
        const CLedPixelAddr a{quint16(address), quint8(bus)};
        f->setAddress(&a);
    }
    r.fixture.reset(f);
    return r;
}

// Red, green and blue channels (presets 65-67) on one beam.
inline std::unique_ptr<CFXLFixture> rgbProfile()
{
    return profile({channel(25, {preset(65, 0, 255)}), channel(26, {preset(66, 0, 255)}),
                    channel(27, {preset(67, 0, 255)})});
}

// Frees the data objects of a map when the test ends.
struct MapGuard
{
    explicit MapGuard(CFixtureDataMap &m) : map(m) {}
    ~MapGuard() { CDmxFixtureData::deleteMap(map); }
    CFixtureDataMap &map;
};

// A map's "FIXTUREDATAS" element as saveMap writes it.
inline QByteArray saveMapText(const CFixtureDataMap &map)
{
    QByteArray out;
    QXmlStreamWriter writer(&out);
    CDmxFixtureData::saveMap(map, writer);
    return out;
}

// Reads the first "FIXTUREDATAS" element of a text into a map.
inline void loadMapText(const QByteArray &text, CFixtureDataMap &map)
{
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("FIXTUREDATAS")) {
            CDmxFixtureData::loadMap(map, reader);
            return;
        }
    }
}

// CShow::maxUniverse for one test function: set(n) from the test's init(),
// restore() from its cleanup().
struct MaxUniverseSetting
{
    quint16 saved = 0;
    void set(quint16 maximum)
    {
        saved = CShow::maxUniverse;
        CShow::maxUniverse = maximum;
    }
    void restore() { CShow::maxUniverse = saved; }
};

} // namespace DataTest
