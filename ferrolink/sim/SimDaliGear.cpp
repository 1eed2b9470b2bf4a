/*
 * Simulates the control gear side of a DALI line: each 16-bit forward frame is decoded, changes
 * the gear's variables and yields a backward byte or -1 for silence. receive() does the
 * bookkeeping that spans frames (enabled device type, first half of a command sent twice), then
 * hands over to the special commands or, when the address matches, to a level or the addressed
 * commands. Device type 6 and 8 commands branch off from there, after the matching type was
 * enabled one frame earlier. Colours are built in a temporary colour and then activated or stored,
 * while some queries fill a report colour that is read back value by value. Multi-byte values
 * travel through the data transfer registers, so the order of frames matters throughout.
 */
#include "SimDaliGear.h"

#include <algorithm>

namespace ferrolink {
namespace sim {

namespace {

// Steps that UP and DOWN move in their 200 ms at fade rates 1 to 15
// (IEC 62386-102 fade rate table).
const uint8_t simDaliGearUpSteps[16] = {0, 72, 51, 36, 25, 18, 13, 9, 6, 4, 3, 2, 1, 1, 1, 1};

// The SplitMix64 mixing step: unsigned arithmetic wraps, and the result depends on the input
// alone, so a seed gives the same identity and random addresses on every run.
uint64_t simDaliGearMix(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

} // namespace

// The order matters: device types come first because hasDeviceType() reads them, and powerUp()
// comes last because it clamps to the level limits. The random address stays at its default
// 0xFFFFFF until RANDOMISE.
SimDaliGear::SimDaliGear(const SimDaliGearConfig &config, int index) : m_seed(config.seed), m_index(index)
{
    m_state.deviceTypes = config.deviceTypes;
    if (m_state.deviceTypes.size() > 16)
        m_state.deviceTypes.resize(16);
    // Kept in 1 to 254, so 0 becomes 1 and 255 becomes 254. A minimum of at least 1 keeps level 0
    // free to mean off.
    m_state.physicalMinLevel = std::max<uint8_t>(1, std::min<uint8_t>(config.physicalMinLevel, 254));
    m_state.minLevel = m_state.physicalMinLevel;
    m_state.versionNumber = config.versionNumber;
    // Out of range, such as -1 or 64, leaves the default MASK: the gear starts without a short
    // address.
    if (config.shortAddress >= 0 && config.shortAddress < 64)
        m_state.shortAddress = uint8_t(config.shortAddress);
    m_state.groups = config.groups;
    if (hasDeviceType(8)) {
        m_state.colourTypeFeatures = config.colourTypeFeatures;
        const uint8_t f = config.colourTypeFeatures;
        Colour c;
        // The starting colour takes the first supported kind in this order: colour temperature,
        // xy, RGBWAF, primary N. Features 0x03 thus start at 250 mirek, not at an xy point.
        if (f & 0x02) {
            c.type = 0x20;
            c.tc = 250;
        } else if (f & 0x01) {
            c.type = 0x10;
            c.x = 21627; // about 0.33
            c.y = 21627;
        } else if (f & 0xE0) {
            c.type = 0x80;
            c.rgbwaf = {{254, 254, 254, 254, 254, 254}};
        } else if (f & 0x1C) {
            c.type = 0x40;
            c.primary = {{0, 0, 0, 0, 0, 0}};
        }
        m_state.actualColour = c;
    }
    m_state.scenes = config.scenes;
    // Memory bank 0: identification, read-only.
    const uint64_t id = simDaliGearMix(m_seed);
    auto &b0 = m_state.bank0;
    b0[0x00] = Bank0Last;
    b0[0x02] = 1; // last memory bank
    // The low 48 bits of the mixed seed, most significant byte first, in 0x03 to 0x08.
    for (int i = 0; i < 6; ++i)
        b0[0x03 + i] = uint8_t(id >> (8 * (5 - i)));
    b0[0x09] = 1;
    b0[0x0A] = 0;
    // The seed as eight bytes, most significant first. It has 32 bits, so 0x0B to 0x0E are 0 and
    // seed 0x01020304 puts 1, 2, 3, 4 in 0x0F to 0x12.
    for (int i = 0; i < 8; ++i)
        b0[0x0B + i] = uint8_t(uint64_t(m_seed) >> (8 * (7 - i)));
    b0[0x13] = 1;
    b0[0x14] = 0;
    b0[0x15] = 8;
    b0[0x16] = m_state.versionNumber;
    b0[0x17] = 0xFF;
    b0[0x18] = 0;
    b0[0x19] = 1;
    b0[0x1A] = 0;
    // Memory bank 1: OEM data, writable once its lock byte is 0x55.
    m_state.bank1.fill(0xFF);
    m_state.bank1[0x00] = Bank1Last;
    m_state.bank1[0x01] = 0x00;
    // The power-on colour is still MASK here, so the starting colour chosen above survives.
    powerUp();
}

bool SimDaliGear::hasDeviceType(int type) const
{
    return std::find(m_state.deviceTypes.begin(), m_state.deviceTypes.end(), uint8_t(type))
           != m_state.deviceTypes.end();
}

// Sets the level directly and not through setLevel(), which would clear the power failure flag
// just raised. Addressing state and half-sent commands from before the outage are dropped, so a
// frame sent afterwards cannot complete an old pair.
void SimDaliGear::powerUp()
{
    m_state.powerFailure = true;
    m_state.initialising = false;
    m_state.withdrawn = false;
    m_enabledDeviceType = -1;
    m_armed = false;
    // MASK as power-on level means the level from before the outage stays.
    if (m_state.powerOnLevel != Mask) {
        // Level 0 bypasses the clamp, which would otherwise lift it to the minimum and light the
        // lamp.
        m_state.actualLevel = m_state.powerOnLevel == 0
                                  ? 0
                                  : std::max(m_state.minLevel, std::min(m_state.powerOnLevel, m_state.maxLevel));
        if (m_state.actualLevel > 0)
            m_state.lastActiveLevel = m_state.actualLevel;
    }
    applyColour(m_state.powerOnColour);
}

// Gives a 24-bit address that can be repeated from seed, index and draw count. The index is
// shifted above the 32-bit seed so that equal seeds part ways from the second draw on, which lets
// a sender resolve a collision by sending RANDOMISE again.
uint32_t SimDaliGear::nextRandomAddress()
{
    // The first address depends on the seed alone, so two gear given the
    // same seed collide; later ones also on the gear's place on the bus.
    const uint64_t mixed = m_randomCount == 0
                               ? simDaliGearMix(m_seed)
                               : simDaliGearMix(m_seed ^ (uint64_t(m_index + 1) << 32) ^ (m_randomCount * 0x2545F491ULL));
    ++m_randomCount;
    uint32_t r = uint32_t(mixed) & 0xFFFFFF;
    // 0xFFFFFF is the value of a gear that has not drawn an address yet, so a draw never returns
    // it.
    if (r == 0xFFFFFF)
        r = 0xFFFFFE;
    return r;
}

// Decodes the address byte, whose lowest bit is ignored here: 0x06 and 0x07 both mean short
// address 3, 0x84 and 0x85 group 2. 0xFC and 0xFD reach gear without a short address, 0xFE and
// 0xFF every gear.
bool SimDaliGear::isAddressed(uint8_t a) const
{
    if ((a & 0x80) == 0)
        return m_state.shortAddress == (a >> 1);
    if ((a & 0xE0) == 0x80)
        return (m_state.groups >> ((a >> 1) & 0x0F)) & 1;
    if ((a & 0xFE) == 0xFC)
        return m_state.shortAddress == Mask;
    return (a & 0xFE) == 0xFE;
}

int SimDaliGear::receive(const Frlk_DaliFrame &frame, std::chrono::nanoseconds lineStart,
                         std::chrono::nanoseconds lineEnd)
{
    // Taken and cleared before anything else, so even a frame for another gear or a 24-bit frame
    // uses up the enabled device type.
    const int deviceType = m_enabledDeviceType;
    m_enabledDeviceType = -1;
    // Must be worked out before the fields below are overwritten with this frame. The gap runs
    // from the end of the first frame to the start of the second.
    const bool repeated = m_armed && m_lastFrame == frame.data && lineStart - m_lastFrameEnd <= TwiceWithin;
    const int armedDeviceType = m_armedDeviceType;
    // Every frame disarms; a handler arms again for a first frame. Of four equal frames in quick
    // succession the second and the fourth act.
    m_armed = false;
    m_lastFrame = frame.bits == 16 ? frame.data : 0xFFFFFFFF;
    m_lastFrameEnd = lineEnd;
    if (frame.bits != 16)
        return -1; // control device frames are not for gear
    const uint8_t a = uint8_t(frame.data >> 8);
    const uint8_t b = uint8_t(frame.data);
    // Special commands carry no gear address, so they are handled before the address test.
    if (a >= 0xA0 && a <= 0xFB)
        return receiveSpecial(a, b, deviceType, repeated);
    if (!isAddressed(a))
        return -1;
    if ((a & 1) == 0) {
        // DAPC; 255 stops a fade, which has always ended here.
        m_state.writeEnabled = false;
        if (b != Mask)
            setLevel(b);
        return -1;
    }
    // The second frame of a pair no longer has an enabled device type, so the one noted with the
    // first is used. After ENABLE DEVICE TYPE 6, FFE3 and FFE3 again, the second still counts as
    // type 6.
    return receiveCommand(b, repeated ? armedDeviceType : deviceType, repeated);
}

int SimDaliGear::receiveSpecial(uint8_t a, uint8_t b, int deviceType, bool repeated)
{
    State &s = m_state;
    // Exact match with the search address. WITHDRAW, PROGRAM and QUERY SHORT ADDRESS need it, so
    // the sender must have narrowed the search to one gear to single it out.
    const bool selected = s.initialising && s.randomAddress == s.searchAddress;
    switch (a) {
    case 0xA1: // TERMINATE
        s.initialising = false;
        s.withdrawn = false;
        return -1;
    case 0xA3: s.dtr0 = b; return -1;
    case 0xA5: // INITIALISE (twice)
        if (!repeated) {
            m_armed = true;
            m_armedDeviceType = deviceType;
            return -1;
        }
        // The operand picks who takes part: 0x00 every gear, 0xFF those without a short address,
        // 0AAAAAA1 one address (0x07 is address 3). Gear not picked keeps the state it had.
        if (b == 0x00 || (b == 0xFF && s.shortAddress == Mask) || ((b & 0x81) == 0x01 && s.shortAddress == (b >> 1))) {
            s.initialising = true;
            s.withdrawn = false;
        }
        return -1;
    case 0xA7: // RANDOMISE (twice)
        if (!repeated) {
            m_armed = true;
            m_armedDeviceType = deviceType;
            return -1;
        }
        if (s.initialising)
            s.randomAddress = nextRandomAddress();
        return -1;
    case 0xA9: // COMPARE
        // Answers yes for a random address at or below the search address, which lets the sender
        // find the lowest by bisection. Withdrawn gear is silent, so the next lowest shows up.
        return s.initialising && !s.withdrawn && s.randomAddress <= s.searchAddress ? 0xFF : -1;
    case 0xAB: // WITHDRAW
        if (selected)
            s.withdrawn = true;
        return -1;
    case 0xAD: return -1; // PING
    // The search address arrives one byte at a time and each command replaces its own byte: 0x12,
    // 0x34 and 0x56 give 0x123456. Bytes not sent keep their old value.
    case 0xB1: s.searchAddress = (s.searchAddress & 0x00FFFF) | (uint32_t(b) << 16); return -1;
    case 0xB3: s.searchAddress = (s.searchAddress & 0xFF00FF) | (uint32_t(b) << 8); return -1;
    case 0xB5: s.searchAddress = (s.searchAddress & 0xFFFF00) | b; return -1;
    case 0xB7: // PROGRAM SHORT ADDRESS
        if (selected) {
            // 0xFF deletes the short address. Other operands must have the form 0AAAAAA1, which
            // keeps the address within 0 to 63; the rest are ignored.
            if (b == 0xFF)
                s.shortAddress = Mask;
            else if ((b & 0x81) == 0x01)
                s.shortAddress = b >> 1;
        }
        return -1;
    case 0xB9: // VERIFY SHORT ADDRESS
        return s.initialising && (b & 0x81) == 0x01 && s.shortAddress == (b >> 1) ? 0xFF : -1;
    case 0xBB: // QUERY SHORT ADDRESS
        if (!selected || s.withdrawn)
            return -1;
        // Same form as the operand of PROGRAM SHORT ADDRESS: address 3 answers 0x07.
        return s.shortAddress == Mask ? 0xFF : (s.shortAddress << 1) | 1;
    // Set after receive() cleared the old value, so it lasts until the next frame arrives.
    case 0xC1: m_enabledDeviceType = b; return -1;
    case 0xC3: s.dtr1 = b; return -1;
    case 0xC5: s.dtr2 = b; return -1;
    case 0xC7:   // WRITE MEMORY LOCATION
    case 0xC9: { // WRITE MEMORY LOCATION - NO REPLY
        if (!s.writeEnabled)
            return -1;
        bool written = false;
        if (s.dtr1 == 1 && s.dtr0 <= Bank1Last) {
            // The lock byte itself can be written while locked, otherwise the bank could not be
            // opened; bytes 0 and 1 stay read-only. With DTR1 1 and DTR0 2, writing 0x55 unlocks
            // the bank and the next write lands in byte 3.
            if (s.dtr0 == Bank1LockByte || (s.dtr0 > Bank1LockByte && s.bank1[Bank1LockByte] == Bank1Unlocked)) {
                s.bank1[s.dtr0] = b;
                written = true;
            }
        }
        // The location advances even when the write was refused, so a block write stays aligned.
        // It stops at 0xFF instead of wrapping to 0.
        if (s.dtr0 < 0xFF)
            ++s.dtr0;
        return written && a == 0xC7 ? b : -1;
    }
    default: return -1;
    }
}

// Common path for level changes by command. Level 0 is off and leaves lastActiveLevel alone, so
// that command 0x0A can return to it.
void SimDaliGear::setLevel(uint8_t level)
{
    State &s = m_state;
    s.powerFailure = false;
    if (level == 0) {
        s.actualLevel = 0;
        return;
    }
    // Relies on minLevel never exceeding maxLevel, which commands 0x2A and 0x2B maintain. With
    // limits 100 and 200, level 50 becomes 100 and 250 becomes 200.
    s.actualLevel = std::max(s.minLevel, std::min(level, s.maxLevel));
    s.lastActiveLevel = s.actualLevel;
}

// Merges a colour into the actual one. MASK parts keep the present value when the type stays the
// same, so x can change without y. A MASK type or one the gear's features lack changes nothing.
void SimDaliGear::applyColour(const Colour &c)
{
    if (!hasDeviceType(8) || c.type == Mask)
        return;
    const uint8_t f = m_state.colourTypeFeatures;
    const bool supported = (c.type == 0x10 && (f & 0x01)) || (c.type == 0x20 && (f & 0x02))
                           || (c.type == 0x40 && (f & 0x1C)) || (c.type == 0x80 && (f & 0xE0));
    if (!supported)
        return;
    Colour &a = m_state.actualColour;
    if (a.type != c.type) {
        // A new colour type starts from the values given (MASK parts 0).
        Colour fresh;
        fresh.type = c.type;
        fresh.x = fresh.y = fresh.tc = 0;
        fresh.primary.fill(0);
        fresh.rgbwaf.fill(0);
        a = fresh;
    }
    if (c.x != Mask16)
        a.x = c.x;
    if (c.y != Mask16)
        a.y = c.y;
    if (c.tc != Mask16)
        a.tc = c.tc;
    for (size_t i = 0; i < 6; ++i) {
        if (c.primary[i] != Mask16)
            a.primary[i] = c.primary[i];
        if (c.rgbwaf[i] != Mask)
            a.rgbwaf[i] = c.rgbwaf[i];
    }
}

// Moves the temporary colour out and leaves MASK behind, so one prepared colour is stored once and
// does not leak into the next scene or power-on setting.
SimDaliGear::Colour SimDaliGear::storedFromTemporary()
{
    Colour c = m_state.temporaryColour;
    m_state.temporaryColour = Colour();
    return c;
}

// RESET: the reset values of IEC 62386-102 (levels, fades, groups, scenes,
// operating mode), of 207 (dimming curve, fast fade time) and of 209 (the
// stored colours MASK); the short address, the random address and the
// actual colour stay.
void SimDaliGear::resetVariables()
{
    State &s = m_state;
    s.actualLevel = 254;
    s.lastActiveLevel = 254;
    s.minLevel = s.physicalMinLevel;
    s.maxLevel = 254;
    s.powerOnLevel = 254;
    s.systemFailureLevel = 254;
    s.fadeTime = 0;
    s.fadeRate = 7;
    s.extendedFadeTime = 0;
    s.operatingMode = 0;
    s.groups = 0;
    s.scenes.fill(Mask);
    // The short and the random address stay.
    s.searchAddress = 0xFFFFFF;
    s.resetState = true;
    s.dimmingCurve = 0;
    s.fastFadeTime = 0;
    s.temporaryColour = Colour();
    s.reportColour = Colour();
    s.powerOnColour = Colour();
    s.systemFailureColour = Colour();
    s.sceneColours.fill(Colour());
}

int SimDaliGear::receiveCommand(uint8_t b, int deviceType, bool repeated)
{
    State &s = m_state;
    // True on the second frame of a pair. On the first it arms the gear and remembers the device
    // type, and the caller must return without acting.
    auto twice = [&]() {
        if (repeated)
            return true;
        m_armed = true;
        m_armedDeviceType = deviceType;
        return false;
    };
    // Queries and 0x81 itself keep write access open. The register loads and memory writes are
    // special commands and do not pass here, so a write sequence is not cut short by its own
    // frames.
    if (b < 0x90 && b != 0x81)
        s.writeEnabled = false;
    if (b >= 0x10 && b <= 0x1F) { // GO TO SCENE
        const uint8_t level = s.scenes[b & 0x0F];
        // MASK means the gear is not part of the scene: level and colour both stay.
        if (level != Mask) {
            setLevel(level);
            applyColour(s.sceneColours[b & 0x0F]);
        }
        return -1;
    }
    if (b >= 0x40 && b <= 0x7F) {
        if (!twice())
            return -1;
        const int n = b & 0x0F;
        switch (b & 0xF0) {
        case 0x40: // SET SCENE
            s.scenes[n] = s.dtr0;
            // Storing MASK as the level takes the gear out of the scene, so no colour goes with it
            // and the temporary colour is not used up.
            s.sceneColours[n] = s.dtr0 == Mask ? Colour() : storedFromTemporary();
            break;
        case 0x50: // REMOVE FROM SCENE
            s.scenes[n] = Mask;
            s.sceneColours[n] = Colour();
            break;
        case 0x60: s.groups |= uint16_t(1u << n); break;
        case 0x70: s.groups &= uint16_t(~(1u << n)); break;
        }
        s.resetState = false;
        return -1;
    }
    if (b >= 0xB0 && b <= 0xBF) { // QUERY SCENE LEVEL
        // Besides answering the level, this loads the report colour, which QUERY COLOUR VALUE then
        // reads with selectors 224 to 240. The power-on and system failure queries do the same.
        s.reportColour = s.sceneColours[b & 0x0F];
        return s.scenes[b & 0x0F];
    }
    if (b >= 0xE0) {
        if (b == 0xFF) // QUERY EXTENDED VERSION NUMBER
            return deviceType == 6 && hasDeviceType(6) ? 1 : deviceType == 8 && hasDeviceType(8) ? 2 : -1;
        // Needs both the type enabled by the frame before and a gear that has it; otherwise the
        // same command byte passes without effect.
        if (deviceType == 6 && hasDeviceType(6))
            return receiveDt6(b, repeated);
        if (deviceType == 8 && hasDeviceType(8))
            return receiveDt8(b, repeated);
        return -1;
    }
    const uint8_t up = simDaliGearUpSteps[s.fadeRate & 0x0F];
    switch (b) {
    case 0x00: setLevel(0); return -1; // OFF
    case 0x01:                         // UP
        // The sum is taken as int and capped before narrowing: 250 + 72 is 322, which would wrap
        // to 66 in a byte. A lamp that is off stays off.
        if (s.actualLevel > 0)
            setLevel(uint8_t(std::min(int(s.maxLevel), s.actualLevel + up)));
        return -1;
    case 0x02: // DOWN
        if (s.actualLevel > 0)
            setLevel(uint8_t(std::max(int(s.minLevel), s.actualLevel - up)));
        return -1;
    case 0x03: // STEP UP
        if (s.actualLevel > 0 && s.actualLevel < s.maxLevel)
            setLevel(uint8_t(s.actualLevel + 1));
        return -1;
    case 0x04: // STEP DOWN
        // minLevel is at least 1, so this test also leaves a lamp alone that is off.
        if (s.actualLevel > s.minLevel)
            setLevel(uint8_t(s.actualLevel - 1));
        return -1;
    case 0x05: setLevel(s.maxLevel); return -1;
    case 0x06: setLevel(s.minLevel); return -1;
    case 0x07: // STEP DOWN AND OFF
        // At the minimum the step goes to 0, and a lamp already off stays off.
        setLevel(s.actualLevel <= s.minLevel ? 0 : uint8_t(s.actualLevel - 1));
        return -1;
    case 0x08: // ON AND STEP UP
        if (s.actualLevel == 0)
            setLevel(s.minLevel);
        else if (s.actualLevel < s.maxLevel)
            setLevel(uint8_t(s.actualLevel + 1));
        return -1;
    case 0x09: return -1; // ENABLE DAPC SEQUENCE
    case 0x0A: setLevel(s.lastActiveLevel); return -1;
    case 0x0B: // CONTINUOUS UP
        if (s.actualLevel > 0)
            setLevel(s.maxLevel);
        return -1;
    case 0x0C: // CONTINUOUS DOWN
        if (s.actualLevel > 0)
            setLevel(s.minLevel);
        return -1;
    default: break;
    }
    // 0x40 to 0x7F returned above, so what arrives here is 0x20 to 0x3F, 0x80 and 0x81.
    if (b >= 0x20 && b <= 0x81) {
        if (!twice())
            return -1;
        switch (b) {
        case 0x20: resetVariables(); return -1;
        case 0x21: s.dtr0 = s.actualLevel; return -1;
        case 0x22: return -1;
        case 0x23:
            if (s.dtr0 == 0 || (s.dtr0 >= 0x80 && s.dtr0 <= 0x83))
                s.operatingMode = s.dtr0;
            return -1;
        case 0x24:
            if (s.dtr0 == 0 || s.dtr0 == 1) {
                // Also overwrites the lock byte with 0xFF, so the bank is locked again afterwards.
                s.bank1.fill(0xFF);
                s.bank1[0x00] = Bank1Last;
                s.bank1[0x01] = 0x00;
            }
            return -1;
        case 0x25: s.identifying = true; return -1;
        case 0x2A:
            // Holds maxLevel between minLevel and 254: with a minimum of 100, DTR0 50 gives 100. A
            // level now too high is lowered directly, without touching lastActiveLevel or the
            // power failure flag.
            s.maxLevel = std::max(s.minLevel, std::min<uint8_t>(s.dtr0, 254));
            if (s.actualLevel > s.maxLevel)
                s.actualLevel = s.maxLevel;
            break;
        case 0x2B:
            s.minLevel = std::max(s.physicalMinLevel, std::min(s.dtr0, s.maxLevel));
            // Raising the minimum lifts a lit lamp but must not switch on one that is off.
            if (s.actualLevel > 0 && s.actualLevel < s.minLevel)
                s.actualLevel = s.minLevel;
            break;
        case 0x2C:
            s.systemFailureLevel = s.dtr0;
            s.systemFailureColour = storedFromTemporary();
            break;
        case 0x2D:
            s.powerOnLevel = s.dtr0;
            s.powerOnColour = storedFromTemporary();
            break;
        // The cap of 15 lets fade time and fade rate share one byte in the answer to 0xA5.
        case 0x2E: s.fadeTime = std::min<uint8_t>(s.dtr0, 15); break;
        case 0x2F: s.fadeRate = s.dtr0 == 0 ? 1 : std::min<uint8_t>(s.dtr0, 15); break;
        case 0x30: s.extendedFadeTime = s.dtr0 > 0x4F ? 0 : s.dtr0; break;
        case 0x80:
            if (s.dtr0 == 0xFF)
                s.shortAddress = Mask;
            else if ((s.dtr0 & 0x81) == 0x01)
                s.shortAddress = s.dtr0 >> 1;
            return -1;
        case 0x81: s.writeEnabled = true; return -1;
        default: return -1;
        }
        // Reached by the settings that break out of the switch. RESET returns instead, since it
        // has just set this flag.
        s.resetState = false;
        return -1;
    }
    switch (b) {
    // Builds the status byte. A new gear without a short address, lit by its power-on level,
    // answers 0x04 + 0x20 + 0x40 + 0x80 = 0xE4.
    case 0x90: {
        uint8_t st = 0;
        if (s.actualLevel > 0)
            st |= 0x04;
        if (s.resetState)
            st |= 0x20;
        if (s.shortAddress == Mask)
            st |= 0x40;
        if (s.powerFailure)
            st |= 0x80;
        return st;
    }
    case 0x91: return 0xFF;
    case 0x92: return -1;
    case 0x93: return s.actualLevel > 0 ? 0xFF : -1;
    case 0x94: return -1;
    case 0x95: return s.resetState ? 0xFF : -1;
    case 0x96: return s.shortAddress == Mask ? 0xFF : -1;
    case 0x97: return s.versionNumber;
    case 0x98: return s.dtr0;
    case 0x99:
        if (s.deviceTypes.empty())
            return 254;
        if (s.deviceTypes.size() == 1)
            return s.deviceTypes[0];
        // Several types: 0xFF tells the sender to ask on with 0xA7. For types 6 and 8 that gives
        // 6, 8, then 254 as the end mark, and after that no answer.
        m_nextDeviceType = 0;
        return 0xFF;
    case 0x9A: return s.physicalMinLevel;
    case 0x9B: return s.powerFailure ? 0xFF : -1;
    case 0x9C: return s.dtr1;
    case 0x9D: return s.dtr2;
    case 0x9E: return s.operatingMode;
    case 0x9F: return hasDeviceType(6) ? 6 : 0xFE;
    case 0xA0: return s.actualLevel;
    case 0xA1: return s.maxLevel;
    case 0xA2: return s.minLevel;
    case 0xA3:
        s.reportColour = s.powerOnColour;
        return s.powerOnLevel;
    case 0xA4:
        s.reportColour = s.systemFailureColour;
        return s.systemFailureLevel;
    case 0xA5: return (s.fadeTime << 4) | s.fadeRate;
    case 0xA6: return s.operatingMode >= 0x80 ? 0xFF : -1;
    case 0xA7:
        if (m_nextDeviceType < 0)
            return -1;
        if (size_t(m_nextDeviceType) < s.deviceTypes.size())
            return s.deviceTypes[size_t(m_nextDeviceType++)];
        m_nextDeviceType = -1;
        return 254;
    case 0xA8: return s.extendedFadeTime;
    case 0xAA: return -1;
    case 0xC0: return s.groups & 0xFF;
    case 0xC1: return s.groups >> 8;
    case 0xC2: return (s.randomAddress >> 16) & 0xFF;
    case 0xC3: return (s.randomAddress >> 8) & 0xFF;
    case 0xC4: return s.randomAddress & 0xFF;
    case 0xC5: { // READ MEMORY LOCATION
        int value = -1;
        if (s.dtr1 == 0 && s.dtr0 <= Bank0Last)
            value = s.bank0[s.dtr0];
        else if (s.dtr1 == 1 && s.dtr0 <= Bank1Last)
            value = s.bank1[s.dtr0];
        // Consecutive reads walk through the bank. Unlike a write, a read outside it does not move
        // DTR0.
        if (value >= 0 && s.dtr0 < 0xFF)
            ++s.dtr0;
        return value;
    }
    default: return -1;
    }
}

int SimDaliGear::receiveDt6(uint8_t b, bool repeated)
{
    State &s = m_state;
    if (b <= 0xE4) {
        // Configuration commands up to 0xE4 need the pair; the queries below answer at once. The
        // type is noted as 6 because the repeat comes without ENABLE DEVICE TYPE.
        if (!repeated) {
            m_armed = true;
            m_armedDeviceType = 6;
            return -1;
        }
        switch (b) {
        case 0xE1: s.currentProtectorEnabled = true; break;
        case 0xE2: s.currentProtectorEnabled = false; break;
        case 0xE3:
            if (s.dtr0 <= 1)
                s.dimmingCurve = s.dtr0;
            break;
        case 0xE4:
            if (s.dtr0 == 0)
                s.fastFadeTime = 0;
            else
                s.fastFadeTime = std::min<uint8_t>(27, std::max(s.dtr0, s.minFastFadeTime));
            break;
        default: break;
        }
        return -1;
    }
    switch (b) {
    case 0xED: return 0x01; // gear type: LED power supply integrated
    case 0xEE: return s.dimmingCurve;
    case 0xEF: return 0x01;
    case 0xF0: return 0x00;
    case 0xF1: return 0x00;
    case 0xFB: return s.currentProtectorEnabled ? 0xFF : -1;
    case 0xFC: return 0x00;
    case 0xFD: return s.fastFadeTime;
    case 0xFE: return s.minFastFadeTime;
    default: return -1;
    }
}

// Answers the high byte and leaves the low byte in DTR0: 250 (0x00FA) answers 0x00 with 0xFA in
// DTR0. As DTR0 also holds the selector, a sender must load it again before the next colour query.
int SimDaliGear::answerWord(uint16_t v)
{
    m_state.dtr0 = uint8_t(v);
    return v >> 8;
}

// The same 15 offsets serve three colours: actual from 0, temporary from 192, report from 224.
// Selector 226 is thus the report colour's temperature. RGBWAF values are single bytes and leave
// DTR0 as it was.
int SimDaliGear::colourValue(uint8_t selector)
{
    auto typeOf = [](const Colour &c) { return int(c.type); };
    auto valueIn = [&](const Colour &c, int i) -> int {
        // 0 x, 1 y, 2 Tc, 3-8 primary N, 9-14 RGBWAF.
        if (i == 0)
            return answerWord(c.x);
        if (i == 1)
            return answerWord(c.y);
        if (i == 2)
            return answerWord(c.tc);
        if (i >= 3 && i <= 8)
            return answerWord(c.primary[size_t(i - 3)]);
        if (i >= 9 && i <= 14)
            return c.rgbwaf[size_t(i - 9)];
        return -1;
    };
    const State &s = m_state;
    if (selector <= 14)
        return valueIn(s.actualColour, selector);
    switch (selector) {
    case 128: return answerWord(TcCoolest);
    case 129: return answerWord(TcCoolest);
    case 130: return answerWord(TcWarmest);
    case 131: return answerWord(TcWarmest);
    case 208: return typeOf(s.temporaryColour);
    case 240: return typeOf(s.reportColour);
    default: break;
    }
    if (selector >= 192 && selector <= 206)
        return valueIn(s.temporaryColour, selector - 192);
    if (selector >= 224 && selector <= 238)
        return valueIn(s.reportColour, selector - 224);
    return -1;
}

int SimDaliGear::receiveDt8(uint8_t b, bool repeated)
{
    State &s = m_state;
    Colour &t = s.temporaryColour;
    Colour &a = s.actualColour;
    const uint16_t word = uint16_t(s.dtr1 << 8 | s.dtr0);
    // Values of the same type add up over several commands, such as x and then y. Changing the
    // type discards what was prepared and starts from MASK.
    auto setType = [&](uint8_t type) {
        if (t.type != type) {
            const Colour fresh;
            t = fresh;
            t.type = type;
        }
    };
    switch (b) {
    case 0xE0: setType(0x10); t.x = word; return -1;
    case 0xE1: setType(0x10); t.y = word; return -1;
    case 0xE2: // ACTIVATE
        applyColour(t);
        // Cleared whether or not the gear took the colour, so a second ACTIVATE has nothing left
        // to apply.
        t = Colour();
        return -1;
    case 0xE3:
    case 0xE4:
    case 0xE5:
    case 0xE6:
        if (a.type == 0x10) {
            uint16_t &v = b <= 0xE4 ? a.x : a.y;
            const bool up = b == 0xE3 || b == 0xE5;
            // Computed as int to avoid wrapping at either end. The cap of 65534 keeps a coordinate
            // from turning into MASK (65535).
            v = up ? uint16_t(std::min(65534, v + 256)) : uint16_t(std::max(0, v - 256));
        }
        return -1;
    case 0xE7:
        if (word != 0) {
            setType(0x20);
            // MASK passes through and later means keep the present temperature; other values are
            // held in 153 to 370 mirek, so 100 becomes 153. Zero was ignored above.
            t.tc = word == Mask16 ? Mask16 : std::max(TcCoolest, std::min(word, TcWarmest));
        }
        return -1;
    case 0xE8: // COOLER: fewer mirek
        if (a.type == 0x20 && a.tc > TcCoolest)
            --a.tc;
        return -1;
    case 0xE9:
        if (a.type == 0x20 && a.tc < TcWarmest)
            ++a.tc;
        return -1;
    case 0xEA:
        // DTR2 picks the primary and indexes an array of six, so larger numbers are dropped.
        if (s.dtr2 < 6) {
            setType(0x40);
            t.primary[s.dtr2] = word;
        }
        return -1;
    case 0xEB:
        setType(0x80);
        t.rgbwaf[0] = s.dtr0;
        t.rgbwaf[1] = s.dtr1;
        t.rgbwaf[2] = s.dtr2;
        return -1;
    case 0xEC:
        // Finds the type already set when it follows 0xEB, so the first three channels stay and
        // the six are complete after both commands.
        setType(0x80);
        t.rgbwaf[3] = s.dtr0;
        t.rgbwaf[4] = s.dtr1;
        t.rgbwaf[5] = s.dtr2;
        return -1;
    case 0xED: return -1;
    case 0xEE: t = s.reportColour; return -1;
    case 0xF0:
    case 0xF1:
    case 0xF2:
    case 0xF3:
    case 0xF5:
    case 0xF6:
        if (!repeated) {
            m_armed = true;
            m_armedDeviceType = 8;
        }
        return -1;
    case 0xF7: return s.gearFeatures;
    // A gear without an actual colour answers 0 instead of MASK.
    case 0xF8: return a.type == Mask ? 0 : a.type;
    case 0xF9: return s.colourTypeFeatures;
    case 0xFA: return colourValue(s.dtr0);
    case 0xFB: return 0x3F;
    case 0xFC: return 0x00;
    default: return -1;
    }
}

} // namespace sim
} // namespace ferrolink
