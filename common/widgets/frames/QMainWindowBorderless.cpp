/*
 * Wraps a main widget in a frameless top-level window with its own title bar, and mirrors the
 * widget's state into that bar. An event filter on the main widget carries title, modified mark,
 * icon and full-screen keys outward, while window state changes travel the other way, hiding or
 * showing its bars. Closing runs through the main widget first, which may refuse; only then does
 * the program quit. The main widget has to be set with setMainWidget before any of this mirroring
 * takes effect.
 */
#include "QMainWindowBorderless.h"

#include "QKvlBusyQuit.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "QElideLabel.h"
#include "QMainWindowBorderlessTitleBar.h"
#include "QWidgetAppIcon.h"
#include "Win32WindowHelper.h"
#include "WidgetKit.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

QMainWindowBorderless::QMainWindowBorderless(const QString &name, int titleBarHeight, QWidget *parent)
    : QWidget(parent, Qt::WindowFlags())
{
    Q_UNUSED(name)
    if (titleBarHeight != 0)
        m_titleBarHeight = titleBarHeight;
    setWindowFlags(Win32WindowHelper::frameFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::CustomizeWindowHint));
    // Reads back the flags set just above and adds the button hints, so the two calls must stay in
    // this order.
    setWindowFlags(Win32WindowHelper::frameFlags(windowFlags() | Qt::WindowMinimizeButtonHint |
                                                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint));
    setContentsMargins(1, 1, 1, 1);
    // The height has to be settled by now, because the helper and the title bar both take it. A
    // constructor argument of 0 leaves the member's default in place.
    m_frame = new Win32WindowHelper(this, m_titleBarHeight);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_titleBar = new QMainWindowBorderlessTitleBar(this);
    m_titleBar->setFixedHeight(m_titleBarHeight);
    // Its close ends the program (closeEvent): a click on it while the
    // program is busy is a quit asked for, not lost.
    m_titleBar->closeButton()->setProperty(QKvlBusyQuit::ClosesProgram, true);
    m_layout->addWidget(m_titleBar);
}

QMainWindowBorderless::~QMainWindowBorderless() = default;

void QMainWindowBorderless::setMainWidget(QWidget *widget)
{
    // Stored before the filter is installed and the title shown, since both work from this member.
    m_mainWidget = widget;
    if (!widget)
        return;
    m_layout->addWidget(widget);
    // Empty flags make the widget a plain child even if it was created as a window of its own.
    widget->setParent(this, Qt::WindowFlags());
    widget->installEventFilter(this);
    showMainWidgetTitle();
}

QMenuBar *QMainWindowBorderless::menuBar() const
{
    return m_titleBar->menuBar();
}

void QMainWindowBorderless::setAppIconVisible(bool visible)
{
    if (m_titleBar->appIcon())
        m_titleBar->appIcon()->setVisible(visible);
}

void QMainWindowBorderless::setAlwaysOnTop(bool onTop)
{
#ifdef Q_OS_WIN
    // The two flags make the call ignore the zero position and size, so only the stacking order
    // changes.
    SetWindowPos(reinterpret_cast<HWND>(winId()), onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE);
#else
    // Other window systems keep a window on top through its flags.
    const bool visible = isVisible();
    // Changing window flags hides a visible widget in Qt, so the visibility was read beforehand
    // and the window is shown again afterwards.
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible)
        show();
#endif
}

void QMainWindowBorderless::onMaximizeButtonClicked()
{
    if (windowState() & Qt::WindowMaximized)
        showNormal();
    else
        showMaximized();
}

void QMainWindowBorderless::onMinimizeButtonClicked()
{
    showMinimized();
}

void QMainWindowBorderless::onCloseButtonClicked()
{
    close();
}

// Resolves Qt's modified placeholder by hand, because the title is drawn by the title bar and not
// by the window system. A single placeholder becomes an asterisk when the widget is modified and
// vanishes otherwise; a doubled one stands for the literal text. With a modified widget, "a[*]"
// gives "a*", "a[*][*]" gives "a[*]", and "a[*][*][*]" gives "a[*]*".
QString QMainWindowBorderless::shownTitle(const QWidget *widget)
{
    if (!widget)
        return QString();
    const QString title = widget->windowTitle();
    const QString placeholder = QStringLiteral("[*]");
    QString shown;
    shown.reserve(title.size());
    int at = 0;
    while (at < title.size()) {
        // Near the end midRef returns fewer than three characters, which simply fails to match.
        if (title.midRef(at, 3) == placeholder) {
            if (title.midRef(at + 3, 3) == placeholder) {
                shown += placeholder;
                at += 6;
                continue;
            }
            if (widget->isWindowModified())
                shown += QLatin1Char('*');
            at += 3;
            continue;
        }
        shown += title.at(at);
        ++at;
    }
    return shown;
}

void QMainWindowBorderless::showMainWidgetTitle()
{
    m_titleBar->setProjectName(shownTitle(m_mainWidget));
}

