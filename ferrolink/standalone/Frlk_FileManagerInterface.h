#pragma once

#include "Frlk_ByteArray.h"
#include "Frlk_Interface.h"
#include "Frlk_InterfaceOf.h"
#include "Frlk_ListenerList.h"
#include "Frlk_Types.h"
#include "Frlk_WString.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Frlk_StandAloneBackend;

// The file system of a device's memory (interface 16): files by path,
// memory size, memory test and format. Paths are relative to the memory;
// "\\" counts as "/", and a path with ".." or a leading "/" (or drive) is
// refused with error 10, so nothing leaves the device folder.
class Frlk_FileManagerInterface : public Frlk_Interface
{
public:
    static constexpr int InterfaceType = Frlk_IT_FileManager;
    // Largest file read or written at once.
    static constexpr size_t MaxFileBytes = size_t(256) << 20;

    // Progress of file transfers, called on the thread that runs the
    // transfer; a removed listener is never called again.
    class CallBackOnProgress
    {
    public:
        virtual ~CallBackOnProgress();
        virtual void onFileWritingProgress(const Frlk_WString &message) { (void)message; }
        virtual void onFlushProgress(const Frlk_WString &message) { (void)message; }
        virtual void onFileReadingProgress(const Frlk_WString &message) { (void)message; }
    };

    Frlk_FileManagerInterface(Frlk_Device *device, const std::shared_ptr<Frlk_StandAloneBackend> &backend,
                              int interfaceType = InterfaceType);
    ~Frlk_FileManagerInterface() override;

    bool addCallBackOnProgress(CallBackOnProgress *listener) { return m_listeners.add(listener); }
    bool removeCallBackOnProgress(CallBackOnProgress *listener) { return m_listeners.remove(listener); }

    // flush: wait until the device stored the file.
    virtual bool writeFile(const Frlk_WString &name, const Frlk_ByteArray &bytes, bool flush);
    // The flag asks for a check of the transfer (kept for callers).
    virtual bool readFile(const Frlk_WString &path, Frlk_ByteArray &bytes, bool check);
    // Files of the memory, "/"-separated.
    std::vector<std::string> listFiles() const;
    // Erases the memory; the arguments are kept for callers (0, 0).
    virtual bool format(int mode, int option);
    uint64_t getMemorySize() const;
    bool startMemoryTest();
    bool isMemoryTestRunning() const;
    // 0-100.
    int getMemoryTestProgress() const;
    bool stopMemoryTest();

    // The device-relative form of a path, or false (refused).
    static bool normalizePath(const Frlk_WString &path, std::string &out);

protected:
    const std::shared_ptr<Frlk_StandAloneBackend> &backend() const { return m_backend; }
    bool failWith(Frlk_ErrorCode code, const std::string &what) const;

    Frlk_ListenerList<CallBackOnProgress> m_listeners;

private:
    std::shared_ptr<Frlk_StandAloneBackend> m_backend;
};

template <>
struct Frlk_InterfaceOf<Frlk_IT_FileManager>
{
    using type = Frlk_FileManagerInterface;
};
