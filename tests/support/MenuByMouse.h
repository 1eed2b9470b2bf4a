#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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

// Chooses an entry of the context menu a widget opens as a user does: the
// right button pressed and released at a point of the widget, delivered
// through its window as the display delivers it (so the press selects what
// it is on and Qt makes the context-menu event from it), then the pointer
// onto the entry whose text is entryText and a click. False when no menu
// opened or it held no enabled entry of that text (the menu is then closed).
// What the entry does runs inside the click (see chooseInMenuBar).
inline bool chooseInContextMenu(QWidget *widget, const QPoint &at, const QString &entryText)
{
    if (!widget || !widget->window()->windowHandle())
        return false;
    bool chosen = false;
    bool looked = false;
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        look.stop();
        looked = true;
        for (QAction *entry : menu->actions()) {
            if (entry->text() != entryText || !entry->isEnabled() || !entry->isVisible())
                continue;
            chosen = true;
            const QPoint point = menu->actionGeometry(entry).center();
            QTest::mouseMove(menu, point - QPoint(2, 0));
            QTest::mouseMove(menu, point);
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, point);
            return;
        }
        menu->close();
    });
    look.start();
    QWindow *window = widget->window()->windowHandle();
    const QPoint inWindow = widget->mapTo(widget->window(), at);
    QTest::mouseMove(window, inWindow);
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, inWindow);
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, inWindow);
    return QTest::qWaitFor([&looked] { return looked; }, 5000) && chosen;
}

} // namespace testsupport