// Observes without consuming: the base call returns false, so the main widget still receives each
// event, F11 and Escape included.
bool QMainWindowBorderless::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mainWidget && m_mainWidget) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_F11)
                showFullScreen();
            else if (key->key() == Qt::Key_Escape && (windowState() & Qt::WindowFullScreen))
                showNormal();
            break;
        }
        case QEvent::WindowTitleChange:
        case QEvent::ModifiedChange:
            showMainWidgetTitle();
            break;
        case QEvent::WindowIconChange:
        // A move to another screen can change the pixel density, so the icon is rendered again as
        // if it had changed.
        case QEvent::ScreenChangeInternal: {
            // Null until the native window exists; the icon is then rendered without a window to
            // take the density from.
            QWindow *handle = m_mainWidget->window()->windowHandle();
            QPixmap pixmap = handle ? m_mainWidget->windowIcon().pixmap(handle, QSize(24, 24), QIcon::Normal,
                                                                          QIcon::Off)
                                    : m_mainWidget->windowIcon().pixmap(QSize(24, 24));
            pixmap.setDevicePixelRatio(devicePixelRatioF());
            m_titleBar->setAppIcon(pixmap);
            break;
        }
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The window itself is no useful stop for the keyboard, so focus arriving by Tab or Backtab is
// handed to a child. Focus that comes for another reason, such as a click, stays put.
void QMainWindowBorderless::focusInEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::TabFocusReason && event->reason() != Qt::BacktabFocusReason)
        return;
    QWidget *w = nextInFocusChain();
    // The focus chain is circular, so coming back to this window means that no widget accepts Tab.
    while (w != this && !(w->focusPolicy() & Qt::TabFocus))
        w = w->nextInFocusChain();
    if (w == this)
        return;
    w->setFocus(event->reason());
    w->setAttribute(Qt::WA_KeyboardFocusChange);
    if (w->window())
        w->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    // The search above runs forward in both cases; for Backtab one step back from the widget found
    // gives the backward order.
    if (event->reason() == Qt::BacktabFocusReason)
        QWidget::focusNextPrevChild(false);
}

// Returning false tells Qt that no other widget was found. Going forward, the chain is walked once
// round from the focused widget, and the base class moves the focus only if some other widget
// accepts Tab. Going backward, it moves only when a child, not a window, has the focus.
bool QMainWindowBorderless::focusNextPrevChild(bool next)
{
    QWidget *focus = focusWidget();
    if (next) {
        if (!focus)
            return false;
        QWidget *w = focus->nextInFocusChain();
        while (w != focus) {
            if (w->focusPolicy() & Qt::TabFocus)
                return QWidget::focusNextPrevChild(true);
            w = w->nextInFocusChain();
        }
        return false;
    }
    if (focus && !focus->isWindow())
        return QWidget::focusNextPrevChild(false);
    return false;
}

void QMainWindowBorderless::paintEvent(QPaintEvent *)
{
    paintStyledBackground(this);
}

void QMainWindowBorderless::closeEvent(QCloseEvent *event)
{
    // The main widget's own close handling decides: if it refuses, this window stays open and the
    // program goes on.
    if (m_mainWidget && !m_mainWidget->close()) {
        event->ignore();
        return;
    }
    hide();
    // Asked for explicitly, so the program ends here whatever other windows are still open.
    QCoreApplication::quit();
}

void QMainWindowBorderless::changeEvent(QEvent *event)
{
    if (event->type() != QEvent::WindowStateChange)
        return;
    const bool fullScreen = isFullScreen();
    if (m_mainWidget) {
        // Only bars directly under the main widget follow full screen; those nested deeper inside
        // its content keep their visibility.
        const auto direct = Qt::FindDirectChildrenOnly;
        for (QStatusBar *bar : m_mainWidget->findChildren<QStatusBar *>(QString(), direct))
            bar->setVisible(!fullScreen);
        for (QToolBar *bar : m_mainWidget->findChildren<QToolBar *>(QString(), direct))
            bar->setVisible(!fullScreen);
        for (QMenuBar *bar : m_mainWidget->findChildren<QMenuBar *>(QString(), direct))
            bar->setVisible(!fullScreen);
    }
    m_titleBar->setVisible(!fullScreen);
    QToolButton *maximize = m_titleBar->maximizeButton();
    if (fullScreen) {
        m_titleBar->closeButton()->hide();
        m_titleBar->minimizeButton()->hide();
        maximize->hide();
        // The maximise icon is left as it is in full screen and brought up to date by the state
        // change that leaves it.
        return;
    }
    m_titleBar->closeButton()->show();
    m_titleBar->minimizeButton()->show();
    maximize->show();
    // The property records which icon the button carries, so icon and tool tip are swapped only
    // when they disagree with the window state. Maximising with the property true sets it to false
    // and shows the restore icon; a further state change while still maximised alters nothing.
    const bool maximizeIcon = maximize->property("isMaximizeIcon").toBool();
    if ((windowState() & Qt::WindowMaximized) && maximizeIcon) {
        maximize->setProperty("isMaximizeIcon", false);
        maximize->setToolTip(kvlLibraryTr(QStringLiteral("Show Normal")));
        maximize->setIcon(QIcon(m_titleBar->restorePixmap()));
    } else if (!(windowState() & Qt::WindowMaximized) && !maximizeIcon) {
        maximize->setProperty("isMaximizeIcon", true);
        maximize->setToolTip(kvlLibraryTr(QStringLiteral("Maximize")));
        maximize->setIcon(QIcon(m_titleBar->maximizePixmap()));
    }
}
