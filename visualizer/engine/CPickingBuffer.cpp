/*
 * Draws object codes and depth values into two attachments of an offscreen framebuffer, copies
 * both into images, and answers the queries from those without further GL calls. The images and
 * the object list belong together, since a code is only a position in the list that was drawn;
 * render and setReadBack therefore replace all three. Before either has run, the queries find
 * nothing. The listed objects are not owned and must stay alive as long as objectAt or
 * objectsInRect may be called.
 */
#include "CPickingBuffer.h"

#include "CEngine.h"
#include "CEngineObject3D.h"
#include "CShader.h"
#include "CShaderLibrary.h"
#include "CVscaFixture.h"
#include "CVscaObject.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLWidget>

#include <cstring>

CPickingBuffer::CPickingBuffer(QOpenGLWidget *widget, int width, int height)
    : view(widget)
    , w(qMax(0, width))
    , h(qMax(0, height))
{
}

CPickingBuffer::~CPickingBuffer()
{
    // Deleting the framebuffer needs a current context, so the view's is used when there is none.
    if (framebuffer && !QOpenGLContext::currentContext() && view)
        view->makeCurrent();
    framebuffer.reset();
}

bool CPickingBuffer::inside(int x, int y) const
{
    // The image is checked as well as the view: it is null before the first read-back, and
    // setReadBack may bring one of another size.
    return x >= 0 && y >= 0 && x < w && y < h && x < colours.width() && y < colours.height();
}

quint32 CPickingBuffer::codeAt(int x, int y) const
{
    if (!inside(x, y))
        return 0;
    // Drops the alpha byte, which is opaque in the picture and would spoil the comparison with the
    // codes.
    return quint32(colours.pixel(x, y)) & 0xFFFFFFu;
}

void CPickingBuffer::setReadBack(const QImage &colourImage, const QImage &depthImage, const QList<CVscaObject *> &objects)
{
    colours = colourImage;
    depths = depthImage;
    list = objects;
}

void CPickingBuffer::render(const QList<CVscaObject *> &objects, CCamera *camera)
{
    CEngine *engine = CEngine::instance();
    if (!engine->isInitialized() || w <= 0 || h <= 0)
        return;
    // Must be matched by resumeRendering on every way out below.
    engine->pauseRendering();
    if (view)
        view->makeCurrent();
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context) {
        engine->resumeRendering();
        return;
    }
    QOpenGLExtraFunctions *gl = context->extraFunctions();
    // Created once and kept, as the size never changes. Eight bits per channel hold a code
    // exactly; the second attachment holds full floats.
    if (!framebuffer) {
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::Depth);
        format.setInternalTextureFormat(GL_RGBA8);
        framebuffer = std::make_unique<QOpenGLFramebufferObject>(w, h, format);
        framebuffer->addColorAttachment(w, h, GL_R32F);
    }
    framebuffer->bind();
    const GLenum buffers[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    gl->glDrawBuffers(2, buffers);
    gl->glViewport(0, 0, w, h);
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_LESS);
    gl->glEnable(GL_CULL_FACE);
    gl->glFrontFace(GL_CW);
    gl->glDisable(GL_BLEND);
    CShader *p = engine->shaders()->picking;
    p->bind();
    for (int i = 0; i < objects.size(); ++i) {
        CVscaObject *o = objects.at(i);
        if (!o || !o->selectable)
            continue;
        auto *e = dynamic_cast<CEngineObject3D *>(o->getEngineObject());
        if (!e)
            continue;
        // Code 0 stays free for the cleared background. Index 257 gives code 258: red 0, green 1,
        // blue 2. Skipped objects still use up their index, so a code leads straight back into the
        // list.
        const quint32 code = quint32(i + 1);
        p->setUniformValue("g_color", QVector4D(float((code >> 16) & 0xFF) / 255.0f, float((code >> 8) & 0xFF) / 255.0f,
                                                float(code & 0xFF) / 255.0f, 1.0f));
        e->draw(p, false, camera);
    }
    gl->glDisable(GL_DEPTH_TEST);
    if (overlay)
        overlay(p);
    p->release();
    gl->glDrawBuffers(1, buffers);
    // Both pictures are read straight into images of the formats kept, so
    // no QImage conversion runs here: Qt converts a large image on its
    // global thread pool, and a worker may still signal the conversion's
    // semaphore after the wait for it returned, writing into this thread's
    // stack. BGRA packed as 8_8_8_8_REV is QImage's RGB32 word (the alpha
    // is 1 everywhere: the clear and every code are opaque).
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl->glReadBuffer(GL_COLOR_ATTACHMENT0);
    QImage colour(w, h, QImage::Format_RGB32);
    gl->glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, colour.bits());
    gl->glReadBuffer(GL_COLOR_ATTACHMENT1);
    // Each pixel stores the raw bits of one float. ARGB32 is needed because QImage::pixel would
    // force the top byte to 255 in an RGB32 image.
    QImage depth(w, h, QImage::Format_ARGB32);
    gl->glReadPixels(0, 0, w, h, GL_RED, GL_FLOAT, depth.bits());
    gl->glReadBuffer(GL_COLOR_ATTACHMENT0);
    framebuffer->release();
    // GL delivers the bottom row first; the flip puts y = 0 at the top.
    colours = colour.mirrored(false, true);
    depths = depth.mirrored(false, true);
    list = objects;
    engine->resumeRendering();
}

