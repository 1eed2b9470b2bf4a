#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class CShader;
class QOpenGLFramebufferObject;
class QOpenGLShader;

// The 23 programs of the renderer, compiled from the ".vert" and ".frag"
// pairs under the resource folder "shader/". A shader that fails to compile
// asks the user (through the application host) whether to try again; a
// program whose sources failed is still kept, it just draws nothing.
class CShaderLibrary
{
public:
    // Every program name, in loading order.
    static const QStringList &programNames();

    explicit CShaderLibrary(const QString &basePath = QStringLiteral(":/shader/"));
    ~CShaderLibrary();
    CShaderLibrary(const CShaderLibrary &) = delete;
    CShaderLibrary &operator=(const CShaderLibrary &) = delete;

    // Loads all programs again, replacing (and deleting) the previous ones.
    void reloadAll();
    // defines: names defined ("#define NAME") after the sources' version
    // line, in both stages.
    CShader *loadProgram(const QString &name, const QStringList &defines = QStringList());
    // Compiles one shader from a file; on a failure or a warning the user
    // may retry. True when it compiled without any message.
    bool compileFile(QOpenGLShader *shader, const QString &path, const QStringList &defines = QStringList());
    // The program of that name; null for an unknown name.
    CShader *program(const QString &name) const;
    // The program of that name built with the given names defined; made on
    // first use and kept until the next reload. The program itself when
    // defines is empty.
    CShader *variant(const QString &name, const QStringList &defines);
    const QString &basePath() const { return base; }

    CShader *fsquad = nullptr;
    CShader *gBufferClear = nullptr;
    CShader *gBuffer = nullptr;
    CShader *spotlightTexture = nullptr;
    CShader *spotlightFocusTexture = nullptr;
    CShader *spotlightBeamBack = nullptr;
    CShader *spotlightBeamFront = nullptr;
    CShader *spotlightBeamFrontCamInside = nullptr;
    CShader *spotlightProjection = nullptr;
    CShader *sceneLight = nullptr;
    CShader *pointLight = nullptr;
    CShader *sceneObject = nullptr;
    CShader *picking = nullptr;
    CShader *bulbs = nullptr;
    CShader *HDRPost = nullptr;
    CShader *HDRFinal = nullptr;
    CShader *gizmo = nullptr;
    CShader *gizmoGrid = nullptr;
    CShader *gizmoBox = nullptr;
    CShader *wireView = nullptr;
    CShader *shadow = nullptr;
    CShader *fxaa = nullptr;
    CShader *bloom = nullptr;

private:
    CShader **slot(const QString &name);
    void deleteVariants();
    QString base;
    QHash<QString, CShader *> variants;
};

// Binds a texture to a sampler uniform on a texture unit, with the wrap mode
// (S and T) and the minifying and magnifying filter.
void bindTextureUniform(CShader *program, const char *uniform, int unit, unsigned int texture, int wrap, int filter);
void bindFramebufferTexture(CShader *program, const char *uniform, int unit, const QOpenGLFramebufferObject *fbo,
                            int wrap, int filter);
// A buffer texture on a unit (no wrap or filter: it has neither).
void bindTextureBufferUniform(CShader *program, const char *uniform, int unit, unsigned int texture);
