/*
 * Guards the list of custom files. addCustomFile tests name, size, count and duplicates in that
 * order; the first failure sets the last error and leaves the list unchanged.
 */
#include "Frlk_Show.h"

#include "Frlk_Object.h"

Frlk_Show::~Frlk_Show() = default;

bool Frlk_Show::isValidCustomFileName(const Frlk_WString &name)
{
    const std::wstring &s = name.toStdWString();
    // The last name is reserved for the show description, which shares the folder with the custom
    // files.
    if (s.empty() || s.size() > 128 || s == L"." || s == L".." || s == L"show.tsa.json")
        return false;
    // Separators and the colon could turn a plain name into a path; control characters are refused
    // too.
    for (wchar_t c : s) {
        if (c == L'/' || c == L'\\' || c == L':' || c < 0x20)
            return false;
    }
    return true;
}

bool Frlk_Show::addCustomFile(const Frlk_WString &name, const Frlk_ByteArray &bytes)
{
    if (!isValidCustomFileName(name)) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "Invalid custom file name \"" + name.toUtf8() + "\"");
        return false;
    }
    if (bytes.size() > MaxCustomFileBytes) {
        FRLK_SET_ERROR(Frlk_Error_Show_TooBig, "Custom file \"" + name.toUtf8() + "\" is too big");
        return false;
    }
    // The 64th file is still accepted, the 65th refused.
    if (m_customFiles.size() >= MaxCustomFiles) {
        FRLK_SET_ERROR(Frlk_Error_IndexOutOfRange, "Too many custom files");
        return false;
    }
    for (const CustomFile &f : m_customFiles) {
        if (f.name == name) {
            FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "Custom file \"" + name.toUtf8() + "\" added twice");
            return false;
        }
    }
    m_customFiles.push_back(CustomFile{name, bytes});
    return true;
}
