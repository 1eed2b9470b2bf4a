/*
 * Paints a button tile from three cached pictures: normal, disabled and pressed. The setters for
 * text and icon and the colour fields only store values; renderTile marks the cache stale, and the
 * next paintEvent has ensureRendered redraw all three through drawState. The focus ring is painted
 * over the cached picture each time, so a change of focus needs just an update. m_keyboardFocus
 * records whether the focus came by keyboard.
 */
#include "QWidgetFoldableListItem.h"

#include "QKvlStyle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

QWidgetFoldableListItem::QWidgetFoldableListItem(QWidget *parent)
    : QAbstractButton(parent)
{
    setFixedHeight(int(QKvlStyle::scaledValue(TileHeight)));
    borderColor = styleColor(1);
    fillColor = kindColor(1);
    disabledFillColor = styleColor(4);
    // Pressed starts out looking like normal; a subclass that wants a visible press sets its own
    // pressed colours, then calls renderTile.
    pressedFillColor = fillColor;
    textColor = styleColor(8);
    pressedTextColor = textColor;
}

// Works without a style and for an index out of range. The fallback is light for 8, the text
// colour used here, and for 86, and dark grey for the others, so text still stands out from a
// fill.
QColor QWidgetFoldableListItem::styleColor(int index)
{
    QKvlStyle *style = QKvlStyle::instance();
    if (style && index >= 0 && index < style->colorCount())
        return style->color(index);
    return index == 8 || index == 86 ? QColor(230, 230, 230) : QColor(90, 90, 90);
}

double QWidgetFoldableListItem::contrastRatio(const QColor &a, const QColor &b)
{
    return QKvlStyle::contrastRatio(a, b);
}

QColor QWidgetFoldableListItem::readableTextColor(const QColor &fill, const QColor &preferred)
{
    // Small anti-aliased text shows lighter than its colour: 7:1 of the
    // colour keeps at least 4.5:1 where the glyphs are drawn.
    return QKvlStyle::readableTextColor(fill, preferred, 7.0);
}

QColor QWidgetFoldableListItem::kindColor(int kind)
{
    // Light variants of the palette categories; the kinds without a colour
    // of their own share the grey of kind 1.
    switch (kind) {
    case 2:
        return QColor(104, 160, 214);
    case 3:
        return QColor(214, 120, 190);
    case 4:
        return QColor(120, 196, 120);
    case 5:
        return QColor(222, 170, 90);
    case 6:
        return QColor(222, 136, 136);
    case 7:
        return QColor(120, 190, 200);
    case 8:
        return QColor(170, 150, 214);
    default:
        return QColor(168, 168, 168);
    }
}

void QWidgetFoldableListItem::setText(const QString &text)
{
    m_text = text;
}

void QWidgetFoldableListItem::setIconPixmap(const QPixmap &pixmap)
{
    m_icon = pixmap;
    // Drops a loader set earlier, which would otherwise replace this pixmap at the next iconPixmap
    // call.
    m_iconLoader = nullptr;
}

// Puts off making the icon until a tile is first drawn. The loader is kept until then, so whatever
// it captures must live that long.
void QWidgetFoldableListItem::setIconLoader(std::function<QPixmap()> loader)
{
    m_icon = QPixmap();
    m_iconLoader = std::move(loader);
}

QPixmap QWidgetFoldableListItem::iconPixmap() const
{
    // Runs the loader once and then forgets it, even if it returned a null pixmap; later calls
    // return the stored icon.
    if (m_iconLoader) {
        m_icon = m_iconLoader();
        m_iconLoader = nullptr;
    }
    return m_icon;
}

void QWidgetFoldableListItem::setName(const QString &name)
{
    m_name = name;
    setToolTip(name);
}

QString QWidgetFoldableListItem::shownText() const
{
    QFont font = this->font();
    font.setPixelSize(FontPixelSize);
    const int h = height();
    // The icon takes a square as wide as the tile is high, and the gap beside the icon is kept
    // free at the right end too. A tile 200 wide and 40 high with a gap of 10 leaves 200 - 40 - 10
    // = 150 for text. A very narrow tile gives a negative room, raised to 0 below.
    const int room = width() - h - (h - IconSize) / 2;
    return QFontMetrics(font).elidedText(m_text, Qt::ElideRight, qMax(0, room));
}

