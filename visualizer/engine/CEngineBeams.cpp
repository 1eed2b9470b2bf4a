// The beam passes of CEngine: beam pictures (lens shape, gobo and colour
// wheels, prism), shadow maps, spot projections and beam volumes in haze.

#include "CEngine.h"

#include "CCamera.h"
#include "CEngineLight.h"
#include "CEngineObject3D.h"
#include "CEngineSettings.h"
#include "CFXLChannelPicture.h"
#include "CFXLWheelState.h"
#include "CShader.h"
#include "CShaderLibrary.h"
#include "CSkyTexture.h"
#include "CTextureCache.h"
#include "CVscaFixture.h"
#include "CVscaLight.h"
#include "CVscaProject.h"
#include "FullScreenQuad.h"
#include "Mesh.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLTexture>
#include <QOpenGLWidget>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
QList<CEngineLight *> engineBeamLights()
{
    QList<CEngineLight *> lights;
    if (CVscaProject *project = CVscaProject::current()) {
        for (CVscaObject *o : project->lightObjects) {
            if (auto *e = dynamic_cast<CEngineLight *>(o->getEngineObject()))
                lights.append(e);
        }
    }
    return lights;
}

bool engineBeamRectangular(CEngineLight *light)
{
    CVscaLight *l = light->light();
    return l && l->firstBeamKind == 8;
}

QVector2D engineBulbSize(CEngineLight *light)
{
    return QVector2D(light->bulbHalfX, light->bulbHalfZ);
}

// The planes of a beam volume's faces in world space, each (n, d) with
// n.x + d <= 0 inside: the unit cylinder (engineBeamConeSides sides) or cube
// stretched as the beam volume's vertex shader does, so they match the
// drawn mesh.
constexpr int engineBeamConeSides = 20; // as the cone mesh is built in CEngine.cpp
// How much area beyond a beam's outline its simplified outline may take in,
// as a part of the outline's own.
constexpr double engineBeamOutlineSlack = 0.08;
QVector<QVector4D> engineBeamPlanes(CEngineLight *light, float beamLength)
{
    QVector<QVector2D> corners;
    if (engineBeamRectangular(light)) {
        corners = {QVector2D(0.5f, -0.5f), QVector2D(0.5f, 0.5f), QVector2D(-0.5f, 0.5f), QVector2D(-0.5f, -0.5f)};
    } else {
        const float twoPi = 6.2831855f;
        for (int j = 0; j < engineBeamConeSides; ++j) {
            const float a = float(j) * twoPi / float(engineBeamConeSides);
            corners.append(QVector2D(std::cos(a) * 0.5f, std::sin(a) * 0.5f));
        }
    }
    const float top = qMax(1.0e-3f, qMin(4095.0f, beamLength));
    const float spread = 2.0f * std::tan(float(qDegreesToRadians(double(light->beamAngle()))) / 2.0f);
    const QVector2D bulb = engineBulbSize(light);
    auto at = [&](const QVector2D &c, float y) {
        return QVector3D(c.x() * (bulb.x() - 1.0f + spread * y), y, c.y() * (bulb.y() - 1.0f + spread * y));
    };
    QVector<QVector4D> local;
    local.append(QVector4D(0.0f, -1.0f, 0.0f, 0.0f));
    local.append(QVector4D(0.0f, 1.0f, 0.0f, -top));
    const QVector3D axisEnd(0.0f, top, 0.0f);
    for (int j = 0; j < corners.size(); ++j) {
        const QVector3D a = at(corners[j], top), b = at(corners[(j + 1) % corners.size()], top);
        const QVector3D c = at(corners[j], 0.0f);
        QVector3D n = QVector3D::crossProduct(b - a, c - a);
        if (n.lengthSquared() < 1.0e-12f)
            continue;
        n.normalize();
        float d = -QVector3D::dotProduct(n, a);
        if (QVector3D::dotProduct(n, axisEnd) + d > 0.0f) {
            n = -n;
            d = -d;
        }
        local.append(QVector4D(n, d));
    }
    const QMatrix4x4 toLocal = light->matrix().inverted();
    QVector<QVector4D> world;
    for (const QVector4D &plane : local) {
        QVector4D w = plane * toLocal;
        const float len = w.toVector3D().length();
        world.append(len > 0.0f ? w / len : w);
    }
    return world;
}
// The corners of the unit beam volume as its mesh holds them: the two
// rings of the cone as MeshCylinder builds them, or the cube's corners.
const QVector<QVector3D> &engineBeamUnitCorners(bool rectangular)
{
    // Made once: every beam of every frame asks for them.
    static const QVector<QVector3D> box = [] {
        QVector<QVector3D> corners;
        for (int i = 0; i < 8; ++i)
            corners.append(QVector3D(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f));
        return corners;
    }();
    static const QVector<QVector3D> cone = [] {
        QVector<QVector3D> corners;
        const float twoPi = 6.2831855f;
        for (int ring = 0; ring < 2; ++ring) {
            for (int j = 0; j < engineBeamConeSides; ++j) {
                const float a = float(j) * twoPi / float(engineBeamConeSides);
                corners.append(QVector3D(std::cos(a) * 0.5f, ring == 0 ? -0.5f : 0.5f, std::sin(a) * 0.5f));
            }
        }
        return corners;
    }();
    return rectangular ? box : cone;
}

// The indices of the convex hull's corners among points, counter-clockwise
// and without collinear corners (monotone chain); fewer than three points
// are all returned, in x then y order.
QVector<int> engineConvexHullOrder(const QVector<QPointF> &points)
{
    QVector<int> order(points.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return points[a].x() < points[b].x() || (points[a].x() == points[b].x() && points[a].y() < points[b].y());
    });
    if (order.size() < 3)
        return order;
    auto turn = [&](int o, int a, int b) {
        const QPointF u = points[a] - points[o], v = points[b] - points[o];
        return u.x() * v.y() - u.y() * v.x();
    };
    QVector<int> hull(2 * order.size());
    int k = 0;
    for (int i = 0; i < order.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], order[i]) <= 0.0)
            --k;
        hull[k++] = order[i];
    }
    for (int i = order.size() - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], order[i]) <= 0.0)
            --k;
        hull[k++] = order[i];
    }
    hull.resize(qMax(0, k - 1));
    return hull;
}

