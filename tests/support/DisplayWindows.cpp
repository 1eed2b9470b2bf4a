/*
 * Talks to an X display over an XCB connection of its own, to read windows as the server and the
 * window manager hold them and to send input as a user would. The constructor finds the root
 * window that later queries start from. managed(), popups() and find() get their entries through
 * window(), which reads properties by cached atoms. atom(), textProperty(), keycodeOf() and
 * fakeKey() use the connection unchecked, so their callers test it first. The picture functions at
 * the end need no connection and work on images such as screenshot() returns.
 */
#include "DisplayWindows.h"

#include <QHash>
#include <QPalette>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace testsupport {

namespace {
// The colour most pixels of the picture (RGB32) have: an area's own.
QRgb mostCommonColour(const QImage &shot)
{
    // Counts by colour without the alpha byte. The search starts from black, and only a strictly
    // greater count replaces the choice.
    QHash<QRgb, int> counts;
    for (int y = 0; y < shot.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x)
            ++counts[line[x] & 0xffffff];
    }
    QRgb own = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(own))
            own = it.key();
    return own;
}

// WM_STATE's normal state (ICCCM 4.1.3.1).
const quint32 kNormalState = 1;
} // namespace

// Sets m_connection only once the screen is found, so a set connection also means a valid root and
// screen size. An empty name passes null, which makes XCB take the display from the DISPLAY
// variable.
DisplayWindows::DisplayWindows(const QString &display)
{
    const QByteArray name = display.toLocal8Bit();
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(name.isEmpty() ? static_cast<const char *>(nullptr) : name.constData(), &screenNumber);
    // xcb_connect() returns an object even when it fails, and that object has to be released too.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Steps to the screen the display name asked for: ":0.1" gives number 1 and one step. When the
    // server has fewer screens, rem reaches 0 and the connection is given up.
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_root = it.data->root;
    m_screenSize = QSize(it.data->width_in_pixels, it.data->height_in_pixels);
}

DisplayWindows::~DisplayWindows()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

// Asks the server once for each name and keeps the answer, so repeated window queries cost no
// further round trips for it. A failed request is kept as well, as XCB_ATOM_NONE.
quint32 DisplayWindows::atom(const char *name)
{
    const QByteArray key(name);
    const auto found = m_atoms.constFind(key);
    if (found != m_atoms.cend())
        return found.value();
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, uint16_t(key.size()), name), nullptr);
    const quint32 value = reply ? reply->atom : quint32(XCB_ATOM_NONE);
    std::free(reply);
    m_atoms.insert(key, value);
    return value;
}

QString DisplayWindows::textProperty(quint32 id, quint32 property, quint32 type)
{
    // The length counts units of four bytes, so at most 16384 bytes of the text are read.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, id, property, type, 0, 4096), nullptr);
    QString text;
    // A property of another type comes back without its value but with its real type, so the type
    // is compared before the bytes are used.
    if (reply && reply->format == 8 && reply->type == type) {
        const auto *bytes = static_cast<const char *>(xcb_get_property_value(reply));
        const int length = xcb_get_property_value_length(reply);
        text = type == XCB_ATOM_STRING ? QString::fromLatin1(bytes, length) : QString::fromUtf8(bytes, length);
    }
    std::free(reply);
    return text;
}

