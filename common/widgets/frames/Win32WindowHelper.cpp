#include "Win32WindowHelper.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <QtMath>

#include "NativeWindowFilter.h"

#ifdef Q_OS_WIN
#include <QOperatingSystemVersion>
#include <windows.h>
#endif

namespace {
struct Win32WindowHelperRegistry
{
    QHash<WId, Win32WindowHelper *> objectsByHandle;
    QHash<Win32WindowHelper *, WId> handlesByObject;
    QHash<QWidget *, WId> handlesByWindow;
    NativeWindowFilter *filter = nullptr;
};

Win32WindowHelperRegistry &win32HelperRegistry()
{
    static Win32WindowHelperRegistry registry;
    return registry;
}

void win32HelperUnregister(QWidget *window)
{
    Win32WindowHelperRegistry &r = win32HelperRegistry();
    const WId handle = r.handlesByWindow.take(window);
    Win32WindowHelper *object = r.objectsByHandle.take(handle);
    if (object)
        r.handlesByObject.remove(object);
}
} // namespace

Win32WindowHelper::Win32WindowHelper(QWidget *window, int captionHeight)
    : QObject(window)
    , m_window(window)
    , m_captionHeight(captionHeight)
{
#if defined(Q_OS_WIN) && defined(KVL_VISUALIZER_BUILD)
    SetProcessDpiAwarenessContext(reinterpret_cast<DPI_AWARENESS_CONTEXT>(-3));
#endif
    if (window) {
        m_screen = window->screen();
        if (window->windowFlags() & Qt::FramelessWindowHint)
            window->installEventFilter(this);
    }
}

Win32WindowHelper::~Win32WindowHelper()
{
    Win32WindowHelperRegistry &r = win32HelperRegistry();
    // Drop every entry of this object, whatever window it was stored under.
    const WId handle = r.handlesByObject.take(this);
    if (r.objectsByHandle.value(handle) == this)
        r.objectsByHandle.remove(handle);
    for (auto it = r.handlesByWindow.begin(); it != r.handlesByWindow.end();) {
        if (it.key() == m_window && it.value() == handle)
            it = r.handlesByWindow.erase(it);
        else
            ++it;
    }
}

void Win32WindowHelper::addClientWidget(QWidget *widget)
{
    if (widget)
        m_clientWidgets.insert(widget);
}

int Win32WindowHelper::hitTestAt(const QRect &windowRect, const QPoint &point, bool resizableH, bool resizableV,
                                 bool fullScreen, int captionHeight, int logicalY, CaptionChild child)
{
    if (!fullScreen) {
        const int left = windowRect.left();
        const int top = windowRect.top();
        const int right = windowRect.left() + windowRect.width();
        const int bottom = windowRect.top() + windowRect.height();
        const bool t = point.y() < top + kBorderBand;
        const bool l = point.x() < left + kBorderBand;
        const bool r = point.x() > right - kBorderBand;
        const bool b = point.y() > bottom - kBorderBand;
        const int bands = (t ? 1 : 0) | (l ? 2 : 0) | (r ? 4 : 0) | (b ? 8 : 0);
        switch (bands) {
        case 1:
            return resizableV ? HitTop : HitClient;
        case 2:
            return resizableH ? HitLeft : HitClient;
        case 1 | 2:
            return (resizableH && resizableV) ? HitTopLeft : HitClient;
        case 4:
            return resizableH ? HitRight : HitClient;
        case 1 | 4:
            return (resizableH && resizableV) ? HitTopRight : HitClient;
        case 8:
            return resizableV ? HitBottom : HitClient;
        case 8 | 2:
            return (resizableH && resizableV) ? HitBottomLeft : HitClient;
        case 8 | 4:
            return (resizableH && resizableV) ? HitBottomRight : HitClient;
        default:
            break;
        }
    }
    if (captionHeight == 0 || fullScreen || !(logicalY < captionHeight))
        return HitClient;
    if (child == ClientWidget)
        return HitClient;
    return HitCaption;
}

