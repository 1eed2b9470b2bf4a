#pragma once

#include "Frlk_WString.h"

#include <utility>
#include <vector>

class Frlk_TsaCapabilities;

// An expression of the stand-alone devices' language: numbers, user
// variables, the operators and functions of getAvaiblesTokens(), and
// parentheses. Operators are words or symbols ("and", "or", "eq", "le",
// "+", "<<"...); "&&", "||", "=", "==", "<=" and ">=" are not part of it.
class Frlk_TsaExpression
{
public:
    // The most tokens one expression holds.
    static constexpr size_t MaxTokens = 1024;

    Frlk_TsaExpression() = default;

    // Parses the text; with the model's capabilities, also checks that the model
    // offers the features the text uses (DMX inputs, relays, I/O ports,
    // variables). False, with an HTML description in getParseErrorHtmlMsg()
    // and the library's last error set (3), when it does not parse.
    bool parseFromString(const Frlk_WString &text, const Frlk_TsaCapabilities *capabilities);
    const Frlk_WString &getParseErrorHtmlMsg() const { return m_error; }
    const Frlk_WString &getText() const { return m_text; }

    // A name a user variable may take: a letter or "_", then letters, digits
    // and "_", at most 64 characters, and not a token of the language.
    static bool isIdentifier(const Frlk_WString &name);
    // The tokens of the language, in a fixed order: (canonical name, usage).
    static const std::vector<std::pair<Frlk_WString, Frlk_WString>> &getAvaiblesTokens();

private:
    Frlk_WString m_text;
    Frlk_WString m_error;
};