// Returns a null Window for id 0, without a connection, or when the window is gone: a window may
// be destroyed between being listed and being asked about. Properties that are missing leave their
// fields at the defaults.
DisplayWindows::Window DisplayWindows::window(quint32 id)
{
    Window shown;
    if (!m_connection || !id)
        return shown;
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, id), nullptr);
    // The geometry's own position is relative to the parent, which is often the window manager's
    // frame. Translating the window's corner 0,0 to the root gives its place on the screen.
    xcb_translate_coordinates_reply_t *place = xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, id, m_root, 0, 0), nullptr);
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, id), nullptr);
    if (geometry && place && attributes) {
        shown.id = id;
        shown.geometry = QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
        shown.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }
    std::free(geometry);
    std::free(place);
    std::free(attributes);
    if (shown.isNull())
        return shown;
    // The UTF-8 title comes first; the older WM_NAME is read only when that one is missing or
    // empty.
    shown.title = textProperty(id, atom("_NET_WM_NAME"), atom("UTF8_STRING"));
    if (shown.title.isEmpty())
        shown.title = textProperty(id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);

    // WM_STATE is both the name and the type of this property. An iconified window has the
    // property too, but with another state, so it does not count as managed here.
    const quint32 wmState = atom("WM_STATE");
    xcb_get_property_reply_t *state = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, id, wmState, wmState, 0, 2), nullptr);
    if (state && state->format == 32 && xcb_get_property_value_length(state) >= 4)
        shown.managed = static_cast<const quint32 *>(xcb_get_property_value(state))[0] == kNormalState;
    std::free(state);

    xcb_get_property_reply_t *extents = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, id, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    if (extents && extents->format == 32 && xcb_get_property_value_length(extents) >= 16) {
        const auto *v = static_cast<const quint32 *>(xcb_get_property_value(extents));
        // The property lists left, right, top, bottom, while QMargins takes left, top, right,
        // bottom. Values 1, 2, 24, 4 become QMargins(1, 24, 2, 4).
        shown.frame = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    std::free(extents);

    xcb_get_property_reply_t *transient = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    if (transient && transient->format == 32 && xcb_get_property_value_length(transient) >= 4)
        shown.transientFor = static_cast<const quint32 *>(xcb_get_property_value(transient))[0];
    std::free(transient);
    return shown;
}

// The id of the window that the window manager names as active, or 0 when it names none.
quint32 DisplayWindows::active()
{
    if (!m_connection)
        return 0;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, m_root, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    quint32 id = 0;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        id = static_cast<const quint32 *>(xcb_get_property_value(reply))[0];
    std::free(reply);
    return id;
}

// Clicks the left button at a point of the root window, in screen pixels. False when there is no
// connection, the server lacks the XTEST extension, or the connection broke on the way.
bool DisplayWindows::click(const QPoint &at)
{
    if (!m_connection)
        return false;
    // This reply belongs to the connection's cache and must not be freed, unlike the other replies
    // here.
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(m_connection, &xcb_test_id);
    if (!extension || !extension->present)
        return false;
    const auto send = [this, at](uint8_t type, uint8_t detail) {
        xcb_test_fake_input(m_connection, type, detail, XCB_CURRENT_TIME, m_root, int16_t(at.x()), int16_t(at.y()), 0);
    };
    // The pointer is moved first because a button event takes effect where the pointer stands.
    send(XCB_MOTION_NOTIFY, 0);
    send(XCB_BUTTON_PRESS, 1);
    send(XCB_BUTTON_RELEASE, 1);
    // Taken by the server before this returns.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    return xcb_connection_has_error(m_connection) == 0;
}

// Searches the server's current keyboard mapping for a key that gives the keysym, and returns 0
// when there is none. *shift is written only when a key is found, so the caller sets it
// beforehand.
quint8 DisplayWindows::keycodeOf(quint32 keysym, bool *shift)
{
    const xcb_setup_t *setup = xcb_get_setup(m_connection);
    const quint8 first = setup->min_keycode;
    const int count = setup->max_keycode - first + 1;
    xcb_get_keyboard_mapping_reply_t *map = xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, first, quint8(count)), nullptr);
    quint8 found = 0;
    if (map) {
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map);
        const int per = map->keysyms_per_keycode;
        for (int k = 0; k < count && !found; ++k) {
            // Column 0 holds the plain symbol of a key and column 1 the one with Shift; further
            // columns need other modifiers and are not searched. With 7 symbols a key, the shifted
            // symbol of the third key is at 2 * 7 + 1 = 15.
            for (int column = 0; column < qMin(per, 2) && !found; ++column) {
                if (syms[k * per + column] == keysym) {
                    found = quint8(first + k);
                    *shift = column == 1;
                }
            }
        }
    }
    std::free(map);
    return found;
}

bool DisplayWindows::fakeKey(quint8 keycode, bool press)
{
    xcb_test_fake_input(m_connection, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, keycode, XCB_CURRENT_TIME, m_root, 0,
                        0, 0);
    return true;
}

