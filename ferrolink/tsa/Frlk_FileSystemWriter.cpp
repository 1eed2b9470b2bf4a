/*
 * Puts show files on the computer's disk and reads files back whole. beginShow makes sure that the
 * folder exists, then writeShowFile builds each path, tells the listener and leaves the writing to
 * writeFileAtomically. The static helpers use no writer state, so they also work without a show.
 */
#include "Frlk_FileSystemWriter.h"

#include "Frlk_Object.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

Frlk_FileSystemWriter::Frlk_FileSystemWriter(const Frlk_WString &folder,
                                             Frlk_FileManagerInterface::CallBackOnProgress *listener)
    : m_folder(folder), m_listener(listener)
{
}

bool Frlk_FileSystemWriter::beginShow()
{
    std::error_code ec;
    const std::filesystem::path folder(m_folder.toUtf8());
    if (folder.empty()) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "No folder to write the show into");
        return false;
    }
    std::filesystem::create_directories(folder, ec);
    // The folder check decides, not the error code of the creation: an existing folder passes, a
    // plain file of that name fails.
    if (!std::filesystem::is_directory(folder, ec)) {
        FRLK_SET_ERROR(Frlk_Error_System_PermissionDenied, "Cannot create the folder " + folder.string());
        return false;
    }
    return true;
}

bool Frlk_FileSystemWriter::writeShowFile(const std::string &name, const Frlk_ByteArray &bytes)
{
    const std::string path = (std::filesystem::path(m_folder.toUtf8()) / name).string();
    if (m_listener)
        m_listener->onFileWritingProgress(Frlk_WString::fromUtf8(path));
    return writeFileAtomically(path, bytes);
}

bool Frlk_FileSystemWriter::writeFileAtomically(const std::string &path, const Frlk_ByteArray &bytes)
{
    // Placed beside the target, so the rename stays within one folder and the old file remains
    // until then.
    const std::string temporary = path + ".part";
    {
        // The inner block closes the stream before the rename; Windows can refuse to rename an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out)
            out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
        // Pushes buffered bytes out so that a late write error, such as a full disk, shows in the
        // test below.
        out.flush();
        if (!out) {
            std::remove(temporary.c_str());
            FRLK_SET_ERROR(Frlk_Error_System_PermissionDenied, "Cannot write " + path);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::remove(temporary.c_str());
        FRLK_SET_ERROR(Frlk_Error_System_PermissionDenied, "Cannot write " + path + ": " + ec.message());
        return false;
    }
    return true;
}

bool Frlk_FileSystemWriter::readWholeFile(const std::string &path, size_t maxBytes, Frlk_ByteArray &out)
{
    out.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        FRLK_SET_ERROR(Frlk_Error_FileNotFound, "File not found: " + path);
        return false;
    }
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        FRLK_SET_ERROR(Frlk_Error_System_PermissionDenied, "Cannot read " + path);
        return false;
    }
    // Tested before the buffer is sized, so maxBytes also bounds the memory used. A file of
    // exactly maxBytes is accepted.
    if (size > maxBytes) {
        FRLK_SET_ERROR(Frlk_Error_Show_TooBig, "File too big: " + path);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    out.resize(size_t(size));
    if (!in || !in.read(reinterpret_cast<char *>(out.data()), std::streamsize(size))) {
        out.clear();
        FRLK_SET_ERROR(Frlk_Error_System_PermissionDenied, "Cannot read " + path);
        return false;
    }
    return true;
}
