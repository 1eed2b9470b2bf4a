#pragma once

// Profiles and a small patched show built through the program's own
// classes, for the seeds of the show targets and as the fixtures that
// channel data and selections refer to.

#include "FuzzQtSupport.h"

#include "CDmxAddr.h"
#include "CDmxFixture.h"
#include "CFXLBeam.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFXLMode.h"
#include "CFXLPreset.h"
#include "CShow.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"
#include "QtKvlCore.h"

#include <QPointF>

namespace trovafuzz {

// The profile library of the fuzz run (empty at start).
inline QString fuzzLibraryPath()
{
    return scratchFolder().path() + QStringLiteral("/library/");
}

inline QString answerNoProfile(const QString &)
{
    return QString();
}

inline void initialiseShow(int *argc, char ***argv)
{
    initialiseQt(argc, argv);
    QDir().mkpath(fuzzLibraryPath());
    QtFXL::setLibraryPath(fuzzLibraryPath());
    QtKvlCore::instance()->setMissingProfileResolver(&answerNoProfile);
    CShow::maxUniverse = 100;
}

inline CFXLPreset *fuzzPreset(int type, int start, int end)
{
    CFXLPreset *p = QtFXL::builder()->createPreset();
    p->type = type;
    p->dmxStart = quint8(start);
    p->dmxEnd = quint8(end);
    p->name = QStringLiteral("P%1").arg(type);
    return p;
}

inline CFXLChannel *fuzzChannel(int type, const QList<CFXLPreset *> &presets, const QVector<int> &beams)
{
    CFXLChannel *c = QtFXL::builder()->createChannel();
    c->type = type;
    c->beamIndexes = beams;
    for (CFXLPreset *p : presets)
        p->channel = c;
    if (!presets.isEmpty())
        c->appendRange(presets);
    c->name = QStringLiteral("C%1").arg(type);
    return c;
}

// A profile (owned by the caller) of one dimmer per beam and a 16-bit
// pair, in one mode.
inline CFXLFixture *fuzzProfile(const QString &fileName, int beams)
{
    CFXLFixture *f = QtFXL::builder()->createFixture();
    f->fileName = fileName;
    CFXLMode *mode = QtFXL::builder()->createMode();
    mode->index = 0;
    for (int i = 0; i < beams; ++i) {
        f->beams.append(QtFXL::builder()->createBeam(f));
        f->beamPositions.append(QPointF(double(i) / beams, 0.0));
        mode->appendChannel(fuzzChannel(7, {fuzzPreset(4, 0, 255)}, {i}));
    }
    CFXLChannel *coarse = fuzzChannel(1, {fuzzPreset(63, 0, 255)}, {});
    CFXLChannel *fine = fuzzChannel(1, {fuzzPreset(63, 0, 255)}, {});
    coarse->msb = true;
    coarse->partnerIndex = beams + 1;
    fine->lsb = true;
    fine->partnerIndex = beams;
    mode->appendChannel(coarse);
    mode->appendChannel(fine);
    mode->setFixture(f);
    f->modes.append(mode);
    f->setMode(0);
    return f;
}

// A fixture of the profile patched into the show, with a fixed identifier
// so that stored references to it resolve in every run.
inline CDmxFixture *fuzzPatched(CShow &show, CFXLFixture *profile, int address, int universe, int n)
{
    auto *fixture = new CDmxFixture(profile);
    const CDmxAddr at{quint16(address), quint8(universe)};
    fixture->setAddress(&at);
    fixture->setIndex(quint32(n));
    fixture->setUuid(QStringLiteral("{00000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')));
    show.AddFixture(fixture);
    return fixture;
}

} // namespace trovafuzz
