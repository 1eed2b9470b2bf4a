// The link's four segments (settings, DMX, fixtures, positions) as the
// visualizer reads them: the input patches the bytes of the segments, which
// the visualizer's side then reads, checks and imports (the settings pass,
// the DMX frame, the patch and the plan positions into a project).
//
// Input: records of a segment byte (0 settings, 1 DMX, 2 fixtures, 3
// positions; modulo 4), a 32-bit offset (modulo the record's size), a length
// byte and that many bytes to put there.

#include "FuzzVscaSupport.h"

#include "CCom3D2.h"
#include "CDmxDataChannel.h"
#include "CFixturesChannel.h"
#include "CFixturesPosChannel.h"
#include "CVscaPatchImporter.h"
#include "Com3D2Config.h"
#include "Com3D2_SharedSettings.h"
#include "IVscaHost.h"

#include <QCoreApplication>

#include <cstring>
#include <unistd.h>

namespace {

// A visualizer that follows its controller and always imports the patch.
class LinkFuzzHost : public IVscaHost
{
public:
    const quint8 *dmxFrame() const override { return frame; }
    bool isControlled() const override { return true; }
    void setModified(bool) override {}
    void log(int, int, const QString &) override {}
    void beginBusy(const QString &) override {}
    void endBusy() override {}
    int askQuestion(const QString &, const QString &, const QString &, bool *) override { return Yes; }
    void showWarning(const QString &, const QString &) override {}
    QString chooseFile(const QString &, const QString &, const QString &) override { return QString(); }
    bool alwaysImportPatch() const override { return true; }
    void setAlwaysImportPatch(bool) override {}
    bool importPositions() const override { return true; }
    bool selectImportedFixtures() const override { return true; }
    void setPointCount(int) override {}
    void makeGLCurrent() override {}
    void processEvents() override {}

    quint8 frame[com3d2::kDmxAreaSize] = {};
};

LinkFuzzHost &linkHost()
{
    static LinkFuzzHost host;
    return host;
}

template <class T>
void patchSegment(com3d2::CSharedMemory<T> *segment, const QList<QPair<quint32, QByteArray>> &patches)
{
    if (!segment)
        return;
    QMutexLocker lock(&segment->guard());
    T *copy = segment->read();
    if (!copy)
        return;
    std::memset(static_cast<void *>(copy), 0, sizeof(T));
    for (const auto &p : patches) {
        const quint32 at = p.first % quint32(sizeof(T));
        const int n = int(qMin<qint64>(p.second.size(), qint64(sizeof(T)) - at));
        std::memcpy(reinterpret_cast<char *>(copy) + at, p.second.constData(), size_t(n));
    }
    // Into the segment as the controller would put it; the visualizer's next
    // read takes it in.
    segment->write();
    copy->timeStamp = 0;
}

QList<QByteArray> linkSeeds()
{
    QByteArray dmx;
    dmx.append(char(1));
    const quint32 highest = offsetof(com3d2::SDmxData, highestByte);
    dmx.append(reinterpret_cast<const char *>(&highest), 4);
    dmx.append(char(4));
    dmx.append("\x00\x02\x00\x00", 4);
    QByteArray fixtures;
    fixtures.append(char(2));
    fixtures.append("\x00\x00\x00\x00", 4);
    fixtures.append(char(4));
    fixtures.append("\x02\x00\x00\x00", 4);
    QByteArray positions;
    positions.append(char(3));
    positions.append("\x00\x00\x00\x00", 4);
    positions.append(char(4));
    positions.append("\x01\x00\x00\x00", 4);
    return {dmx, fixtures, positions, dmx + fixtures + positions};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    trovafuzz::initialiseVisualizer(argc, argv);
    if (trovafuzz::seedFolder())
        trovafuzz::writeSeedsAndExit("link_segments", trovafuzz::seedsOf(linkSeeds()));
    // Segments of this run only.
    com3d2::setKeyPrefix(QStringLiteral("TrovaFuzz%1_").arg(getpid()));
    com3d2::setLogLevel(-1);
    IVscaHost::install(&linkHost());
    auto *link = new CCom3D2(0, QString(), QString());
    link->stopPolling();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 64 * 1024)
        return trovafuzz::PassedOver;
    CCom3D2 *link = CCom3D2::instance();
    if (!link || !link->settings())
        return trovafuzz::PassedOver;
    QList<QPair<quint32, QByteArray>> patches[4];
    size_t at = 0;
    while (at + 6 <= size) {
        const int segment = data[at] % 4;
        quint32 offset = 0;
        std::memcpy(&offset, data + at + 1, 4);
        const size_t length = qMin<size_t>(data[at + 5], size - at - 6);
        patches[segment].append({offset, QByteArray(reinterpret_cast<const char *>(data + at + 6), int(length))});
        at += 6 + length;
    }
    patchSegment(link->settings()->channel(), patches[0]);
    if (link->dmxChannel())
        patchSegment(link->dmxChannel()->channel(), patches[1]);
    if (link->fixturesChannel())
        patchSegment(link->fixturesChannel()->channel(), patches[2]);
    if (link->fixturesPosChannel())
        patchSegment(link->fixturesPosChannel()->channel(), patches[3]);

    // The visualizer's pass and what its slots read.
    bool dmx = false;
    bool fixtures = false;
    bool positions = false;
    bool settings = false;
    link->settings()->checkChanges(&dmx, &fixtures, &positions, &settings);
    QCoreApplication::processEvents();
    Com3D2_SharedSettings *s = link->settings();
    (void)s->language();
    (void)s->hostKind();
    (void)s->softwareName();
    (void)s->brandName();
    (void)s->requestedShowFile();
    (void)s->softwareTypeCode();
    (void)s->fullMode();
    (void)s->shutdownRequested();
    (void)s->visualizerShowFile();
    if (link->dmxChannel()) {
        int count = 0;
        link->dmxChannel()->readDmx(linkHost().frame, int(sizeof linkHost().frame), &count);
    }
    auto *project = new CVscaProject();
    CVscaProject::setCurrent(project);
    project->createDefaultScene();
    CVscaPatchImporter importer(project);
    importer.importPatch();
    importer.applyControllerPositions();
    for (const com3d2::SFixturePosRecord &r : CVscaPatchImporter::positionRecords()) {
        for (int b = 0; b < com3d2::beamCountOf(r); ++b)
            (void)r.beams[b].dx;
        (void)CVscaPatchImporter::recordUuid(r.uuid);
    }
    CVscaProject::destroyCurrent();
    return 0;
}
