#pragma once

#include "QImageButton.h"

// An image button of the scene panes: shows the panes' own pictures of its
// glyphs (SceneIcons) for the unchecked and checked states.
class QSceneImageButton : public QImageButton
{
    Q_OBJECT
public:
    QSceneImageButton(int uncheckedGlyph, int checkedGlyph, QWidget *parent = nullptr);

    void updateIcon(bool invert) override;

private:
    QIcon m_sceneIcon;
};
