/*
 * Gives programs access to the device memory by checking their input and passing the work to the
 * backend. Paths for reads and writes first go through normalizePath, so the backend sees one
 * relative form with forward slashes. Backend error codes become a recorded error and a false
 * result through failWith.
 */
#include "Frlk_FileManagerInterface.h"

#include "Frlk_Object.h"
#include "Frlk_StandAloneBackend.h"

Frlk_FileManagerInterface::CallBackOnProgress::~CallBackOnProgress() = default;

Frlk_FileManagerInterface::Frlk_FileManagerInterface(Frlk_Device *device,
                                                     const std::shared_ptr<Frlk_StandAloneBackend> &backend,
                                                     int interfaceType)
    : Frlk_Interface(device, interfaceType), m_backend(backend)
{
}

Frlk_FileManagerInterface::~Frlk_FileManagerInterface() = default;

// The result is false in every case, so callers can return it directly or chain it after a success
// test with ||.
bool Frlk_FileManagerInterface::failWith(Frlk_ErrorCode code, const std::string &what) const
{
    FRLK_SET_ERROR(code, what.empty() ? Frlk_Error::getErrorDescription(code)
                                      : what + ": " + Frlk_Error::getErrorDescription(code));
    return false;
}

// Rebuilds the path part by part, dropping empty and "." parts: "Show1\.\a//b.dat" becomes
// "Show1/a/b.dat". On false, out may hold the parts accepted so far, so use it only on success.
bool Frlk_FileManagerInterface::normalizePath(const Frlk_WString &path, std::string &out)
{
    out.clear();
    std::string p = path.toUtf8();
    for (char &c : p) {
        if (c == '\\')
            c = '/';
    }
    // The 255 limit counts UTF-8 bytes before parts are dropped. A colon in second place refuses
    // drive paths such as "C:/x".
    if (p.empty() || p.size() > 255 || p[0] == '/' || (p.size() > 1 && p[1] == ':'))
        return false;
    std::string part;
    // Runs one step past the last character so that the final part is also added; the end test
    // comes first to keep p[i] in range.
    for (size_t i = 0; i <= p.size(); ++i) {
        if (i == p.size() || p[i] == '/') {
            if (part == "..")
                return false;
            if (!part.empty() && part != ".") {
                if (!out.empty())
                    out += '/';
                out += part;
            }
            part.clear();
        } else if (static_cast<unsigned char>(p[i]) < 0x20) {
            return false;
        } else {
            part += p[i];
        }
    }
    // A path such as "." or "./" leaves nothing and is refused.
    return !out.empty();
}

bool Frlk_FileManagerInterface::writeFile(const Frlk_WString &name, const Frlk_ByteArray &bytes, bool flush)
{
    std::string path;
    if (!normalizePath(name, path))
        return failWith(Frlk_Error_System_PermissionDenied, "Refused device path \"" + name.toUtf8() + "\"");
    // Exactly MaxFileBytes is still accepted; refusals up to here reach no listener.
    if (bytes.size() > MaxFileBytes)
        return failWith(Frlk_Error_Show_TooBig, "Writing " + path);
    m_listeners.notify([&](CallBackOnProgress *l) { l->onFileWritingProgress(Frlk_WString::fromUtf8(path)); });
    const Frlk_ErrorCode code = m_backend->writeFile(path, bytes.bytes());
    if (code != Frlk_Error_NoError)
        return failWith(code, "Writing " + path);
    if (flush)
        m_listeners.notify([&](CallBackOnProgress *l) { l->onFlushProgress(Frlk_WString::fromUtf8(path)); });
    return true;
}

bool Frlk_FileManagerInterface::readFile(const Frlk_WString &path, Frlk_ByteArray &bytes, bool check)
{
    (void)check;
    // Cleared first, so a failed read leaves the caller an empty array, not old content.
    bytes.clear();
    std::string p;
    if (!normalizePath(path, p))
        return failWith(Frlk_Error_System_PermissionDenied, "Refused device path \"" + path.toUtf8() + "\"");
    m_listeners.notify([&](CallBackOnProgress *l) { l->onFileReadingProgress(Frlk_WString::fromUtf8(p)); });
    std::vector<uint8_t> data;
    const Frlk_ErrorCode code = m_backend->readFile(p, MaxFileBytes, data);
    if (code != Frlk_Error_NoError)
        return failWith(code, "Reading " + p);
    bytes = Frlk_ByteArray(data);
    return true;
}

std::vector<std::string> Frlk_FileManagerInterface::listFiles() const
{
    return m_backend->listFiles();
}

bool Frlk_FileManagerInterface::format(int mode, int option)
{
    (void)mode;
    (void)option;
    const Frlk_ErrorCode code = m_backend->format();
    return code == Frlk_Error_NoError || failWith(code, "Formatting the memory");
}

uint64_t Frlk_FileManagerInterface::getMemorySize() const
{
    return m_backend->memorySize();
}

bool Frlk_FileManagerInterface::startMemoryTest()
{
    const Frlk_ErrorCode code = m_backend->startMemoryTest();
    return code == Frlk_Error_NoError || failWith(code, "Starting the memory test");
}

bool Frlk_FileManagerInterface::isMemoryTestRunning() const
{
    return m_backend->isMemoryTestRunning();
}

int Frlk_FileManagerInterface::getMemoryTestProgress() const
{
    return m_backend->memoryTestProgress();
}

bool Frlk_FileManagerInterface::stopMemoryTest()
{
    m_backend->stopMemoryTest();
    return true;
}
