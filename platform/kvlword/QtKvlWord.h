#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// Translation library of the controller and the visualizer. Every visible text
// passes through QtKvlWord::tr. This build ships the English texts only: the
// translation of a text is the text itself, whatever language is selected. The
// language list and the current language are kept so that settings and menus
// that choose a language keep working. Usable before the application object
// exists; thread-safe.
class QtKvlWord
{
public:
    // Returns the text to show in the current language for an English source text.
    // The two integers and the flag select a context in the translation tables;
    // callers of the shared core pass 0, -1 and false.
    static QString tr(const QString &source, int context = 0, int variant = -1, bool plural = false);

    static int getNumberOfLanguages();
    // Name of a language in its own tongue ("English", "Français"...); empty out of range.
    static QString getNameOfLanguage(int index);
    static int getLanguage();
    // Selects the current language; an index out of range is refused.
    static bool setLanguage(int index);

    static QLocale localeOfLanguage(int index);
    // Index of the language of a locale; English (0) when none matches.
    static int languageOfLocale(const QLocale &locale);

private:
    QtKvlWord() = delete;
};
