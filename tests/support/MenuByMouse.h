#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace testsupport {

// Chooses an entry of a menu of the menu bar as a user does: a click on
// the menu's title opens it, the pointer moves onto the entry (the menu
// takes a release only after the mouse moved) and a click chooses it. False
// when the entry is in no menu of the bar or the menu did not open and
// close. What the entry does runs inside the click (a modal dialog it opens
// is answered meanwhile, see NextModal).
inline bool chooseInMenuBar(QMenuBar *bar, QAction *entry)
{
    if (!bar || !entry)
        return false;
    QMenu *menu = nullptr;
    for (QWidget *widget : entry->associatedWidgets()) {
        auto *candidate = qobject_cast<QMenu *>(widget);
        if (candidate && bar->actions().contains(candidate->menuAction()))
            menu = candidate;
    }
    if (!menu)
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000))
        return false;
    const QPoint at = menu->actionGeometry(entry).center();
    QTest::mouseMove(menu, at - QPoint(2, 0));
    QTest::mouseMove(menu, at);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
    return QTest::qWaitFor([menu] { return !menu->isVisible(); }, 5000);
}

} // namespace testsupport
