#pragma once

#include <string>

// Wide text as the library hands it out (device names, asset folder).
class Frlk_WString
{
public:
    Frlk_WString() = default;
    Frlk_WString(const std::wstring &text) : m_text(text) {}
    Frlk_WString(const wchar_t *text) : m_text(text ? text : L"") {}

    static Frlk_WString fromUtf8(const std::string &utf8);

    const std::wstring &toStdWString() const { return m_text; }
    const wchar_t *c_str() const { return m_text.c_str(); }
    size_t size() const { return m_text.size(); }
    bool empty() const { return m_text.empty(); }
    std::string toUtf8() const;

    bool operator==(const Frlk_WString &other) const { return m_text == other.m_text; }
    bool operator!=(const Frlk_WString &other) const { return m_text != other.m_text; }

private:
    std::wstring m_text;
};
