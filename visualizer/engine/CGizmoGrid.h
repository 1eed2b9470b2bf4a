#pragma once

#include <QMatrix4x4>
#include <QVector3D>

#include <memory>

class CViewController;
class Mesh;

// The textured grid plane behind the selection in the perspective view, laid
// across the scene by the side the camera looks from; the texture repeats
// once per grid cell.
class CGizmoGrid
{
public:
    explicit CGizmoGrid(CViewController *controller);
    ~CGizmoGrid();
    CGizmoGrid(const CGizmoGrid &) = delete;
    CGizmoGrid &operator=(const CGizmoGrid &) = delete;

    void draw(float opacity, int facing, const QVector3D &centre);

    // The plane's model matrix and texture ratios for a facing sector (0 to
    // 5), a scene size, a grid cell and the selection centre.
    struct Placement
    {
        QMatrix4x4 model;
        float ratioX = 1.0f;
        float ratioY = 1.0f;
    };
    static Placement placement(int facing, const QVector3D &sceneSize, float cellWidth, float cellHeight,
                               const QVector3D &centre);

private:
    CViewController *controller;
    std::unique_ptr<Mesh> plane;
};
