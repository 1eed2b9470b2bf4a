/*
 * Keeps a fixed language list and the index of the chosen language, while tr() hands its source
 * text back unchanged. Languages are known by their position in kLanguages, and each function
 * taking an index checks its range first.
 */
#include "QtKvlWord.h"

#include <atomic>

namespace {

struct LanguageEntry
{
    const char *name; // UTF-8
    QLocale::Language language;
};

// English must stay first: g_current starts at 0 and languageOfLocale() falls back to 0.
// Reordering rows changes what an index held by a caller means.
const LanguageEntry kLanguages[] = {
    {"English", QLocale::English},   {"Français", QLocale::French},
    {"Deutsch", QLocale::German},    {"Español", QLocale::Spanish},
    {"Italiano", QLocale::Italian},  {"Nederlands", QLocale::Dutch},
    {"Português", QLocale::Portuguese}, {"Polski", QLocale::Polish},
    {"Русский", QLocale::Russian},   {"中文", QLocale::Chinese},
};
constexpr int kLanguageCount = int(sizeof(kLanguages) / sizeof(kLanguages[0]));

std::atomic<int> g_current{0};

} // namespace

QString QtKvlWord::tr(const QString &source, int, int, bool)
{
    return source;
}

int QtKvlWord::getNumberOfLanguages()
{
    return kLanguageCount;
}

QString QtKvlWord::getNameOfLanguage(int index)
{
    if (index < 0 || index >= kLanguageCount)
        return QString();
    return QString::fromUtf8(kLanguages[index].name);
}

int QtKvlWord::getLanguage()
{
    return g_current.load();
}

bool QtKvlWord::setLanguage(int index)
{
    if (index < 0 || index >= kLanguageCount)
        return false;
    // Stored only after the range check, so g_current is at all times a valid index.
    g_current.store(index);
    return true;
}

QLocale QtKvlWord::localeOfLanguage(int index)
{
    if (index < 0 || index >= kLanguageCount)
        return QLocale(QLocale::English);
    return QLocale(kLanguages[index].language);
}

int QtKvlWord::languageOfLocale(const QLocale &locale)
{
    // Only the language is compared, not the country: de_DE and de_AT both give 2.
    for (int i = 0; i < kLanguageCount; ++i)
        if (kLanguages[i].language == locale.language())
            return i;
    return 0;
}
