#pragma once

#include <QHash>
#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

class QWidget;
struct xcb_connection_t;

namespace testsupport {

// The windows of an X display as its server and its window manager have
// them, read through a connection of the test's own (any program's windows:
// the test's, or those of a program it started there). Needs no
// QApplication.
class DisplayWindows
{
public:
    struct Window
    {
        quint32 id = 0;
        // _NET_WM_NAME, else WM_NAME.
        QString title;
        // The window's own area, in screen coordinates.
        QRect geometry;
        // What the window manager put around it (_NET_FRAME_EXTENTS).
        QMargins frame;
        // Mapped, and every window it is in too.
        bool viewable = false;
        // Managed: WM_STATE says it is in the normal state.
        bool managed = false;
        // The window it belongs to (WM_TRANSIENT_FOR), which the window
        // manager keeps it over; 0 for none.
        quint32 transientFor = 0;

        bool isNull() const { return id == 0; }
    };

    // display: ":<number>"; empty for $DISPLAY.
    explicit DisplayWindows(const QString &display = QString());
    ~DisplayWindows();
    DisplayWindows(const DisplayWindows &) = delete;
    DisplayWindows &operator=(const DisplayWindows &) = delete;

    bool isConnected() const { return m_connection != nullptr; }
    QSize screenSize() const { return m_screenSize; }

    // The windows the window manager manages, from the bottom of the stack to
    // its top (_NET_CLIENT_LIST_STACKING).
    QVector<Window> managed();
    // The topmost managed window whose title starts with the text, or a null
    // one.
    Window find(const QString &titleStart);
    // The shown windows that no window manager manages (override-redirect:
    // menus, tool tips), from the bottom of the stack to its top.
    QVector<Window> popups();
    // The window, managed or not (a null one when it does not exist).
    Window window(quint32 id);
    // The window the window manager made active (_NET_ACTIVE_WINDOW), or 0.
    quint32 active();

    // The mouse as a user moves it (through the server's XTEST extension):
    // to the point (screen coordinates), where the left button is pressed
    // and released. False when the server cannot be asked to.
    bool click(const QPoint &at);
    // Keys as a user types them (through XTEST) to the window that has the
    // keyboard: one key (an X keysym), with Control held when asked; the
    // characters of a text (printable ASCII), Shift held where the
    // keyboard's map needs it. False when the server cannot be asked to or
    // a key is not on the keyboard.
    bool key(quint32 keysym, bool control = false);
    bool type(const QString &text);

    // From now on counts the times the window is unmapped (withdrawn from
    // the window manager, or hidden by it).
    void watchUnmaps(quint32 id);
    // How often the watched window was unmapped so far, up to every request
    // the server has taken from any program.
    int unmaps(quint32 id);

    // The screen as it shows.
    QImage screenshot();
    // Where the colour shows in the picture (the smallest rectangle holding
    // every pixel of it), or an empty rectangle.
    static QRect shownAt(const QImage &picture, QRgb colour);
    // Whether the screen's picture shows the window as it draws itself
    // (drawn, its own grab) at the place given: most of what it draws over
    // its background colour is there. A window mapped but covered, or not
    // yet drawn, is not shown.
    static bool showsDrawing(const QImage &screen, const QImage &drawn, const QRect &at);
    // Where a push button shows within the area of the picture: the rows in
    // which one colour, not the area's own (its most common one), runs the
    // widest, as a button's face does across the button (text does not).
    // An empty rectangle when no colour runs minWidth pixels.
    static QRect buttonFaceIn(const QImage &picture, const QRect &area, int minWidth = 24);
    // What is drawn over the area's own colour (its most common one), cut
    // where at least gap columns (Qt::Horizontal: the words of a menu bar)
    // or rows (Qt::Vertical: the entries of a menu) show nothing else: each
    // piece's bounding box in the picture, from left to right or from top to
    // bottom.
    static QVector<QRect> marksIn(const QImage &picture, const QRect &area, Qt::Orientation along, int gap);
    // A patch of the colour at the top-left of the widget, above its
    // children: where it shows in the screen's picture is where the widget
    // shows.
    static QWidget *addPatch(QWidget *widget, QRgb colour);
    // "x,y wxh", for messages.
    static QString rectText(const QRect &r);

private:
    quint32 atom(const char *name);
    // The key that gives the keysym, and whether it needs Shift (0: none).
    quint8 keycodeOf(quint32 keysym, bool *shift);
    bool fakeKey(quint8 keycode, bool press);
    QString textProperty(quint32 id, quint32 property, quint32 type);
    // Takes in the events that arrived (after a round trip).
    void readEvents();

    xcb_connection_t *m_connection = nullptr;
    quint32 m_root = 0;
    QSize m_screenSize;
    QHash<QByteArray, quint32> m_atoms;
    QHash<quint32, int> m_unmaps;
};

} // namespace testsupport