// Presses and releases one key, with Shift added when the mapping needs it for this keysym. All
// the key codes are looked up before the first press, so a missing one returns false with no
// modifier left held down.
bool DisplayWindows::key(quint32 keysym, bool control)
{
    if (!m_connection)
        return false;
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(m_connection, &xcb_test_id);
    if (!extension || !extension->present)
        return false;
    bool shift = false;
    bool unused = false;
    const quint8 code = keycodeOf(keysym, &shift);
    const quint8 shiftCode = keycodeOf(0xffe1, &unused);   // Shift_L
    const quint8 controlCode = keycodeOf(0xffe3, &unused); // Control_L
    if (!code || (shift && !shiftCode) || (control && !controlCode))
        return false;
    // Modifiers go down before the key and come up after it, in reverse order; otherwise the key
    // would arrive without them.
    if (control)
        fakeKey(controlCode, true);
    if (shift)
        fakeKey(shiftCode, true);
    fakeKey(code, true);
    fakeKey(code, false);
    if (shift)
        fakeKey(shiftCode, false);
    if (control)
        fakeKey(controlCode, false);
    // Taken by the server before this returns.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    return xcb_connection_has_error(m_connection) == 0;
}

bool DisplayWindows::type(const QString &text)
{
    for (const QChar c : text) {
        // The printable ASCII characters have keysyms equal to their codes, so 'A' is passed on as
        // 0x41. A line end, a tab or any character beyond that range stops the typing with false,
        // and the characters before it have been sent already.
        if (c.unicode() < 0x20 || c.unicode() > 0x7e || !key(c.unicode()))
            return false;
    }
    return true;
}

// The windows in the window manager's stacking list, from the bottom to the top. The list is empty
// when no window manager keeps that property, and at most 1024 ids are read.
QVector<DisplayWindows::Window> DisplayWindows::managed()
{
    QVector<Window> windows;
    if (!m_connection)
        return windows;
    xcb_get_property_reply_t *list = xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, m_root, atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW, 0, 1024),
        nullptr);
    if (list && list->format == 32 && list->type == XCB_ATOM_WINDOW) {
        const auto *ids = static_cast<const quint32 *>(xcb_get_property_value(list));
        const int count = xcb_get_property_value_length(list) / 4;
        for (int i = 0; i < count; ++i) {
            const Window w = window(ids[i]);
            // A window closed since the list was read is left out.
            if (!w.isNull())
                windows.append(w);
        }
    }
    std::free(list);
    return windows;
}

// Menus, tooltips and open combo lists bypass the window manager (override-redirect), so its
// client list does not have them. They are looked for among the direct children of the root, which
// the server gives from the bottom to the top.
QVector<DisplayWindows::Window> DisplayWindows::popups()
{
    QVector<Window> windows;
    if (!m_connection)
        return windows;
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr);
    if (!tree)
        return windows;
    const xcb_window_t *children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    for (int i = 0; i < count; ++i) {
        xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, children[i]), nullptr);
        // Only a popup that is mapped counts: toolkits keep hidden ones for later use. This test
        // comes before window(), which costs several round trips for each id.
        const bool popup = attributes && attributes->override_redirect
                           && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (!popup)
            continue;
        const Window w = window(children[i]);
        if (!w.isNull())
            windows.append(w);
    }
    std::free(tree);
    return windows;
}

DisplayWindows::Window DisplayWindows::find(const QString &titleStart)
{
    const QVector<Window> windows = managed();
    // Goes from the end of the stacking order, so the topmost of several matching windows is
    // returned. An empty start matches the topmost window of all.
    for (int i = windows.size() - 1; i >= 0; --i) {
        if (windows.at(i).title.startsWith(titleStart))
            return windows.at(i);
    }
    return Window();
}

// Starts the count of a window's unmaps at 0, also when it was watched before.
void DisplayWindows::watchUnmaps(quint32 id)
{
    if (!m_connection)
        return;
    // Events already sent are taken in first, so that they cannot be counted after the reset.
    readEvents();
    const quint32 mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, id, XCB_CW_EVENT_MASK, &mask);
    m_unmaps.insert(id, 0);
    // The round trip in here also makes sure that the server has the new event mask before this
    // returns; an unmap right afterwards is not missed.
    readEvents();
}

// Takes in what the server has sent so far and gives the count since watchUnmaps(), or 0 for a
// window that is not watched.
int DisplayWindows::unmaps(quint32 id)
{
    readEvents();
    return m_unmaps.value(id, 0);
}

