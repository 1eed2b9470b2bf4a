#pragma once

#include <cstdint>
#include <functional>

// One DALI forward frame: 16 bits for control gear, 24 bits for control
// devices, in the low bits of `data` (the address byte first on the wire).
struct Frlk_DaliFrame
{
    uint8_t bits = 16;
    uint32_t data = 0;

    static Frlk_DaliFrame gear(uint8_t addressByte, uint8_t opcodeByte)
    {
        return Frlk_DaliFrame{16, uint32_t(addressByte) << 8 | opcodeByte};
    }
    static Frlk_DaliFrame device(uint8_t addressByte, uint8_t instanceByte, uint8_t opcodeByte)
    {
        return Frlk_DaliFrame{24, uint32_t(addressByte) << 16 | uint32_t(instanceByte) << 8 | opcodeByte};
    }
    bool operator==(const Frlk_DaliFrame &o) const { return bits == o.bits && data == o.data; }
};

// What came back after a forward frame.
struct Frlk_DaliReply
{
    enum Kind : uint8_t {
        NotSent,   // the bus could not carry the frame (not powered, or its device gone)
        NoAnswer,  // nobody answered
        Answer,    // one backward frame, in `value`
        Collision  // several answered at once (a garbled backward frame)
    };
    Kind kind = NoAnswer;
    uint8_t value = 0;
};

// The wire of one DALI bus of a device: real hardware or the simulator.
// transmit() is only ever called by one thread at a time (the library
// serialises the calls on a bus).
class Frlk_DaliBusBackend
{
public:
    virtual ~Frlk_DaliBusBackend() = default;

    virtual bool isPowered() const = 0;
    // Sends one forward frame and waits for the backward frame it may get.
    virtual Frlk_DaliReply transmit(const Frlk_DaliFrame &frame) = 0;
    // Sends a frame twice, the second right after the first, as a command
    // that must come twice within 100 ms is sent: the interface puts the
    // pair on the line itself, however long its caller is kept from running.
    // The reply is the second frame's (NotSent when either was not sent).
    virtual Frlk_DaliReply transmitTwice(const Frlk_DaliFrame &frame)
    {
        const Frlk_DaliReply first = transmit(frame);
        return first.kind == Frlk_DaliReply::NotSent ? first : transmit(frame);
    }
    // `handler` is called (on any thread) when the bus power changed; a
    // null handler removes the one of that owner. Several owners may watch
    // one bus (the objects of a device that went and came back).
    virtual void setPowerChangeHandler(const void *owner, std::function<void()> handler) = 0;
};
