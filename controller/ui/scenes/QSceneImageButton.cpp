/*
 * Chooses the button's picture from one two-state icon by check state and hover, and hands it to
 * the base class to show.
 */
#include "QSceneImageButton.h"

#include "SceneIcons.h"

QSceneImageButton::QSceneImageButton(int uncheckedGlyph, int checkedGlyph, QWidget *parent)
    : QImageButton(-1, parent)
    , m_sceneIcon(SceneIcons::toggleIcon(uncheckedGlyph, checkedGlyph))
{
    updateIcon(false);
}

void QSceneImageButton::updateIcon(bool invert)
{
    // The base constructor asks before the picture exists.
    if (m_sceneIcon.isNull()) {
        QImageButton::updateIcon(invert);
        return;
    }
    // Inverting shows the picture of the opposite state; the button's own check state stays as it
    // is.
    bool checked = isChecked();
    if (invert)
        checked = !checked;
    showPicture(m_sceneIcon.pixmap(iconSize(), isHovered() ? QIcon::Active : QIcon::Normal,
                                   checked ? QIcon::On : QIcon::Off));
}