Win32WindowHelper::CaptionChild Win32WindowHelper::childAt(const QPoint &logical) const
{
    QWidget *child = m_window->childAt(logical);
    if (!child)
        return NoChild;
    for (QWidget *w = child; w && w != m_window; w = w->parentWidget())
        if (m_clientWidgets.contains(w))
            return ClientWidget;
    return CaptionWidget;
}

int Win32WindowHelper::hitTest(int screenX, int screenY) const
{
    if (!m_window)
        return HitNowhere;
    QRect windowRect;
    QPoint logical;
#ifdef Q_OS_WIN
    HWND hwnd = reinterpret_cast<HWND>(m_window->winId());
    POINT pt{screenX, screenY};
    ScreenToClient(hwnd, &pt);
    const double dpi = GetDpiForWindow(hwnd) / 96.0;
    logical = QPoint(qFloor(pt.x / dpi + 0.5), qFloor(pt.y / dpi + 0.5));
    RECT rc;
    GetWindowRect(hwnd, &rc);
    windowRect = QRect(QPoint(rc.left, rc.top), QSize(rc.right - rc.left, rc.bottom - rc.top));
#else
    windowRect = QRect(m_window->mapToGlobal(QPoint(0, 0)), m_window->size());
    logical = m_window->mapFromGlobal(QPoint(screenX, screenY));
#endif
    const bool fullScreen = m_window->windowState() & Qt::WindowFullScreen;
    const bool resizableH = m_window->minimumWidth() < m_window->maximumWidth();
    const bool resizableV = m_window->minimumHeight() < m_window->maximumHeight();
    CaptionChild child = NoChild;
    if (!fullScreen && m_captionHeight != 0 && logical.y() < m_captionHeight)
        child = childAt(logical);
    return hitTestAt(windowRect, QPoint(screenX, screenY), resizableH, resizableV, fullScreen, m_captionHeight,
                     logical.y(), child);
}

#ifdef Q_OS_WIN
bool Win32WindowHelper::nativeEvent(MSG *message, long *result)
{
    switch (message->message) {
    case WM_NCCALCSIZE:
        if (message->wParam == TRUE) {
            if (isMaximized() && m_window->screen()) {
                auto *params = reinterpret_cast<NCCALCSIZE_PARAMS *>(message->lParam);
                RECT &r = params->rgrc[0];
                const int screenLeft = m_window->screen()->geometry().left();
                const int inset = screenLeft - r.left;
                r.top += inset;
                r.right -= inset;
                r.bottom -= inset;
                r.left = screenLeft;
            }
            if (result)
                *result = 0;
            return true;
        }
        return false;
    case WM_NCHITTEST: {
        const int x = static_cast<short>(LOWORD(message->lParam));
        const int y = static_cast<short>(HIWORD(message->lParam));
        if (result)
            *result = hitTest(x, y);
        return true;
    }
    default:
        return false;
    }
}
#endif

bool Win32WindowHelper::isMaximized() const
{
#ifdef Q_OS_WIN
    if (!m_window || !m_window->internalWinId())
        return false;
    WINDOWPLACEMENT placement;
    placement.length = sizeof(placement);
    if (!GetWindowPlacement(reinterpret_cast<HWND>(m_window->internalWinId()), &placement))
        return false;
    return placement.showCmd == SW_SHOWMAXIMIZED;
#else
    return m_window && m_window->internalWinId() && (m_window->windowState() & Qt::WindowMaximized);
#endif
}

Qt::WindowFlags Win32WindowHelper::frameFlags(Qt::WindowFlags flags)
{
#ifdef Q_OS_WIN
    return flags;
#else
    if (flags & Qt::FramelessWindowHint)
        flags &= ~Qt::WindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    return flags;
#endif
}

