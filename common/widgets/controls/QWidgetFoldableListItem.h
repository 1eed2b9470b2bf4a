#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

#include <functional>

// A palette tile: a fixed-height button whose three looks (normal, pressed,
// disabled) are drawn ahead into pixmaps; painting only copies the one of the
// current state. The keyboard presses it with Space, Enter or Return; a tile
// the keyboard moved the focus to shows a ring. Owners change colours, text or icon and call renderTile().
// The looks are drawn when the tile is next painted or a look is asked for:
// tiles that are laid out again before they show, or never scrolled into
// view, draw nothing.
class QWidgetFoldableListItem : public QAbstractButton
{
public:
    explicit QWidgetFoldableListItem(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    // The tooltip text.
    void setName(const QString &name);
    QString name() const { return m_name; }
    void setIconPixmap(const QPixmap &pixmap);
    // The icon made by the loader the first time it is drawn or asked for: a
    // palette has many tiles, and most of them never show.
    void setIconLoader(std::function<QPixmap()> loader);
    QPixmap iconPixmap() const;

    void renderTile();
    const QPixmap &normalPixmap() const
    {
        ensureRendered();
        return m_normal;
    }
    const QPixmap &pressedPixmap() const
    {
        ensureRendered();
        return m_pressed;
    }
    const QPixmap &disabledPixmap() const
    {
        ensureRendered();
        return m_disabled;
    }
    // The text as drawn (elided to the room the tile has).
    QString shownText() const;

    static constexpr int TileHeight = 24;
    static constexpr int PenWidth = 1;
    static constexpr int Radius = 2;
    static constexpr int FontPixelSize = 10;
    static constexpr int IconSize = 16;

    QColor borderColor;
    QColor fillColor;
    QColor disabledFillColor;
    QColor pressedFillColor;
    QColor textColor;
    QColor pressedTextColor;

    // Style colour n, or a grey when the program runs without a style.
    static QColor styleColor(int index);
    // The light colour of an effect kind (kinds without one share a grey).
    static QColor kindColor(int kind);
    // The contrast ratio of two colours (relative luminances, 1 to 21).
    static double contrastRatio(const QColor &a, const QColor &b);
    // The preferred text colour when it reads on the fill (a ratio of at
    // least 7, so that small drawn text keeps 4.5), else near-black or
    // white, whichever reads better.
    static QColor readableTextColor(const QColor &fill, const QColor &preferred);

    // The focus came from the keyboard (Tab, a shortcut): the ring shows.
    bool showsFocus() const { return hasFocus() && m_keyboardFocus; }

    static constexpr int FocusPenWidth = 2;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QPixmap drawState(const QColor &fill, const QColor &text) const;
    // Draws the three looks when renderTile() asked for them since.
    void ensureRendered() const;

    mutable QPixmap m_normal;
    mutable QPixmap m_pressed;
    mutable QPixmap m_disabled;
    mutable bool m_stale = false;
    bool m_keyboardFocus = false;
    QString m_text;
    QString m_name;
    mutable QPixmap m_icon;
    mutable std::function<QPixmap()> m_iconLoader;
};
