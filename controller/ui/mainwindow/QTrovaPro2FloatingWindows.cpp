/*
 * Holds back the tool windows of one window until that window is exposed on the screen, then shows
 * them. show() puts a widget in a waiting list and, without a position, in a centring list;
 * showWaiting() empties the first once showing is allowed and the window is exposed. Exposure is
 * learnt through an event filter on the top-level QWindow, which watchTopLevel() moves over
 * whenever that handle changes. The lists hold QPointers, so a destroyed widget turns null and is
 * dropped or skipped.
 */
#include "QTrovaPro2FloatingWindows.h"

#include <QEvent>
#include <QRect>
#include <QWidget>
#include <QWindow>

#include <memory>

QTrovaPro2FloatingWindows::QTrovaPro2FloatingWindows(QWidget *window)
    : QObject(window)
    , m_window(window)
{
}

void QTrovaPro2FloatingWindows::show(QWidget *widget, const QPoint *position)
{
    if (!widget)
        return;
    m_widgets.removeAll(nullptr);
    m_waiting.removeAll(nullptr);
    m_toCentre.removeAll(nullptr);
    if (!m_widgets.contains(widget))
        m_widgets.append(widget);
    if (widget->isVisible() && widget->isWindow() && widget->parentWidget() == m_window) {
        // Already up: brought forward where it is, never taken in again (see
        // the class comment).
        if (position)
            widget->move(*position);
        widget->raise();
        return;
    }
    // Only its type changes: a frameless dialog stays frameless, with its own
    // title bar and buttons.
    if (widget->parentWidget() != m_window || widget->windowType() != Qt::Tool)
        widget->setParent(m_window, (widget->windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
    if (position) {
        widget->move(*position);
        m_toCentre.removeAll(widget);
    } else if (!m_toCentre.contains(widget)) {
        m_toCentre.append(widget);
    }
    if (!m_waiting.contains(widget))
        m_waiting.append(widget);
    watchTopLevel();
    showWaiting();
}

void QTrovaPro2FloatingWindows::setAllowed(bool allowed)
{
    m_allowed = allowed;
    // The loop below dereferences its entries, so those of destroyed widgets go first.
    m_widgets.removeAll(nullptr);
    if (allowed) {
        showWaiting();
        return;
    }
    for (const QPointer<QWidget> &widget : qAsConst(m_widgets)) {
        if (!widget->isVisible())
            continue;
        widget->hide();
        if (!m_waiting.contains(widget))
            m_waiting.append(widget);
    }
}

bool QTrovaPro2FloatingWindows::isWindowOnScreen() const
{
    if (!m_window->isVisible())
        return false;
    const QWindow *handle = m_window->window()->windowHandle();
    return handle && handle->isExposed();
}

void QTrovaPro2FloatingWindows::whenWindowOnScreen(QObject *context, std::function<void()> then)
{
    if (isWindowOnScreen()) {
        QMetaObject::invokeMethod(context, std::move(then), Qt::QueuedConnection);
        return;
    }
    watchTopLevel();
    // Shared with the lambda because the handle exists once connect() has returned, while the
    // lambda needs it to disconnect itself: then runs once, though the signal may come again.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(this, &QTrovaPro2FloatingWindows::windowOnScreen, context, [connection, then] {
        QObject::disconnect(*connection);
        then();
    });
}

void QTrovaPro2FloatingWindows::windowShown()
{
    watchTopLevel();
    showWaiting();
}

bool QTrovaPro2FloatingWindows::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_topLevel && event->type() == QEvent::Expose) {
        const bool onScreen = isWindowOnScreen();
        if (onScreen && !m_onScreen) {
            // Once the window has taken the exposure in (and drawn itself).
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // This call was queued, and the window may have been hidden in between.
                    if (!isWindowOnScreen())
                        return;
                    showWaiting();
                    emit windowOnScreen();
                },
                Qt::QueuedConnection);
        }
        m_onScreen = onScreen;
    }
    return QObject::eventFilter(watched, event);
}

void QTrovaPro2FloatingWindows::showWaiting()
{
    if (!m_allowed || !isWindowOnScreen())
        return;
    // A copy is walked, as showing a widget can run handlers that add to m_waiting.
    const QList<QPointer<QWidget>> waiting = m_waiting;
    m_waiting.clear();
    for (const QPointer<QWidget> &widget : waiting) {
        if (!widget || widget->isVisible())
            continue;
        place(widget);
        widget->show();
    }
}

void QTrovaPro2FloatingWindows::place(QWidget *widget)
{
    if (!m_toCentre.removeAll(widget))
        return;
    // Centred over the window where it shows, at the size the widget will
    // show at (polished: with its style's fonts and margins).
    widget->adjustSize();
    const QRect over(m_window->mapToGlobal(QPoint(0, 0)), m_window->size());
    QRect shown(QPoint(0, 0), widget->size());
    // A window of 800x600 at (100, 100) has its centre at (499, 399); a widget of 200x100 then
    // gets its corner at (400, 350).
    shown.moveCenter(over.center());
    widget->move(shown.topLeft());
}

void QTrovaPro2FloatingWindows::watchTopLevel()
{
    QWindow *handle = m_window->window()->windowHandle();
    if (handle == m_topLevel)
        return;
    if (m_topLevel)
        m_topLevel->removeEventFilter(this);
    m_topLevel = handle;
    // A new handle counts as not yet exposed, so its first exposure shows the waiting windows and
    // emits windowOnScreen().
    m_onScreen = false;
    if (handle)
        handle->installEventFilter(this);
}
