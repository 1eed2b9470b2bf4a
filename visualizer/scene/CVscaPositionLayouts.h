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
    // The layout centre: the selection frame's local centre, or the objects'
    // box centre when a plain group alone is selected.
    static QVector3D layoutCentre(CVscaProject *project, const QList<CVscaObject *> &objects);
};