// The beam volume's outline on the screen: the convex hull of its corners
// there with its shortest sides dropped (see below), cut into triangles
// whose corners are points on the view rays through its corners: the
// volume's own corners or, for the new ones, points level with its nearest
// corner. They are appended to vertices in the volume's stretched frame (as
// spotlightBeamFront.vert stretches the unit volume) with a normalised
// depth, four floats each. Returns the number of vertices appended, 0 where
// the outline cannot stand for the front faces: a corner behind the eye or
// outside the depth range (the front faces would be clipped there), or no
// area. The depth of each triangle is that of the front face (of
// frontPlanes, in the world) whose plane lies deepest at its middle: the
// front of a convex volume, convex in normalised device space too, lies
// nowhere in front of one of its faces' planes, so the early depth test
// drops only what the front faces' own would have.
int engineBeamHull(CEngineLight *light, float beamLength, const QMatrix4x4 &viewProjection,
                   const QVector<QVector4D> &frontPlanes, QVector<float> &vertices)
{
    const QVector<QVector3D> &unit = engineBeamUnitCorners(engineBeamRectangular(light));
    // As spotlightBeamFront.vert stretches the unit volume.
    const float tanHalf = std::tan(float(qDegreesToRadians(double(light->beamAngle()))) / 2.0f);
    const QVector2D bulb = engineBulbSize(light);
    const QMatrix4x4 toClip = viewProjection * light->matrix();
    QVector<QVector2D> screen;
    QVector<QVector3D> local;
    screen.reserve(unit.size());
    local.reserve(unit.size());
    float nearDepth = 1.0f;
    for (const QVector3D &u : unit) {
        const float y = qMin(4095.0f, (u.y() + 0.5f) * beamLength);
        const float t = tanHalf * y;
        const QVector3D p(u.x() * (bulb.x() - 1.0f + 2.0f * t), y, u.z() * (bulb.y() - 1.0f + 2.0f * t));
        const QVector4D clip = toClip * QVector4D(p, 1.0f);
        if (!(clip.w() > 1.0e-3f) || !(qAbs(clip.z()) < clip.w()))
            return 0;
        screen.append(QVector2D(clip.x() / clip.w(), clip.y() / clip.w()));
        local.append(p);
        nearDepth = qMin(nearDepth, clip.z() / clip.w());
    }
    QVector<QPointF> points;
    points.reserve(screen.size());
    for (const QVector2D &at : screen)
        points.append(at.toPointF());
    const QVector<int> hull = engineConvexHullOrder(points);
    if (hull.size() < 3)
        return 0;
    // The outline with fewer corners: every pair of triangles shades the
    // blocks along their common side twice, so a few large triangles a
    // little beyond the outline cost less than many that fit it. A side is
    // dropped by extending its neighbours to where they meet, as long as
    // all that is added stays within a small part of the outline's area.
    QVector<QVector2D> outline;
    QVector<int> corner; // the volume's corner, or -1 for a new one
    for (int i : hull) {
        outline.append(screen[i]);
        corner.append(i);
    }
    auto cross = [](const QVector2D &a, const QVector2D &b) { return double(a.x()) * b.y() - double(a.y()) * b.x(); };
    double area = 0.0;
    for (int i = 0; i < outline.size(); ++i)
        area += cross(outline[i], outline[(i + 1) % outline.size()]) / 2.0;
    double budget = engineBeamOutlineSlack * area;
    while (outline.size() > 3) {
        const int n = outline.size();
        int best = -1;
        double bestAdded = budget;
        QVector2D bestAt;
        for (int i = 0; i < n; ++i) {
            const QVector2D &before = outline[(i + n - 1) % n], &a = outline[i], &b = outline[(i + 1) % n],
                            &after = outline[(i + 2) % n];
            const QVector2D in = a - before, out = after - b;
            const double turn = cross(in, out);
            if (!(turn > 1.0e-12))
                continue;
            const double s = cross(b - a, out) / turn;
            if (!(s >= 0.0))
                continue;
            const QVector2D at = a + in * float(s);
            const double added = qAbs(cross(at - a, b - a)) / 2.0;
            if (std::isfinite(added) && added <= bestAdded && qAbs(at.x()) < 1.0e3f && qAbs(at.y()) < 1.0e3f) {
                best = i;
                bestAdded = added;
                bestAt = at;
            }
        }
        if (best < 0)
            break;
        budget -= bestAdded;
        outline[best] = bestAt;
        corner[best] = -1;
        const int drop = (best + 1) % n;
        outline.remove(drop);
        corner.remove(drop);
    }
    // The new corners on their view rays, level with the volume's nearest
    // corner, in the volume's stretched frame as the vertex program takes
    // them.
    const QMatrix4x4 toLocal = toClip.inverted();
    QVector<QVector3D> outlineLocal;
    for (int i = 0; i < outline.size(); ++i) {
        if (corner[i] >= 0) {
            outlineLocal.append(local[corner[i]]);
            continue;
        }
        const QVector4D p = toLocal * QVector4D(outline[i], nearDepth, 1.0f);
        if (!(qAbs(p.w()) > 0.0f))
            return 0;
        outlineLocal.append(p.toVector3D() / p.w());
    }
    // A strip zigzagging from the lamp's end of the outline to the far one:
    // a few large triangles rather than a fan of thin ones.
    QVector2D nearCentre, farCentre;
    for (int i = 0; i < unit.size(); ++i)
        (unit[i].y() < 0.0f ? nearCentre : farCentre) += screen[i];
    const QVector2D along = farCentre - nearCentre;
    int start = 0;
    for (int i = 1; i < outline.size(); ++i) {
        if (QVector2D::dotProduct(outline[i], along) < QVector2D::dotProduct(outline[start], along))
            start = i;
    }
    QVector<int> strip = {start};
    for (int a = 1, b = outline.size() - 1; a <= b;) {
        strip.append((start + a++) % outline.size());
        if (a <= b)
            strip.append((start + b--) % outline.size());
    }
    // The front faces' planes in normalised device space, z = a x + b y + c.
    const QMatrix4x4 toWorld = viewProjection.inverted();
    QVector<QVector3D> depthPlanes;
    for (const QVector4D &plane : frontPlanes) {
        const QVector4D p = plane * toWorld;
        if (qAbs(p.z()) > 1.0e-12f * (qAbs(p.x()) + qAbs(p.y()) + qAbs(p.w())))
            depthPlanes.append(QVector3D(-p.x() / p.z(), -p.y() / p.z(), -p.w() / p.z()));
    }
    auto depthAt = [](const QVector3D &plane, const QVector2D &at) {
        return plane.x() * at.x() + plane.y() * at.y() + plane.z();
    };
    const float margin = 1.0e-5f;
    for (int i = 0; i + 2 < strip.size(); ++i) {
        const QVector2D middle = (outline[strip[i]] + outline[strip[i + 1]] + outline[strip[i + 2]]) / 3.0f;
        int best = -1;
        for (int j = 0; j < depthPlanes.size(); ++j) {
            if (best < 0 || depthAt(depthPlanes[j], middle) > depthAt(depthPlanes[best], middle))
                best = j;
        }
        float depth[3];
        bool usable = best >= 0;
        for (int j = 0; j < 3; ++j) {
            depth[j] = usable ? depthAt(depthPlanes[best], outline[strip[i + j]]) - margin : 0.0f;
            usable = usable && std::isfinite(depth[j]) && depth[j] >= -1.0f && depth[j] <= 1.0f;
        }
        for (int j = 0; j < 3; ++j) {
            const QVector3D &p = outlineLocal[strip[i + j]];
            vertices << p.x() << p.y() << p.z() << (usable ? depth[j] : qMax(-1.0f, nearDepth - margin));
        }
    }
    return 3 * (strip.size() - 2);
}

// A convex polygon of a few points kept in place (a frustum's face clipped
// by a box's six planes has at most ten).
struct EngineFace
{
    QVector3D points[16];
    int count = 0;
};

// The part of a convex polygon on the inner side (n.p + d <= 0) of a plane.
void engineClipPolygon(EngineFace &polygon, const QVector4D &plane)
{
    EngineFace kept;
    const QVector3D n = plane.toVector3D();
    for (int i = 0; i < polygon.count; ++i) {
        const QVector3D &a = polygon.points[i], &b = polygon.points[(i + 1) % polygon.count];
        const float da = QVector3D::dotProduct(n, a) + plane.w();
        const float db = QVector3D::dotProduct(n, b) + plane.w();
        if (da <= 0.0f && kept.count < 16)
            kept.points[kept.count++] = a;
        if (((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) && kept.count < 16)
            kept.points[kept.count++] = a + (b - a) * (da / (da - db));
    }
    polygon = kept;
}

// The convex hull of points in the plane, counter-clockwise.
QVector<QPointF> engineConvexHull(const QVector<QPointF> &points)
{
    QVector<QPointF> hull;
    for (int i : engineConvexHullOrder(points))
        hull.append(points[i]);
    return hull;
}

// A convex polygon (counter-clockwise) with every side moved out by a
// margin: a corner moves along its bisector, or, where the sides meet too
// sharply for that, becomes the corners of a small square around it.
QVector<QPointF> engineGrownOutline(const QVector<QPointF> &hull, double margin)
{
    const int n = hull.size();
    if (n < 3)
        return QVector<QPointF>();
    QVector<QPointF> normals(n);
    for (int i = 0; i < n; ++i) {
        const QPointF d = hull[(i + 1) % n] - hull[i];
        const double length = std::hypot(d.x(), d.y());
        if (length <= 0.0)
            return QVector<QPointF>();
        normals[i] = QPointF(d.y() / length, -d.x() / length); // outward for counter-clockwise
    }
    QVector<QPointF> grown;
    bool square = false;
    for (int i = 0; i < n; ++i) {
        const QPointF &a = normals[(i + n - 1) % n], &b = normals[i];
        const double c = 1.0 + a.x() * b.x() + a.y() * b.y();
        if (c < 0.5) {
            square = true;
            for (int k = 0; k < 4; ++k)
                grown.append(hull[i] + QPointF(k & 1 ? margin : -margin, k & 2 ? margin : -margin));
        } else {
            grown.append(hull[i] + (a + b) * (margin / c));
        }
    }
    return square ? engineConvexHull(grown) : grown;
}

// The screen rectangle of the frustum (faces and planes) cut by one box;
// points, when given, receives the render-target places of the corners of
// that cut. A corner behind the eye gives the whole bound and sets behind.
QRect engineProjectionInBox(const EngineFace *faces, const QVector4D *frustumPlanes, const QVector3D &low,
                            const QVector3D &high, const QMatrix4x4 &vp, const QSize &target, const QRect &bound,
                            QVector<QPointF> *points, bool *behind)
{
    const QVector3D margin(1.0f, 1.0f, 1.0f);
    const QVector3D lo = low - margin, hi = high + margin;
    const QVector4D boxPlanes[6] = {{-1, 0, 0, lo.x()}, {1, 0, 0, -hi.x()}, {0, -1, 0, lo.y()},
                                    {0, 1, 0, -hi.y()}, {0, 0, -1, lo.z()}, {0, 0, 1, -hi.z()}};
    QVector3D corners[5 * 16 + 8];
    int count = 0;
    for (int i = 0; i < 5; ++i) {
        EngineFace f = faces[i];
        for (const QVector4D &plane : boxPlanes)
            engineClipPolygon(f, plane);
        for (int j = 0; j < f.count; ++j)
            corners[count++] = f.points[j];
    }
    for (int i = 0; i < 8; ++i) {
        const QVector3D c(i & 1 ? hi.x() : lo.x(), i & 2 ? hi.y() : lo.y(), i & 4 ? hi.z() : lo.z());
        bool inside = true;
        for (int j = 0; j < 5; ++j)
            inside = inside && QVector3D::dotProduct(frustumPlanes[j].toVector3D(), c) + frustumPlanes[j].w() <= 0.0f;
        if (inside)
            corners[count++] = c;
    }
    if (count == 0)
        return QRect();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    const int kept = points ? points->size() : 0;
    for (int i = 0; i < count; ++i) {
        const QVector4D clip = vp * QVector4D(corners[i], 1.0f);
        if (clip.w() <= 1.0e-3f) {
            if (points)
                points->resize(kept);
            if (behind)
                *behind = true;
            return bound;
        }
        const float x = (clip.x() / clip.w() + 1.0f) * 0.5f * float(target.width());
        const float y = (clip.y() / clip.w() + 1.0f) * 0.5f * float(target.height());
        x0 = qMin(x0, x);
        x1 = qMax(x1, x);
        y0 = qMin(y0, y);
        y1 = qMax(y1, y);
        if (points)
            points->append(QPointF(x, y));
    }
    return QRect(QPoint(int(std::floor(x0)) - 2, int(std::floor(y0)) - 2),
                 QPoint(int(std::ceil(x1)) + 2, int(std::ceil(y1)) + 2))
        .intersected(bound);
}
} // namespace

