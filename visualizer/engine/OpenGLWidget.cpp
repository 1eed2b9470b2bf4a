/*
 * Hosts one view of the scene and passes its input to a controller, which exists only once Qt has
 * called initializeGL. The main view also starts the engine, registers its camera with the
 * settings, sizes the engine and reports each drawn frame to the host; the other kinds draw a
 * wireframe. The rubber band is shared between the mouse handlers, which shape it, and paintGL,
 * which draws it over the scene.
 */
#include "OpenGLWidget.h"

#include "CCamera.h"
#include "CEngine.h"
#include "CEngineSettings.h"
#include "CPickingBuffer.h"
#include "CViewController.h"
#include "IVscaHost.h"
#include "VscaLocks.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLDebugLogger>
#include <QOpenGLFunctions>
#include <QPainter>

QSurfaceFormat OpenGLWidget::surfaceFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 2);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setSamples(4);
    // The debug logger set up in initializeGL depends on a debug context.
    format.setOption(QSurfaceFormat::DebugContext);
    return format;
}

OpenGLWidget::OpenGLWidget(int viewKind, QWidget *parent)
    : QOpenGLWidget(parent)
    , kind(viewKind)
{
    // The format has to be set before Qt creates the context; a later change would not reach it.
    setFormat(surfaceFormat());
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Made with the view, not at its first resize: that resize may come
    // from a grab of the hidden view (the busy indicator grabs the window),
    // and a label made during a grab is never drawn over the view.
    label = new QLabel(this);
    if (kind == 1)
        label->setText(tr("Top view"));
    else if (kind == 2)
        label->setText(tr("Right view"));
    else if (kind == 3)
        label->setText(tr("Front view"));
}

OpenGLWidget::~OpenGLWidget()
{
    if (controller) {
        makeCurrent();
        // The settings are cleared only if they still hold this view's camera, and before the
        // controller goes, so they neither lose another camera nor keep this one.
        if (kind == 0 && CEngineSettings::instance().camera() == controller->camera())
            CEngineSettings::instance().setCamera(nullptr);
        controller.reset();
        doneCurrent();
    }
}

void OpenGLWidget::messageLogged(const QOpenGLDebugMessage &message)
{
    dispatchLog(0, 0, message.message());
}

bool OpenGLWidget::event(QEvent *event)
{
    if (event->type() == QEvent::DynamicPropertyChange && controller) {
        // Both properties are read again whichever one changed; an unset one reads as 0. A view
        // mode set before the controller exists is picked up in initializeGL.
        controller->mode = property("viewMode").toInt();
        controller->transformKind = property("transformMode").toInt();
        // The gizmo and the grid come or go with the mode.
        CEngine::instance()->requestFrame();
    }
    return QOpenGLWidget::event(event);
}

bool OpenGLWidget::isAnimating() const
{
    if (!controller)
        return false;
    // The fade counts for the main view only, so a side view stops asking for frames once its
    // camera has settled.
    return !controller->camera()->isSettled() || (kind == 0 && controller->isFading());
}

void OpenGLWidget::initializeGL()
{
    controller = std::make_unique<CViewController>(this);
    controller->mode = property("viewMode").toInt();
    if (kind == 1)
        controller->camera()->offset.setY(0.0f);
    // The engine, the settings' camera and the log are set up once, by the main view; the side
    // views need nothing further.
    if (kind != 0)
        return;
    CEngineSettings::instance().setCamera(controller->camera());
    auto *logger = new QOpenGLDebugLogger(this);
    if (logger->initialize()) {
        logger->disableMessages(QOpenGLDebugMessage::AnySource, QOpenGLDebugMessage::OtherType,
                                QOpenGLDebugMessage::AnySeverity);
        // Messages the context stored before the logger existed are taken out before logging
        // starts, and are reported below as one text.
        const QList<QOpenGLDebugMessage> earlier = logger->loggedMessages();
        connect(logger, &QOpenGLDebugLogger::messageLogged, this, &OpenGLWidget::messageLogged);
        // Synchronous logging delivers a message from within the GL call that caused it, so the
        // call stack in messageLogged leads to that call.
        logger->startLogging(QOpenGLDebugLogger::SynchronousLogging);
        if (!earlier.isEmpty()) {
            QString text = QStringLiteral("Debug messages logged on startup:");
            for (const QOpenGLDebugMessage &m : earlier)
                text += QLatin1Char('\n') + m.message();
            dispatchLog(0, 0, text);
        }
    }
    if (!CEngine::instance()->initialize(this))
        dispatchLog(2, 0, QStringLiteral("Init engine failed"));
    if (IVscaHost *host = IVscaHost::instance())
        host->engineInitialised();
}

