/*
 * Compiles the renderer's programs from shader file pairs, keeps them in named members and binds
 * textures to their samplers. reloadAll fills the members through slot, which maps a name to the
 * address of its member, and variant adds builds with extra defines, cached by name and defines.
 * Both go through loadProgram and compileFile. A reload deletes the old programs and all variants,
 * so a CShader pointer must not be kept across it. Loading, binding and deleting need the GL
 * context current.
 */
#include "CShaderLibrary.h"

#include "CShader.h"
#include "IVscaHost.h"

#include <QFile>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShader>

// Each name here also needs an entry in slot, because reloadAll and the destructor dereference
// what slot returns without a null check.
const QStringList &CShaderLibrary::programNames()
{
    static const QStringList names = {
        QStringLiteral("gBufferClear"), QStringLiteral("gBuffer"), QStringLiteral("spotlightTexture"),
        QStringLiteral("spotlightFocusTexture"), QStringLiteral("spotlightBeamBack"), QStringLiteral("spotlightBeamFront"),
        QStringLiteral("spotlightBeamFrontCamInside"), QStringLiteral("spotlightProjection"), QStringLiteral("fsquad"),
        QStringLiteral("sceneLight"), QStringLiteral("sceneObject"), QStringLiteral("picking"), QStringLiteral("bulbs"),
        QStringLiteral("HDRPost"), QStringLiteral("HDRFinal"), QStringLiteral("gizmo"), QStringLiteral("gizmoBox"),
        QStringLiteral("gizmoGrid"), QStringLiteral("wireView"), QStringLiteral("shadow"), QStringLiteral("fxaa"),
        QStringLiteral("bloom"), QStringLiteral("pointLight")};
    return names;
}

CShaderLibrary::CShaderLibrary(const QString &basePath)
    : base(basePath)
{
    // The member initialisers have already set the program pointers to null, so this first load
    // finds nothing to delete.
    reloadAll();
}

CShaderLibrary::~CShaderLibrary()
{
    deleteVariants();
    for (const QString &name : programNames()) {
        CShader **p = slot(name);
        delete *p;
        *p = nullptr;
    }
}

// Returns the address of the member, not its value, so that callers can replace the program in
// place.
CShader **CShaderLibrary::slot(const QString &name)
{
    static const char *const order[] = {"fsquad", "gBufferClear", "gBuffer", "spotlightTexture", "spotlightFocusTexture",
                                        "spotlightBeamBack", "spotlightBeamFront", "spotlightBeamFrontCamInside",
                                        "spotlightProjection", "sceneLight", "pointLight", "sceneObject", "picking",
                                        "bulbs", "HDRPost", "HDRFinal", "gizmo", "gizmoGrid", "gizmoBox", "wireView",
                                        "shadow", "fxaa", "bloom"};
    // Parallel to the name table above: entry i of one belongs to entry i of the other, and the
    // loop bound is their common length. A new program has to be added to both at the same
    // position, and the bound raised.
    CShader **pointers[] = {&fsquad, &gBufferClear, &gBuffer, &spotlightTexture, &spotlightFocusTexture,
                         &spotlightBeamBack, &spotlightBeamFront, &spotlightBeamFrontCamInside, &spotlightProjection,
                         &sceneLight, &pointLight, &sceneObject, &picking, &bulbs, &HDRPost, &HDRFinal, &gizmo,
                         &gizmoGrid, &gizmoBox, &wireView, &shadow, &fxaa, &bloom};
    for (int i = 0; i < 23; ++i) {
        if (name == QLatin1String(order[i]))
            return pointers[i];
    }
    return nullptr;
}

CShader *CShaderLibrary::program(const QString &name) const
{
    // slot is not const because it hands out writable addresses; this only reads through the
    // result.
    CShader **p = const_cast<CShaderLibrary *>(this)->slot(name);
    return p ? *p : nullptr;
}

void CShaderLibrary::deleteVariants()
{
    qDeleteAll(variants);
    variants.clear();
}

CShader *CShaderLibrary::variant(const QString &name, const QStringList &defines)
{
    if (defines.isEmpty())
        return program(name);
    // Refuses unknown names before the lookup below can leave an entry for them.
    if (!slot(name))
        return nullptr;
    // The name "gBuffer" with defines A and B gives the key "gBuffer A B". The order counts: B and
    // A would be built and kept as a second program.
    const QString key = name + QLatin1Char(' ') + defines.join(QLatin1Char(' '));
    // operator[] inserts a null pointer for a new key, which is what marks the variant as still to
    // be built.
    CShader *&made = variants[key];
    if (!made)
        made = loadProgram(name, defines);
    return made;
}

