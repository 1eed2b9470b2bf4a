#include "QKvlBusyQuit.h"

#include "QKvlApplication.h"
#include "QKvlQuitSignals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QThread>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <atomic>

const char *const QKvlBusyQuit::ClosesProgram = "kvlClosesProgram";

namespace {

std::atomic<bool> g_busyQuitAsked{false};

// Time between two looks at the window system's events.
constexpr qint64 kBusyQuitPollMs = 50;

// The application's main window, as a top-level widget.
QWidget *busyQuitMainFrame()
{
    QWidget *main = QKvlApplication::mainWindow();
    return main ? main->window() : nullptr;
}

// Takes what asks to quit out of the events that come in while poll()
// lets them, and drops the rest of the user's input.
class BusyQuitFilter : public QObject
{
public:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (QKvlBusyQuit::isQuitRequest(receiver, event)) {
            QKvlBusyQuit::ask();
            event->ignore();
            return true;
        }
        if (!QKvlBusyQuit::isUserInput(event->type()) && event->type() != QEvent::Close)
            return false;
        // A window's input goes on to its widgets, where it is looked at
        // (a click on the close button) or dropped; a close of a window is
        // dropped here, not taken.
        if (event->type() != QEvent::Close && receiver->isWindowType())
            return false;
        event->ignore();
        return true;
    }
};

} // namespace

bool QKvlBusyQuit::isUserInput(int type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
        return true;
    default:
        return false;
    }
}

bool QKvlBusyQuit::isQuitRequest(QObject *receiver, QEvent *event)
{
    if (!receiver || !event)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        auto *widget = qobject_cast<QWidget *>(receiver);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        return widget && mouse->button() == Qt::LeftButton && widget->property(ClosesProgram).toBool()
            && widget->rect().contains(mouse->pos());
    }
    // The key as the shortcut map sees it first, as a window's shortcut,
    // or as a key press.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        return static_cast<QKeyEvent *>(event)->matches(QKeySequence::Quit);
    case QEvent::Shortcut:
        return QKeySequence::keyBindings(QKeySequence::Quit).contains(static_cast<QShortcutEvent *>(event)->key());
    case QEvent::Close: {
        QWidget *frame = busyQuitMainFrame();
        if (!frame)
            return false;
        if (receiver == frame || receiver == QKvlApplication::mainWindow())
            return true;
        auto *window = qobject_cast<QWindow *>(receiver);
        return window && window == frame->windowHandle();
    }
    default:
        return false;
    }
}

void QKvlBusyQuit::ask()
{
    g_busyQuitAsked.store(true);
}

bool QKvlBusyQuit::asked()
{
    return g_busyQuitAsked.load();
}

bool QKvlBusyQuit::take()
{
    return g_busyQuitAsked.exchange(false);
}

bool QKvlBusyQuit::poll()
{
    static QElapsedTimer since;
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread() && !asked()
        && (!since.isValid() || since.elapsed() >= kBusyQuitPollMs)) {
        BusyQuitFilter filter;
        app->installEventFilter(&filter);
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
        app->removeEventFilter(&filter);
        since.start();
    }
    return asked() || QKvlQuitSignals::received();
}
