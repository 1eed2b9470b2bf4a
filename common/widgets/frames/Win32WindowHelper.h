#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QWidget>

class QScreen;

#ifdef Q_OS_WIN
struct tagMSG;
typedef struct tagMSG MSG;
#endif

// Native frame of one frameless top-level window: which part of the window a
// screen point is on (the Windows hit-test codes), edge resizing and caption
// dragging, and a maximised window that fills its screen. On Windows the
// process-wide NativeWindowFilter answers the non-client messages through it;
// elsewhere a left press in the caption or an edge band starts the window
// system's move or resize.
class Win32WindowHelper : public QObject
{
    Q_OBJECT
public:
    // The Windows hit-test codes.
    enum HitCode {
        HitNowhere = 0,
        HitClient = 1,
        HitCaption = 2,
        HitLeft = 10,
        HitRight = 11,
        HitTop = 12,
        HitTopLeft = 13,
        HitTopRight = 14,
        HitBottom = 15,
        HitBottomLeft = 16,
        HitBottomRight = 17
    };
    // What lies under a point of the caption strip.
    enum CaptionChild {
        NoChild,          // no child widget of the window there
        CaptionWidget,    // a label or the strip itself: drags the window
        ClientWidget      // a registered control or a widget inside one
    };
    // Width of the resize bands, in screen pixels.
    static constexpr int kBorderBand = 6;

    Win32WindowHelper(QWidget *window, int captionHeight);
    ~Win32WindowHelper() override;

    QWidget *window() const { return m_window; }
    void addClientWidget(QWidget *widget);
    bool isClientWidget(QWidget *widget) const { return m_clientWidgets.contains(widget); }
    void setCaptionHeight(int height) { m_captionHeight = height; }
    int captionHeight() const { return m_captionHeight; }

    // Hit test of a screen point (native pixels).
    int hitTest(int screenX, int screenY) const;

    // The hit test as a pure function. windowRect and point are in screen
    // pixels; logicalY is the point's y inside the window in logical pixels.
    static int hitTestAt(const QRect &windowRect, const QPoint &point, bool resizableH, bool resizableV,
                         bool fullScreen, int captionHeight, int logicalY, CaptionChild child);

#ifdef Q_OS_WIN
    bool nativeEvent(MSG *message, long *result);
#endif
    bool isMaximized() const;

    // The window flags to set on a frameless window on this platform: Qt
    // drops the frameless hint where the customised title-bar hints ask for
    // a native frame, so these are only kept on Windows.
    static Qt::WindowFlags frameFlags(Qt::WindowFlags flags);

    static void registerWindow(QWidget *window, Win32WindowHelper *helper);
    // The object registered under a native handle, or null.
    static Win32WindowHelper *registeredHelper(WId handle);
    static int registeredCount();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateNativeWindow();
    CaptionChild childAt(const QPoint &logical) const;

    QWidget *m_window = nullptr;
    WId m_handle = 0;
    QSet<QWidget *> m_clientWidgets;
    QPointer<QScreen> m_screen;
    int m_captionHeight = 0;
};
