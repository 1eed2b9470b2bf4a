#include "Frlk_UsbInterface.h"

#include "Frlk_Object.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

bool frlkUsbIsNumber(const char *s)
{
    if (!*s)
        return false;
    for (; *s; ++s) {
        if (*s < '0' || *s > '9')
            return false;
    }
    return true;
}

struct FrlkUsbDirCloser
{
    void operator()(DIR *d) const { closedir(d); }
};

std::string frlkUsbCanonical(const std::string &path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

} // namespace

Frlk_UsbInterface::Frlk_UsbInterface(Frlk_Device *device, const std::string &resource, const Scanner &scanner)
    : Frlk_Interface(device, InterfaceType), m_resource(resource), m_scanner(scanner)
{
}

Frlk_UsbInterface::~Frlk_UsbInterface() = default;

bool Frlk_UsbInterface::getProcessesUsingDevice(std::map<uint32_t, std::string> &processes) const
{
    processes.clear();
    if (m_scanner)
        return m_scanner(processes);
    return scanProcessesUsing(m_resource, processes);
}

bool Frlk_UsbInterface::scanProcessesUsing(const std::string &path, std::map<uint32_t, std::string> &processes,
                                           const std::string &procRoot)
{
    processes.clear();
    std::unique_ptr<DIR, FrlkUsbDirCloser> proc(opendir(procRoot.c_str()));
    if (!proc) {
        FRLK_SET_ERROR(Frlk_Error_System_PermissionDenied, "Cannot read the process table " + procRoot);
        return false;
    }
    const std::string target = frlkUsbCanonical(path);
    bool refused = false;
    while (dirent *entry = readdir(proc.get())) {
        if (!frlkUsbIsNumber(entry->d_name) || processes.size() >= MaxProcesses)
            continue;
        const std::string base = procRoot + "/" + entry->d_name;
        std::unique_ptr<DIR, FrlkUsbDirCloser> fds(opendir((base + "/fd").c_str()));
        if (!fds) {
            // Another user's process: its files are hidden from us.
            refused = refused || errno == EACCES || errno == EPERM;
            continue;
        }
        bool holds = false;
        while (dirent *fd = readdir(fds.get())) {
            if (!frlkUsbIsNumber(fd->d_name))
                continue;
            char link[PATH_MAX];
            const ssize_t n = readlink((base + "/fd/" + fd->d_name).c_str(), link, sizeof(link) - 1);
            if (n <= 0)
                continue;
            link[n] = '\0';
            if (target == link) {
                holds = true;
                break;
            }
        }
        if (!holds)
            continue;
        std::string name;
        std::ifstream comm(base + "/comm");
        std::getline(comm, name);
        if (name.size() > 64)
            name.resize(64);
        const unsigned long pid = std::strtoul(entry->d_name, nullptr, 10);
        if (pid <= 0xFFFFFFFFul)
            processes[uint32_t(pid)] = name;
    }
    if (processes.empty() && refused) {
        FRLK_SET_ERROR(Frlk_Error_System_NeedAdministratorPrivilege,
                       "The system hides the open files of some processes");
        return false;
    }
    return true;
}
