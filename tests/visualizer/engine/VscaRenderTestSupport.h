#pragma once

// Set-up shared by the render-engine tests and the render benchmark: a room
// with moving heads (pan, tilt, dimmer, RGB and a gobo wheel of three slots:
// open, a pattern of holes, the same turning), and the camera of a 3D view.

#include "../scene/VscaSceneTestSupport.h"

#include "CCamera.h"
#include "CEngine.h"
#include "CEngineSettings.h"
#include "CFXLChannel.h"
#include "CFXLChannelPicture.h"
#include "CFXLPreset.h"
#include "CFXLWheelState.h"
#include "CPickingBuffer.h"
#include "CViewController.h"
#include "OpenGLWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include <cmath>

#include <memory>

namespace VscaRenderTest {

// DMX channels of a head, from its address.
enum HeadChannel { Pan = 0, PanFine, Tilt, Dimmer, Red, Green, Blue, Gobo, ChannelCount };

inline CFXLPreset *colourPreset(int type, const QColor &full)
{
    CFXLPreset *p = CFXLPreset::createColorPreset(QStringLiteral("c"), full, Qt::black);
    p->type = type;
    return p;
}

inline CFXLFixture *headProfile()
{
    using namespace VscaTest;
    CFXLChannel *pan = channel(1, {CFXLPreset::createPanPreset()});
    CFXLChannel *panFine = channel(2);
    CFXLChannel *tilt = channel(3, {CFXLPreset::createTiltPreset()});
    DataTest::pair(pan, 0, panFine, 1);
    CFXLPreset *turning = ranged(7, 192, 255, 10, 100);
    turning->selfRotary = true;
    turning->rotary = true;
    CFXLChannel *gobo = channel(8, {ranged(7, 0, 127, 0, 0), ranged(7, 128, 191, 0, 0), turning});
    CFXLFixture *p = profile(QStringLiteral("RenderHead.fxl2"),
                             {pan, panFine, tilt, channel(7, {ranged(4, 0, 255, 0, 255)}),
                              channel(25, {colourPreset(65, Qt::red)}), channel(26, {colourPreset(66, Qt::green)}),
                              channel(27, {colourPreset(67, Qt::blue)}), gobo},
                             {QPointF(0, 0)}, 0);
    p->beamOpening = 16;
    p->lampTemperature = 6600;
    p->panAmplitude = 540;
    p->panTime = 0;
    p->tiltAmplitude = 270;
    p->tiltTime = 0;
    p->setMode(0);
    return p;
}

// Three slots: open, then a round gobo of seven holes (still, then turning).
inline QImage goboStrip(int side)
{
    QImage strip(3 * side, side, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::black);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(0, 0, side, side), Qt::white);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    for (int slot = 1; slot < 3; ++slot) {
        const QPointF centre(side * (slot + 0.5), side * 0.5);
        painter.drawEllipse(centre, side * 0.12, side * 0.12);
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3.0;
            painter.drawEllipse(centre + QPointF(std::cos(a), std::sin(a)) * side * 0.3, side * 0.1, side * 0.1);
        }
    }
    return strip;
}

class Stage
{
public:
    // A room (20 x 7 x 20 m unless told) and `heads` moving heads at
    // height 400, in one row or in rows of `columns`, patched from address 1
    // in steps of ChannelCount (universe after universe).
    explicit Stage(int heads, float spacing = 200.0f, int columns = 0,
                   const QVector3D &room = QVector3D(2000.0f, 700.0f, 2000.0f))
    {
        profileData.reset(headProfile());
        CVscaProject::setCurrent(new CVscaProject());
        project = CVscaProject::current();
        project->sceneSize = room;
        project->createNew();
        const int perUniverse = 512 / ChannelCount;
        for (int i = 0; i < heads; ++i) {
            const int universe = 1 + i / perUniverse;
            const int address = 1 + (i % perUniverse) * ChannelCount;
            CVscaFixture *f = VscaTest::makeFixture(profileData.get(), address, universe);
            const int perRow = columns > 0 ? columns : heads;
            const int rows = (heads + perRow - 1) / perRow;
            const int column = i % perRow, row = i / perRow;
            f->position = QVector3D((float(column) - float(perRow - 1) / 2.0f) * spacing, 400.0f,
                                    (float(row) - float(rows - 1) / 2.0f) * spacing);
            project->addFixtureObject(f);
            fixtures.append(f);
            // A bright lamp, as a real moving head's profile gives it.
            for (CVscaLight *l : f->lights())
                l->setPower(lampIlluminance);
            addresses.append(qMakePair(universe, address));
            for (CFXLWheelState *ws : f->wheelStates()) {
                if (ws && ws->picture && ws->picture->kind == 1)
                    ws->picture->strip = goboStrip(64);
            }
        }
        project->rebuildEngineLists();
        project->matricesDirty = true;
    }
    ~Stage() { CVscaProject::destroyCurrent(); }

    void set(VscaTest::TestHost &host, int head, HeadChannel c, int value)
    {
        host.setDmx(addresses.at(head).first, addresses.at(head).second + c, value);
    }
    void setAll(VscaTest::TestHost &host, HeadChannel c, int value)
    {
        for (int i = 0; i < fixtures.size(); ++i)
            set(host, i, c, value);
    }
    // A small panel (0.4 x 0.4 m, lit on both faces) centred at `at`; the
    // engine lists are built again.
    void addPanel(const QString &name, const QVector3D &at)
    {
        auto *panel = new CVscaObject3D(name, QStringLiteral(":/library/plane.dae"));
        panel->position = at;
        panel->scale = QVector3D(40.0f, 1.0f, 40.0f);
        panel->culling = 2;
        project->addObject(panel);
        project->rebuildEngineLists();
        project->matricesDirty = true;
    }
    CEngineLight *light(int head) const
    {
        return dynamic_cast<CEngineLight *>(fixtures.at(head)->lights().first()->getEngineObject());
    }

