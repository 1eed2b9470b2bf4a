#include "QKvlComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QScreen>

#include "QKvlStyle.h"

QKvlComboBox::QKvlComboBox(QWidget *parent)
    : QComboBox(parent)
{
    installEventFilter(this);
    view()->installEventFilter(this);
}

QKvlComboBox::~QKvlComboBox() = default;

bool QKvlComboBox::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Wheel:
        if (watched == this) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo);
    }
    default:
        return false;
    }
}

void QKvlComboBox::showPopup()
{
    const int width = int(float(view()->sizeHintForColumn(0)) + QKvlStyle::scaledValue(25));
    view()->setMinimumWidth(width);
    // The list's window exists before it is first placed: a window made by
    // its first show may be put where its window manager likes (the
    // screen's top-left corner) instead of beside the combo.
    QWidget *popup = view()->window();
    const bool ownWindow = popup && popup != window();
    if (ownWindow)
        popup->winId();
    QComboBox::showPopup();
    if (!ownWindow)
        return;
    // A list that neither covers nor touches the combo goes below it (above
    // it when the screen has no room below).
    const QRect control(mapToGlobal(QPoint(0, 0)), size());
    const QRect placed = popup->geometry();
    if (placed.adjusted(-2, -2, 2, 2).intersects(control))
        return;
    QRect target(QPoint(control.left(), control.bottom() + 1), placed.size());
    if (QScreen *shown = screen()) {
        const QRect area = shown->availableGeometry();
        if (target.bottom() > area.bottom())
            target.moveBottom(control.top() - 1);
        target.moveLeft(qBound(area.left(), target.left(), qMax(area.left(), area.right() - target.width() + 1)));
    }
    popup->move(target.topLeft());
}