CVscaObject *CPickingBuffer::objectAt(int x, int y) const
{
    const quint32 code = codeAt(x, y);
    // Entry 2 is the lowest reserved colour, 0xFFFFFC, so this one comparison excludes all three
    // gizmo handles.
    if (code == 0 || code >= gizmoAxisColour[2])
        return nullptr;
    const qint64 index = qint64(code) - 1;
    if (index >= list.size())
        return nullptr;
    CVscaObject *o = list.at(int(index));
    if (!o)
        return nullptr;
    // A hit on a part of a fixture answers with the fixture, and only the fixture's own selectable
    // flag decides.
    if (CVscaObject *owner = o->ownerFixture)
        return owner->selectable ? owner : nullptr;
    return o->selectable ? o : nullptr;
}

QList<CVscaObject *> CPickingBuffer::objectsInRect(const QPoint &p1, const QPoint &p2) const
{
    QList<CVscaObject *> found;
    // Tests every second pixel in both directions, starting at the first corner, whichever way the
    // rectangle was dragged: from 10 to 15 it looks at 10, 12 and 14. Something one pixel wide can
    // fall between the samples.
    const int sx = p2.x() < p1.x() ? -2 : 2;
    const int sy = p2.y() < p1.y() ? -2 : 2;
    for (int x = p1.x(); sx > 0 ? x <= p2.x() : x >= p2.x(); x += sx) {
        for (int y = p1.y(); sy > 0 ? y <= p2.y() : y >= p2.y(); y += sy) {
            CVscaObject *o = objectAt(x, y);
            if (o && !found.contains(o))
                found.append(o);
        }
    }
    return found;
}

int CPickingBuffer::gizmoAxisAt(int x, int y) const
{
    const quint32 code = codeAt(x, y);
    for (int i = 0; i < 3; ++i) {
        // Answers 1 for 0xFFFFFE, 2 for 0xFFFFFD and 3 for 0xFFFFFC.
        if (code == gizmoAxisColour[i])
            return i + 1;
    }
    return 0;
}

float CPickingBuffer::pixel(int x, int y) const
{
    // Outside the view the answer is 0, the same as for a pixel where nothing was drawn.
    if (x < 0 || y < 0 || x >= w || y >= h || x >= depths.width() || y >= depths.height())
        return 0.0f;
    const quint32 bits = quint32(depths.pixel(x, y));
    float value;
    // Copies the bits unchanged; a cast would convert the integer's value instead.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
