/*
 * Deletes the attached shaders along with the program, since QOpenGLShaderProgram does not own
 * shaders passed to addShader.
 */
#include "CShader.h"

#include <QOpenGLShader>

CShader::CShader(const QString &name)
    : programName(name)
{
}

CShader::~CShader()
{
    release();
    // Copied before removeAllShaders empties the program's own list.
    const QList<QOpenGLShader *> attached = shaders();
    removeAllShaders();
    qDeleteAll(attached);
}