void CEngine::ensureLightTargets(CEngineLight *light)
{
    if (!light->beamPictureA) {
        QOpenGLFramebufferObjectFormat f;
        f.setInternalTextureFormat(GL_RGBA8);
        light->beamPictureA = new QOpenGLFramebufferObject(pictureSize, pictureSize, f);
        light->beamPictureB = new QOpenGLFramebufferObject(pictureSize, pictureSize, f);
        light->pictureDirty = true;
    }
    if (!light->shadowMap) {
        QOpenGLFramebufferObjectFormat f;
        f.setAttachment(QOpenGLFramebufferObject::Depth);
        f.setInternalTextureFormat(GL_R32F);
        light->shadowMap = new QOpenGLFramebufferObject(shadowSize, shadowSize, f);
        light->shadowMap->bind();
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        light->shadowMap->release();
    }
}

void CEngine::updateSceneExtent()
{
    sceneCorners.clear();
    surfaceBoxes.clear();
    CVscaProject *project = CVscaProject::current();
    if (!project)
        return;
    // Whatever renderGBuffer may draw, shown or not.
    bool anySurface = false;
    QVector3D surfaceLow, surfaceHigh;
    for (CVscaObject *o : project->drawList) {
        if (o->ownerFixture || (!o->getChildren().isEmpty() && o->getChildren().first()->getType() == CVscaObject::Light))
            continue;
        auto *e = dynamic_cast<CEngineObject3D *>(o->getEngineObject());
        if (!e || !e->mesh())
            continue;
        const CBoundingBox box = e->boundingBox(false, true);
        const QVector3D a = box.minimum(), b = box.centre + box.halfExtents;
        surfaceBoxes.append({a, b});
        surfaceLow = anySurface ? QVector3D(qMin(surfaceLow.x(), a.x()), qMin(surfaceLow.y(), a.y()),
                                            qMin(surfaceLow.z(), a.z()))
                                : a;
        surfaceHigh = anySurface ? QVector3D(qMax(surfaceHigh.x(), b.x()), qMax(surfaceHigh.y(), b.y()),
                                             qMax(surfaceHigh.z(), b.z()))
                                 : b;
        anySurface = true;
    }
    constexpr int engineSurfaceBoxesMax = 32;
    if (surfaceBoxes.size() > engineSurfaceBoxesMax)
        surfaceBoxes = {{surfaceLow, surfaceHigh}};
    bool any = false;
    QVector3D lo, hi;
    for (CVscaObject *o : project->drawList) {
        if (o->ownerFixture || o->getType() == CVscaObject::Fixture)
            continue;
        auto *e = dynamic_cast<CEngineObject3D *>(o->getEngineObject());
        if (!e || !e->mesh() || !o->isVisibleWithParents())
            continue;
        const CBoundingBox box = e->boundingBox(false, true);
        const QVector3D a = box.minimum(), b = box.centre + box.halfExtents;
        lo = any ? QVector3D(qMin(lo.x(), a.x()), qMin(lo.y(), a.y()), qMin(lo.z(), a.z())) : a;
        hi = any ? QVector3D(qMax(hi.x(), b.x()), qMax(hi.y(), b.y()), qMax(hi.z(), b.z())) : b;
        any = true;
    }
    if (!any)
        return;
    for (int i = 0; i < 8; ++i)
        sceneCorners.append(QVector3D(i & 1 ? hi.x() : lo.x(), i & 2 ? hi.y() : lo.y(), i & 4 ? hi.z() : lo.z()));
}

CEngine::BeamReach CEngine::beamReach(CEngineLight *light, float length)
{
    BeamReach reach;
    const QMatrix4x4 &m = light->matrix();
    const QVector3D origin = light->position();
    const QVector3D axisRaw = m.mapVector(QVector3D(0, 1, 0));
    reach.localScale = qMax(1.0e-6f, axisRaw.length());
    const QVector3D axis = axisRaw / reach.localScale;
    // Beyond the farthest corner of the scene there is no surface to light
    // and no wall behind which haze could show: the beam ends there.
    reach.worldLength = length;
    if (!sceneCorners.isEmpty()) {
        float farthest = 0.0f;
        for (const QVector3D &c : sceneCorners)
            farthest = qMax(farthest, QVector3D::dotProduct(c - origin, axis));
        if (farthest > 0.0f)
            reach.worldLength = qMin(length, farthest + 1.0f);
    }
    // The screen rectangle of the cone's box, or the whole target when a
    // corner lies behind the eye.
    const float halfAngle = qDegreesToRadians(qMin(light->beamAngle(), 179.0f)) / 2.0f;
    const QVector3D side = m.mapVector(QVector3D(1, 0, 0)).normalized();
    const QVector3D depth = m.mapVector(QVector3D(0, 0, 1)).normalized();
    const float bulb = qMax(light->bulbHalfX, light->bulbHalfZ);
    const float radius = bulb + std::tan(halfAngle) * reach.worldLength;
    const QMatrix4x4 &vp = camera()->viewProjection;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < 8; ++i) {
        const float along = i & 1 ? reach.worldLength : 0.0f;
        const float r = i & 1 ? radius : bulb;
        const QVector3D corner = origin + axis * along + side * (i & 2 ? r : -r) + depth * (i & 4 ? r : -r);
        const QVector4D clip = vp * QVector4D(corner, 1.0f);
        if (clip.w() <= 1.0e-3f) {
            reach.screen = QRect(0, 0, renderWidth, renderHeight);
            return reach;
        }
        const float x = (clip.x() / clip.w() + 1.0f) * 0.5f * float(renderWidth);
        const float y = (clip.y() / clip.w() + 1.0f) * 0.5f * float(renderHeight);
        x0 = qMin(x0, x);
        x1 = qMax(x1, x);
        y0 = qMin(y0, y);
        y1 = qMax(y1, y);
    }
    const QRect all(0, 0, renderWidth, renderHeight);
    reach.screen = QRect(QPoint(int(std::floor(x0)) - 1, int(std::floor(y0)) - 1),
                         QPoint(int(std::ceil(x1)) + 1, int(std::ceil(y1)) + 1))
                       .intersected(all);
    reach.onScreen = !reach.screen.isEmpty();
    return reach;
}

QRect CEngine::projectionScreen(CEngineLight *light, const QRect &bound, QVector<QPointF> *outline) const
{
    if (outline)
        outline->clear();
    if (surfaceBoxes.isEmpty())
        return QRect();
    // The light's frustum (the apex behind the lens, as its matrices put
    // it) a little wider than the picture, which its filter blurs past the
    // edge by up to half a texel.
    const float tanHalf = std::tan(qDegreesToRadians(light->beamAngle()) / 2.0f) * 1.05f;
    const float nearPlane = qMax(0.01f, light->bulbHalfX * 0.5f / qMax(1.0e-6f, tanHalf / 1.05f));
    const float far = 20000.0f + nearPlane;
    const QMatrix4x4 &m = light->matrix();
    const QVector3D apex = m.map(QVector3D(0.0f, -nearPlane, 0.0f));
    QVector3D base[4];
    const float r = tanHalf * far;
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i)
        base[i] = m.map(QVector3D(signs[i][0] * r, far - nearPlane, signs[i][1] * r));
    EngineFace faces[5];
    for (int i = 0; i < 4; ++i) {
        faces[i].points[0] = apex;
        faces[i].points[1] = base[i];
        faces[i].points[2] = base[(i + 1) % 4];
        faces[i].count = 3;
    }
    for (int i = 0; i < 4; ++i)
        faces[4].points[i] = base[i];
    faces[4].count = 4;
    // The frustum's planes, facing out, for the box corners inside it.
    QVector3D centre = apex;
    for (const QVector3D &b : base)
        centre += b;
    centre /= 5.0f;
    QVector4D frustumPlanes[5];
    for (int i = 0; i < 5; ++i) {
        const QVector3D *f = faces[i].points;
        QVector3D n = QVector3D::crossProduct(f[1] - f[0], f[2] - f[0]).normalized();
        float d = -QVector3D::dotProduct(n, f[0]);
        if (QVector3D::dotProduct(n, centre) + d > 0.0f) {
            n = -n;
            d = -d;
        }
        frustumPlanes[i] = QVector4D(n, d);
    }
    QRect screen;
    QVector<QPointF> points;
    bool behind = false;
    for (const auto &box : surfaceBoxes) {
        screen |= engineProjectionInBox(faces, frustumPlanes, box.first, box.second, camera()->viewProjection,
                                        QSize(renderWidth, renderHeight), bound, outline ? &points : nullptr, &behind);
    }
    if (outline && !behind && !screen.isEmpty()) {
        *outline = engineGrownOutline(engineConvexHull(points), 2.0);
    }
    return screen;
}

void CEngine::setScissor(const QRect &rect)
{
    if (rect.isNull()) {
        gl->glDisable(GL_SCISSOR_TEST);
        return;
    }
    gl->glEnable(GL_SCISSOR_TEST);
    gl->glScissor(rect.x(), rect.y(), rect.width(), rect.height());
}

// --- Beam pictures -----------------------------------------------------------

