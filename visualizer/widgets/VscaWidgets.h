#pragma once

#include <QColor>
#include <QSize>
#include <QString>

class QAbstractButton;
class QAction;
class QPushButton;
class QWidget;

// The glyph button of the panels: flat, fixed size, pointing-hand cursor,
// "iconicChk" when checkable and "iconic" otherwise; the icon is the style's
// glyph at (icon size - 4) pixels, 12 when the icon size is not positive.
QPushButton *createIconButton(int glyph, int iconSize, const QSize &buttonSize, QWidget *parent, bool checkable);
// The text button of the dialogs ("std"): flat, fixed size, the style's text
// font, with the glyph drawn in the colour as icon when a glyph is given.
QPushButton *createTextButton(const QString &text, int glyph, int iconSize, const QColor &iconColor,
                              const QSize &buttonSize, QWidget *parent);

// Gives an action (and a button standing for it) the glyph icon, the text
// and the tips; either may be null. The button shows the glyph as its text
// and copies the action's enabled state at the moment of the call.
void applyActionLook(QAction *action, ushort glyph, const QString &text, const QString &tip,
                     QAbstractButton *button = nullptr);