QPixmap QWidgetFoldableListItem::drawState(const QColor &fill, const QColor &text) const
{
    const qreal ratio = qApp->devicePixelRatio();
    // Sized in device pixels but drawn in widget coordinates: a 200 by 40 tile at a ratio of 2
    // gets 400 by 80 pixels and stays sharp.
    QPixmap pixmap(size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter.setPen(QPen(borderColor, PenWidth, Qt::SolidLine));
    painter.setBrush(fill);
    // A pen is centred on the outline, so the rectangle is inset by half its width; otherwise the
    // outer half of the border would be cut off.
    painter.drawRoundedRect(QRectF(PenWidth / 2.0, PenWidth / 2.0, width() - PenWidth, height() - PenWidth), Radius,
                            Radius);
    painter.setPen(text);
    painter.setBrush(Qt::NoBrush);
    const int h = height();
    const QRect square(0, 0, h, h);
    const QPixmap icon = iconPixmap();
    if (!icon.isNull())
        painter.drawPixmap(square.center() - QPoint(IconSize / 2, IconSize / 2), icon);
    QFont font = painter.font();
    font.setPixelSize(FontPixelSize);
    painter.setFont(font);
    painter.drawText(QRect(h, 0, width() - h, h), Qt::AlignLeft | Qt::AlignVCenter, shownText());
    return pixmap;
}

// Call this after changing text, icon or colours. It draws nothing itself, so several calls before
// the next paint cost one redraw.
void QWidgetFoldableListItem::renderTile()
{
    m_stale = true;
    update();
}

void QWidgetFoldableListItem::ensureRendered() const
{
    // A tile without a size stays stale, so it is drawn once it has one.
    if (!m_stale || width() <= 0 || height() <= 0)
        return;
    m_stale = false;
    m_normal = drawState(fillColor, textColor);
    m_disabled = drawState(disabledFillColor, textColor);
    m_pressed = drawState(pressedFillColor, pressedTextColor);
}

void QWidgetFoldableListItem::paintEvent(QPaintEvent *)
{
    ensureRendered();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Disabled takes precedence over pressed.
    const QPixmap &shown = !isEnabled() ? m_disabled : isDown() ? m_pressed : m_normal;
    painter.drawPixmap(0, 0, shown);
    if (showsFocus()) {
        // The ring in the highlight colour (the program's accent), inside
        // the tile; one that would not show on the tile is drawn in the
        // text colour.
        painter.setRenderHint(QPainter::Antialiasing);
        // Half the pen width inwards keeps the whole ring inside the tile.
        const qreal half = FocusPenWidth / 2.0;
        QColor ring = palette().color(QPalette::Active, QPalette::Highlight);
        const QColor fill = isDown() ? pressedFillColor : fillColor;
        if (contrastRatio(ring, fill) < 1.5)
            ring = isDown() ? pressedTextColor : textColor;
        painter.setPen(QPen(ring, FocusPenWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), Radius, Radius);
    }
}

void QWidgetFoldableListItem::keyPressEvent(QKeyEvent *event)
{
    // Enter and Return click it as Space does (Space presses and releases
    // it, through the button's own handling).
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A held key clicks once: its repeats are accepted but do nothing. The keypad modifier is
        // masked out above because the keypad's Enter carries it; with Ctrl, Shift or Alt the key
        // goes to the base class.
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

bool QWidgetFoldableListItem::event(QEvent *event)
{
    // The mouse took the tile (whatever a kind of tile does with the press):
    // the keyboard's ring goes.
    if (event->type() == QEvent::MouseButtonPress && m_keyboardFocus) {
        m_keyboardFocus = false;
        update();
    }
    return QAbstractButton::event(event);
}

void QWidgetFoldableListItem::focusInEvent(QFocusEvent *event)
{
    // Tab, Backtab and a shortcut turn the ring on. A return from another window or from a popup
    // leaves the flag as it was, so the ring comes back if it was there before. Other reasons,
    // such as a mouse click, turn it off.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        m_keyboardFocus = true;
    else if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        m_keyboardFocus = false;
    QAbstractButton::focusInEvent(event);
    update();
}

// m_keyboardFocus is kept here, because focusInEvent relies on it when the window becomes active
// again.
void QWidgetFoldableListItem::focusOutEvent(QFocusEvent *event)
{
    QAbstractButton::focusOutEvent(event);
    update();
}

void QWidgetFoldableListItem::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    // The cached pictures have the old size, and the elided text depends on the width.
    renderTile();
}