void CEngine::renderBeamTextures()
{
    gl->glViewport(0, 0, pictureSize, pictureSize);
    gl->glDisable(GL_DEPTH_TEST);
    gl->glDisable(GL_BLEND);
    QList<CEngineLight *> lit;
    for (CEngineLight *e : engineBeamLights()) {
        ensureLightTargets(e);
        if (!e->isOff())
            lit.append(e);
    }
    QList<CEngineLight *> prismDirty;
    // The shapes first: the gobo step reads them from the lights' own
    // pictures.
    preparePictureAtlas(lit.size());
    beamTextureRenderer->batched = true;
    for (CEngineLight *e : lit)
        renderBeamShape(e);
    copyPictures();
    QList<CEngineLight *> gobos;
    for (CEngineLight *e : lit) {
        if (beamTextureRenderer->force || e->beamPictureChanged())
            gobos.append(e);
    }
    // Lights drawn from the same shape and wheels share one drawing, copied
    // into each of their pictures.
    QVector<QList<CEngineLight *>> groups;
    QHash<QByteArray, int> groupOfKey;
    for (CEngineLight *e : qAsConst(gobos)) {
        if (!sharedBeamPictures) {
            groups.append({e});
            continue;
        }
        const QByteArray key = beamPictureKey(e);
        const auto it = groupOfKey.constFind(key);
        if (it != groupOfKey.constEnd()) {
            groups[it.value()].append(e);
        } else {
            groupOfKey.insert(key, groups.size());
            groups.append({e});
        }
    }
    const int tiles = pictureAtlasColumns * (beamTextureRenderer->atlas->height() / pictureSize);
    for (int first = 0; first < groups.size(); first += tiles) {
        const QVector<QList<CEngineLight *>> batch = groups.mid(first, tiles);
        // Each picture starts as a plain copy of its shape, made before
        // anything is drawn into the atlas so that no copy waits for a
        // drawing.
        for (int i = 0; i < batch.size(); ++i)
            copyShapeToTile(batch[i].first(), pictureTile(i));
        for (const QList<CEngineLight *> &group : batch) {
            renderGobos(group.first());
            prismDirty.append(group.first());
        }
        for (int i = 0; i < batch.size(); ++i) {
            for (int j = 1; j < batch[i].size(); ++j) {
                beamTextureRenderer->copies.append({batch[i][j]->beamPictureB, pictureTile(i)});
                prismDirty.append(batch[i][j]);
            }
        }
        copyPictures();
    }
    beamTextureRenderer->batched = false;
    for (CEngineLight *e : lit) {
        for (CFXLWheelState *ws : e->beamWheels())
            ws->changed = false;
    }
    CShader *p = library->spotlightFocusTexture;
    for (CEngineLight *e : prismDirty) {
        if (e->prismFacets <= 1)
            continue;
        p->bind();
        beamTextureRenderer->prismScratch->bind();
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        bindFramebufferTexture(p, "g_BeamTexture", 0, e->beamPictureB, GL_CLAMP_TO_EDGE, GL_LINEAR);
        p->setUniformValue("g_Focus", QVector2D(0, 0));
        p->setUniformValue("g_PrismFacet", e->prismFacets);
        p->setUniformValue("g_PrismRotation", float(qDegreesToRadians(double(e->prismRotation))));
        drawScreenQuad(p);
        beamTextureRenderer->prismScratch->release();
        e->beamPictureB->bind();
        gl->glClear(GL_COLOR_BUFFER_BIT);
        bindFramebufferTexture(p, "g_BeamTexture", 0, beamTextureRenderer->prismScratch.get(), GL_CLAMP_TO_EDGE, GL_LINEAR);
        p->setUniformValue("g_PrismFacet", 0);
        drawScreenQuad(p);
        e->beamPictureB->release();
        p->release();
    }
    gl->glViewport(0, 0, renderWidth, renderHeight);
    gl->glBlendFunc(GL_ONE, GL_ONE);
}

void CEngine::renderBeamShape(CEngineLight *light)
{
    const bool changed = light->shapeChanged();
    if (!changed && !beamTextureRenderer->force)
        return;
    CVscaLight *l = light->light();
    if (!l)
        return;
    // Lens type: how much of the iris and the framing shutters shapes it.
    float useIris = 1, useFrames = 1, softness = 0;
    switch (l->secondBeamKind) {
    case 0: softness = 0.01f; break;
    case 1: softness = 0.0625f; break;
    case 2: case 4: case 8: softness = 0.09375f; break;
    case 3: softness = 0.109375f; break;
    case 5: case 6: useIris = 0; softness = 0.078125f; break;
    case 7: useIris = 0; useFrames = 0; break;
    default: break;
    }
    if (l->secondBeamKind == 8)
        useIris = 0;
    CShader *p = library->spotlightTexture;
    if (!beamTextureRenderer->batched)
        preparePictureAtlas(1);
    beginPicture(light->beamPictureA);
    p->bind();
    p->setUniformValue("g_Iris", light->iris);
    p->setUniformValue("g_IntensityType", l->firstBeamKind);
    p->setUniformValue("g_FrameADepths", QVector4D(l->shapeA[0], l->shapeA[1], l->shapeA[2], l->shapeA[3]));
    p->setUniformValue("g_FrameBDepths", QVector4D(l->shapeB[0], l->shapeB[1], l->shapeB[2], l->shapeB[3]));
    p->setUniformValue("g_FramesAngle", l->framingAngle);
    p->setUniformValue("g_BulbSize", engineBulbSize(light));
    p->setUniformValue("g_UseIris", useIris);
    p->setUniformValue("g_UseFrames", useFrames);
    p->setUniformValue("g_FramesResFactor", softness);
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    drawScreenQuad(p);
    p->release();
    if (!beamTextureRenderer->batched)
        copyPictures();
    light->pictureDirty = true;
}

QVector<QPair<unsigned int, QMatrix4x4>> CEngine::goboSteps(CEngineLight *light)
{
    QVector<QPair<unsigned int, QMatrix4x4>> steps;
    for (CFXLWheelState *ws : light->beamWheels()) {
        CFXLChannelPicture *wheel = ws->picture;
        if (!wheel || wheel->wheelSlots.isEmpty() || wheel->strip.isNull())
            continue;
        const QString key = QStringLiteral("wheel:%1:%2").arg(quintptr(wheel), 0, 16).arg(wheel->uuid);
        QOpenGLTexture *strip = textureFromImage(key, wheel->strip);
        if (!strip)
            continue;
        QMatrix4x4 t;
        t.translate(ws->getShownPosition() / 360.0f, 0.0f, 0.0f);
        t.scale(1.0f / float(wheel->wheelSlots.size()), 1.0f, 1.0f);
        t.translate(0.5f, 0.5f, 0.0f);
        t.rotate(ws->getRotationAngle(), 0.0f, 0.0f, 1.0f);
        t.translate(-0.5f, -0.5f, 0.0f);
        steps.append({strip->textureId(), t});
    }
    return steps;
}

QByteArray CEngine::beamPictureKey(CEngineLight *light)
{
    QByteArray key;
    const auto add = [&key](const void *data, int size) { key.append(static_cast<const char *>(data), size); };
    CVscaLight *l = light->light();
    if (!l) {
        // Its shape is whatever was drawn last: its own.
        const quintptr self = quintptr(light);
        add(&self, sizeof self);
        return key;
    }
    // What renderBeamShape draws the shape from.
    const QVector2D bulb = engineBulbSize(light);
    const float values[] = {light->iris,       l->shapeA[0], l->shapeA[1], l->shapeA[2], l->shapeA[3], l->shapeB[0],
                            l->shapeB[1],      l->shapeB[2], l->shapeB[3], l->framingAngle, bulb.x(), bulb.y()};
    const int kinds[] = {l->firstBeamKind, l->secondBeamKind};
    add(values, sizeof values);
    add(kinds, sizeof kinds);
    for (const auto &step : goboSteps(light)) {
        add(&step.first, sizeof step.first);
        add(step.second.constData(), 16 * sizeof(float));
    }
    return key;
}

// Within renderBeamTextures the light's tile of the atlas already holds its
// shape; the wheels multiply it.
void CEngine::renderGobos(CEngineLight *light)
{
    if (!beamTextureRenderer->batched) {
        preparePictureAtlas(1);
        copyShapeToTile(light, pictureTile(beamTextureRenderer->copies.size()));
    }
    const QVector<QPair<unsigned int, QMatrix4x4>> steps = goboSteps(light);
    beginPicture(light->beamPictureB);
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_DST_COLOR, GL_ZERO);
    for (const auto &step : steps)
        drawTexture(step.first, step.second);
    gl->glDisable(GL_BLEND);
    gl->glBlendFunc(GL_ONE, GL_ONE);
    if (!beamTextureRenderer->batched)
        copyPictures();
}

