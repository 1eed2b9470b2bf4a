#pragma once

#include "Frlk_ByteArray.h"

#include <string>

// Where a show is written: the files of the show folder, by name inside it
// (plain names, UTF-8). Frlk_FileSystemWriter writes a computer folder; the
// TSA interface has its own for the device memory.
class Frlk_ShowWriter
{
public:
    virtual ~Frlk_ShowWriter();

    // Called once before the files, and once after the last one (with the
    // outcome); a writer may prepare and commit there.
    virtual bool beginShow() { return true; }
    virtual bool writeShowFile(const std::string &name, const Frlk_ByteArray &bytes) = 0;
    virtual bool endShow(bool success) { return success; }
};