void Win32WindowHelper::registerWindow(QWidget *window, Win32WindowHelper *helper)
{
    Win32WindowHelperRegistry &r = win32HelperRegistry();
    if (!r.filter && QCoreApplication::instance()) {
        r.filter = new NativeWindowFilter;
        QCoreApplication::instance()->installNativeEventFilter(r.filter);
    }
    if (!window)
        return;
    if (helper) {
        const WId h = window->winId();
        auto previous = r.handlesByObject.constFind(helper);
        if (previous != r.handlesByObject.constEnd() && previous.value() == h)
            return;
        if (previous != r.handlesByObject.constEnd() && r.objectsByHandle.value(previous.value()) == helper)
            r.objectsByHandle.remove(previous.value());
        r.objectsByHandle.insert(h, helper);
        r.handlesByObject.insert(helper, h);
        r.handlesByWindow.insert(window, h);
    } else {
        win32HelperUnregister(window);
    }
}

Win32WindowHelper *Win32WindowHelper::registeredHelper(WId handle)
{
    return win32HelperRegistry().objectsByHandle.value(handle, nullptr);
}

int Win32WindowHelper::registeredCount()
{
    return win32HelperRegistry().objectsByHandle.size();
}

void Win32WindowHelper::updateNativeWindow()
{
    if (!m_window)
        return;
    const WId handle = m_window->internalWinId();
    if (!handle || handle == m_handle)
        return;
    m_handle = handle;
    registerWindow(m_window, this);
#ifdef Q_OS_WIN
    if (QOperatingSystemVersion::current() < QOperatingSystemVersion::Windows8)
        return;
    const Qt::WindowFlags flags = m_window->windowFlags();
    if (flags & Qt::CustomizeWindowHint) {
        HWND hwnd = reinterpret_cast<HWND>(handle);
        LONG style = 0;
        if (flags & Qt::WindowSystemMenuHint)
            style |= WS_SYSMENU;
        if (flags & Qt::WindowMinimizeButtonHint)
            style |= WS_MINIMIZEBOX;
        if (flags & Qt::WindowMaximizeButtonHint)
            style |= WS_MAXIMIZEBOX;
        if (style)
            SetWindowLongW(hwnd, GWL_STYLE, style | WS_CAPTION | WS_THICKFRAME);
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER);
    }
#endif
}

bool Win32WindowHelper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::WinIdChange:
        updateNativeWindow();
        break;
    case QEvent::ScreenChangeInternal:
        if (m_window->screen() != m_screen) {
            m_screen = m_window->screen();
#ifdef Q_OS_WIN
            if (m_window->internalWinId())
                SetWindowPos(reinterpret_cast<HWND>(m_window->internalWinId()), nullptr, 0, 0, 0, 0,
                             SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER |
                                 SWP_NOACTIVATE);
#endif
        }
        break;
#ifndef Q_OS_WIN
    case QEvent::MouseButtonPress: {
        // Without the native frame messages, the window system moves or
        // resizes the window from the same hit test.
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        QWindow *handle = m_window->windowHandle();
        if (!handle)
            break;
        const QPoint global = mouse->globalPos();
        const int code = hitTest(global.x(), global.y());
        Qt::Edges edges;
        switch (code) {
        case HitCaption:
            if (handle->startSystemMove())
                return true;
            break;
        case HitLeft: edges = Qt::LeftEdge; break;
        case HitRight: edges = Qt::RightEdge; break;
        case HitTop: edges = Qt::TopEdge; break;
        case HitBottom: edges = Qt::BottomEdge; break;
        case HitTopLeft: edges = Qt::TopEdge | Qt::LeftEdge; break;
        case HitTopRight: edges = Qt::TopEdge | Qt::RightEdge; break;
        case HitBottomLeft: edges = Qt::BottomEdge | Qt::LeftEdge; break;
        case HitBottomRight: edges = Qt::BottomEdge | Qt::RightEdge; break;
        default: break;
        }
        if (edges && handle->startSystemResize(edges))
            return true;
        break;
    }
#endif
    default:
        break;
    }
    return false;
}
