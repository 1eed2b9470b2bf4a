#pragma once

#include <QOpenGLShaderProgram>
#include <QString>

// One GLSL program of the renderer, known by its name ("gBuffer", ...).
class CShader : public QOpenGLShaderProgram
{
public:
    explicit CShader(const QString &programName);
    ~CShader() override;

    const QString &name() const { return programName; }

private:
    QString programName;
};
