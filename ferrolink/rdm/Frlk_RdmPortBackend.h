#pragma once

#include <cstdint>
#include <vector>

// What came back on a DMX line after an RDM request.
struct Frlk_RdmReply
{
    enum Kind : uint8_t {
        NotSent,   // the line could not carry the request (device gone or closed)
        NoAnswer,  // nothing came back
        Answer,    // one answer, in `bytes`
        Collision  // several answered at once; `bytes` is what the line read
    };
    Kind kind = NoAnswer;
    std::vector<uint8_t> bytes;
    // Time from the end of the request to the start of the answer.
    uint32_t delayUs = 0;
};

// The RDM side of one DMX line of a device: real hardware or the
// simulator. transact() is only ever called by one thread at a time (the
// library serialises the requests of a line).
class Frlk_RdmPortBackend
{
public:
    virtual ~Frlk_RdmPortBackend() = default;

    // Sends one request and gathers what answers it.
    virtual Frlk_RdmReply transact(const std::vector<uint8_t> &request) = 0;
};
