/*
 * Builds a fixed list of outlines in a 100-unit box, hands them out by index and renders them as
 * pictures. path() and pictures() both read the one list kept by paths(), so a picture and its
 * shape have the same index. The order of the appends in build() is therefore the numbering, and
 * an entry put in the middle renumbers those after it.
 */
#include "CEffectShapeSet.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace {

// Regular polygon (inner == 1) or star around the centre of the 100-unit box.
QPainterPath CEffectShapeSetStar(int points, double inner, double turn = -90.0)
{
    QPainterPath path;
    // A star alternates outer and inner corners: 5 points with inner 0.45 make 10 corners, 36
    // degrees apart, at radius 50 and 22.5 in turn.
    const int corners = inner >= 1.0 ? points : 2 * points;
    for (int i = 0; i < corners; ++i) {
        const double r = (inner >= 1.0 || i % 2 == 0) ? 50.0 : 50.0 * inner;
        // The default turn of -90 puts the first corner at (50, 0), the top when y grows
        // downwards.
        const double a = (turn + 360.0 * i / corners) * M_PI / 180.0;
        const QPointF p(50.0 + r * std::cos(a), 50.0 + r * std::sin(a));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

QPainterPath CEffectShapeSetPolygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF &p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
    path.closeSubpath();
    return path;
}

} // namespace

QList<QPainterPath> CEffectShapeSet::build()
{
    // The resulting indexes are 0 for the circle, 1 to 8 for the polygons, 9 to 17 for the wide
    // stars, 18 to 23 for the thin ones, 24 for the heart, 25 to 27 for the straight-edged
    // outlines, 28 for the ring and 29 for the moon.
    QList<QPainterPath> paths;
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, 100, 100));
    paths << circle;
    for (int n = 3; n <= 10; ++n)
        paths << CEffectShapeSetStar(n, 1.0);
    for (int n = 4; n <= 12; ++n)
        paths << CEffectShapeSetStar(n, 0.45);
    for (int n = 3; n <= 8; ++n)
        paths << CEffectShapeSetStar(n, 0.2);

    QPainterPath heart;
    heart.moveTo(50, 95);
    heart.cubicTo(0, 60, 0, 10, 25, 10);
    heart.cubicTo(40, 10, 50, 25, 50, 30);
    heart.cubicTo(50, 25, 60, 10, 75, 10);
    heart.cubicTo(100, 10, 100, 60, 50, 95);
    heart.closeSubpath();
    paths << heart;

    paths << CEffectShapeSetPolygon({{35, 0}, {65, 0}, {65, 35}, {100, 35}, {100, 65}, {65, 65},
                                     {65, 100}, {35, 100}, {35, 65}, {0, 65}, {0, 35}, {35, 35}});
    paths << CEffectShapeSetPolygon({{0, 35}, {55, 35}, {55, 5}, {100, 50}, {55, 95}, {55, 65}, {0, 65}});
    paths << CEffectShapeSetPolygon({{60, 0}, {15, 55}, {45, 55}, {35, 100}, {85, 40}, {55, 40}, {70, 0}});

    QPainterPath ring;
    ring.addEllipse(QRectF(0, 0, 100, 100));
    // Under the path's default odd-even fill rule, the inner ellipse becomes a hole.
    ring.addEllipse(QRectF(25, 25, 50, 50));
    paths << ring;

    QPainterPath moon;
    moon.addEllipse(QRectF(0, 0, 100, 100));
    QPainterPath bite;
    bite.addEllipse(QRectF(30, -10, 90, 90));
    // The bite is centred on (75, 35) with radius 45, so the crescent left over is thickest at the
    // lower left.
    paths << moon.subtracted(bite);
    return paths;
}

const QList<QPainterPath> &CEffectShapeSet::paths()
{
    // A local static is initialised once, on the first call; other threads arriving meanwhile wait
    // for it.
    static const QList<QPainterPath> shapes = build();
    return shapes;
}

QPainterPath CEffectShapeSet::path(int index)
{
    const QList<QPainterPath> &shapes = paths();
    if (shapes.isEmpty())
        return QPainterPath();
    // Out-of-range indexes are clamped: -1 gives the circle and 500 the last shape.
    return shapes.at(std::max(0, std::min(index, shapes.size() - 1)));
}

QList<QPixmap> CEffectShapeSet::pictures(bool filled)
{
    QList<QPixmap> pictures;
    // Pixmaps need a GUI application and are made here only on its thread. The cast comes first,
    // so without an application instance the thread comparison is not reached.
    const bool gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr
                     && QThread::currentThread() == QCoreApplication::instance()->thread();
    for (const QPainterPath &shape : paths()) {
        if (!gui) {
            // A null pixmap holds the place, so the list keeps one entry per shape.
            pictures << QPixmap();
            continue;
        }
        QPixmap picture(ShapeSide, ShapeSide);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setBrush(QBrush(Qt::black, Qt::SolidPattern));
        if (filled) {
            painter.fillPath(shape, painter.brush());
        } else {
            painter.drawPath(shape);
        }
        pictures << picture;
    }
    return pictures;
}