void OpenGLWidget::resizeGL(int width, int height)
{
    // Only the main view sizes the engine. Qt passes logical pixels here, hence the separate
    // device pixel ratio.
    if (kind == 0)
        CEngine::instance()->resize(width, height, float(devicePixelRatioF()));
    label->move(5, height - 25);
    if (controller)
        controller->resizePickingBuffer(width, height);
    update();
}

void OpenGLWidget::paintGL()
{
    ++painted;
    if (kind == 0) {
        CEngine::instance()->Render();
    } else {
        CEngine::instance()->renderWireframe(this);
    }
    if (!band.isEmpty()) {
        // The painter comes after the scene so that the band lies on top, and its scope ends
        // before the host hears of the frame.
        QPainter painter(this);
        const QColor accent(255, 160, 0);
        QPen pen(accent, 2, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
        // Halves a channel and adds 110: the accent 255, 160, 0 becomes 237, 190, 110, filled at
        // alpha 100 so that the scene shows through.
        auto lighten = [](int c) { return c / 2 < 145 ? c / 2 + 110 : 255; };
        QColor fill(lighten(accent.red()), lighten(accent.green()), lighten(accent.blue()), 100);
        painter.setPen(pen);
        painter.setBrush(fill);
        painter.drawPath(band);
    }
    if (kind == 0) {
        if (IVscaHost *host = IVscaHost::instance())
            host->frameDrawn(CEngine::instance()->framesPerSecond());
    }
}

void OpenGLWidget::mousePressEvent(QMouseEvent *event)
{
    // While rendering is locked the press is dropped whole: neither the controller nor the base
    // class sees it, and the old band and press position stay.
    if (!isRenderUnlocked())
        return;
    band = QPainterPath();
    pressPosition = event->pos();
    if (controller)
        controller->mousePressEvent(event);
    QOpenGLWidget::mousePressEvent(event);
}

void OpenGLWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!isRenderUnlocked())
        return;
    // The comparison is exact, so holding a second button together with the middle one does not
    // draw a band. While the band is drawn the controller gets no move events.
    if (controller && controller->mode == 1 && event->buttons() == Qt::MiddleButton) {
        band = QPainterPath();
        // Normalizing lets a drag up or to the left give a rectangle of positive size as well.
        band.addRect(QRect(pressPosition, event->pos()).normalized());
        update();
    } else if (controller) {
        controller->mouseMoveEvent(event);
    }
    QOpenGLWidget::mouseMoveEvent(event);
}

void OpenGLWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (IVscaHost *host = IVscaHost::instance())
        host->viewDoubleClicked(this);
    QOpenGLWidget::mouseDoubleClickEvent(event);
}

void OpenGLWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (!isRenderUnlocked())
        return;
    if (controller)
        controller->mouseReleaseEvent(event);
    QOpenGLWidget::mouseReleaseEvent(event);
    // The band is cleared last, so rubberBand() still returns it while the controller handles the
    // release.
    band = QPainterPath();
}

void OpenGLWidget::wheelEvent(QWheelEvent *event)
{
    if (controller)
        controller->wheelEvent(event);
    QOpenGLWidget::wheelEvent(event);
}

void OpenGLWidget::keyPressEvent(QKeyEvent *event)
{
    if (controller)
        controller->keyPressEvent(event);
    QOpenGLWidget::keyPressEvent(event);
}
