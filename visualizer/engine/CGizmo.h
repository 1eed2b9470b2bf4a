#pragma once

#include <QMatrix4x4>
#include <QVector3D>

#include <memory>

class CCamera;
class CViewController;
class Mesh;
class QOpenGLShaderProgram;

// The transform handles drawn at the selection centre: arrows (translate),
// rings (rotate) or cubes (scale) along x (red), y (green) and z (blue); the
// hovered axis (1 x, 2 y, 3 z) is drawn yellow. The picking variants draw
// the same handles in the picking buffer's reserved axis colours.
class CGizmo
{
public:
    enum Kind { Translate = 0, Rotate = 1, Scale = 2 };

    explicit CGizmo(CViewController *controller);
    ~CGizmo();
    CGizmo(const CGizmo &) = delete;
    CGizmo &operator=(const CGizmo &) = delete;

    void drawTranslate(int facing, const QVector3D &position, int hovered, const QMatrix4x4 &orientation);
    void drawRotate(int facing, const QVector3D &position, int hovered, const QMatrix4x4 &orientation);
    void drawScale(int facing, const QVector3D &position, int hovered, const QMatrix4x4 &orientation);
    void pickTranslate(QOpenGLShaderProgram *program, const QVector3D &position, const QMatrix4x4 &orientation);
    void pickRotate(QOpenGLShaderProgram *program, const QVector3D &position, const QMatrix4x4 &orientation);
    void pickScale(QOpenGLShaderProgram *program, const QVector3D &position, const QMatrix4x4 &orientation);

    // The handles' size factor for a camera: in an orthographic view the
    // zoom × 0.002, in perspective the distance × k within [low, high].
    static float scaleFor(const CCamera *camera, const QVector3D &position, Kind kind);
    // The model matrix translate(position) × orientation × scale.
    static QMatrix4x4 modelMatrix(const CCamera *camera, const QVector3D &position, const QMatrix4x4 &orientation,
                                  Kind kind);
    // The matrix that turns the y-pointing handle onto an axis (1 x, 2 y, 3 z).
    static QMatrix4x4 axisMatrix(int axis);

private:
    void drawHandles(const QMatrix4x4 &model, int hovered, Mesh *head);
    void pickHandles(QOpenGLShaderProgram *program, const QMatrix4x4 &model, Mesh *head);
    void drawMesh(Mesh *mesh, QOpenGLShaderProgram *program, const QMatrix4x4 &world);

    CViewController *controller;
    std::unique_ptr<Mesh> arrowHead;
    std::unique_ptr<Mesh> scaleHandle;
    std::unique_ptr<Mesh> shaft;
    std::unique_ptr<Mesh> ring;
};