// A plain texel copy of a light's shape into a tile of the atlas.
void CEngine::copyShapeToTile(CEngineLight *light, const QPoint &at)
{
    setScissor(QRect());
    gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, beamTextureRenderer->atlas->handle());
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, light->beamPictureA->handle());
    gl->glBlitFramebuffer(0, 0, pictureSize, pictureSize, at.x(), at.y(), at.x() + pictureSize, at.y() + pictureSize,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// A frame's pictures are drawn side by side into one atlas target and then
// copied into the lights' own pictures: one target for all of them instead
// of one per light, so the rasteriser works through them together (its
// threads share the atlas's tiles) rather than one small target after
// another. The copies are plain texel copies; the pictures are the same.
void CEngine::preparePictureAtlas(int pictures)
{
    const int rows = qBound(1, (pictures + pictureAtlasColumns - 1) / pictureAtlasColumns, pictureAtlasColumns);
    if (beamTextureRenderer->atlas && beamTextureRenderer->atlas->height() >= rows * pictureSize)
        return;
    QOpenGLFramebufferObjectFormat f;
    f.setInternalTextureFormat(GL_RGBA8);
    beamTextureRenderer->atlas = std::make_unique<QOpenGLFramebufferObject>(pictureAtlasColumns * pictureSize, rows * pictureSize, f);
}

void CEngine::beginPicture(QOpenGLFramebufferObject *picture)
{
    const int tiles = pictureAtlasColumns * (beamTextureRenderer->atlas->height() / pictureSize);
    if (beamTextureRenderer->copies.size() >= tiles)
        copyPictures();
    const QPoint at = pictureTile(beamTextureRenderer->copies.size());
    beamTextureRenderer->copies.append({picture, at});
    beamTextureRenderer->atlas->bind();
    gl->glViewport(at.x(), at.y(), pictureSize, pictureSize);
    setScissor(QRect(at, QSize(pictureSize, pictureSize)));
}

QPoint CEngine::pictureTile(int index) const
{
    return QPoint(index % pictureAtlasColumns * pictureSize, index / pictureAtlasColumns * pictureSize);
}

void CEngine::copyPictures()
{
    if (beamTextureRenderer->copies.isEmpty())
        return;
    setScissor(QRect());
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, beamTextureRenderer->atlas->handle());
    gl->glActiveTexture(GL_TEXTURE0);
    for (const auto &copy : qAsConst(beamTextureRenderer->copies)) {
        gl->glBindTexture(GL_TEXTURE_2D, copy.first->texture());
        gl->glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, copy.second.x(), copy.second.y(), pictureSize, pictureSize);
    }
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    beamTextureRenderer->copies.clear();
    gl->glBindFramebuffer(GL_FRAMEBUFFER, view ? view->defaultFramebufferObject() : 0);
    gl->glViewport(0, 0, pictureSize, pictureSize);
}

// --- Shadow maps and spot projections ----------------------------------------

void CEngine::renderShadowMaps()
{
    gl->glViewport(0, 0, shadowSize, shadowSize);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_LESS);
    gl->glDisable(GL_BLEND);
    gl->glFrontFace(GL_CW);
    shadowRenderer->casters.clear();
    shadowRenderer->meshes.clear();
    if (CVscaProject *project = CVscaProject::current()) {
        for (CVscaObject *o : project->drawList) {
            auto *e = dynamic_cast<CEngineObject3D *>(o->getEngineObject());
            if (!e || !e->mesh() || !o->isVisibleWithParents())
                continue;
            int mesh = shadowRenderer->meshes.indexOf(e->mesh());
            if (mesh < 0) {
                mesh = shadowRenderer->meshes.size();
                shadowRenderer->meshes.append(e->mesh());
            }
            shadowRenderer->casters.append({o, e, e->boundingBox(false, true), mesh});
        }
    }
    if (!instancedShadowMaps || !renderShadowMapsInstanced()) {
        for (CEngineLight *e : engineBeamLights()) {
            if (lightTakesPart(e))
                renderShadowMap(e);
        }
    }
    shadowRenderer->casters.clear();
    gl->glViewport(0, 0, renderWidth, renderHeight);
}

// Each light's casters, sorted by mesh, become one instanced draw per mesh:
// a light sees hundreds of bodies of a few models, and one draw each made
// this thread the frame's bottleneck. A map holds the nearest depth of
// whatever covers a texel, whichever draws it first.
bool CEngine::renderShadowMapsInstanced()
{
    CShader *q = library->variant(QStringLiteral("shadow"), {QStringLiteral("INSTANCED")});
    if (!q || !q->isLinked())
        return false;
    // Bounded before any light is looked at: a light whose matrices were
    // brought up to date here would not count as changed again.
    const QList<CEngineLight *> beamLights = engineBeamLights();
    qint64 lights = 0;
    for (CEngineLight *light : beamLights)
        lights += lightTakesPart(light) ? 1 : 0;
    if (lights * qint64(shadowRenderer->casters.size()) * 16 > maxInstanceFloats)
        return false;
    shadowRenderer->draws.clear();
    shadowRenderer->mapDraws.clear();
    shadowRenderer->matrices.clear();
    shadowRenderer->meshCasters.resize(shadowRenderer->meshes.size());
    QVector<QMatrix4x4> worlds;
    worlds.reserve(shadowRenderer->casters.size());
    for (const ShadowCaster &caster : qAsConst(shadowRenderer->casters))
        worlds.append(caster.engineObject->matrix());
    for (CEngineLight *light : beamLights) {
        if (!lightTakesPart(light))
            continue;
        ensureLightTargets(light);
        const bool changed = light->updateShadowMatrices();
        if (!changed && !gBufferDirty)
            continue;
        for (QVector<int> &casters : shadowRenderer->meshCasters)
            casters.clear();
        CVscaFixture *own = light->fixture();
        for (int i = 0; i < shadowRenderer->casters.size(); ++i) {
            const ShadowCaster &caster = shadowRenderer->casters.at(i);
            CVscaObject *o = caster.object;
            if (own && (o->ownerFixture == own || o->ownerFixture == own->getParent() || o == own))
                continue;
            if (light->frustum.classify(caster.box) == CFrustum::Outside)
                continue;
            shadowRenderer->meshCasters[caster.mesh].append(i);
        }
        const int first = shadowRenderer->draws.size();
        for (int mesh = 0; mesh < shadowRenderer->meshes.size(); ++mesh) {
            const QVector<int> &casters = shadowRenderer->meshCasters.at(mesh);
            if (casters.isEmpty())
                continue;
            const int at = shadowRenderer->matrices.size();
            shadowRenderer->draws.append({mesh, casters.size(), qintptr(at) * qintptr(sizeof(float))});
            shadowRenderer->matrices.resize(at + casters.size() * 16);
            float *out = shadowRenderer->matrices.data() + at;
            for (int i : casters) {
                std::copy(worlds.at(i).constData(), worlds.at(i).constData() + 16, out);
                out += 16;
            }
        }
        shadowRenderer->mapDraws.append({light, first, shadowRenderer->draws.size() - first});
    }
    if (!shadowRenderer->matrices.isEmpty()) {
        if (!shadowRenderer->instanceBuffer)
            gl->glGenBuffers(1, &shadowRenderer->instanceBuffer);
        gl->glBindBuffer(GL_ARRAY_BUFFER, shadowRenderer->instanceBuffer);
        gl->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(shadowRenderer->matrices.size()) * GLsizeiptr(sizeof(float)),
                         shadowRenderer->matrices.constData(), GL_STREAM_DRAW);
    }
    auto drawMap = [this](CShader *program, const ShadowMapDraws &map) {
        program->setUniformValue("g_lightViewProjectMat", map.light->lightViewProjection);
        for (int i = map.first; i < map.first + map.count; ++i) {
            const ShadowDraw &draw = shadowRenderer->draws.at(i);
            Mesh *mesh = shadowRenderer->meshes.at(draw.mesh);
            mesh->setProgram(program);
            gl->glBindBuffer(GL_ARRAY_BUFFER, shadowRenderer->instanceBuffer);
            mesh->drawElementsInstanced(draw.count, draw.offset);
        }
    };
    // Each map bound on its own is a pass of the rasteriser of its own,
    // whose threads all meet at its end: with a map per head that alone
    // took most of the frame. Layers of one target share a pass; the copies
    // into the lights' maps are plain texel copies.
    CShader *layered = nullptr;
    if (shadowRenderer->mapDraws.size() > 1 && QOpenGLContext::currentContext()->hasExtension("GL_ARB_shader_viewport_layer_array"))
        layered = library->variant(QStringLiteral("shadow"), {QStringLiteral("INSTANCED"), QStringLiteral("LAYERED")});
    if (layered && layered->isLinked() && ensureShadowLayers(shadowRenderer->mapDraws.size())) {
        for (int first = 0; first < shadowRenderer->mapDraws.size(); first += shadowRenderer->layers) {
            const int count = qMin(shadowRenderer->layers, shadowRenderer->mapDraws.size() - first);
            gl->glBindFramebuffer(GL_FRAMEBUFFER, shadowRenderer->layerFramebuffer);
            gl->glClearColor(0, 0, 0, 1);
            gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            layered->bind();
            for (int i = 0; i < count; ++i) {
                layered->setUniformValue("g_layer", i);
                drawMap(layered, shadowRenderer->mapDraws.at(first + i));
            }
            layered->release();
            gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, shadowRenderer->layerReadFramebuffer);
            gl->glActiveTexture(GL_TEXTURE0);
            for (int i = 0; i < count; ++i) {
                gl->glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, shadowRenderer->layerColour, 0, i);
                gl->glBindTexture(GL_TEXTURE_2D, shadowRenderer->mapDraws.at(first + i).light->shadowMap->texture());
                gl->glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, shadowSize, shadowSize);
            }
            gl->glBindTexture(GL_TEXTURE_2D, 0);
        }
        gl->glBindFramebuffer(GL_FRAMEBUFFER, view ? view->defaultFramebufferObject() : 0);
    } else {
        for (const ShadowMapDraws &map : qAsConst(shadowRenderer->mapDraws)) {
            map.light->shadowMap->bind();
            gl->glClearColor(0, 0, 0, 1);
            gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            q->bind();
            drawMap(q, map);
            q->release();
            map.light->shadowMap->release();
        }
    }
    gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

