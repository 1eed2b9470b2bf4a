#pragma once

// Shows of the previous generation (".shw") at full size, as the old
// program wrote them, for the benchmarks that import them: RGB pars, 170 a
// universe, and scenes of steps holding a value for every fixture.

#include "BenchProfiles.h"
#include "CFXLFixture.h"
#include "LegacyShowTestSupport.h"

#include <QByteArray>
#include <QXmlStreamWriter>

#include <memory>

struct LegacyBenchPars
{
    std::unique_ptr<CFXLFixture> profile = BenchProfiles::rgbPar();

    // The profile inline, then count pars: 170 per universe at 1, 4, 7...
    QByteArray patch(int count) const
    {
        QByteArray xml;
        QXmlStreamWriter writer(&xml);
        profile->writeLibrary(writer, true);
        xml = "<PATCH><FIXTURES>" + xml;
        for (int i = 0; i < count; ++i)
            xml += legacyShowFixture(profile.get(), 1 + 3 * (i % 170), 1 + i / 170);
        return xml + "</FIXTURES></PATCH>";
    }
};

inline QByteArray legacyBenchShow(const QByteArray &body, int universes)
{
    return "<?xml version=\"1.0\"?><SHWFILE VERSION=\"3\" TYPE=\"SHOW\" VERSION_SOFT=\"15.800\"><CONFIGURATION "
           "NBUNIVERS=\""
        + QByteArray::number(universes) + "\"/>" + body + "</SHWFILE>";
}

inline QByteArray legacyBenchEveryFixture(const LegacyBenchPars &pars)
{
    const QByteArray data = "\" DATA=\"" + legacyShowHexZip("\x10\x20\x30") + "\"/>";
    QByteArray step = "<STEP WAITTIME=\"25\">";
    for (int i = 0; i < 17000; ++i)
        step += "<FIXDMX UNIVERS=\"" + QByteArray::number(1 + i / 170) + "\" ADDRESS=\""
            + QByteArray::number(1 + 3 * (i % 170)) + data;
    step += "</STEP>";
    return legacyBenchShow(pars.patch(17000) + "<SCENES><SCENE NAME=\"every\">" + step.repeated(30) + "</SCENE></SCENES>",
                           100);
}


// count pars over as many universes as they need, and one scene of steps
// steps, each fading in over fadeTicks and held for waitTicks (ticks of
// 40 ms, as the old shows count them), holding a value for every fixture
// that differs from one step to the next.
inline QByteArray legacyBenchSequence(const LegacyBenchPars &pars, int count, int steps, int fadeTicks, int waitTicks)
{
    QByteArray scene = "<SCENES><SCENE NAME=\"sequence\">";
    for (int s = 0; s < steps; ++s) {
        const char rgb[3] = {char(8 * s), char(255 - 8 * s), char(4 * s + 1)};
        const QByteArray data = "\" DATA=\"" + legacyShowHexZip(QByteArray(rgb, 3)) + "\"/>";
        scene += "<STEP FADETIME=\"" + QByteArray::number(fadeTicks) + "\" WAITTIME=\"" + QByteArray::number(waitTicks)
            + "\">";
        for (int i = 0; i < count; ++i)
            scene += "<FIXDMX UNIVERS=\"" + QByteArray::number(1 + i / 170) + "\" ADDRESS=\""
                + QByteArray::number(1 + 3 * (i % 170)) + data;
        scene += "</STEP>";
    }
    return legacyBenchShow(pars.patch(count) + scene + "</SCENE></SCENES>", (count + 169) / 170);
}
