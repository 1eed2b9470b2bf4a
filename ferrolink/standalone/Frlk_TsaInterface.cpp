/*
 * Moves shows between the library and the device memory and passes the hardware's progress on to
 * listeners. Writing goes from writeShow through a local writer that gathers the files and hands
 * them to the backend in one replaceFolder call. Reading fetches the description first, then the
 * custom files beside it, and gives both to the show reader. Both directions normalise the folder
 * before touching the backend, and the memory test calls go straight to it.
 */
#include "Frlk_TsaInterface.h"

#include "Frlk_FileManagerInterface.h"
#include "Frlk_Object.h"
#include "Frlk_ShowWriter.h"
#include "Frlk_StandAloneBackend.h"
#include "Frlk_TsaShow.h"
#include "Frlk_TsaShowReader.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Collects the show's files, then hands them to the device in one go.
class TsaInterfaceMemoryWriter : public Frlk_ShowWriter
{
public:
    TsaInterfaceMemoryWriter(Frlk_StandAloneBackend &backend, const std::string &folder,
                             Frlk_ListenerList<Frlk_TsaInterface::CallBackOnProgress> &listeners)
        : m_backend(backend), m_folder(folder), m_listeners(listeners)
    {
    }

    // Only buffers the file, so a show that fails halfway has not changed the device memory.
    // Listeners hear "Writing" at this point, before the bytes reach the device.
    bool writeShowFile(const std::string &name, const Frlk_ByteArray &bytes) override
    {
        const Frlk_WString message = Frlk_WString::fromUtf8("Writing " + m_folder + "/" + name);
        m_listeners.notify([&](Frlk_TsaInterface::CallBackOnProgress *l) { l->onWriteProgress(message); });
        m_files.emplace_back(name, bytes.bytes());
        return true;
    }

    // Commits the show. On failure the gathered files are never sent, and the folder on the device
    // keeps its old content.
    bool endShow(bool success) override
    {
        if (!success)
            return false;
        const Frlk_ErrorCode code = m_backend.replaceFolder(m_folder, m_files);
        if (code != Frlk_Error_NoError) {
            FRLK_SET_ERROR(code, "Writing the show into the device memory: " + Frlk_Error::getErrorDescription(code));
            return false;
        }
        const Frlk_WString message(L"Show written");
        m_listeners.notify([&](Frlk_TsaInterface::CallBackOnProgress *l) { l->onWriteProgress(message); });
        return true;
    }

private:
    Frlk_StandAloneBackend &m_backend;
    std::string m_folder;
    Frlk_ListenerList<Frlk_TsaInterface::CallBackOnProgress> &m_listeners;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> m_files;
};

} // namespace

Frlk_TsaInterface::Frlk_TsaInterface(Frlk_Device *device, const Frlk_TsaModelData::Values &model,
                                     const std::shared_ptr<Frlk_StandAloneBackend> &backend)
    : Frlk_Interface(device, InterfaceType), Frlk_TsaCapabilities(model), m_backend(backend)
{
    // The sink captures this, so it may be called only while the interface lives; the destructor
    // clears it under the same owner key.
    m_backend->setProgressSink(this, [this](int operation, int percent, const std::wstring &message) {
        // An empty message is replaced by the percentage: 40 gives "Progress 40%".
        const Frlk_WString text(message.empty() ? L"Progress " + std::to_wstring(percent) + L"%" : message);
        m_listeners.notify([&](CallBackOnProgress *l) {
            // Format and firmware progress also arrive as write progress, since only the memory
            // test has a callback of its own.
            if (operation == Frlk_StandAloneBackend::MemoryTest)
                l->onTestProgress(text);
            else
                l->onWriteProgress(text);
        });
    });
}

Frlk_TsaInterface::~Frlk_TsaInterface()
{
    // Must run before the members go, because the sink uses m_listeners.
    m_backend->setProgressSink(this, Frlk_StandAloneBackend::ProgressSink());
}

bool Frlk_TsaInterface::writeShow(Frlk_TsaShow *show, const Frlk_WString &folder, bool flush)
{
    (void)flush;
    if (!show) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "No show to write");
        return false;
    }
    std::string path;
    if (!Frlk_FileManagerInterface::normalizePath(folder, path)) {
        FRLK_SET_ERROR(Frlk_Error_System_PermissionDenied, "Refused device folder \"" + folder.toUtf8() + "\"");
        return false;
    }
    // The writer keeps references to the backend and the listener list, so it stays local to this
    // call.
    TsaInterfaceMemoryWriter writer(*m_backend, path, m_listeners);
    return show->writeShow(&writer, this);
}

std::unique_ptr<Frlk_TsaShow> Frlk_TsaInterface::readShow(const Frlk_WString &folder)
{
    std::string path;
    Frlk_TsaShowReader reader(this);
    if (!Frlk_FileManagerInterface::normalizePath(folder, path)) {
        FRLK_SET_ERROR(Frlk_Error_System_PermissionDenied, "Refused device folder \"" + folder.toUtf8() + "\"");
        return nullptr;
    }
    // The description is required: when it cannot be read, no custom file is tried.
    std::vector<uint8_t> description;
    Frlk_ErrorCode code = m_backend->readFile(path + "/" + Frlk_TsaShow::ShowFileName,
                                              Frlk_TsaShowReader::MaxDescriptionBytes, description);
    if (code != Frlk_Error_NoError) {
        FRLK_SET_ERROR(code, "Reading the show of the device memory");
        return nullptr;
    }
    std::map<std::string, Frlk_ByteArray> files;
    // The trailing slash keeps sibling folders out. With path "shows/a", "shows/a/logo.bmp" gives
    // "logo.bmp", while "shows/ab/x" does not match and "shows/a/sub/x" is skipped for its second
    // slash.
    const std::string prefix = path + "/";
    for (const std::string &f : m_backend->listFiles()) {
        if (f.compare(0, prefix.size(), prefix) != 0 || f.find('/', prefix.size()) != std::string::npos)
            continue;
        const std::string name = f.substr(prefix.size());
        // The description was read above and is not a custom file. Once the map holds
        // MaxCustomFiles entries, the rest are passed over.
        if (name == Frlk_TsaShow::ShowFileName || files.size() >= Frlk_Show::MaxCustomFiles)
            continue;
        std::vector<uint8_t> bytes;
        code = m_backend->readFile(f, Frlk_Show::MaxCustomFileBytes, bytes);
        // A file that cannot be read is left out of the map and the loop goes on.
        if (code == Frlk_Error_NoError)
            files[name] = Frlk_ByteArray(bytes);
    }
    return reader.readBytes(Frlk_ByteArray(description), files);
}

bool Frlk_TsaInterface::startMemoryTest()
{
    const Frlk_ErrorCode code = m_backend->startMemoryTest();
    if (code != Frlk_Error_NoError) {
        FRLK_SET_ERROR(code, "Starting the memory test");
        return false;
    }
    return true;
}

bool Frlk_TsaInterface::isMemoryTestRunning() const
{
    return m_backend->isMemoryTestRunning();
}

int Frlk_TsaInterface::getMemoryTestProgress() const
{
    return m_backend->memoryTestProgress();
}

bool Frlk_TsaInterface::stopMemoryTest()
{
    // The backend reports no outcome here, so the result is always true.
    m_backend->stopMemoryTest();
    return true;
}
