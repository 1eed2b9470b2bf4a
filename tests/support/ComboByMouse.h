#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

namespace testsupport {

// Chooses the item at the index as a user does: a click opens the list, the
// list is scrolled to the item (a long list shows only part of it) and a
// click on the item chooses it. False when the list did not open or the
// item did not become current.
inline bool chooseByMouse(QComboBox *combo, int index)
{
    if (!combo || index < 0 || index >= combo->count() || !combo->isVisible())
        return false;
    QAbstractItemView *view = combo->view();
    // A click opens the list; one that came while the window was still
    // settling (a loaded machine) may leave it closed, so it is clicked
    // again until the list shows, as a user would.
    const bool opened = QTest::qWaitFor([combo, view] {
        if (!view->isVisible())
            QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, combo->rect().center());
        return view->isVisible();
    });
    if (!opened)
        return false;
    // The open list ignores a release right after it opened (the opening
    // click's own); it takes a click once that moment is over.
    return QTest::qWaitFor([combo, view, index] {
               if (view->isVisible()) {
                   const QModelIndex item = view->model()->index(index, combo->modelColumn());
                   view->scrollTo(item);
                   QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                                     view->visualRect(item).center());
               }
               return !view->isVisible();
           })
           && combo->currentIndex() == index;
}

} // namespace testsupport
