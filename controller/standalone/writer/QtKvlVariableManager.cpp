/*
 * Builds a table of expression tokens from the library's list and uses it to turn the aliases in
 * an expression into the names the library parses. loadExpressionTokens feeds each library pair to
 * addExpressionToken, which numbers it by arrival and derives label, category and aliases from
 * that number alone. The index thus ties the hard-coded rules here to the order of the library's
 * list. Until the load has run, normaliseExpression returns its text unchanged, and
 * checkExpression parses it with the aliases still in it.
 */
#include "QtKvlVariableManager.h"

#include "QtKvlWord.h"

#include "Frlk_Ferrolink.h"
#include "Frlk_TsaExpression.h"

#include <QtGlobal>

namespace {

// Applied to the word after its translation. With24 and With48 fill the word's %1 and also add the
// dots, so index 27 reads "Color: CCT to RGB 24..." when left untranslated.
enum LabelVariant { Plain, Upper, BitToBit, Ellipsis, With24, With48 };

struct TokenLabel
{
    int index;
    const char *group;
    const char *word;
    LabelVariant variant;
};

// Looked up by index, not by position: 52 and 55 to 62 have no row, so position 52 holds index 53.
const TokenLabel kTokenLabels[] = {
    {0, "Operator", "Not", Upper},
    {1, "Operator", "Modulo", Plain},
    {2, "Operator", "And", BitToBit},
    {3, "Operator", "Multiply", Plain},
    {4, "Operator", "Plus", Plain},
    {5, "Operator", "Minus", Plain},
    {6, "Operator", "Divide", Plain},
    {7, "Operator", "Lower than", Ellipsis},
    {8, "Operator", "Greater than", Ellipsis},
    {9, "Function", "Left shift", Plain},
    {10, "Function", "Right shift", Plain},
    {11, "Operator", "Power of", Ellipsis},
    {12, "Function", "Bit of", Ellipsis},
    {13, "Function", "Byte of", Ellipsis},
    {14, "Function", "c8 to 16", Plain},
    {15, "Clock", "Day of the month", Plain},
    {16, "Clock", "Epoch", Plain},
    {17, "Clock", "Hour", Plain},
    {18, "Clock", "Julian Day", Plain},
    {19, "Clock", "Minute", Plain},
    {20, "Clock", "Month", Plain},
    {21, "Clock", "Second", Plain},
    {22, "Clock", "Sunrise", Plain},
    {23, "Clock", "Sunset", Plain},
    {24, "Clock", "Week Day", Plain},
    {25, "Clock", "Year", Plain},
    {26, "Clock", "Day of the Year", Plain},
    {27, "Color", "CCT to RGB %1", With24},
    {28, "Color", "CCT to RGB %1", With48},
    {29, "Color", "Blue from RGB %1", With24},
    {30, "Color", "Green from RGB %1", With24},
    {31, "Color", "Red from RGB %1", With24},
    {32, "Color", "HSV to RGB %1", With24},
    {33, "Color", "HSV to RGB %1", With48},
    {34, "Color", "Kelvin to Mirek", Ellipsis},
    {35, "Color", "RGB 48 to RGB 24", Ellipsis},
    {36, "Color", "Sun elevation to CCT", Ellipsis},
    {37, "Feature", "DMX In", Plain},
    {38, "Feature", "IO Port", Plain},
    {39, "Feature", "IO Port Mask", Plain},
    {40, "Feature", "IO Port Pin", Plain},
    {41, "Feature", "Relay", Plain},
    {42, "Function", "Maximum value", Plain},
    {43, "Function", "Minimum value", Plain},
    {44, "Moon", "Age", Plain},
    {45, "Moon", "Eclipse Latitude", Plain},
    {46, "Moon", "Eclipse Longitude", Plain},
    {47, "Moon", "Illumination Fraction", Plain},
    {48, "Moon", "Phase", Plain},
    {49, "Function", "Random", Plain},
    {50, "Function", "Random within range", Plain},
    {51, "Show", "Get active scene in zone", Plain},
    {53, "Show", "Get scene count", Plain},
    {54, "Show", "Get scene count in zone", Plain},
    {63, "Show", "Get zone count", Plain},
    {64, "Sun", "Azimute", Plain},
    {65, "Sun", "Circardian", Plain},
    {66, "Sun", "Elevation", Plain},
    {67, "Function", "Test", Plain},
    {68, "Operator", "Or", BitToBit},
    {69, "Operator", "Not", BitToBit},
    {70, "Operator", "And", Upper},
    {71, "Operator", "Or", Upper},
    {72, "Operator", "Equals", Plain},
    {73, "Operator", "Lower or Equal to", Ellipsis},
    {74, "Operator", "Greater or Equal to", Ellipsis},
    {75, "Operator", "Xor", BitToBit},
    {76, "Operator", "Xor", Upper},
    {77, "Operator", "Is equal to", Ellipsis},
};

const TokenLabel *labelOf(int index)
{
    for (const TokenLabel &label : kTokenLabels) {
        if (label.index == index)
            return &label;
    }
    return nullptr;
}

QString fromFrlk(const Frlk_WString &text)
{
    return QString::fromStdWString(text.toStdWString());
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

QtKvlVariableManager::~QtKvlVariableManager()
{
    // m_tokens owns the records; the category map holds the same pointers and must not delete them
    // again.
    qDeleteAll(m_tokens);
}

void QtKvlVariableManager::loadExpressionTokens()
{
    // A second load would append the whole list again under higher indexes, where the fixed
    // labels, categories and aliases no longer match.
    if (!m_tokens.isEmpty())
        return;
    for (const auto &pair : Frlk_TsaExpression::getAvaiblesTokens())
        addExpressionToken(fromFrlk(pair.first), fromFrlk(pair.second));
}

void QtKvlVariableManager::addExpressionToken(const QString &name, const QString &info)
{
    auto *token = new sExpressionToken;
    // Read before the append below, so the first token gets 0 and the index equals its place in
    // m_tokens.
    token->index = m_tokens.size();
    token->category = expressionTokenCategory(token->index);
    // Translated once and stored, so a later change of language does not reach the labels already
    // loaded.
    token->label = expressionTokenCatalogue(token->index);
    token->name = name;
    token->info = info;
    token->aliases = expressionTokenAliases(token->index);
    m_tokens.append(token);
    m_tokensByCategory[token->category].append(token);
}

QString QtKvlVariableManager::expressionTokenCatalogue(int index)
{
    const TokenLabel *label = labelOf(index);
    if (!label)
        return QtKvlWord::tr(QStringLiteral("Unknown"));
    QString word = QtKvlWord::tr(QString::fromLatin1(label->word));
    switch (label->variant) {
    case Plain:
        break;
    case Upper:
        word = word.toUpper();
        break;
    case BitToBit:
        word = word.toUpper() + QStringLiteral(" (") + QtKvlWord::tr(QStringLiteral("Bit to bit"))
               + QLatin1Char(')');
        break;
    case Ellipsis:
        word += QStringLiteral("...");
        break;
    case With24:
        word = word.arg(24) + QStringLiteral("...");
        break;
    case With48:
        word = word.arg(48) + QStringLiteral("...");
        break;
    }
    return QtKvlWord::tr(QString::fromLatin1(label->group)) + QStringLiteral(": ") + word;
}

int QtKvlVariableManager::expressionTokenCategory(int index)
{
    // The index sets of the tests in this method do not overlap, so their order is free.
    // Neighbours can differ: 11 belongs to 0, while 10 and 12 belong to 1.
    if ((index >= 0 && index <= 8) || index == 11 || (index >= 68 && index <= 77))
        return 0;
    switch (index) {
    case 9: case 10: case 12: case 13: case 14: case 39: case 42: case 43: case 49: case 50: case 67:
        return 1;
    case 51: case 53: case 54: case 63:
        return 4;
    case 37: case 38: case 40: case 41:
        return 6;
    case 52:
        return 5;
    default:
        break;
    }
    if ((index >= 15 && index <= 26) || (index >= 44 && index <= 48) || (index >= 64 && index <= 66))
        return 2;
    if (index >= 27 && index <= 33)
        return 3;
    if (index >= 55 && index <= 62)
        return 5;
    return -1;
}

QStringList QtKvlVariableManager::expressionTokenAliases(int index)
{
    switch (index) {
    case 70: return {QStringLiteral("&&")};
    case 71: return {QStringLiteral("||")};
    case 72: return {QStringLiteral("=")};
    case 73: return {QStringLiteral("<=")};
    case 74: return {QStringLiteral(">=")};
    case 77: return {QStringLiteral("==")};
    default: return {};
    }
}

const sExpressionToken *QtKvlVariableManager::expressionTokenAt(int index) const
{
    if (index < 0 || index >= m_tokens.size())
        return nullptr;
    return m_tokens.at(index);
}

QList<const sExpressionToken *> QtKvlVariableManager::tokensOfCategory(int category) const
{
    QList<const sExpressionToken *> result;
    // value() gives an empty list for an unknown category and adds no key, so this read leaves the
    // map unchanged.
    for (const sExpressionToken *token : m_tokensByCategory.value(category))
        result.append(token);
    return result;
}

QString QtKvlVariableManager::expressionTokenName(int index) const
{
    const sExpressionToken *token = expressionTokenAt(index);
    return token ? token->name : QString();
}

QString QtKvlVariableManager::replaceAlias(const QString &text, const QString &alias, const QString &name) const
{
    // An empty alias would match at the same position again and again, and the loop below would
    // not end. An empty name would delete the operator from the text.
    if (alias.isEmpty() || name.isEmpty())
        return text;
    bool word = false;
    for (QChar c : name)
        word = word || isWordCharacter(c);
    // A name without letters, digits or underscore cannot merge with a neighbouring word, so it
    // goes in without blanks.
    if (!word)
        return QString(text).replace(alias, name, Qt::CaseSensitive);
    QString result;
    int from = 0;
    while (true) {
        const int at = text.indexOf(alias, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        result += text.midRef(from, at - from);
        // Tests the output rather than the input, so the blank added after a previous name counts:
        // "a====b" with the name "eq" becomes "a eq eq b", with single blanks.
        if (!result.isEmpty() && !result.at(result.size() - 1).isSpace())
            result += QLatin1Char(' ');
        result += name;
        // The search goes on in the original text behind the alias, so an inserted name is not
        // searched in this call.
        from = at + alias.size();
        if (from < text.size() && !text.at(from).isSpace())
            result += QLatin1Char(' ');
    }
    result += text.midRef(from);
    return result;
}

QString QtKvlVariableManager::normaliseExpression(const QString &text) const
{
    // Fewer tokens than the language's known list: nothing to rewrite with.
    if (m_tokens.size() < KnownTokenCount)
        return text;
    QString result = text;
    // The order matters: 72 is the single "=", which is also part of "==", "<=" and ">=". Taken
    // first, it would match inside "a<=b" and could leave no "<=" for 73 to find.
    for (int index : {77, 73, 74, 70, 71, 72}) {
        const sExpressionToken *token = m_tokens.at(index);
        if (!token->aliases.isEmpty())
            result = replaceAlias(result, token->aliases.first(), token->name);
    }
    for (const sExpressionToken *token : m_tokens) {
        for (const QString &alias : token->aliases)
            result = replaceAlias(result, alias, token->name);
    }
    return result;
}

bool QtKvlVariableManager::checkExpression(const Frlk_TsaCapabilities *capabilities, const QString &text,
                                           QString &errorHtml) const
{
    errorHtml.clear();
    // Only this copy is rewritten and parsed; the caller's text keeps its aliases.
    const QString normalised = normaliseExpression(text);
    Frlk_TsaExpression expression;
    if (expression.parseFromString(Frlk_WString(normalised.toStdWString()), capabilities))
        return true;
    // The library's error description is plain text and is escaped before it joins the HTML; the
    // parse message is HTML already, and escaping it would show its tags.
    errorHtml = QString::fromStdString(libFrw().getLastErrorDescription()).toHtmlEscaped() + QStringLiteral("<br>")
                + fromFrlk(expression.getParseErrorHtmlMsg());
    return false;
}