void DisplayWindows::readEvents()
{
    if (!m_connection)
        return;
    // The round trip: every event the server sent before its reply is in.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
        // The top bit only marks an event sent by another client, so it is masked off before the
        // type is compared.
        if ((event->response_type & 0x7f) == XCB_UNMAP_NOTIFY) {
            const auto *unmap = reinterpret_cast<const xcb_unmap_notify_event_t *>(event);
            const auto watched = m_unmaps.find(unmap->window);
            if (watched != m_unmaps.end())
                ++watched.value();
        }
        std::free(event);
    }
}

// A picture of the whole root window, with everything that lies on top of it. It stays null for a
// screen of another depth than 24, for too little data and without a connection.
QImage DisplayWindows::screenshot()
{
    if (!m_connection)
        return QImage();
    xcb_get_image_reply_t *reply = xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, 0, 0, uint16_t(m_screenSize.width()),
                      uint16_t(m_screenSize.height()), ~0u),
        nullptr);
    QImage picture;
    // A depth-24 screen gives 32 bits a pixel, blue first.
    if (reply && reply->depth == 24
        && xcb_get_image_data_length(reply) >= m_screenSize.width() * m_screenSize.height() * 4) {
        picture = QImage(m_screenSize, QImage::Format_RGB32);
        const uint8_t *data = xcb_get_image_data(reply);
        for (int y = 0; y < m_screenSize.height(); ++y)
            std::memcpy(picture.scanLine(y), data + y * m_screenSize.width() * 4, size_t(m_screenSize.width()) * 4);
    }
    std::free(reply);
    return picture;
}