bool CEngine::ensureShadowLayers(int layers)
{
    const int wanted = qBound(1, layers, shadowLayersMax);
    if (shadowRenderer->layerFramebuffer && shadowRenderer->layers >= wanted)
        return true;
    // Grown in powers of two up to the most at a time.
    int size = 2;
    while (size < wanted)
        size *= 2;
    size = qMin(size, shadowLayersMax);
    destroyShadowLayers();
    gl->glGenTextures(1, &shadowRenderer->layerColour);
    gl->glBindTexture(GL_TEXTURE_2D_ARRAY, shadowRenderer->layerColour);
    gl->glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_R32F, shadowSize, shadowSize, size, 0, GL_RED, GL_FLOAT, nullptr);
    gl->glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl->glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl->glGenTextures(1, &shadowRenderer->layerDepth);
    gl->glBindTexture(GL_TEXTURE_2D_ARRAY, shadowRenderer->layerDepth);
    gl->glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, size, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    gl->glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl->glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl->glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    gl->glGenFramebuffers(1, &shadowRenderer->layerFramebuffer);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, shadowRenderer->layerFramebuffer);
    gl->glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, shadowRenderer->layerColour, 0);
    gl->glFramebufferTexture(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, shadowRenderer->layerDepth, 0);
    const bool complete = gl->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl->glGenFramebuffers(1, &shadowRenderer->layerReadFramebuffer);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, view ? view->defaultFramebufferObject() : 0);
    shadowRenderer->layers = size;
    if (!complete)
        destroyShadowLayers();
    return complete;
}

void CEngine::destroyShadowLayers()
{
    if (gl && QOpenGLContext::currentContext()) {
        if (shadowRenderer->layerFramebuffer)
            gl->glDeleteFramebuffers(1, &shadowRenderer->layerFramebuffer);
        if (shadowRenderer->layerReadFramebuffer)
            gl->glDeleteFramebuffers(1, &shadowRenderer->layerReadFramebuffer);
        if (shadowRenderer->layerColour)
            gl->glDeleteTextures(1, &shadowRenderer->layerColour);
        if (shadowRenderer->layerDepth)
            gl->glDeleteTextures(1, &shadowRenderer->layerDepth);
    }
    shadowRenderer->layerFramebuffer = shadowRenderer->layerReadFramebuffer = shadowRenderer->layerColour = shadowRenderer->layerDepth = 0;
    shadowRenderer->layers = 0;
}

void CEngine::renderShadowMap(CEngineLight *light)
{
    ensureLightTargets(light);
    const bool changed = light->updateShadowMatrices();
    if (!changed && !gBufferDirty)
        return;
    light->shadowMap->bind();
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    CShader *p = library->shadow;
    p->bind();
    p->setUniformValue("g_lightViewProjectMat", light->lightViewProjection);
    const int worldMat = p->uniformLocation("g_worldMat");
    CVscaFixture *own = light->fixture();
    for (const ShadowCaster &caster : qAsConst(shadowRenderer->casters)) {
        CVscaObject *o = caster.object;
        if (own && (o->ownerFixture == own || o->ownerFixture == own->getParent() || o == own))
            continue;
        CEngineObject3D *e = caster.engineObject;
        if (light->frustum.classify(caster.box) == CFrustum::Outside)
            continue;
        e->mesh()->setProgram(p);
        p->setUniformValue(worldMat, e->matrix());
        e->mesh()->drawElements();
    }
    p->release();
    light->shadowMap->release();
}

void CEngine::renderSpotProjections()
{
    gl->glDisable(GL_DEPTH_TEST);
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_ONE, GL_ONE);
    // Built for this frame's shadow switch (see spotlightProjection.frag).
    spotProjector->program = library->variant(
        QStringLiteral("spotlightProjection"),
        {shadowsEnabled ? QStringLiteral("BEAM_SHADOWS") : QStringLiteral("BEAM_NO_SHADOWS")});
    CShader *p = spotProjector->program ? spotProjector->program : library->spotlightProjection;
    CCamera *cam = camera();
    // Each light's picture is drawn over the pixels in which it can fall on
    // a surface: the convex outline of its frustum cut by the boxes around
    // the surfaces, flat on the screen, or the pyramid of its frustum when
    // that cut reaches behind the eye. Every pixel outside costs a whole run
    // of the program for nothing, whatever it discards. The outlines of all
    // the lights go up in one buffer before the first is drawn.
    std::vector<SpotProjection> draws;
    QVector<float> corners;
    QVector<QPointF> outline;
    for (CEngineLight *e : engineBeamLights()) {
        if (!lightTakesPart(e))
            continue;
        ensureLightTargets(e);
        e->updateShadowMatrices();
        const BeamReach reach = beamReach(e, 20000.0f);
        if (!reach.onScreen)
            continue;
        // Only where a surface can catch the picture.
        const QRect screen = projectionScreen(e, reach.screen, &outline);
        if (screen.isEmpty())
            continue;
        SpotProjection d;
        d.light = e;
        d.reach = reach;
        d.screen = screen;
        if (outline.size() >= 3) {
            d.first = corners.size() / 2;
            d.count = outline.size();
            for (const QPointF &c : qAsConst(outline)) {
                corners.append(float(c.x() / double(renderWidth) * 2.0 - 1.0));
                corners.append(float(c.y() / double(renderHeight) * 2.0 - 1.0));
            }
        }
        draws.push_back(d);
    }
    if (!corners.isEmpty()) {
        if (!spotProjector->outlineArray) {
            gl->glGenVertexArrays(1, &spotProjector->outlineArray);
            gl->glGenBuffers(1, &spotProjector->outlineBuffer);
        }
        gl->glBindVertexArray(spotProjector->outlineArray);
        gl->glBindBuffer(GL_ARRAY_BUFFER, spotProjector->outlineBuffer);
        // New storage each frame: the rasteriser may still read the last.
        const GLsizeiptr bytes = GLsizeiptr(corners.size()) * GLsizeiptr(sizeof(float));
        gl->glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
        gl->glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, corners.constData());
        const int position = p->attributeLocation("vertexPosition");
        if (position >= 0) {
            gl->glEnableVertexAttribArray(GLuint(position));
            gl->glVertexAttribPointer(GLuint(position), 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        }
        gl->glBindVertexArray(0);
        gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    p->bind();
    p->setUniformValue("g_invertViewProjMat", cam->viewProjection.inverted());
    p->setUniformValue("g_invertViewMat", cam->view.inverted());
    const QVector<GLuint> textures = gBuffer->textures();
    bindTextureUniform(p, "g_depthTexture", 0, textures.value(0), GL_CLAMP_TO_EDGE, GL_NEAREST);
    bindTextureUniform(p, "g_normalTexture", 1, textures.value(1), GL_CLAMP_TO_EDGE, GL_NEAREST);
    bindTextureUniform(p, "g_albedoTexture", 2, textures.value(2), GL_CLAMP_TO_EDGE, GL_NEAREST);
    p->setUniformValue("g_shadowEnable", shadowsEnabled);
    p->setUniformValue("g_lightTexture", 4);
    p->setUniformValue("g_shadowTexture", 5);
    spotProjector->pyramid->setProgram(p);
    for (const SpotProjection &d : draws)
        renderSpotProjection(d);
    p->release();
    spotProjector->program = nullptr;
    gl->glEnable(GL_CULL_FACE);
}

void CEngine::renderSpotProjection(const SpotProjection &draw)
{
    CEngineLight *light = draw.light;
    CShader *p = spotProjector->program ? spotProjector->program : library->spotlightProjection;
    CCamera *cam = camera();
    const float halfAngle = qDegreesToRadians(light->beamAngle()) / 2.0f;
    const float tanHalf = std::tan(halfAngle);
    const float n = light->bulbHalfX * 0.5f / tanHalf;
    p->setUniformValue("g_lightProjectionMat", light->lightViewProjection);
    p->setUniformValue("g_lightViewProjectMat", light->lightViewProjection);
    p->setUniformValue("g_lightTextureMat", light->shadowTextureMatrix);
    p->setUniformValue("g_nearClip", n);
    p->setUniformValue("g_lightPos", light->position());
    p->setUniformValue("g_lightColor", light->lightColor(false, false));
    auto bind = [this](int unit, GLuint texture, GLint wrap) {
        gl->glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        gl->glBindTexture(GL_TEXTURE_2D, texture);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    };
    bind(4, light->beamPictureB ? light->beamPictureB->texture() : 0u, GL_CLAMP_TO_BORDER);
    bind(5, light->shadowMap ? light->shadowMap->texture() : 0u, GL_CLAMP_TO_EDGE);
    setScissor(draw.screen);
    if (draw.count >= 3) {
        // The outline is already in clip space.
        p->setUniformValue("g_modelViewProjectionMat", QMatrix4x4());
        gl->glDisable(GL_CULL_FACE);
        gl->glBindVertexArray(spotProjector->outlineArray);
        gl->glDrawArrays(GL_TRIANGLE_FAN, draw.first, draw.count);
        gl->glBindVertexArray(0);
        setScissor(QRect());
        return;
    }
    // The pyramid reaches as far as the scene does (at most 20000).
    const float length = qMin(20000.0f, draw.reach.worldLength / draw.reach.localScale + n);
    const float s = tanHalf * length;
    QMatrix4x4 m = light->matrix();
    m.translate(0.0f, -n, 0.0f);
    m.scale(s, length, s);
    p->setUniformValue("g_modelViewProjectionMat", cam->viewProjection * m);
    gl->glEnable(GL_CULL_FACE);
    if (light->frustum.classify(cam->eyeBox) != CFrustum::Outside) {
        gl->glDisable(GL_DEPTH_TEST);
        gl->glFrontFace(GL_CCW);
    } else {
        gl->glFrontFace(GL_CW);
    }
    spotProjector->pyramid->drawElements();
    setScissor(QRect());
}

