#pragma once

#include <QIcon>
#include <QPushButton>

// Flat checkable button showing a glyph of the application style for its
// unchecked or checked state, lit while hovered, optionally turned by an
// angle; the space bar does not toggle it, unless the button is one the
// keyboard presses (an action such as "add"), which Space, Enter and Return
// then click.
class QImageButton : public QPushButton
{
    Q_OBJECT
public:
    explicit QImageButton(int glyph, QWidget *parent = nullptr, bool selected = false);
    QImageButton(int uncheckedGlyph, int checkedGlyph, QWidget *parent = nullptr, bool selected = false);

    void setIconSize(const QSize &size);
    void setRotation(float degrees);
    float rotation() const { return m_rotation; }
    bool isHovered() const { return m_hovered; }
    QIcon storedIcon() const { return m_icon; }
    // The picture currently shown.
    QPixmap shownPixmap() const { return m_shown; }

    virtual void updateIcon(bool invert);

    // Space, Enter and Return click the focused button (off by default:
    // the key goes to the parent).
    void setPressedByKeys(bool on) { m_pressedByKeys = on; }
    bool isPressedByKeys() const { return m_pressedByKeys; }

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void checkStateSet() override;

    void showPicture(const QPixmap &pixmap);
    void setHovered(bool hovered) { m_hovered = hovered; }

private:
    float m_rotation = 0.0f;
    bool m_hovered = false;
    bool m_pressedByKeys = false;
    QIcon m_icon;
    QPixmap m_shown;
};
