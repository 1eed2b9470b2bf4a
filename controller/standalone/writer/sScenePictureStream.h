#pragma once

#include "Frlk_ByteArray.h"
#include "Frlk_StreamBuffer.h"

#include <istream>
#include <memory>

// A scene picture in the device's bitmap form with the input stream the
// library scene reads it through; kept until the show has been written.
struct sScenePictureStream
{
    Frlk_ByteArray bytes;
    std::unique_ptr<Frlk_StreamBuffer> buffer;
    std::unique_ptr<std::istream> stream;
};
