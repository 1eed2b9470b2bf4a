#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class QWidget;
class QWindow;

// The floating tool windows of a window (the main window): each one is a
// tool window of it, shown at the place asked for or centred over it. They
// come up once the window shows on the screen, at the place and size its
// window manager gave it (a window shown maximised is placed before it is
// mapped, then first shows at that size); until then they wait. One shown
// and asked for again is only brought forward: hidden and shown again, its
// native window would be withdrawn from the window manager and mapped anew
// before the manager is done with the withdrawal, and the manager may then
// leave it unmapped for good.
class QTrovaPro2FloatingWindows : public QObject
{
    Q_OBJECT
public:
    explicit QTrovaPro2FloatingWindows(QWidget *window);

    // Shows the widget as a tool window of the window, at the position
    // (global) or, without one, centred over the window as it shows.
    void show(QWidget *widget, const QPoint *position);
    // Not allowed, every floating window hides; allowed again, they show.
    void setAllowed(bool allowed);
    bool isAllowed() const { return m_allowed; }
    // Whether the window shows on the screen (shown, and its top-level
    // window exposed by the window system).
    bool isWindowOnScreen() const;
    // Runs then from the event loop, at once when the window shows on the
    // screen or else as soon as it does, unless context went first.
    void whenWindowOnScreen(QObject *context, std::function<void()> then);
    // The window is being shown (from its showEvent).
    void windowShown();

signals:
    // The window came up on the screen.
    void windowOnScreen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows those waiting, when allowed and the window is on the screen.
    void showWaiting();
    void place(QWidget *widget);
    // The window's top-level window, watched for its exposure.
    void watchTopLevel();

    QWidget *m_window = nullptr;
    QPointer<QWindow> m_topLevel;
    // Whether the last exposure of the top-level window showed it.
    bool m_onScreen = false;
    bool m_allowed = true;
    QList<QPointer<QWidget>> m_widgets;
    // Asked for (or hidden while not allowed), not shown yet.
    QList<QPointer<QWidget>> m_waiting;
    // Those to centre over the window when they are next shown.
    QList<QPointer<QWidget>> m_toCentre;
};
