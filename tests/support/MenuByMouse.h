#pragma once

#include <QAction>
#include <QApplication>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>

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

// The right button pressed at a point of the widget, delivered through its
// window as the display delivers it (so the press selects what it is on and
// Qt makes the context-menu event from it), and released there at once, or,
// with releaseOnMenu, only once the menu shows (the menu then takes the
// release, as it does under a user's hand that lingers). onMenu runs once
// with the menu that opened, inside its event loop. False when none opened.
inline bool onContextMenu(QWidget *widget, const QPoint &at, bool releaseOnMenu,
                          const std::function<void(QMenu *)> &onMenu)
{
    if (!widget || !widget->window()->windowHandle())
        return false;
    QWindow *window = widget->window()->windowHandle();
    const QPoint inWindow = widget->mapTo(widget->window(), at);
    bool looked = false;
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        look.stop();
        looked = true;
        if (releaseOnMenu)
            QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, inWindow);
        onMenu(menu);
    });
    look.start();
    QTest::mouseMove(window, inWindow);
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, inWindow);
    if (!releaseOnMenu)
        QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, inWindow);
    return QTest::qWaitFor([&looked] { return looked; }, 5000);
}

// Chooses an entry of the context menu a widget opens as a user does: the
// right click at the point (onContextMenu), then the pointer onto the entry
// whose text is entryText and a click. False when no menu opened or it held
// no enabled entry of that text (the menu is then closed). What the entry
// does runs inside the click (see chooseInMenuBar). When entries is given,
// it receives the menu's entries as shown: each text, followed by
// " (disabled)" for an entry that cannot be chosen.
inline bool chooseInContextMenu(QWidget *widget, const QPoint &at, const QString &entryText,
                                QStringList *entries = nullptr)
{
    bool chosen = false;
    const bool opened = onContextMenu(widget, at, false, [&](QMenu *menu) {
        if (entries) {
            entries->clear();
            for (QAction *entry : menu->actions()) {
                if (!entry->isSeparator() && entry->isVisible())
                    *entries << entry->text() + (entry->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
            }
        }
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
    return opened && chosen;
}

// The context menu a right press at the point opens, the button let go
// while the menu shows and the menu closed with Escape. False when no menu
// opened or it did not close.
inline bool closeContextMenuWithEscape(QWidget *widget, const QPoint &at)
{
    const bool opened =
        onContextMenu(widget, at, true, [](QMenu *menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    return opened && QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000);
}

} // namespace testsupport
