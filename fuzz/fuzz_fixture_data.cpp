// Channel data of fixtures as projects store it: the "FIXTUREDATAS"
// element (Base64 zlib payloads or the older element form) and the binary
// payload itself. Data that reads must give the same DMX output after the
// program writes it and reads it again.
// Input: first byte 'B' a binary payload for the fixture picked by the
// second byte, 'Z' the same deflated, anything else the element text.

#include "FuzzShowSupport.h"

#include "CDmxFixtureData.h"
#include "QKvlXmlDocument.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdlib>

namespace {

struct FixtureDataRig
{
    std::unique_ptr<CFXLFixture> wide{trovafuzz::fuzzProfile(QStringLiteral("Seed/Wide.fxl2"), 4)};
    std::unique_ptr<CFXLFixture> narrow{trovafuzz::fuzzProfile(QStringLiteral("Seed/Narrow.fxl2"), 1)};
    CShow show;
    QList<CDmxFixture *> fixtures;

    FixtureDataRig()
    {
        fixtures << trovafuzz::fuzzPatched(show, wide.get(), 1, 1, 1);
        fixtures << trovafuzz::fuzzPatched(show, narrow.get(), 100, 1, 2);
        fixtures << trovafuzz::fuzzPatched(show, wide.get(), 1, 2, 3);
    }
};

FixtureDataRig *g_fixtureDataRig = nullptr;

QByteArray fixtureDataMapText(const CFixtureDataMap &map)
{
    QByteArray out;
    QXmlStreamWriter writer(&out);
    CDmxFixtureData::saveMap(map, writer);
    return out;
}

bool fixtureDataLoad(const QByteArray &text, CFixtureDataMap &map)
{
    // Read as the program reads documents.
    QXmlStreamReader reader;
    QKvlXmlDocument::open(reader, text);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("FIXTUREDATAS"))
            return CDmxFixtureData::loadMap(map, reader);
    }
    return false;
}

// The DMX bytes the data gives, fixture by fixture, in patch order.
QByteArray fixtureDataOutput(const CFixtureDataMap &map)
{
    QByteArray out;
    for (CDmxFixture *f : g_fixtureDataRig->fixtures) {
        const CDmxFixtureData *data = map.value(f);
        out += data ? '+' : '-';
        for (int c = 0; data && c < data->getNumberOfChannels(); ++c)
            out += char(data->getChannelDmxValue(c));
    }
    return out;
}

QList<QByteArray> fixtureDataSeeds()
{
    QList<QByteArray> seeds;
    CFixtureDataMap map;
    CDmxFixtureData first(g_fixtureDataRig->fixtures[0]);
    first.setIntensity(0.5f);
    first.setPan(0.3f, 0);
    first.setIris(0.2f);
    CDmxFixtureData::setMapEntry(map, first);
    CDmxFixtureData second(g_fixtureDataRig->fixtures[1]);
    second.setChannelValue(0, 200);
    second.setShutter(3);
    CDmxFixtureData::setMapEntry(map, second);
    seeds << "X" + fixtureDataMapText(map);
    seeds << QByteArray("B") + char(0) + first.toBinary();
    seeds << QByteArray("Z") + char(1) + CDmxFixtureData::deflateSync(second.toBinary());
    CDmxFixtureData::deleteMap(map);
    return seeds;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    trovafuzz::initialiseShow(argc, argv);
    g_fixtureDataRig = new FixtureDataRig;
    if (trovafuzz::seedFolder())
        trovafuzz::writeSeedsAndExit("fixture_data", trovafuzz::seedsOf(fixtureDataSeeds()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2 || size > 1024 * 1024)
        return trovafuzz::PassedOver;
    if (data[0] == 'B' || data[0] == 'Z') {
        CDmxFixture *fixture = g_fixtureDataRig->fixtures[data[1] % g_fixtureDataRig->fixtures.size()];
        QByteArray payload = trovafuzz::bytesOf(data + 2, size - 2);
        if (data[0] == 'Z')
            payload = CDmxFixtureData::inflateSync(payload);
        CDmxFixtureData read(fixture);
        if (!read.fromBinary(payload))
            return 0;
        CDmxFixtureData again(fixture);
        if (!again.fromBinary(read.toBinary()) || again.toBinary() != read.toBinary())
            std::abort(); // the payload the program writes does not read back the same
        return 0;
    }
    CFixtureDataMap map;
    fixtureDataLoad(trovafuzz::bytesOf(data + 1, size - 1), map);
    const QByteArray output = fixtureDataOutput(map);
    CFixtureDataMap reloaded;
    fixtureDataLoad(fixtureDataMapText(map), reloaded);
    const QByteArray reloadedOutput = fixtureDataOutput(reloaded);
    CDmxFixtureData::deleteMap(map);
    CDmxFixtureData::deleteMap(reloaded);
    if (reloadedOutput != output)
        std::abort(); // saving and reopening changes the DMX output
    return 0;
}
