// RDM replies as the library reads them: whatever comes back on the line
// for each request the library sends (DISC_UNIQUE_BRANCH answers, mutes,
// the GET and SET answers of every parameter a responder is read for) is
// taken from the input, through the simulated line of an open interface.
// A discovery, the reads and writes of what it found and an incremental
// discovery must end without fault, within their request bound; the input
// read as one message or as one discovery answer must decode without
// reading past its end, and a message that parses must write the same
// bytes again.
//
// Input: records of a kind byte (modulo 4: nothing comes back, an answer,
// a flagged collision, an answer too late), a 16-bit big-endian length and
// that many bytes; once they are used up, nothing comes back.

#include "FuzzSeeds.h"

#include "Ferrolink.h"
#include "FrlkSim.h"
#include "Frlk_RdmConstant.h"
#include "Frlk_RdmPacket.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct RdmFuzzLine
{
    std::shared_ptr<ferrolink::sim::SimDevice> sim;
    Frlk_Rdm *rdm = nullptr;
    std::shared_ptr<ferrolink::sim::SimRdmPort> port;
};

// The interface, its universe in RDM mode and its line, set up once.
RdmFuzzLine &rdmFuzzLine()
{
    static RdmFuzzLine line;
    return line;
}

bool rdmFuzzOpen(const std::vector<ferrolink::sim::SimRdmResponderConfig> &responders, uint32_t serial,
                 RdmFuzzLine &line)
{
    Frlk_Ferrolink &lib = Frlk_Ferrolink::instance();
    lib.setBusTypeEnabled(Frlk_BT_Artnet, false);
    lib.setBusTypeEnabled(Frlk_BT_Sacn, false);
    ferrolink::sim::SimDeviceConfig config;
    config.bus = Frlk_BT_KvlUsb;
    config.serial = serial;
    config.dmxUniverseCount = 1;
    config.rdmUniverses = {responders};
    line.sim = ferrolink::sim::plug(config);
    Frlk_Device *device = line.sim ? lib.getDeviceByPathUid(line.sim->pathUid()) : nullptr;
    if (!device || !device->open())
        return false;
    auto *dmx = device->getInterface<Frlk_DmxInOutInterface>();
    if (!dmx || !dmx->getUniverse(0)->setIoMode(Frlk_DMXIO_Rdm))
        return false;
    line.rdm = dmx->getUniverse(0)->getRdm();
    line.port = line.sim->rdmPort(0);
    return line.rdm && line.port;
}

// What the library asks of a responder it found, as the program's RDM
// window does: everything it reads, then a write of each setting.
void rdmFuzzWork(Frlk_Rdm *rdm)
{
    if (!rdm->rdmDiscovery(true))
        return;
    for (int i = 0; i < rdm->getFixtureCount() && i < 4; ++i) {
        Frlk_RdmFixture *f = rdm->getFixture(i);
        if (!f)
            continue;
        f->updateAllFixtureInfos();
        (void)f->getLabel();
        (void)f->getCurrentDmxPersonalityDescription();
        (void)f->getCurrentDmxPersonalityName();
        bool identify = false;
        f->getIdentifyState(identify);
        f->updateSensorsDef();
        f->updateSensorsVal();
        for (int s = 0; s < f->getSensorCount() && s < 8; ++s)
            (void)f->getSensor(s);
        for (int p = 1; p <= f->getCountDmxPersonality() && p <= 4; ++p)
            f->setCurrentDmxPersonality(uint8_t(p));
        f->setLabel("Fuzz");
        f->setStartAddress(uint16_t(1 + f->getStartAddress() % 512));
        f->setIdentifyState(!identify);
    }
    rdm->rdmDiscovery(false);
}

// The seeds: what two simulated responders answer to that work, recorded.
std::vector<trovafuzz::Seed> rdmFuzzSeeds()
{
    ferrolink::sim::SimRdmResponderConfig a;
    a.deviceId = 1;
    a.personalities = {{6, "Basic"}, {12, "Extended"}};
    a.sensors = {ferrolink::sim::SimRdmSensorConfig()};
    ferrolink::sim::SimRdmResponderConfig b = a;
    b.deviceId = 4;
    std::vector<trovafuzz::Seed> seeds;
    for (const auto &responders : {std::vector<ferrolink::sim::SimRdmResponderConfig>{a},
                                   std::vector<ferrolink::sim::SimRdmResponderConfig>{a, b}}) {
        RdmFuzzLine line;
        if (!rdmFuzzOpen(responders, 900 + uint32_t(seeds.size()), line))
            continue;
        rdmFuzzWork(line.rdm);
        trovafuzz::Seed seed;
        for (const ferrolink::sim::SimRdmPacket &p : line.port->packets()) {
            seed.push_back(uint8_t(p.reply == Frlk_RdmReply::Collision ? 2 : p.reply == Frlk_RdmReply::Answer ? 1 : 0));
            seed.push_back(uint8_t(p.answer.size() >> 8));
            seed.push_back(uint8_t(p.answer.size()));
            seed.insert(seed.end(), p.answer.begin(), p.answer.end());
        }
        seeds.push_back(seed);
    }
    seeds.push_back(Frlk_RdmPacket::encodeDiscoveryAnswer(0x7FF100000005ull));
    return seeds;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (trovafuzz::seedFolder())
        trovafuzz::writeSeedsAndExit("rdm_replies", rdmFuzzSeeds());
    if (!rdmFuzzOpen({}, 870, rdmFuzzLine()))
        std::abort(); // no line to fuzz on
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 64 * 1024)
        return trovafuzz::PassedOver;
    // The whole input as what a line read: exact-size copies, so that a
    // read past the end is caught.
    {
        const std::vector<uint8_t> bytes(data, data + size);
        uint64_t uid = 0;
        (void)Frlk_RdmPacket::decodeDiscoveryAnswer(bytes, uid);
        Frlk_RdmPacket packet;
        if (Frlk_RdmPacket::parse(bytes, packet) == Frlk_RdmPacket::Ok && packet.toBytes() != bytes)
            std::abort(); // a message that parses does not write the same bytes again
    }

    RdmFuzzLine &line = rdmFuzzLine();
    size_t at = 0;
    line.port->setScript([&](const std::vector<uint8_t> &, Frlk_RdmReply &reply) {
        if (at + 3 > size) {
            reply.kind = Frlk_RdmReply::NoAnswer;
            return true;
        }
        const uint8_t kind = data[at] % 4;
        const size_t length = std::min<size_t>(size_t(data[at + 1]) << 8 | data[at + 2], size - at - 3);
        reply.bytes.assign(data + at + 3, data + at + 3 + length);
        at += 3 + length;
        reply.delayUs = 176;
        switch (kind) {
        case 0:
            reply.kind = Frlk_RdmReply::NoAnswer;
            reply.bytes.clear();
            break;
        case 1:
            reply.kind = Frlk_RdmReply::Answer;
            break;
        case 2:
            reply.kind = Frlk_RdmReply::Collision;
            break;
        default:
            reply.kind = Frlk_RdmReply::Answer;
            reply.delayUs = 10000;
            break;
        }
        return true;
    });
    rdmFuzzWork(line.rdm);
    line.port->setScript(nullptr);
    line.port->clearPackets();
    line.rdm->rdmClearFixtureStack();
    return 0;
}
