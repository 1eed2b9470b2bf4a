#pragma once

#include "Frlk_FileManagerInterface.h"
#include "Frlk_ShowWriter.h"
#include "Frlk_WString.h"

#include <string>
#include <vector>

// Writes a show into a folder of the computer (created when missing). Each
// file is written to a temporary name first and renamed over the old one
// once complete, so a failed write never leaves a half-written file.
class Frlk_FileSystemWriter : public Frlk_ShowWriter
{
public:
    // The listener, when given, hears of each file written (on the writing
    // thread); it must outlive the writer.
    explicit Frlk_FileSystemWriter(const Frlk_WString &folder,
                                   Frlk_FileManagerInterface::CallBackOnProgress *listener = nullptr);

    const Frlk_WString &getFolder() const { return m_folder; }

    bool beginShow() override;
    bool writeShowFile(const std::string &name, const Frlk_ByteArray &bytes) override;

    // Writes bytes to a file through a temporary file and a rename; false,
    // with the library's last error set, on failure.
    static bool writeFileAtomically(const std::string &path, const Frlk_ByteArray &bytes);
    // Reads a whole file of at most maxBytes; false with the last error set
    // (33 missing, 20 too big, 10 unreadable).
    static bool readWholeFile(const std::string &path, size_t maxBytes, Frlk_ByteArray &out);

private:
    Frlk_WString m_folder;
    Frlk_FileManagerInterface::CallBackOnProgress *m_listener;
};