    static constexpr int lampIlluminance = 12000;
    std::unique_ptr<CFXLFixture> profileData;
    CVscaProject *project = nullptr;
    QList<CVscaFixture *> fixtures;
    QList<QPair<int, int>> addresses;
};

// Looks at the stage from inside the room, a little from above.
inline void placeCamera(CCamera *camera)
{
    camera->reset();
    camera->offset = QVector3D(0.0f, -100.0f, 950.0f);
    camera->pitch = qDegreesToRadians(345.0f);
    camera->view = QMatrix4x4();
    camera->previousView = QMatrix4x4();
    // The camera glides 40 % of the way per update: settle it.
    for (int i = 0; i < 60; ++i)
        camera->updateMatrices(false, 800.0f, 500.0f);
}

// The image pixel of a world point for a view of that size (top row first).
inline QPoint project(const CCamera *camera, const QVector3D &world, const QSize &size)
{
    const QVector3D ndc = camera->viewProjection.map(world);
    return QPoint(int((ndc.x() + 1.0f) * 0.5f * size.width()), int((1.0f - (ndc.y() + 1.0f) * 0.5f) * size.height()));
}

} // namespace VscaRenderTest

namespace VscaViewTest {

// A mouse move with buttons held (QTest's own move only places the cursor).
inline void dragMove(QWidget *widget, const QPoint &pos, Qt::MouseButtons buttons,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, buttons, modifiers);
    QCoreApplication::sendEvent(widget, &event);
}

// A window with the perspective view and the three side views (top, right,
// front) of the 3D view, in build view with the translate gizmo.
class ViewWindow
{
public:
    ViewWindow()
    {
        window.resize(1200, 520);
        main = new OpenGLWidget(0, &window);
        main->setGeometry(0, 0, 800, 500);
        for (int kind = 1; kind <= 3; ++kind) {
            auto *side = new OpenGLWidget(kind, &window);
            side->setGeometry(800 + (kind - 1) % 2 * 200, (kind - 1) / 2 * 250, 200, 250);
            sides.append(side);
        }
        setProperty("viewMode", 1);
        setProperty("transformMode", 0);
        window.show();
    }
    void setProperty(const char *name, int value)
    {
        main->setProperty(name, value);
        for (OpenGLWidget *side : sides)
            side->setProperty(name, value);
    }
    CViewController *controller() const { return main->viewController(); }

    // A view pixel where the picking buffer finds the object (the one
    // nearest the middle of its pixels), or (-1, -1).
    QPoint pixelOf(CVscaObject *object)
    {
        main->makeCurrent();
        controller()->renderPicking();
        return nearestPixel([&](int x, int y) { return controller()->pickingBuffer()->objectAt(x, y) == object; });
    }
    // A view pixel on a gizmo handle (1 x, 2 y, 3 z), or (-1, -1).
    QPoint pixelOfHandle(int axis)
    {
        main->makeCurrent();
        controller()->renderPicking();
        return nearestPixel([&](int x, int y) { return controller()->pickingBuffer()->gizmoAxisAt(x, y) == axis; });
    }
    template <typename Match> QPoint nearestPixel(Match match)
    {
        QList<QPoint> hits;
        for (int y = 0; y < main->height(); y += 2) {
            for (int x = 0; x < main->width(); x += 2) {
                if (match(x, y))
                    hits.append(QPoint(x, y));
            }
        }
        if (hits.isEmpty())
            return QPoint(-1, -1);
        QPoint sum;
        for (const QPoint &p : hits)
            sum += p;
        const QPoint mid = sum / hits.size();
        QPoint best = hits.first();
        for (const QPoint &p : hits) {
            if ((p - mid).manhattanLength() < (best - mid).manhattanLength())
                best = p;
        }
        return best;
    }

    QWidget window;
    OpenGLWidget *main = nullptr;
    QList<OpenGLWidget *> sides;
};

} // namespace VscaViewTest

namespace VscaPreviewTest {

// A box from (x0, y0, z0) to (x1, y1, z1) as OBJ text (the importer reads
// it whatever the file is called).
inline QByteArray boxModel(const QVector3D &a, const QVector3D &b)
{
    QByteArray text = "o part\n";
    for (int i = 0; i < 8; ++i) {
        const QVector3D v(i & 1 ? b.x() : a.x(), i & 2 ? b.y() : a.y(), i & 4 ? b.z() : a.z());
        text += QStringLiteral("v %1 %2 %3\n").arg(v.x()).arg(v.y()).arg(v.z()).toLatin1();
    }
    text += "f 1 3 4 2\nf 5 6 8 7\nf 1 2 6 5\nf 3 7 8 4\nf 1 5 7 3\nf 2 4 8 6\n";
    return text;
}

// Writes model part files (file name → contents) into a folder.
inline void writeModelFolder(const QString &folder, const QMap<QString, QByteArray> &parts)
{
    QDir().mkpath(folder);
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        QFile file(QDir(folder).filePath(it.key()));
        if (file.open(QIODevice::WriteOnly))
            file.write(it.value());
    }
}

} // namespace VscaPreviewTest
