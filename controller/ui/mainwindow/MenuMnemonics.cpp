/*
 * Gives menu entries their access keys by rewriting their texts. Both assign() overloads hand one
 * list of actions to the same helper, which collects the letters already marked and then lets
 * withMnemonic() pick from the rest.
 */
#include "MenuMnemonics.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>

namespace {

void menuMnemonicsAssign(const QList<QAction *> &actions)
{
    // Existing letters are gathered from the whole list first; otherwise an early entry could be
    // given a letter that a later one already marks.
    QString used;
    for (QAction *action : actions) {
        if (!action->isSeparator() && action->isVisible()) {
            const QChar own = MenuMnemonics::mnemonicOf(action->text());
            if (!own.isNull())
                used.append(own);
        }
    }
    for (QAction *action : actions) {
        if (action->isSeparator() || !action->isVisible() || !MenuMnemonics::mnemonicOf(action->text()).isNull())
            continue;
        const QString marked = MenuMnemonics::withMnemonic(action->text(), used);
        if (marked != action->text())
            action->setText(marked);
    }
}

} // namespace

QChar MenuMnemonics::mnemonicOf(const QString &text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        // A double '&' is a literal ampersand, so both characters are skipped: "A && &B" yields
        // 'b'. A single '&' at the very end marks nothing.
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text.at(i + 1).toLower();
    }
    return QChar();
}

QString MenuMnemonics::withMnemonic(const QString &text, QString &used)
{
    if (!mnemonicOf(text).isNull())
        return text;
    // A word's first letter first, then any letter or digit.
    int chosen = -1;
    // With "s" used, "Save as" gets "Save &as" in the first pass, since that 'a' starts a word,
    // and used becomes "sa".
    for (int pass = 0; pass < 2 && chosen < 0; ++pass) {
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (!c.isLetterOrNumber() || used.contains(c.toLower()))
                continue;
            if (pass == 0 && i > 0 && text.at(i - 1).isLetterOrNumber())
                continue;
            chosen = i;
            break;
        }
    }
    if (chosen < 0)
        return text;
    used.append(text.at(chosen).toLower());
    return text.left(chosen) + QLatin1Char('&') + text.mid(chosen);
}

void MenuMnemonics::assign(QMenuBar *bar)
{
    if (bar)
        menuMnemonicsAssign(bar->actions());
}

void MenuMnemonics::assign(QMenu *menu, bool deep)
{
    if (!menu)
        return;
    menuMnemonicsAssign(menu->actions());
    if (!deep)
        return;
    for (QAction *action : menu->actions()) {
        // Each submenu starts with no used letters, so a letter may recur at another level.
        if (action->menu())
            assign(action->menu(), true);
    }
}
