#pragma once

#include "Frlk_ByteArray.h"

#include <streambuf>

// A read-only stream buffer over a byte array, for the std::istream the
// scene picture setter takes. The byte array must outlive the buffer.
class Frlk_StreamBuffer : public std::streambuf
{
public:
    explicit Frlk_StreamBuffer(Frlk_ByteArray &bytes)
    {
        char *begin = reinterpret_cast<char *>(bytes.data());
        setg(begin, begin, begin + bytes.size());
    }
};
