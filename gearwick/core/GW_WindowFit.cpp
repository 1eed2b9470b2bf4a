#include "GW_WindowFit.h"

#include <QEvent>
#include <QScreen>
#include <QWindow>

GW_WindowFit::GW_WindowFit(QWindow *window, const QSize &designed)
    : QObject(window), m_window(window), m_designed(designed)
{
    if (!window)
        return;
    window->installEventFilter(this);
    connect(window, &QWindow::screenChanged, this, &GW_WindowFit::followScreen);
    followScreen(window->screen());
}

QSize GW_WindowFit::fittedMinimum(const QSize &designed, const QSize &available, const QMargins &frame)
{
    const QSize room(available.width() - frame.left() - frame.right(),
                     available.height() - frame.top() - frame.bottom());
    return designed.boundedTo(room).expandedTo(QSize(1, 1));
}

void GW_WindowFit::fitTo(const QRect &available, const QMargins &frame)
{
    if (!m_window || available.isEmpty())
        return;
    const QSize minimum = fittedMinimum(m_designed, available.size(), frame);
    m_window->setMinimumSize(minimum);
    const QSize room = available.size().shrunkBy(frame).expandedTo(minimum);
    const QRect framed = m_window->frameGeometry();
    if (m_window->width() > room.width() || m_window->height() > room.height())
        m_window->resize(m_window->size().boundedTo(room).expandedTo(minimum));
    // A window that now fits but stands partly off the work area (its
    // bottom under the task bar, its title above the screen) is moved in.
    const QSize outer = m_window->size().grownBy(frame);
    QPoint at = framed.topLeft();
    at.setX(qBound(available.left(), at.x(), qMax(available.left(), available.right() + 1 - outer.width())));
    at.setY(qBound(available.top(), at.y(), qMax(available.top(), available.bottom() + 1 - outer.height())));
    if (at != framed.topLeft())
        m_window->setFramePosition(at);
}

bool GW_WindowFit::eventFilter(QObject *watched, QEvent *event)
{
    // The frame is known once the window manager has framed the window:
    // at its first expose after a show at the latest. Later exposes leave
    // the window where the user put it.
    if (watched == m_window) {
        if (event->type() == QEvent::Show) {
            m_exposedSinceShow = false;
            fit();
        } else if (event->type() == QEvent::Expose && !m_exposedSinceShow && m_window->isExposed()) {
            m_exposedSinceShow = true;
            fit();
        }
    }
    return QObject::eventFilter(watched, event);
}

void GW_WindowFit::fit()
{
    if (m_window && m_window->screen())
        fitTo(m_window->screen()->availableGeometry(), m_window->frameMargins());
}

void GW_WindowFit::followScreen(QScreen *screen)
{
    disconnect(m_screenConnection);
    if (screen)
        m_screenConnection = connect(screen, &QScreen::availableGeometryChanged, this, &GW_WindowFit::fit);
    fit();
}