// --- Beam volumes ------------------------------------------------------------

float CEngine::hazeOf(CEngineLight *light) const
{
    const QVector3D a = light->matrix().mapVector(QVector3D(0, -1, 0)).normalized();
    const QVector3D c = camera()->view.inverted().mapVector(QVector3D(0, 0, 1)).normalized();
    const float d = qBound(-1.0f, QVector3D::dotProduct(a, c), 1.0f);
    return (d + 2.0f) * 6.0f * CEngineSettings::instance().beams;
}

void CEngine::bindBeamUniforms(CShader *p, CEngineLight *light, bool exitFacesOnly, const QVector<QVector4D> *known)
{
    p->setUniformValue("g_lightProjectionMat", light->shadowTextureMatrix);
    p->setUniformValue("g_lightViewProjectMat", light->lightViewProjection);
    p->setUniformValue("g_lightPos", light->position());
    p->setUniformValue("g_haze", hazeOf(light));
    p->setUniformValue("g_lightColor", light->lightColor(false, true));
    bindFramebufferTexture(p, "g_projectedTexture", 1, light->beamPictureB, GL_CLAMP_TO_EDGE, GL_LINEAR);
    bindFramebufferTexture(p, "g_shadowTexture", 4, light->shadowMap, GL_CLAMP_TO_EDGE, GL_LINEAR);
    const QVector4D from = beamRayFrom();
    p->setUniformValue("g_rayFromLightTex", light->shadowTextureMatrix * from);
    p->setUniformValue("g_rayFromLightClip", light->lightViewProjection * from);
    const QVector<QVector4D> planes = known ? *known : engineBeamPlanes(light, beamRenderer->length);
    if (exitFacesOnly) {
        const QVector<QVector4D> faces = beamExitFaces(planes, from);
        p->setUniformValueArray("g_exitFaces", faces.constData(), faces.size());
        return;
    }
    p->setUniformValueArray("g_volumePlanes", planes.constData(), planes.size());
    p->setUniformValue("g_volumePlaneCount", int(planes.size()));
}

QVector<QVector4D> CEngine::beamEntryFaces(const QVector<QVector4D> &planes, const QVector4D &rayFrom)
{
    // The faces with the eye on their outer side (e = (n, d).rayFrom > 0).
    // Face i meets the ray x + t dir where h + t (h w - e) = 0, h being its
    // value at x: k = h / e puts it at t = k / (1 - k) from the eye, t = k
    // for a parallel view, both growing with k; going back from a point
    // inside, the ray leaves by the face with the largest.
    QVector<QVector4D> faces;
    for (const QVector4D &plane : planes) {
        const float e = QVector4D::dotProduct(plane, rayFrom);
        if (e <= 0.0f || faces.size() == beamExitFaceCount)
            continue;
        faces.append(plane / e);
    }
    while (faces.size() < beamExitFaceCount)
        faces.append(QVector4D(0.0f, 0.0f, 0.0f, -1.0e30f));
    return faces;
}

QVector<QVector4D> CEngine::beamExitFaces(const QVector<QVector4D> &planes, const QVector4D &rayFrom)
{
    // A ray from the eye into the volume enters through every face whose
    // outer side the eye is on (e = (n, d).rayFrom > 0), so it can only
    // leave by the others. Face i meets the ray x + t dir where
    // h + t (h w - e) = 0, h being its value at x: scaled by 1 / |e| (plus
    // w), the first face met is the one with the largest value.
    const bool fromEye = rayFrom.w() != 0.0f;
    QVector<QVector4D> faces;
    for (const QVector4D &plane : planes) {
        const float e = QVector4D::dotProduct(plane, rayFrom);
        if (e >= 0.0f || faces.size() == beamExitFaceCount)
            continue;
        faces.append(plane / -e + QVector4D(0.0f, 0.0f, 0.0f, fromEye ? 1.0f : 0.0f));
    }
    while (faces.size() < beamExitFaceCount)
        faces.append(QVector4D(0.0f, 0.0f, 0.0f, -1.0e30f));
    return faces;
}

// Where the view rays start: the eye as a point, or for a parallel view the
// direction back towards the viewer (w 0).
QVector4D CEngine::beamRayFrom() const
{
    CCamera *cam = camera();
    const QMatrix4x4 toWorld = cam->view.inverted();
    const bool parallel = qAbs(cam->projection(3, 3)) > 0.5f;
    if (parallel)
        return QVector4D(toWorld.mapVector(QVector3D(0.0f, 0.0f, 1.0f)).normalized(), 0.0f);
    return QVector4D(toWorld.map(QVector3D(0.0f, 0.0f, 0.0f)), 1.0f);
}

// What every beam of a frame shares: the camera, the scene's depth, the haze.
void CEngine::bindBeamFrameUniforms(CShader *p)
{
    CCamera *cam = camera();
    CEngineSettings &settings = CEngineSettings::instance();
    p->setUniformValue("g_camViewProjectionMat", cam->viewProjection);
    p->setUniformValue("g_invCamViewProjectionMat", cam->viewProjection.inverted());
    const QVector4D from = beamRayFrom();
    p->setUniformValue("g_rayFrom", from);
    p->setUniformValue("g_rayFromCamClip", cam->viewProjection * from);
    p->setUniformValue("g_beamQuality", beamSamples(settings.quality));
    bindTextureUniform(p, "g_depthTexture", 2, gBuffer->textures().value(0), GL_CLAMP_TO_EDGE, GL_NEAREST);
    p->setUniformValue("g_fogEnable", settings.fogEnabled || fogEnabled);
    p->setUniformValue("g_fogMove", fogAnimation);
    p->setUniformValue("g_fogStructure", settings.fog);
    p->setUniformValue("g_fogScale", fogScale);
    bindTextureBufferUniform(p, "g_fogTexture", 3, sky ? sky->textureId() : 0u);
    p->setUniformValue("g_fogSide", sky ? sky->side() : 0);
    p->setUniformValue("g_shadowEnable", shadowsEnabled);
}

// A beam program built for this frame's shadow and fog switches.
CShader *CEngine::beamProgram(const QString &name, const QStringList &extra) const
{
    CEngineSettings &settings = CEngineSettings::instance();
    const QStringList defines = QStringList{shadowsEnabled ? QStringLiteral("BEAM_SHADOWS")
                                                           : QStringLiteral("BEAM_NO_SHADOWS"),
                                            settings.fogEnabled || fogEnabled ? QStringLiteral("BEAM_FOG")
                                                                              : QStringLiteral("BEAM_NO_FOG")}
                                + extra;
    return library->variant(name, defines);
}

