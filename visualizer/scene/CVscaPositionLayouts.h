#pragma once

#include <QList>
#include <QVector3D>

class CVscaObject;
class CVscaProject;

// The position layouts the patch import uses: the controller's plan and a
// line. Each pushes one undoable transform command.
class CVscaPositionLayouts
{
public:
    // The objects at their controller plan positions, scaled (one scene unit
    // per plan unit at scale 5), at two thirds of the scene height; nothing
    // when one of them has no plan position.
    static void applyImportedPositions(CVscaProject *project, const QList<CVscaObject *> &objects, float scaleX,
                                       float scaleY);
    // Mode 0: total length v over the objects; 1: spacing v; 2 or more: a fan
    // of rotations. Centred starts around the layout centre.
    static void layoutLine(CVscaProject *project, const QList<CVscaObject *> &objects, const QVector3D &v, int mode,
                           bool centred);
    // Up to three circles around the layout centre, in this order, each one
    // undo step: radius a upright across x (rotations reset), b level, c
    // upright across z (rotations kept). A negative radius skips its circle.
    static void layoutCircle(CVscaProject *project, const QList<CVscaObject *> &objects, float a, float b, float c);
    // The same circles with each object turned by its angle on the circle.
    static void layoutStar(CVscaProject *project, const QList<CVscaObject *> &objects, float a, float b, float c);
    // Columns along x over the width, rows along y and z over height and
    // depth, around the layout centre. Refused (false, nothing changed)
    // unless columns x rows is the number of objects.
    static bool layoutMatrix(CVscaProject *project, const QList<CVscaObject *> &objects, int columns, int rows,
                             float width, float height, float depth);
    // The objects along the edge of a level rectangle, side by side from
    // the front-left corner, clockwise seen from above.
    static void layoutRectangle(CVscaProject *project, const QList<CVscaObject *> &objects, float width, float depth);
    // The layout centre: the selection frame's local centre, or the objects'
    // box centre when a plain group alone is selected.
    static QVector3D layoutCentre(CVscaProject *project, const QList<CVscaObject *> &objects);
};
