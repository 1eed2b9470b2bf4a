#pragma once

#include <QList>
#include <QPainterPath>
#include <QPixmap>

// The 30 shapes the bounce, explosion and starfield kinds offer: a circle
// followed by 29 drawn icons, each 100 x 100 units.
class CEffectShapeSet
{
public:
    static const int ShapeCount = 30;
    static const int ShapeSide = 100;

    // Built once, shared by every effect (thread-safe).
    static const QList<QPainterPath> &paths();
    // 100 x 100 option pictures, black on transparent, filled or outlined.
    // Without a GUI application (or off its thread) the pictures are null, so
    // the choice still offers every shape.
    static QList<QPixmap> pictures(bool filled);
    // The shape of an option index, bounded to the set.
    static QPainterPath path(int index);

private:
    static QList<QPainterPath> build();
};
