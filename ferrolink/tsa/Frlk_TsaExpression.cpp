/*
 * Checks the text of a show expression against a fixed table of operators and functions, and
 * against what the target device offers. The text is first cut into lexemes, then a recursive
 * descent parser walks them by operator precedence. It builds no tree and computes no value: the
 * outcome is yes or no, with a message for the first error found. The same table reserves names
 * that user variables may not take and supplies the list of tokens with their usage. Error
 * messages contain HTML, so text quoted from the expression is escaped first.
 */
#include "Frlk_TsaExpression.h"

#include "Frlk_Object.h"
#include "Frlk_TsaCapabilities.h"

#include <cwctype>
#include <string>

namespace {

// Kind of a token of the language: a binary operator (with its precedence),
// a unary operator, or a function with its argument count (-1: any from 1).
struct TsaExpressionToken
{
    // Matched exactly, with case. A name that differs only in case, such as "Max", is therefore
    // read as a user variable.
    const wchar_t *name;
    // Text for people, returned by getAvaiblesTokens; the parser does not read it.
    const wchar_t *usage;
    // A higher number binds tighter. As "&" has 4 and "equals" has 5, "a & b equals c" groups as a
    // & (b equals c).
    int binaryPrecedence; // 0: not binary
    // Not set for "-", which is filed as a binary operator; unaryExpression accepts it as a prefix
    // by its text.
    bool unary;
    // "Not a function" needs its own value because 0 is a real count, used by functions such as
    // clock_Day.
    int arguments;        // functions only; -2: not a function
    int feature;          // 0 none, 1 DMX inputs, 2 relays, 3 I/O ports
};

// Index order is fixed: programs file tokens by their index.
const TsaExpressionToken kTsaExpressionTokens[] = {
    {L"not", L"not a", 0, true, -2, 0},                       // 0
    {L"%", L"a % b", 7, false, -2, 0},                        // 1
    {L"&", L"a & b", 4, false, -2, 0},                        // 2
    {L"*", L"a * b", 7, false, -2, 0},                        // 3
    {L"+", L"a + b", 6, false, -2, 0},                        // 4
    {L"-", L"a - b", 6, false, -2, 0},                        // 5
    {L"/", L"a / b", 7, false, -2, 0},                        // 6
    {L"<", L"a < b", 5, false, -2, 0},                        // 7
    {L">", L"a > b", 5, false, -2, 0},                        // 8
    {L"<<", L"a << n", 6, false, -2, 0},                      // 9
    {L">>", L"a >> n", 6, false, -2, 0},                      // 10
    {L"pow", L"pow(a,n)", 0, false, 2, 0},                    // 11
    {L"bit", L"bit(a,n)", 0, false, 2, 0},                    // 12
    {L"byte", L"byte(a,n)", 0, false, 2, 0},                  // 13
    {L"c8to16", L"c8to16(high,low)", 0, false, 2, 0},         // 14
    {L"clock_Day", L"clock_Day()", 0, false, 0, 0},           // 15
    {L"clock_Epoch", L"clock_Epoch()", 0, false, 0, 0},       // 16
    {L"clock_Hour", L"clock_Hour()", 0, false, 0, 0},         // 17
    {L"clock_JulianDay", L"clock_JulianDay()", 0, false, 0, 0}, // 18
    {L"clock_Minute", L"clock_Minute()", 0, false, 0, 0},     // 19
    {L"clock_Month", L"clock_Month()", 0, false, 0, 0},       // 20
    {L"clock_Second", L"clock_Second()", 0, false, 0, 0},     // 21
    {L"clock_Sunrise", L"clock_Sunrise()", 0, false, 0, 0},   // 22
    {L"clock_Sunset", L"clock_Sunset()", 0, false, 0, 0},     // 23
    {L"clock_WeekDay", L"clock_WeekDay()", 0, false, 0, 0},   // 24
    {L"clock_Year", L"clock_Year()", 0, false, 0, 0},         // 25
    {L"clock_DayOfYear", L"clock_DayOfYear()", 0, false, 0, 0}, // 26
    {L"color_CctToRgb24", L"color_CctToRgb24(kelvin)", 0, false, 1, 0},        // 27
    {L"color_CctToRgb48", L"color_CctToRgb48(kelvin)", 0, false, 1, 0},        // 28
    {L"color_BlueFromRgb24", L"color_BlueFromRgb24(rgb)", 0, false, 1, 0},     // 29
    {L"color_GreenFromRgb24", L"color_GreenFromRgb24(rgb)", 0, false, 1, 0},   // 30
    {L"color_RedFromRgb24", L"color_RedFromRgb24(rgb)", 0, false, 1, 0},       // 31
    {L"color_HsvToRgb24", L"color_HsvToRgb24(h,s,v)", 0, false, 3, 0},         // 32
    {L"color_HsvToRgb48", L"color_HsvToRgb48(h,s,v)", 0, false, 3, 0},         // 33
    {L"color_KelvinToMirek", L"color_KelvinToMirek(kelvin)", 0, false, 1, 0},  // 34
    {L"color_Rgb48ToRgb24", L"color_Rgb48ToRgb24(rgb)", 0, false, 1, 0},       // 35
    {L"color_SunElevationToCct", L"color_SunElevationToCct(elevation)", 0, false, 1, 0}, // 36
    {L"hard_DmxIn", L"hard_DmxIn(universe,channel)", 0, false, 2, 1},          // 37
    {L"hard_IoPort", L"hard_IoPort()", 0, false, 0, 3},       // 38
    {L"hard_IoPortMask", L"hard_IoPortMask(mask)", 0, false, 1, 3}, // 39
    {L"hard_IoPortPin", L"hard_IoPortPin(pin)", 0, false, 1, 3},    // 40
    {L"hard_Relay", L"hard_Relay(relay)", 0, false, 1, 2},    // 41
    {L"max", L"max(a,b,...)", 0, false, -1, 0},               // 42
    {L"min", L"min(a,b,...)", 0, false, -1, 0},               // 43
    {L"moon_Age", L"moon_Age()", 0, false, 0, 0},             // 44
    {L"moon_EclipticLatitude", L"moon_EclipticLatitude()", 0, false, 0, 0},   // 45
    {L"moon_EclipticLongitude", L"moon_EclipticLongitude()", 0, false, 0, 0}, // 46
    {L"moon_IlluminationFraction", L"moon_IlluminationFraction()", 0, false, 0, 0}, // 47
    {L"moon_Phase", L"moon_Phase()", 0, false, 0, 0},         // 48
    {L"random", L"random()", 0, false, 0, 0},                 // 49
    {L"randomRange", L"randomRange(min,max)", 0, false, 2, 0}, // 50
    {L"show_GetActiveSceneInZone", L"show_GetActiveSceneInZone(zone)", 0, false, 1, 0}, // 51
    {L"show_IsBlackout", L"show_IsBlackout()", 0, false, 0, 0},              // 52
    {L"show_GetSceneCount", L"show_GetSceneCount()", 0, false, 0, 0},        // 53
    {L"show_GetSceneCountInZone", L"show_GetSceneCountInZone(zone)", 0, false, 1, 0}, // 54
    {L"sys_Uptime", L"sys_Uptime()", 0, false, 0, 0},         // 55
    {L"sys_Temperature", L"sys_Temperature()", 0, false, 0, 0}, // 56
    {L"sys_Voltage", L"sys_Voltage()", 0, false, 0, 0},       // 57
    {L"sys_SerialNumber", L"sys_SerialNumber()", 0, false, 0, 0}, // 58
    {L"sys_FirmwareVersion", L"sys_FirmwareVersion()", 0, false, 0, 0}, // 59
    {L"sys_Ticks", L"sys_Ticks()", 0, false, 0, 0},           // 60
    {L"sys_IsLeader", L"sys_IsLeader()", 0, false, 0, 0},     // 61
    {L"sys_DeviceId", L"sys_DeviceId()", 0, false, 0, 0},     // 62
    {L"show_GetZoneCount", L"show_GetZoneCount()", 0, false, 0, 0},           // 63
    {L"sun_Azimuth", L"sun_Azimuth()", 0, false, 0, 0},       // 64
    {L"sun_Circadian", L"sun_Circadian()", 0, false, 0, 0},   // 65
    {L"sun_Elevation", L"sun_Elevation()", 0, false, 0, 0},   // 66
    {L"test", L"test(condition,then,else)", 0, false, 3, 0},  // 67
    {L"|", L"a | b", 3, false, -2, 0},                        // 68
    {L"~", L"~a", 0, true, -2, 0},                            // 69
    {L"and", L"a and b", 2, false, -2, 0},                    // 70
    {L"or", L"a or b", 1, false, -2, 0},                      // 71
    {L"equals", L"a equals b", 5, false, -2, 0},              // 72
    {L"le", L"a le b", 5, false, -2, 0},                      // 73
    {L"ge", L"a ge b", 5, false, -2, 0},                      // 74
    {L"^", L"a ^ b", 3, false, -2, 0},                        // 75
    {L"xor", L"a xor b", 1, false, -2, 0},                    // 76
    {L"eq", L"a eq b", 5, false, -2, 0},                      // 77
};
// Taken from the array itself, so the search covers every entry.
constexpr int kTsaExpressionTokenCount = int(sizeof(kTsaExpressionTokens) / sizeof(kTsaExpressionTokens[0]));
// Stops the build when an entry is added or dropped without a decision about the filed indexes.
// New tokens belong at the end, with this number raised. Two entries swapped would not be noticed
// here.
static_assert(kTsaExpressionTokenCount == 78, "the language has 78 tokens");

// Returns the table index, or -1 when the name is not part of the language. Index 0 is a real
// token ("not"), so callers must compare with 0 and not use the result as a truth value.
int tsaExpressionFind(const std::wstring &name)
{
    for (int i = 0; i < kTsaExpressionTokenCount; ++i) {
        if (name == kTsaExpressionTokens[i].name)
            return i;
    }
    return -1;
}

// Escapes text taken from the expression before it goes between the bold tags of a message.
// Without this, a quoted "<" would be read as the start of a tag.
std::wstring tsaExpressionHtml(const std::wstring &s)
{
    std::wstring out;
    for (wchar_t c : s) {
        switch (c) {
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        case L'&': out += L"&amp;"; break;
        case L'"': out += L"&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// One piece of the text. The position is a 0-based offset into the text; messages add 1 to it.
struct TsaExpressionLexeme
{
    // End is a marker placed after the last real lexeme, so the parser can look ahead without
    // testing for the end of the list.
    enum Kind { Number, Name, Symbol, Open, Close, Comma, End } kind;
    std::wstring text;
    size_t position;
};

// Plain ASCII letters and the underscore only. iswalpha is not used, so the result does not depend
// on the locale.
bool tsaExpressionIsNameStart(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_';
}

bool tsaExpressionIsNameChar(wchar_t c)
{
    return tsaExpressionIsNameStart(c) || (c >= L'0' && c <= L'9');
}

// Used for one text: construct it, call run once, then drop it. The methods from expression down
// to call return false as soon as error is set, and their callers pass this up without reading
// further lexemes.
class TsaExpressionParser
{
public:
    TsaExpressionParser(const std::wstring &text, const Frlk_TsaCapabilities *spec) : m_text(text), m_spec(spec) {}

    // Runs the steps in a fixed order: lexemes, size limits, grammar, then a check that nothing is
    // left over.
    bool run(std::wstring &error)
    {
        if (!lex(error))
            return false;
        // The End marker is counted too, so the text itself may hold at most MaxTokens - 1
        // lexemes.
        if (m_lexemes.size() > Frlk_TsaExpression::MaxTokens) {
            error = L"The expression is too long";
            return false;
        }
        // Only the End marker is there, so the text was empty or blank. Testing it here gives a
        // clearer message than "Unexpected end of the expression".
        if (m_lexemes.size() == 1) {
            error = L"The expression is empty";
            return false;
        }
        if (!expression(0, error, 0))
            return false;
        // The grammar stops at the first lexeme that cannot continue the expression. For "a b" it
        // stops after a, and the message names b at position 3.
        if (peek().kind != TsaExpressionLexeme::End) {
            error = unexpected(peek());
            return false;
        }
        return true;
    }

private:
    // Cuts the whole text before any parsing, so an unknown symbol or a bad number is reported
    // ahead of a grammar error that stands earlier in the text.
    bool lex(std::wstring &error)
    {
        size_t i = 0;
        while (i < m_text.size()) {
            const wchar_t c = m_text[i];
            if (std::iswspace(wint_t(c))) {
                ++i;
                continue;
            }
            const size_t start = i;
            if (c >= L'0' && c <= L'9') {
                // Letters are taken along with the digits so that "12ab" is reported as one
                // invalid number, not as 12 followed by a variable ab. This also collects the x
                // and the digits of hexadecimal numbers.
                while (i < m_text.size() && (tsaExpressionIsNameChar(m_text[i]) || m_text[i] == L'.'))
                    ++i;
                const std::wstring n = m_text.substr(start, i - start);
                if (!validNumber(n)) {
                    error = L"Invalid number <b>" + tsaExpressionHtml(n) + L"</b> at position "
                            + std::to_wstring(start + 1);
                    return false;
                }
                m_lexemes.push_back({TsaExpressionLexeme::Number, n, start});
            } else if (tsaExpressionIsNameStart(c)) {
                while (i < m_text.size() && tsaExpressionIsNameChar(m_text[i]))
                    ++i;
                // Word operators such as "and" and "equals" are lexed as names too; the table
                // tells them apart later.
                m_lexemes.push_back({TsaExpressionLexeme::Name, m_text.substr(start, i - start), start});
            } else if (c == L'(' || c == L')' || c == L',') {
                ++i;
                m_lexemes.push_back({c == L'(' ? TsaExpressionLexeme::Open
                                               : (c == L')' ? TsaExpressionLexeme::Close : TsaExpressionLexeme::Comma),
                                     std::wstring(1, c), start});
            } else {
                // Longest symbol first: "<<" before "<".
                std::wstring two = m_text.substr(i, 2);
                std::wstring one = m_text.substr(i, 1);
                // At the last character substr returns just one character. The size test leaves it
                // to the branch below, which advances by one and not by two.
                if (two.size() == 2 && tsaExpressionFind(two) >= 0) {
                    i += 2;
                    m_lexemes.push_back({TsaExpressionLexeme::Symbol, two, start});
                } else if (tsaExpressionFind(one) >= 0) {
                    ++i;
                    m_lexemes.push_back({TsaExpressionLexeme::Symbol, one, start});
                } else {
                    // The pairs listed are quoted whole. In "a == b" neither "==" nor "=" is in
                    // the table, so the message shows "==" at position 3.
                    error = L"Unknown symbol <b>" + tsaExpressionHtml(two.size() == 2 && (two == L"==" || two == L"&&"
                                                                                       || two == L"||" || two == L"<="
                                                                                       || two == L">=")
                                                                      ? two
                                                                      : one)
                            + L"</b> at position " + std::to_wstring(start + 1);
                    return false;
                }
            }
        }
        // Placed at the text length and always last; peek and the loops of the parser depend on
        // it.
        m_lexemes.push_back({TsaExpressionLexeme::End, L"", m_text.size()});
        return true;
    }

    // Expects at least one character, which lex ensures by calling it only after a leading digit.
    // A sign is never part of the number; "-" arrives as its own lexeme.
    static bool validNumber(const std::wstring &n)
    {
        // A bare "0x" is too short for this branch and fails in the decimal one, where x is not a
        // digit.
        if (n.size() > 2 && n[0] == L'0' && (n[1] == L'x' || n[1] == L'X')) {
            for (size_t k = 2; k < n.size(); ++k) {
                if (!std::iswxdigit(wint_t(n[k])))
                    return false;
            }
            // Ten characters are the prefix and eight digits, so 0xFFFFFFFF is the largest value
            // that fits.
            return n.size() <= 10;
        }
        bool dot = false;
        for (wchar_t c : n) {
            if (c == L'.') {
                if (dot)
                    return false;
                dot = true;
            } else if (c < L'0' || c > L'9') {
                return false;
            }
        }
        // Refuses "5." and caps the length at 20 characters, the dot included. "1.2.3" has already
        // failed at its second dot.
        return n.back() != L'.' && n.size() <= 20;
    }

    const TsaExpressionLexeme &peek() const { return m_lexemes[m_pos]; }
    // Moves past the lexeme it returns. End is consumed only on paths that then fail, so after a
    // successful step m_pos still points at a valid lexeme.
    const TsaExpressionLexeme &take() { return m_lexemes[m_pos++]; }

    std::wstring unexpected(const TsaExpressionLexeme &l) const
    {
        if (l.kind == TsaExpressionLexeme::End)
            return L"Unexpected end of the expression";
        return L"Unexpected <b>" + tsaExpressionHtml(l.text) + L"</b> at position " + std::to_wstring(l.position + 1);
    }

    // Gives 0 for anything that cannot join two operands: numbers, brackets, commas, the End
    // marker, user variables and functions. That 0 is what ends the loop in expression.
    int binaryPrecedence(const TsaExpressionLexeme &l) const
    {
        if (l.kind != TsaExpressionLexeme::Symbol && l.kind != TsaExpressionLexeme::Name)
            return 0;
        const int t = tsaExpressionFind(l.text);
        return t >= 0 ? kTsaExpressionTokens[t].binaryPrecedence : 0;
    }

    // Precedence climbing: reads one operand, then takes operators as long as they bind at least
    // as tightly as minPrecedence. Callers pass 0 to accept any operator. A looser operator is
    // left for an outer call: in "2 * 3 + 4" the call reading 3 sees "+" (6) below its minimum of
    // 8 and returns.
    bool expression(int minPrecedence, std::wstring &error, int depth)
    {
        // Limits recursion and so stack use. Brackets, function arguments and right operands each
        // add a level, so 65 opening brackets in a row fail. A flat chain such as 1+1+1 stays
        // shallow, because the loop below reads each operand at the same depth.
        if (depth > 64) {
            error = L"The expression is nested too deeply";
            return false;
        }
        if (!unaryExpression(error, depth))
            return false;
        for (;;) {
            const int p = binaryPrecedence(peek());
            if (p == 0 || p < minPrecedence)
                return true;
            take();
            // The p + 1 makes equal operators group from the left. In "a - b - c" the right side
            // is read with minimum 7, stops at the second "-" (6), and the loop takes it, giving
            // (a - b) - c.
            if (!expression(p + 1, error, depth + 1))
                return false;
        }
    }

    // Prefixes may be repeated, as in "not -a", and bind tighter than any binary operator: "not a
    // equals b" is read as (not a) equals b.
    bool unaryExpression(std::wstring &error, int depth)
    {
        const TsaExpressionLexeme &l = peek();
        if (l.kind == TsaExpressionLexeme::Symbol || l.kind == TsaExpressionLexeme::Name) {
            const int t = tsaExpressionFind(l.text);
            if (t >= 0 && (kTsaExpressionTokens[t].unary || l.text == L"-")) {
                take();
                return unaryExpression(error, depth + 1);
            }
        }
        return primary(error, depth);
    }

    // Reads one operand: a number, a bracketed expression, a user variable or a function call.
    bool primary(std::wstring &error, int depth)
    {
        // Taken before its kind is known; a lexeme that cannot start an operand ends in the
        // default case as an error.
        const TsaExpressionLexeme l = take();
        switch (l.kind) {
        case TsaExpressionLexeme::Number: return true;
        case TsaExpressionLexeme::Open:
            if (!expression(0, error, depth + 1))
                return false;
            if (take().kind != TsaExpressionLexeme::Close) {
                // The lexeme just taken may be End, so step back before peek quotes it in the
                // message.
                --m_pos;
                error = L"Missing <b>)</b>: " + unexpected(peek());
                return false;
            }
            return true;
        case TsaExpressionLexeme::Name: {
            const int t = tsaExpressionFind(l.text);
            // The name is not looked up in the show, so an undeclared variable passes. A bracket
            // after it is not a call: "foo(1)" is refused by run with "(" at position 4.
            if (t < 0)
                return true; // a user variable
            const TsaExpressionToken &token = kTsaExpressionTokens[t];
            // An operator word where an operand is due, such as the "and" in "a + and".
            if (token.arguments == -2) {
                error = unexpected(l);
                return false;
            }
            // Tested before the arguments are read, so a function the device lacks is reported as
            // such even when its arguments are wrong too.
            if (!featureAvailable(token.feature)) {
                error = L"<b>" + tsaExpressionHtml(l.text) + L"</b> is not available on this device";
                return false;
            }
            return call(l, token, error, depth);
        }
        default: error = unexpected(l); return false;
        }
    }

    // Reads the argument list, if there is one, and checks the count. Brackets are optional:
    // "clock_Hour" alone counts 0 arguments and passes like "clock_Hour()", while "pow" alone is
    // refused because it takes 2.
    bool call(const TsaExpressionLexeme &l, const TsaExpressionToken &token, std::wstring &error, int depth)
    {
        int count = 0;
        if (peek().kind == TsaExpressionLexeme::Open) {
            take();
            // Empty brackets need their own test, because expression insists on an operand.
            if (peek().kind == TsaExpressionLexeme::Close) {
                take();
            } else {
                for (;;) {
                    // After a comma another argument is required, so "max(1,)" fails here on the
                    // closing bracket.
                    if (!expression(0, error, depth + 1))
                        return false;
                    ++count;
                    const TsaExpressionLexeme &n = take();
                    if (n.kind == TsaExpressionLexeme::Close)
                        break;
                    if (n.kind != TsaExpressionLexeme::Comma) {
                        error = unexpected(n);
                        return false;
                    }
                }
            }
        }
        // The count is checked after the closing bracket, so an error inside an argument is
        // reported first.
        const bool ok = token.arguments == -1 ? count >= 1 : count == token.arguments;
        if (!ok) {
            error = L"<b>" + tsaExpressionHtml(l.text) + L"</b> takes "
                    + (token.arguments == -1 ? std::wstring(L"at least 1") : std::to_wstring(token.arguments))
                    + L" argument(s), not " + std::to_wstring(count);
            return false;
        }
        return true;
    }

    // Without capabilities every function is accepted, which checks the language alone.
    bool featureAvailable(int feature) const
    {
        if (!m_spec || feature == 0)
            return true;
        switch (feature) {
        case 1: return m_spec->ioTypeToUniverseCount(1) > 0;
        case 2: return m_spec->ioTypeToUniverseCount(4) > 0;
        // Either count is enough: a device with buttons but a zero count for type 4 accepts
        // hard_IoPort and refuses hard_Relay.
        case 3: return m_spec->getButtonCount() > 0 || m_spec->ioTypeToUniverseCount(4) > 0;
        default: return true;
        }
    }

    // Only a reference, so the string must outlive the parser.
    const std::wstring &m_text;
    const Frlk_TsaCapabilities *m_spec;
    // Filled by lex and not changed afterwards; this keeps the references returned by peek and
    // take valid during parsing.
    std::vector<TsaExpressionLexeme> m_lexemes;
    size_t m_pos = 0;
};

} // namespace

// Stores the text even when it is invalid, so it stays in the object together with its error. The
// old error is cleared first, and a successful parse leaves it empty. Null capabilities skip both
// the variable support test and the function checks.
bool Frlk_TsaExpression::parseFromString(const Frlk_WString &text, const Frlk_TsaCapabilities *capabilities)
{
    m_text = text;
    m_error = Frlk_WString();
    std::wstring error;
    // Without variable support no expression can work, so this is reported without parsing the
    // text.
    if (capabilities && !capabilities->hasVariables()) {
        error = L"This device does not evaluate expressions";
    } else {
        TsaExpressionParser parser(text.toStdWString(), capabilities);
        if (parser.run(error))
            return true;
    }
    m_error = Frlk_WString(error);
    // The general error carries a fixed text; the detailed message with the position is in
    // m_error.
    FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "Invalid expression");
    return false;
}

// Tells whether a name can serve as a user variable: 1 to 64 characters, ASCII letters, digits and
// underscores, not starting with a digit.
bool Frlk_TsaExpression::isIdentifier(const Frlk_WString &name)
{
    const std::wstring &s = name.toStdWString();
    if (s.empty() || s.size() > 64 || !tsaExpressionIsNameStart(s[0]))
        return false;
    for (wchar_t c : s) {
        if (!tsaExpressionIsNameChar(c))
            return false;
    }
    // Names in the table are reserved, since the parser would read them as an operator or function
    // and never as the variable. "max" is refused, "max1" is allowed.
    return tsaExpressionFind(s) < 0;
}

const std::vector<std::pair<Frlk_WString, Frlk_WString>> &Frlk_TsaExpression::getAvaiblesTokens()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Entries keep the table order, so a position in this list is also the token index.
    static const std::vector<std::pair<Frlk_WString, Frlk_WString>> tokens = [] {
        std::vector<std::pair<Frlk_WString, Frlk_WString>> list;
        for (const TsaExpressionToken &t : kTsaExpressionTokens)
            list.emplace_back(Frlk_WString(t.name), Frlk_WString(t.usage));
        return list;
    }();
    return tokens;
}
