#pragma once

#include <QString>

class QMenu;
class QMenuBar;

// Keyboard mnemonics for menus whose texts come translated: each entry
// without one gets its first letter (a word's first letter before any
// other) that no other entry of the same menu uses, marked with '&', so
// that Alt and the letter open a menu of the bar and the letter alone
// chooses an entry of an open menu. An entry with a mnemonic of its own
// keeps it. Separators and hidden entries are left out.
class MenuMnemonics
{
public:
    // The titles of the bar's menus.
    static void assign(QMenuBar *bar);
    // The entries of the menu (its submenus' entries when deep).
    static void assign(QMenu *menu, bool deep = false);
    // The text with a mnemonic among the letters not in used (lower case);
    // the chosen letter is added to used. A text with one already, or
    // without a free letter, comes back as it is.
    static QString withMnemonic(const QString &text, QString &used);
    // The letter a text's mnemonic marks (lower case), or a null char.
    static QChar mnemonicOf(const QString &text);
};
