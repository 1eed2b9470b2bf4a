/*
 * Draws a button's picture from a stored icon that holds the variants for checked and hovered.
 * updateIcon() picks the variant that fits the current state, and showPicture() rotates it and
 * hands it to the base button. Changes of size, rotation, hover or check state therefore end in
 * updateIcon(), which a subclass may override while still using showPicture().
 */
#include "QImageButton.h"

#include <QKeyEvent>
#include <QPainter>

#include "QKvlStyle.h"

QImageButton::QImageButton(int glyph, QWidget *parent, bool selected)
    : QPushButton(parent)
{
    setCheckable(true);
    setFlat(true);
    setAttribute(Qt::WA_Hover);
    if (glyph != -1 && QKvlStyle::instance())
        m_icon = QKvlStyle::instance()->icon(glyph, selected);
    // During construction this runs QImageButton's own updateIcon(), never an override, so a
    // subclass must call its version once its fields are set.
    updateIcon(false);
}

QImageButton::QImageButton(int uncheckedGlyph, int checkedGlyph, QWidget *parent, bool selected)
    : QPushButton(parent)
{
    setCheckable(true);
    setFlat(true);
    setAttribute(Qt::WA_Hover);
    // A single missing glyph borrows the other one, so (5, -1) shows 5 in both states; only when
    // both are -1 does m_icon stay null.
    if (checkedGlyph == -1)
        checkedGlyph = uncheckedGlyph;
    if (uncheckedGlyph == -1)
        uncheckedGlyph = checkedGlyph;
    if (uncheckedGlyph != -1 && QKvlStyle::instance())
        m_icon = QKvlStyle::instance()->toggleIcon(uncheckedGlyph, checkedGlyph, selected);
    updateIcon(false);
}

void QImageButton::setIconSize(const QSize &size)
{
    // The size has to be stored first, because updateIcon() asks iconSize() which pixmap to fetch.
    QPushButton::setIconSize(size);
    updateIcon(false);
}

void QImageButton::setRotation(float degrees)
{
    m_rotation = degrees;
    updateIcon(false);
}

void QImageButton::showPicture(const QPixmap &source)
{
    QPixmap picture = source;
    if (m_rotation != 0.0f && !source.isNull()) {
        picture = QPixmap(source.size());
        picture.setDevicePixelRatio(source.devicePixelRatio());
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The painter works in logical units: a source of 48 pixels at ratio 2 is 24 units wide,
        // so it turns about 12. The canvas keeps the source's size, so corners turned beyond it
        // are cut off.
        const QSize logical = (QSizeF(source.size()) / source.devicePixelRatio()).toSize();
        const int hw = logical.width() / 2;
        const int hh = logical.height() / 2;
        painter.translate(hw, hh);
        painter.rotate(m_rotation);
        painter.translate(-hw, -hh);
        painter.drawPixmap(0, 0, source);
    }
    m_shown = picture;
    // Only the base button's icon is replaced; m_icon keeps all variants for the next change of
    // state.
    QAbstractButton::setIcon(QIcon(picture));
    update();
}

void QImageButton::updateIcon(bool invert)
{
    bool checked = isChecked();
    if (invert)
        checked = !checked;
    const QPixmap picture = m_icon.isNull()
                                ? QPixmap()
                                : m_icon.pixmap(iconSize(), m_hovered ? QIcon::Active : QIcon::Normal,
                                                checked ? QIcon::On : QIcon::Off);
    showPicture(picture);
}

bool QImageButton::event(QEvent *e)
{
    const bool result = QPushButton::event(e);
    if (e->type() == QEvent::HoverEnter) {
        m_hovered = true;
        updateIcon(false);
    } else if (e->type() == QEvent::HoverLeave) {
        m_hovered = false;
        updateIcon(false);
    }
    return result;
}

void QImageButton::mousePressEvent(QMouseEvent *e)
{
    QAbstractButton::mousePressEvent(e);
    updateIcon(false);
}

void QImageButton::mouseReleaseEvent(QMouseEvent *e)
{
    updateIcon(true);
    QAbstractButton::mouseReleaseEvent(e);
}

void QImageButton::keyPressEvent(QKeyEvent *e)
{
    const int key = e->key();
    // Masking out KeypadModifier lets Enter on the numeric keypad count as unmodified.
    // Auto-repeats are accepted without a click, so holding the key down clicks once.
    if (m_pressedByKeys && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
        && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!e->isAutoRepeat())
            click();
        e->accept();
        return;
    }
    if (key == Qt::Key_Space) {
        e->ignore();
        return;
    }
    QPushButton::keyPressEvent(e);
}

void QImageButton::checkStateSet()
{
    // setChecked() calls this, so a check state set from code reaches the picture without a mouse
    // event.
    QPushButton::checkStateSet();
    updateIcon(false);
}
