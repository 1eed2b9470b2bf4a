#include "Frlk_ByteArray.h"

namespace {

int byteArrayHexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return int(c - L'0');
    if (c >= L'a' && c <= L'f')
        return int(c - L'a') + 10;
    if (c >= L'A' && c <= L'F')
        return int(c - L'A') + 10;
    return -1;
}

bool byteArrayIsSeparator(wchar_t c)
{
    return c == L' ' || c == L',' || c == L';' || c == L'\t' || c == L'\r' || c == L'\n';
}

} // namespace

bool Frlk_String_HexToByteArray(const Frlk_WString &text, Frlk_ByteArray &out)
{
    out.clear();
    const std::wstring &s = text.toStdWString();
    std::vector<uint8_t> bytes;
    size_t i = 0;
    while (i < s.size()) {
        if (byteArrayIsSeparator(s[i])) {
            ++i;
            continue;
        }
        if (s[i] == L'0' && i + 1 < s.size() && (s[i + 1] == L'x' || s[i + 1] == L'X'))
            i += 2;
        if (i >= s.size())
            return false;
        const int hi = i < s.size() ? byteArrayHexDigit(s[i]) : -1;
        const int lo = i + 1 < s.size() ? byteArrayHexDigit(s[i + 1]) : -1;
        if (hi < 0 || lo < 0)
            return false;
        bytes.push_back(uint8_t(hi * 16 + lo));
        i += 2;
    }
    if (bytes.empty())
        return false;
    out = Frlk_ByteArray(bytes);
    return true;
}