// The smallest rectangle that holds all pixels of exactly this colour, alpha ignored, or a null
// one when there are none. It finds a patch made by addPatch() on a screenshot, provided the
// colour appears nowhere else.
QRect DisplayWindows::shownAt(const QImage &picture, QRgb colour)
{
    const QImage shot = picture.convertToFormat(QImage::Format_RGB32);
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = 0; y < shot.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x) {
            if ((line[x] & 0xffffff) != (colour & 0xffffff))
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    // Both corners belong to the rectangle: pixels from column 102 to 113 give a width of 12.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Tells whether the screen shows the widget's own drawing at that place. Only pixels that differ
// from the background are compared, since an area of plain background would otherwise match almost
// by itself.
bool DisplayWindows::showsDrawing(const QImage &screen, const QImage &drawn, const QRect &at)
{
    const QImage shown = screen.copy(at).convertToFormat(QImage::Format_RGB32);
    const QImage own = drawn.convertToFormat(QImage::Format_RGB32);
    if (own.isNull() || shown.size() != own.size())
        return false;
    // Its background: the colour at its middle.
    const QRgb paper = own.pixel(own.width() / 2, own.height() / 2);
    qint64 ink = 0;
    qint64 same = 0;
    for (int y = 0; y < own.height(); ++y) {
        const auto *mine = reinterpret_cast<const QRgb *>(own.constScanLine(y));
        const auto *there = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
        for (int x = 0; x < own.width(); ++x) {
            if ((mine[x] & 0xffffff) == (paper & 0xffffff))
                continue;
            ++ink;
            same += (mine[x] & 0xffffff) == (there[x] & 0xffffff) ? 1 : 0;
        }
    }
    // Nine of ten drawn pixels have to match: of 200, 180 are enough and 179 are not. A drawing of
    // one single colour has nothing to compare and gives false.
    return ink > 0 && same * 10 >= ink * 9;
}

// Splits what stands out from the area's main colour into pieces along one direction, such as the
// words or icons of a row. Each piece is the bounding rectangle of its marks, in the coordinates
// of the whole picture.
QVector<QRect> DisplayWindows::marksIn(const QImage &picture, const QRect &area, Qt::Orientation along, int gap)
{
    const QRect inside = area.intersected(picture.rect());
    const QImage shot = picture.copy(inside).convertToFormat(QImage::Format_RGB32);
    if (shot.isNull())
        return {};
    const QRgb own = mostCommonColour(shot);
    // Near the own colour (a shade of it, as smoothing gives) counts as it.
    const auto marked = [own](QRgb colour) {
        // The differences of the three channels are added up. On white, a grey of 240 differs by
        // 45 and is background, while one of 238 differs by 51 and is a mark.
        return qAbs(qRed(colour) - qRed(own)) + qAbs(qGreen(colour) - qGreen(own))
                   + qAbs(qBlue(colour) - qBlue(own))
               > 48;
    };
    const bool horizontal = along == Qt::Horizontal;
    const int lines = horizontal ? shot.width() : shot.height();
    const int across = horizontal ? shot.height() : shot.width();
    QVector<QRect> pieces;
    QRect piece;
    int blank = 0;
    // Each step looks at one line across the direction: a column when going horizontally, a row
    // when going vertically.
    for (int i = 0; i < lines; ++i) {
        QRect inLine;
        for (int j = 0; j < across; ++j) {
            const int x = horizontal ? i : j;
            const int y = horizontal ? j : i;
            if (marked(shot.pixel(x, y)))
                inLine |= QRect(x, y, 1, 1);
        }
        if (inLine.isNull()) {
            // A piece ends only after gap blank lines in a row. With marks in columns 2 to 4 and
            // 7, a gap of 3 keeps one piece and a gap of 2 makes two. Blank lines before the first
            // mark end nothing, as the piece is still null.
            if (++blank >= gap && !piece.isNull()) {
                pieces << piece.translated(inside.topLeft());
                piece = QRect();
            }
            continue;
        }
        blank = 0;
        piece |= inLine;
    }
    // The last piece may reach the edge of the area with too few blank lines after it to be closed
    // in the loop.
    if (!piece.isNull())
        pieces << piece.translated(inside.topLeft());
    return pieces;
}

// Finds a filled button by its widest stretch of one colour other than the area's main colour. The
// result is in the picture's coordinates, and null when no stretch is at least minWidth wide.
QRect DisplayWindows::buttonFaceIn(const QImage &picture, const QRect &area, int minWidth)
{
    const QImage shot = picture.copy(area).convertToFormat(QImage::Format_RGB32);
    if (shot.isNull())
        return QRect();
    const QRgb own = mostCommonColour(shot);
    // The widest run of one colour in each row.
    struct Run
    {
        QRgb colour = 0;
        int left = 0;
        int width = 0;
    };
    QVector<Run> widest(shot.height());
    Run best;
    for (int y = 0; y < shot.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        for (int x = 0; x < shot.width();) {
            const QRgb colour = line[x] & 0xffffff;
            int end = x + 1;
            while (end < shot.width() && (line[end] & 0xffffff) == colour)
                ++end;
            // Runs of the background colour are passed over, and the first of equally wide runs is
            // kept.
            if (colour != own && end - x > widest[y].width)
                widest[y] = {colour, x, end - x};
            x = end;
        }
        if (widest[y].width > best.width)
            best = widest[y];
    }
    if (best.width < minWidth)
        return QRect();
    // The rows where that colour runs about as wide at the same place (those
    // through the button's text do not).
    const QRect widestRow(best.left, 0, best.width, 1);
    QRect face;
    // With a best run of 80 pixels, a row needs 72 in the same colour, overlapping it sideways.
    // Rounded corners fall short of the full width by a little and still count.
    for (int y = 0; y < shot.height(); ++y) {
        const Run &run = widest[y];
        const QRect row(run.left, y, run.width, 1);
        if (run.colour != best.colour || run.width * 10 < best.width * 9
            || !QRect(row.left(), 0, row.width(), 1).intersects(widestRow))
            continue;
        // Rows broken up by the button's text are skipped, but uniting the rows above and below
        // them covers them all the same.
        face = face.isNull() ? row : face.united(row);
    }
    return face.translated(area.topLeft());
}

// Puts a square of 12 by 12 of one colour near the widget's top left corner, as a mark to look for
// in a screenshot. The widget owns the patch. A child added to a widget that is already visible
// stays hidden until it is shown.
QWidget *DisplayWindows::addPatch(QWidget *widget, QRgb colour)
{
    auto *patch = new QWidget(widget);
    // Without this a plain child widget does not paint its palette's window colour and the patch
    // would not be seen.
    patch->setAutoFillBackground(true);
    QPalette palette = patch->palette();
    palette.setColor(QPalette::Window, QColor(colour));
    patch->setPalette(palette);
    patch->setGeometry(2, 2, 12, 12);
    patch->raise();
    return patch;
}

// Text for test messages, such as "10,20 300x200" for position and size.
QString DisplayWindows::rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace testsupport
