#pragma once

#include <QMargins>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QEvent;
class QScreen;
class QWindow;

// Keeps the main window on the screen it is on. The window is laid out for
// a designed minimum size; where the screen's work area holds that size
// with the window's frame, the designed size stays the minimum. Where it
// does not (1366 x 768, or 1920 x 1080 at 150 %), the minimum becomes what
// the work area holds, a larger window is shrunk and moved into it, and
// the window's body scrolls (GW_MainWindow). Follows the window's screen
// and that screen's work area. GUI thread; a child of the window.
class GW_WindowFit : public QObject
{
    // For findChild, by which the window's tests reach it.
    Q_OBJECT

public:
    GW_WindowFit(QWindow *window, const QSize &designed);

    // The minimum for a work area of that size and a frame of those
    // margins: the designed size, bounded by the room inside the frame.
    static QSize fittedMinimum(const QSize &designed, const QSize &available, const QMargins &frame);

    // Fits the window to that work area and frame (the screen's, at every
    // show and change of screen).
    void fitTo(const QRect &available, const QMargins &frame);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();
    void followScreen(QScreen *screen);

    QPointer<QWindow> m_window;
    const QSize m_designed;
    QMetaObject::Connection m_screenConnection;
    bool m_exposedSinceShow = false;
};