void CShaderLibrary::reloadAll()
{
    deleteVariants();
    for (const QString &name : programNames()) {
        // The new program is built before the old one is deleted, so the member points to a
        // complete program while compileFile may be waiting for the user's answer.
        CShader *fresh = loadProgram(name);
        CShader **p = slot(name);
        delete *p;
        *p = fresh;
    }
    dispatchLog(0, 0, QStringLiteral("ReloadShader"));
}

// The caller owns the result, and the program's destructor deletes both shaders. The results of
// compiling and linking are not checked, so a program comes back even when its sources failed.
CShader *CShaderLibrary::loadProgram(const QString &name, const QStringList &defines)
{
    auto *vertex = new QOpenGLShader(QOpenGLShader::Vertex);
    compileFile(vertex, base + name + QStringLiteral(".vert"), defines);
    auto *fragment = new QOpenGLShader(QOpenGLShader::Fragment);
    compileFile(fragment, base + name + QStringLiteral(".frag"), defines);
    auto *program = new CShader(name);
    program->addShader(vertex);
    program->addShader(fragment);
    program->link();
    return program;
}

bool CShaderLibrary::compileFile(QOpenGLShader *shader, const QString &path, const QStringList &defines)
{
    // Each round opens the file again, so an edit made while the question is on screen is used by
    // the retry. The loop ends on a compile without messages, on an answer other than Retry, or
    // when there is no host to ask.
    for (;;) {
        QString message;
        QByteArray source;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            source = file.read(4 * 1024 * 1024);
        if (!source.isEmpty() && !defines.isEmpty()) {
            // After the version line, which has to come first.
            QByteArray lines;
            for (const QString &define : defines)
                lines += "#define " + define.toLatin1() + '\n';
            // GLSL allows only comments and white space before #version. For a source starting
            // with "#version 330" and a line feed, the feed is at index 12 and the defines go in
            // at 13; without a version line they go in at 0.
            const int versionEnd = source.startsWith("#version") ? source.indexOf('\n') + 1 : 0;
            source.insert(versionEnd > 0 ? versionEnd : 0, lines);
        }
        const bool compiled = !source.isEmpty() && shader->compileSourceCode(source);
        if (!source.isEmpty())
            message = shader->log().trimmed();
        // A compile with warnings does not pass here: the user is asked, and declining returns
        // false although the shader did compile. An empty or unreadable file is reported with its
        // name and no message.
        if (compiled && message.isEmpty())
            return true;
        IVscaHost *host = IVscaHost::instance();
        const QString text = QFileInfo(path).fileName() + QStringLiteral(":\n") + message;
        if (!host || host->askRetry(QStringLiteral("Shader compile error"), text) != IVscaHost::Retry)
            return false;
    }
}

namespace {
// The program must be bound, since setUniformValue acts on the program in use. Wrap and filter are
// stored in the texture object, so they stay for later uses of it, and the given unit is left
// active.
void shaderLibraryBind(unsigned int target, CShader *program, const char *uniform, int unit, unsigned int texture,
                       int wrap, int filter)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context)
        return;
    QOpenGLFunctions *gl = context->functions();
    gl->glActiveTexture(GL_TEXTURE0 + unit);
    gl->glBindTexture(target, texture);
    gl->glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    gl->glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
    gl->glTexParameteri(target, GL_TEXTURE_MIN_FILTER, filter);
    gl->glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
    if (program)
        program->setUniformValue(uniform, unit);
}
} // namespace

void bindTextureUniform(CShader *program, const char *uniform, int unit, unsigned int texture, int wrap, int filter)
{
    shaderLibraryBind(GL_TEXTURE_2D, program, uniform, unit, texture, wrap, filter);
}

void bindFramebufferTexture(CShader *program, const char *uniform, int unit, const QOpenGLFramebufferObject *fbo,
                            int wrap, int filter)
{
    // Without a framebuffer texture 0 is bound, which takes the previous texture off the unit.
    shaderLibraryBind(GL_TEXTURE_2D, program, uniform, unit, fbo ? fbo->texture() : 0u, wrap, filter);
}

// Kept apart from shaderLibraryBind because glTexParameteri raises a GL error for the target
// GL_TEXTURE_BUFFER.
void bindTextureBufferUniform(CShader *program, const char *uniform, int unit, unsigned int texture)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context)
        return;
    QOpenGLFunctions *gl = context->functions();
    gl->glActiveTexture(GL_TEXTURE0 + unit);
    gl->glBindTexture(GL_TEXTURE_BUFFER, texture);
    if (program)
        program->setUniformValue(uniform, unit);
}
