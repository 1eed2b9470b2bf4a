#pragma once

#include "Frlk_ByteArray.h"
#include "Frlk_WString.h"

#include <cstddef>
#include <string>
#include <vector>

// What every device show carries beside its content: custom files stored
// next to it on the device (a remote panel, the project), by name.
class Frlk_Show
{
public:
    struct CustomFile
    {
        Frlk_WString name;
        Frlk_ByteArray bytes;
    };

    // The most custom files, and the largest one (bytes).
    static constexpr size_t MaxCustomFiles = 64;
    static constexpr size_t MaxCustomFileBytes = size_t(64) << 20;

    virtual ~Frlk_Show();

    // A plain file name (no folder, no "..", at most 128 characters, not
    // the show description's own name) not added before; false, with the
    // library's last error set, otherwise.
    bool addCustomFile(const Frlk_WString &name, const Frlk_ByteArray &bytes);
    // The same with a UTF-8 name.
    bool addCustomFile(const std::string &name, const Frlk_ByteArray &bytes)
    {
        return addCustomFile(Frlk_WString::fromUtf8(name), bytes);
    }
    const std::vector<CustomFile> &getCustomFiles() const { return m_customFiles; }
    static bool isValidCustomFileName(const Frlk_WString &name);

protected:
    void clearCustomFiles() { m_customFiles.clear(); }

private:
    std::vector<CustomFile> m_customFiles;
};