// All beams go into one target without a pass of their own: the shader
// finds where each view ray leaves the volume from the volume's planes, so
// no light waits for another's drawing to finish.
void CEngine::renderBeamVolumes()
{
    const QRect all(0, 0, renderWidth, renderHeight);
    gl->glClearColor(0, 0, 0, 0);
    beamRenderer->front->bind();
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The beam targets may be smaller than the render size.
    const QSize beamSize = beamRenderer->front->size();
    const QRect beamAll(QPoint(0, 0), beamSize);
    const float sx = float(beamSize.width()) / float(qMax(1, renderWidth));
    const float sy = float(beamSize.height()) / float(qMax(1, renderHeight));
    CCamera *cam = camera();
    struct BeamDraw
    {
        CEngineLight *light;
        float length;
        QRect screen;
        // The outline's vertices in beamHullBuffer (count 0: none, the
        // front faces are drawn).
        int hullFirst;
        int hullCount;
        // Whether the outline needs the wide program (more exit faces).
        bool wideHull;
        QVector<QVector4D> planes;
    };
    QVector<BeamDraw> outside, inside;
    // Without haze, or in a colour with nothing left of it (a filter or
    // lamp colour can take it all), a beam adds nothing.
    const bool haze = CEngineSettings::instance().beams > 0.0f;
    for (CEngineLight *e : engineBeamLights()) {
        if (!haze || !lightTakesPart(e) || !e->light() || e->light()->power == 0.0f)
            continue;
        const QVector4D colour = e->lightColor(false, true);
        if (colour.x() <= 0.0f && colour.y() <= 0.0f && colour.z() <= 0.0f)
            continue;
        e->updateShadowMatrices();
        const bool eyeInside = e->frustum.classify(cam->eyeBox) != CFrustum::Outside;
        const BeamReach reach = beamReach(e, 100000.0f);
        if (!eyeInside && !reach.onScreen)
            continue;
        const float length = qMin(100000.0f, reach.worldLength / reach.localScale);
        const QRect screen(QPoint(int(std::floor(float(reach.screen.left()) * sx)) - 1,
                                  int(std::floor(float(reach.screen.top()) * sy)) - 1),
                           QPoint(int(std::ceil(float(reach.screen.right() + 1) * sx)) + 1,
                                  int(std::ceil(float(reach.screen.bottom() + 1) * sy)) + 1));
        (eyeInside ? inside : outside).append({e, length, screen.intersected(beamAll), 0, 0, false, {}});
    }
    // The outlines of the beams seen from outside, in one buffer.
    QVector<float> hullVertices;
    bool anyFaces = false;
    const QVector4D rayFrom = beamRayFrom();
    for (BeamDraw &d : outside) {
        d.hullFirst = hullVertices.size() / 4;
        // The outline's program has room for twelve faces of each kind,
        // its wide variant for sixteen exit faces (the faces of beams seen
        // nearly end on, with more, are drawn as before).
        int exits = 0;
        QVector<QVector4D> fronts;
        d.planes = engineBeamPlanes(d.light, d.length);
        for (const QVector4D &plane : qAsConst(d.planes)) {
            const float e = QVector4D::dotProduct(plane, rayFrom);
            exits += e < 0.0f ? 1 : 0;
            if (e > 0.0f)
                fronts.append(plane);
        }
        d.wideHull = exits > beamHullExitFaceCount;
        if (exits <= beamHullWideExitFaceCount && fronts.size() <= beamHullEntryFaceCount)
            d.hullCount = engineBeamHull(d.light, d.length, cam->viewProjection, fronts, hullVertices);
        anyFaces = anyFaces || d.hullCount == 0;
    }
    // The depth copy waits for the rasteriser to finish the lit scene: the
    // beams' outlines above are worked out first, while it still draws
    // (the clear above handed the scene over to it).
    QOpenGLFramebufferObject::blitFramebuffer(beamRenderer->front.get(), beamAll, lighting.get(), all, GL_DEPTH_BUFFER_BIT,
                                              GL_NEAREST);
    gl->glViewport(0, 0, beamSize.width(), beamSize.height());
    if (!hullVertices.isEmpty()) {
        if (!beamRenderer->hullArray) {
            gl->glGenVertexArrays(1, &beamRenderer->hullArray);
            gl->glGenBuffers(1, &beamRenderer->hullBuffer);
        }
        gl->glBindBuffer(GL_ARRAY_BUFFER, beamRenderer->hullBuffer);
        gl->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(hullVertices.size() * int(sizeof(float))),
                         hullVertices.constData(), GL_STREAM_DRAW);
        gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
        // The depth the front faces would be tested against.
        gl->glActiveTexture(GL_TEXTURE5);
        if (!beamRenderer->depthTexture)
            gl->glGenTextures(1, &beamRenderer->depthTexture);
        gl->glBindTexture(GL_TEXTURE_2D, beamRenderer->depthTexture);
        if (beamRenderer->depthSize != beamSize) {
            gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, beamSize.width(), beamSize.height(), 0,
                             GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
            gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
            beamRenderer->depthSize = beamSize;
        }
        beamRenderer->front->bind();
        gl->glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, beamSize.width(), beamSize.height());
        gl->glBindTexture(GL_TEXTURE_2D, 0);
        gl->glActiveTexture(GL_TEXTURE0);
    }
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_ONE, GL_ONE);
    gl->glDepthMask(GL_FALSE);
    gl->glFrontFace(GL_CCW);
    gl->glEnable(GL_CULL_FACE);
    if (!hullVertices.isEmpty()) {
        // The outlines: their triangles may face either way.
        gl->glDisable(GL_CULL_FACE);
        gl->glEnable(GL_DEPTH_TEST);
        gl->glDepthFunc(GL_LEQUAL);
        beamRenderer->front->bind();
        gl->glBindVertexArray(beamRenderer->hullArray);
        // The narrow program for most outlines, the wide one (four more
        // exit faces to interpolate) only for those that need it.
        for (const bool wide : {false, true}) {
            const bool any = std::any_of(outside.cbegin(), outside.cend(), [wide](const BeamDraw &d) {
                return d.hullCount != 0 && d.wideHull == wide;
            });
            if (!any)
                continue;
            QStringList defines{QStringLiteral("BEAM_HULL")};
            if (wide)
                defines.append(QStringLiteral("BEAM_HULL_WIDE"));
            beamRenderer->frontProgram = beamProgram(QStringLiteral("spotlightBeamFront"), defines);
            CShader *p = beamRenderer->frontProgram;
            p->bind();
            bindBeamFrameUniforms(p);
            bindTextureUniform(p, "g_frontDepthTexture", 5, beamRenderer->depthTexture, GL_CLAMP_TO_EDGE, GL_NEAREST);
            gl->glBindBuffer(GL_ARRAY_BUFFER, beamRenderer->hullBuffer);
            const int position = p->attributeLocation("vertexPosition");
            const int depth = p->attributeLocation("vertexDepth");
            if (position >= 0) {
                gl->glEnableVertexAttribArray(GLuint(position));
                gl->glVertexAttribPointer(GLuint(position), 3, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
            }
            if (depth >= 0) {
                gl->glEnableVertexAttribArray(GLuint(depth));
                gl->glVertexAttribPointer(GLuint(depth), 1, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                                          reinterpret_cast<const void *>(3 * sizeof(float)));
            }
            gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
            for (const BeamDraw &d : outside) {
                if (d.hullCount == 0 || d.wideHull != wide)
                    continue;
                beamRenderer->length = d.length;
                setScissor(d.screen);
                renderBeamHull(d.light, d.hullFirst, d.hullCount, d.planes);
            }
            p->release();
        }
        gl->glBindVertexArray(0);
        setScissor(QRect());
        beamRenderer->front->release();
        gl->glEnable(GL_CULL_FACE);
    }
    if (anyFaces) {
        gl->glEnable(GL_DEPTH_TEST);
        gl->glDepthFunc(GL_LEQUAL);
        beamRenderer->front->bind();
        beamRenderer->frontProgram = beamProgram(QStringLiteral("spotlightBeamFront"));
        CShader *p = beamRenderer->frontProgram;
        p->bind();
        bindBeamFrameUniforms(p);
        for (const BeamDraw &d : outside) {
            if (d.hullCount != 0)
                continue;
            beamRenderer->length = d.length;
            // Only the cone's part of the screen is drawn.
            setScissor(d.screen);
            renderBeamFront(d.light);
        }
        setScissor(QRect());
        p->release();
        beamRenderer->front->release();
    }
    // The inside target is cleared, drawn and composed only in frames with
    // a beam around the eye.
    beamRenderer->insideDrawn = !inside.isEmpty();
    if (!inside.isEmpty()) {
        gl->glDisable(GL_DEPTH_TEST);
        beamRenderer->inside->bind();
        gl->glClearColor(0, 0, 0, 0);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        beamRenderer->insideProgram = beamProgram(QStringLiteral("spotlightBeamFrontCamInside"));
        CShader *p = beamRenderer->insideProgram;
        p->bind();
        bindBeamFrameUniforms(p);
        p->setUniformValue("g_camViewMat", cam->view.inverted());
        for (const BeamDraw &d : inside) {
            beamRenderer->length = d.length;
            renderBeamFrontCamInside(d.light);
        }
        p->release();
        beamRenderer->inside->release();
    }
    beamRenderer->frontProgram = beamRenderer->insideProgram = nullptr;
    gl->glViewport(0, 0, renderWidth, renderHeight);
    gl->glDepthMask(GL_TRUE);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDisable(GL_BLEND);
    gl->glClearColor(0, 0, 0, 1);
}

// One light seen from outside its volume; the front target, the program and
// the frame's uniforms are bound by renderBeamVolumes.
void CEngine::renderBeamFront(CEngineLight *light)
{
    CShader *p = beamRenderer->frontProgram ? beamRenderer->frontProgram : library->spotlightBeamFront;
    bindBeamUniforms(p, light, true);
    p->setUniformValue("g_lightWorldMat", light->matrix());
    p->setUniformValue("g_modelViewProjectionMat", camera()->viewProjection * light->matrix());
    p->setUniformValue("g_beamLength", beamRenderer->length);
    p->setUniformValue("g_beamAngle", float(qDegreesToRadians(double(light->beamAngle()))));
    p->setUniformValue("g_bulbSize", engineBulbSize(light));
    Mesh *volume = engineBeamRectangular(light) ? beamRenderer->box.get() : beamRenderer->cone.get();
    volume->setProgram(p);
    volume->drawElements();
}

// One light seen from outside its volume by its outline (see
// spotlightBeamFront.vert): count vertices of beamHullBuffer from first,
// the vertex array bound by renderBeamVolumes; planes: its volume's, as
// renderBeamVolumes found them.
void CEngine::renderBeamHull(CEngineLight *light, int first, int count, const QVector<QVector4D> &planes)
{
    CShader *p = beamRenderer->frontProgram;
    bindBeamUniforms(p, light, true, &planes);
    const QVector<QVector4D> entries = beamEntryFaces(planes, beamRayFrom());
    p->setUniformValueArray("g_entryFaces", entries.constData(), entries.size());
    p->setUniformValue("g_lightWorldMat", light->matrix());
    p->setUniformValue("g_modelViewProjectionMat", camera()->viewProjection * light->matrix());
    p->setUniformValue("g_beamLength", beamRenderer->length);
    p->setUniformValue("g_beamAngle", float(qDegreesToRadians(double(light->beamAngle()))));
    p->setUniformValue("g_bulbSize", engineBulbSize(light));
    gl->glDrawArrays(GL_TRIANGLES, first, count);
}

// One light whose volume holds the camera: a full-screen march, bound as
// for renderBeamFront.
void CEngine::renderBeamFrontCamInside(CEngineLight *light)
{
    CShader *p = beamRenderer->insideProgram ? beamRenderer->insideProgram : library->spotlightBeamFrontCamInside;
    bindBeamUniforms(p, light, false);
    drawScreenQuad(p);
}
