#pragma once

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace testsupport {

// The menus from the bar's down to the one that holds the action (empty
// when none of the bar's menus leads to it).
inline QList<QMenu *> menuPathInBar(QMenuBar *bar, QAction *action, int depth = 0)
{
    if (depth > 8)
        return {};
    for (QWidget *widget : action->associatedWidgets()) {
        auto *holder = qobject_cast<QMenu *>(widget);
        if (!holder)
            continue;
        if (bar->actions().contains(holder->menuAction()))
            return {holder};
        QList<QMenu *> path = menuPathInBar(bar, holder->menuAction(), depth + 1);
        if (!path.isEmpty())
            return path << holder;
    }
    return {};
}

// Chooses an entry of a menu of the menu bar as a user does: a click on
// the menu's title opens it, the pointer moves onto the entry (the menu
// takes a release only after the mouse moved) and a click chooses it; an
// entry of a submenu is reached through the entries that open each submenu
// on the way (the pointer rests on each, a click opens it). False when the
// entry is in no menu of the bar or a menu did not open and close. What the
// entry does runs inside the click (a modal dialog it opens is answered
// meanwhile, see NextModal).
inline bool chooseInMenuBar(QMenuBar *bar, QAction *entry)
{
    if (!bar || !entry)
        return false;
    const QList<QMenu *> path = menuPathInBar(bar, entry);
    if (path.isEmpty())
        return false;
    const auto hoverAndClick = [](QMenu *menu, QAction *action) {
        const QPoint at = menu->actionGeometry(action).center();
        QTest::mouseMove(menu, at - QPoint(2, 0));
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
    };
    QMenu *top = path.first();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(top->menuAction()).center());
    if (!QTest::qWaitFor([top] { return top->isVisible(); }, 5000))
        return false;
    for (int i = 1; i < path.size(); ++i) {
        QMenu *sub = path.at(i);
        hoverAndClick(path.at(i - 1), sub->menuAction());
        if (!QTest::qWaitFor([sub] { return sub->isVisible(); }, 5000))
            return false;
    }
    hoverAndClick(path.last(), entry);
    return QTest::qWaitFor([top] { return !top->isVisible(); }, 5000);
}

} // namespace testsupport
