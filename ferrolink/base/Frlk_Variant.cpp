#include "Frlk_Variant.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

std::string lower(std::string s)
{
    for (char &c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool parseInt64(const std::string &text, int64_t &out)
{
    if (text.empty())
        return false;
    errno = 0;
    char *end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0')
        return false;
    out = v;
    return true;
}

bool parseDouble(const std::string &text, double &out)
{
    if (text.empty())
        return false;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double v = 0;
    in >> v;
    if (in.fail() || !in.eof())
        return false;
    out = v;
    return true;
}

} // namespace

bool Frlk_Variant::toBool() const
{
    switch (m_type) {
    case Invalid: return false;
    case Bool:
    case Int: return m_int != 0;
    case Double: return m_double != 0.0;
    case String: {
        const std::string s = lower(m_string);
        if (s == "true" || s == "on" || s == "yes")
            return true;
        int64_t v = 0;
        return parseInt64(s, v) && v != 0;
    }
    }
    return false;
}

int64_t Frlk_Variant::toInt64(bool *ok) const
{
    bool good = true;
    int64_t result = 0;
    switch (m_type) {
    case Invalid: good = false; break;
    case Bool:
    case Int: result = m_int; break;
    case Double:
        if (std::isfinite(m_double) && m_double >= double(INT64_MIN) && m_double < double(INT64_MAX))
            result = static_cast<int64_t>(std::llround(m_double));
        else
            good = false;
        break;
    case String: good = parseInt64(m_string, result); break;
    }
    if (ok)
        *ok = good;
    return good ? result : 0;
}

int Frlk_Variant::toInt(bool *ok) const
{
    bool good = false;
    const int64_t v = toInt64(&good);
    if (good && (v < INT_MIN || v > INT_MAX))
        good = false;
    if (ok)
        *ok = good;
    return good ? static_cast<int>(v) : 0;
}

double Frlk_Variant::toDouble(bool *ok) const
{
    bool good = true;
    double result = 0.0;
    switch (m_type) {
    case Invalid: good = false; break;
    case Bool:
    case Int: result = double(m_int); break;
    case Double: result = m_double; break;
    case String: good = parseDouble(m_string, result); break;
    }
    if (ok)
        *ok = good;
    return good ? result : 0.0;
}

std::string Frlk_Variant::toString() const
{
    switch (m_type) {
    case Invalid: return std::string();
    case Bool: return m_int ? "true" : "false";
    case Int: return std::to_string(m_int);
    case Double: {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << m_double;
        return out.str();
    }
    case String: return m_string;
    }
    return std::string();
}

bool Frlk_Variant::operator==(const Frlk_Variant &o) const
{
    if (m_type != o.m_type)
        return false;
    switch (m_type) {
    case Invalid: return true;
    case Bool:
    case Int: return m_int == o.m_int;
    case Double: return m_double == o.m_double;
    case String: return m_string == o.m_string;
    }
    return false;
}
