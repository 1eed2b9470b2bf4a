#pragma once

#include "Frlk_ByteArray.h"
#include "Frlk_Error.h"
#include "Frlk_WString.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class Frlk_FileManagerInterface;
class Frlk_TsaShow;
class Frlk_TsaCapabilities;

// Reads a show written by Frlk_TsaShow: a show folder ("show.tsa.json" and
// the custom files), an XSA export, the description's bytes with the custom
// files, or the show folder in a device's memory. Every count and size is
// bounded (by the model's capabilities when given, else by the absolute
// limits of Frlk_TsaShow), so a damaged file gives an error, never a crash
// or a huge allocation:
//   33 the description or a custom file is missing,
//   20 a file is too big,
//   74 the description is not complete JSON (truncated),
//   75 not a show description, or of a later version,
//   76 a count, value or reference is out of bounds, or a custom file does
//      not match its size and check sum,
//   10 a custom file name that leaves the show folder.
// On failure the read returns null and sets the library's last error.
class Frlk_TsaShowReader
{
public:
    // The largest show description read (bytes).
    static constexpr size_t MaxDescriptionBytes = size_t(64) << 20;
    // The largest XSA export read (its custom files are in base64).
    static constexpr size_t MaxXsaBytes = size_t(128) << 20;
    // The most steps (numbers with or without a step) of all scenes.
    static constexpr size_t MaxTotalSteps = size_t(1) << 22;

    // The capabilities may be null; they must outlive the reader.
    explicit Frlk_TsaShowReader(const Frlk_TsaCapabilities *capabilities = nullptr);

    std::unique_ptr<Frlk_TsaShow> readFolder(const Frlk_WString &folder);
    std::unique_ptr<Frlk_TsaShow> readXsa(const Frlk_WString &file);
    std::unique_ptr<Frlk_TsaShow> readBytes(const Frlk_ByteArray &description,
                                            const std::map<std::string, Frlk_ByteArray> &customFiles);
    // The show folder of a device memory ("Show1" unless told).
    std::unique_ptr<Frlk_TsaShow> readFromDevice(Frlk_FileManagerInterface &fileManager,
                                                 const Frlk_WString &folder = Frlk_WString(L"Show1"));

    Frlk_ErrorCode getError() const { return m_error; }
    const std::string &getErrorDescription() const { return m_errorText; }

private:
    using CustomFileLoader = std::function<bool(const std::string &name, Frlk_ByteArray &out)>;
    std::unique_ptr<Frlk_TsaShow> read(const Frlk_ByteArray &description, const CustomFileLoader &loader,
                                       const void *parsedRoot);
    std::unique_ptr<Frlk_TsaShow> fail(Frlk_ErrorCode code, const std::string &text);

    const Frlk_TsaCapabilities *m_spec;
    Frlk_ErrorCode m_error = Frlk_Error_NoError;
    std::string m_errorText;
};
